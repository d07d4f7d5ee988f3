// game_host.cpp: archive members, pictures, redraw and the game screen for the rules.
#include "app/game_host.h"

#include "app/game_engine.h"
#include "base/helpers.h"
#include "screen/scene.h"

namespace bf {

const TMemoryStream* TEngineGameHost::FindFolderMember(const std::string& name) {
  if (!Engine.Folder || Engine.Folder->FileIndex(name) < 0) return nullptr;
  return &Engine.GetFolderStream(*Engine.Folder, name);
}

void TEngineGameHost::DrawGameStateBackground() {
  if (Engine.Screen) Engine.Screen->DrawGameStateBackground();
}

void TEngineGameHost::MakeSceneBack() {
  if (Engine.Screen) bf::MakeSceneBack(*Engine.Game, *Engine.SurfEngine, *this, Engine.Screen->ShadowOffset);
}

void TEngineGameHost::DrawLevelReveal(int lastLayer) {
  if (Engine.Screen) Engine.Screen->DrawLevelReveal(lastLayer);
}

void TEngineGameHost::MarkRedraw(const TRect& rect) { Engine.RedrawRects.push_back(rect); }

std::optional<TPoint> TEngineGameHost::PictureSize(const std::string& name) {
  const TSurface* surface = Engine.SurfEngine ? Engine.SurfEngine->FindSurface(name) : nullptr;
  if (!surface) return std::nullopt;
  return TPoint{surface->Width, surface->Height};
}

int TEngineGameHost::PictureAlpha(const std::string& name, int x, int y) {
  const TSurface* surface = Engine.SurfEngine ? Engine.SurfEngine->FindSurface(name) : nullptr;
  if (!surface || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height) return -1;
  if (!surface->HasAlpha()) return 255;  // a picture without alpha map is opaque
  return surface->Alpha[static_cast<size_t>(y) * surface->Width + x];
}

void TEngineGameHost::EnsurePictureLoaded(const std::string& name) {
  if (!Engine.SurfEngine || !Engine.Folder || Engine.SurfEngine->SurfaceIndex(name) >= 0) return;
  const size_t dot = name.rfind('.');
  const std::string ending = dot == std::string::npos ? "" : LowerCase(name.substr(dot + 1));
  if (ending == "png")
    Engine.SurfEngine->LoadPNGFromArchive(name, *Engine.Folder, name);
  else
    Engine.SurfEngine->LoadJPGFromArchive(name, *Engine.Folder, name);
}

void TEngineGameHost::FreeLevelPicture(const std::string& name) {
  if (Engine.SurfEngine && !Engine.PermanentPictures.Contains(name)) Engine.SurfEngine->DeleteSurface(name);
}

void TEngineGameHost::ReopenDataArchive() { Engine.Folder = TFileFolder::OpenFolder(Engine.TempArchivePath()); }

}  // namespace bf
