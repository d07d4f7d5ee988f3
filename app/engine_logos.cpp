// engine_logos.cpp: the added logos over the surface engine and the interface engine.
#include "app/engine_logos.h"

#include "app/engine_display.h"
#include "app/engine_ui.h"
#include "graphics/surf_engine.h"
#include "ui/zel_interface_engine.h"

namespace bf {

// Connects the added logos to the engine: Load builds them with this object as their source of
// pictures, which reach the surface engine through HasPicture and LoadPicture, and OpenSendersLink
// later finds the released logo by its sender's name.
void TEngineLogos::Load(const std::string& gameFolder, const platform::TUserStore* store) {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return;
  // A second Load replaces the earlier set, and the new one is constructed before the old is
  // destroyed.
  Added = std::make_unique<TAddedLogos>(*ui, *this, store, gameFolder);
  Added->Load(gameFolder + FileName);
}

bool TEngineLogos::OpenSendersLink() const {
  const TZelInterfaceEngine* ui = Ui.Interface();
  const TZelObject* sender = ui ? ui->Sender() : nullptr;
  // The order of the tests matters: Added is null before the first Load, and sender is null
  // without an interface.
  return Added && sender && Added->OpenLink(sender->Name());
}

bool TEngineLogos::HasPicture(const std::string& name) const {
  const TSurfEngine* surfaces = Display.Surfaces();
  return surfaces && surfaces->FindSurface(name) != nullptr;
}

bool TEngineLogos::LoadPicture(const std::string& name, const std::string& path, bool png, std::string& error) {
  TSurfEngine* surfaces = Display.Surfaces();
  if (!surfaces) {
    error = "there is no surface engine";
    return false;
  }
  // The surface engine logs why a file did not decode.
  if (png ? surfaces->LoadPNGFromFile(name, path) : surfaces->LoadJPGFromFile(name, path)) return true;
  error = "the file is missing or is no " + std::string(png ? "PNG" : "JPEG") + " picture";
  return false;
}

}  // namespace bf
