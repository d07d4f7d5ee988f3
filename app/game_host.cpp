// game_host.cpp: archive members, pictures, redraw and the game screen for the rules.
#include "app/game_host.h"

#include "app/data_archive.h"
#include "app/engine_display.h"
#include "app/presenter.h"
#include "base/helpers.h"
#include "screen/game_screen.h"
#include "screen/scene.h"

namespace bf {

const TMemoryStream* TEngineGameHost::FindFolderMember(const std::string& name) { return Archive.FindMember(name); }

void TEngineGameHost::DrawGameStateBackground() {
  if (Screen) Screen->DrawGameStateBackground();
}

void TEngineGameHost::MakeSceneBack() {
  if (Screen) bf::MakeSceneBack(*Game, *Display.Surfaces(), *this, Screen->ShadowOffset);
}

void TEngineGameHost::DrawLevelReveal(int lastLayer) {
  if (Screen) Screen->DrawLevelReveal(lastLayer);
}

void TEngineGameHost::MarkRedraw(const TRect& rect) { Presenter.MarkRedraw(rect); }

std::optional<TPoint> TEngineGameHost::PictureSize(const std::string& name) {
  const TSurface* surface = Display.Surfaces() ? Display.Surfaces()->FindSurface(name) : nullptr;
  if (!surface) return std::nullopt;
  return TPoint{surface->Width, surface->Height};
}

int TEngineGameHost::PictureAlpha(const std::string& name, int x, int y) {
  const TSurface* surface = Display.Surfaces() ? Display.Surfaces()->FindSurface(name) : nullptr;
  if (!surface || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height) return -1;
  if (!surface->HasAlpha()) return 255;  // a picture without alpha map is opaque
  return surface->Alpha[static_cast<size_t>(y) * surface->Width + x];
}

void TEngineGameHost::EnsurePictureLoaded(const std::string& name) {
  TSurfEngine* surfaces = Display.Surfaces();
  TFileFolder* folder = Archive.Files();
  if (!surfaces || !folder || surfaces->SurfaceIndex(name) >= 0) return;
  const size_t dot = name.rfind('.');
  const std::string ending = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
  if (ending == "png")
    surfaces->LoadPNGFromArchive(name, *folder, name);
  else
    surfaces->LoadJPGFromArchive(name, *folder, name);
}

void TEngineGameHost::FreeLevelPicture(const std::string& name) {
  if (Display.Surfaces() && !Display.Permanent().Contains(name)) Display.Surfaces()->DeleteSurface(name);
}

void TEngineGameHost::ReopenDataArchive() { Archive.Reopen(); }

}  // namespace bf
