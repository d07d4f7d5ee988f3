// game_host.h: the engine's side of the rules' seam: archive members, pictures and redraw over
// the surface engine, the game screen's drawing; sounds, widgets and effects are calls that do
// nothing until audio, the interface and the effects arrive.
#pragma once

#include <string>
#include <vector>

#include "game/game_host.h"
#include "game/screen/game_screen.h"

namespace bf {

class TZelGameEngine;

class TEngineGameHost : public IGameHost, public IScreenLayers {
 public:
  explicit TEngineGameHost(TZelGameEngine& engine) : Engine(engine) {}

  const TMemoryStream* FindFolderMember(const std::string& name) override;

  void PlaySound(const std::string&) override {}
  void AddSoundEffect(const std::string&, int64_t, int, int, int, bool) override {}
  void ClearSoundEffects() override {}
  void PlayMusic(const std::string&, int, int) override {}
  void StopMusic() override {}

  void SetWidgetProperty(const std::string&, const std::string&, const std::string&) override {}
  void ShowWindow(const std::string&) override {}
  void ShowGameHint(const std::string&, TPoint, int) override {}
  void HideGameHints() override {}

  void StartScreenEffect(const TScreenEffectRequest&) override {}
  void DeleteScreenEffects(const std::string&, bool) override {}
  std::vector<std::string> CreateLevelEffect(const TLevelEffectRequest&) override { return {}; }
  void DeleteAllEffects() override {}
  void SetDropSectionLifetime(int) override {}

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
