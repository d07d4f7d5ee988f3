// quiet_game_host.h: a host of the rules on which every request does nothing and every question
// has the answer "none"; a host derives from it and overrides only what it can serve (the
// engine object while audio, interface and effects are missing; the content builder's checks).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game_host.h"

namespace bf {

class TQuietGameHost : public IGameHost {
 public:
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

  void DrawGameStateBackground() override {}
  void MakeSceneBack() override {}
  void DrawLevelReveal(int) override {}
  void MarkRedraw(const TRect&) override {}

  std::optional<TPoint> PictureSize(const std::string&) override { return std::nullopt; }
  int PictureAlpha(const std::string&, int, int) override { return -1; }
  void EnsurePictureLoaded(const std::string&) override {}
  void FreeLevelPicture(const std::string&) override {}
  void ReopenDataArchive() override {}
};

}  // namespace bf
