// engine_ui.cpp: making the font and interface engines and reading the game's fonts and its
// interface document from the archive.
#include "app/engine_ui.h"

#include <exception>
#include <optional>

#include "app/data_archive.h"
#include "app/engine_graphic.h"
#include "base/log.h"
#include "ui/zel_form.h"

namespace bf {

// The drawing interface may be gone by now (the engine object frees it first), so it is not
// told; Release tells it.
TEngineUi::~TEngineUi() = default;

void TEngineUi::CreateEngines(TEngineGraphic& graphic, const TZelHandlerTable* handlers) {
  Release();
  Graphic = &graphic;
  FontEngine = std::make_unique<TZelFontEngine>(&graphic);
  graphic.SetGlyphList(&FontEngine->Glyphs());
  InterfaceEngine = std::make_unique<TZelInterfaceEngine>();
  InterfaceEngine->SetGraphic(&graphic);
  InterfaceEngine->SetFonts(FontEngine.get());
  InterfaceEngine->SetHandlers(handlers);
}

void TEngineUi::Release() {
  if (Graphic) Graphic->SetGlyphList(nullptr);
  Graphic = nullptr;
  // The widgets find their fonts in the font engine, so they go first.
  InterfaceEngine.reset();
  FontEngine.reset();
}

bool TEngineUi::LoadFonts(TDataArchive& archive) {
  if (!FontEngine) return false;
  bool all = true;
  for (const char* member : FontMembers) {
    try {
      const std::optional<TMemberBytes> bytes = archive.FindMember(member);
      if (!bytes) {
        WriteLog(std::string("Can not find the font ") + member + " in file folder; its text is not drawn");
        all = false;
        continue;
      }
      FontEngine->LoadFont(*bytes);
    } catch (const std::exception& e) {
      // The font engine logged the cause; this line names the member.
      WriteLog(std::string("The font ") + member + " could not be loaded (" + e.what() + "); its text is not drawn");
      all = false;
    }
  }
  return all;
}

bool TEngineUi::LoadInterface(TDataArchive& archive, const std::string& member) {
  if (!InterfaceEngine) return false;
  bool loaded = false;
  if (const std::optional<TMemberBytes> bytes = archive.FindMember(member)) {
    loaded = InterfaceEngine->LoadInterface(bytes->Span());
    if (!loaded) WriteLog("The interface " + member + " stopped early; the windows read before it stay");
  } else {
    WriteLog("Can not find the interface " + member + " in file folder; the game has no windows");
  }
  InterfaceEngine->RelayoutForms();
  WriteLog(InterfaceEngine->InterfaceInfo());
  // What the document made (windows and the forms inside them), so a start that lacks some
  // shows it in the log.
  int forms = 0;
  for (int i = 0; i < InterfaceEngine->Count(); ++i) forms += dynamic_cast<const TZelForm*>(InterfaceEngine->Object(i)) != nullptr;
  WriteLog("The interface holds " + std::to_string(forms) + " forms in " + std::to_string(InterfaceEngine->Count()) + " objects");
  return loaded;
}

void TEngineUi::DrawWindows(std::optional<TRect> clip) {
  if (!InterfaceEngine) return;
  if (Graphic) Graphic->SetClip(clip);
  InterfaceEngine->DrawForms();
  if (Graphic) Graphic->SetClip(std::nullopt);
}

void TEngineUi::CopyCaption(const std::string& from, const std::string& to) {
  if (!InterfaceEngine) return;
  try {
    if (const std::optional<std::string> caption = InterfaceEngine->GetProp(from, "Caption"))
      InterfaceEngine->SetProp(to, "Caption", *caption);
  } catch (const std::exception& e) {
    WriteLog("The caption of " + from + " could not be copied to " + to + ": " + e.what());
  }
}

std::string TEngineUi::TopWindow() const {
  const TZelForm* top = InterfaceEngine ? InterfaceEngine->TopForm() : nullptr;
  return top ? top->Name() : std::string();
}

}  // namespace bf
