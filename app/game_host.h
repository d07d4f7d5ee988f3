// game_host.h: the engine's side of the rules' seam: archive members, pictures and redraw over
// the surface engine, the game screen's drawing; sounds, widgets and effects stay the quiet
// host's calls that do nothing until audio, the interface and the effects arrive.
#pragma once

#include <string>
#include <vector>

#include "game/quiet_game_host.h"
#include "screen/game_screen.h"

namespace bf {

class TZelGameEngine;

class TEngineGameHost : public TQuietGameHost, public IScreenLayers {
 public:
  explicit TEngineGameHost(TZelGameEngine& engine) : Engine(engine) {}

  const TMemoryStream* FindFolderMember(const std::string& name) override;

  void DrawGameStateBackground() override;
  void MakeSceneBack() override;
  void DrawLevelReveal(int lastLayer) override;
  void MarkRedraw(const TRect& rect) override;

  std::optional<TPoint> PictureSize(const std::string& name) override;
  int PictureAlpha(const std::string& name, int x, int y) override;
  void EnsurePictureLoaded(const std::string& name) override;
  void FreeLevelPicture(const std::string& name) override;
  void ReopenDataArchive() override;

 private:
  TZelGameEngine& Engine;
};

}  // namespace bf
