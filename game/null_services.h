// null_services.h: services of the rules on which every request does nothing and every question
// has the answer "none"; a host derives from the ones it cannot serve yet (the engine while audio,
// the interface and effects are missing; the content builder's checks).
#pragma once

#include <string>
#include <vector>

#include "game/game_services.h"

namespace bf {

class TNullAudio : public IGameAudio {
 public:
  void PlaySound(const std::string&) override {}
  void AddSoundEffect(const std::string&, int64_t, int, int, int, bool) override {}
  void ClearSoundEffects() override {}
  void PlayMusic(const std::string&, int, int) override {}
  void StopMusic() override {}
};

class TNullInterface : public IGameInterface {
 public:
  void SetWidgetProperty(const std::string&, const std::string&, const std::string&) override {}
  void ShowWindow(const std::string&) override {}
  void ShowGameHint(const std::string&, TPoint, int) override {}
  void HideGameHints() override {}
};

class TNullEffects : public IGameEffects {
 public:
  void StartScreenEffect(const TScreenEffectRequest&) override {}
  void DeleteScreenEffects(const std::string&, bool) override {}
  std::vector<std::string> CreateLevelEffect(const TLevelEffectRequest&) override { return {}; }
  void DeleteAllEffects() override {}
  void SetDropSectionLifetime(int) override {}
};

class TNullScreen : public IGameScreen {
 public:
  void Request(const TScreenRequest&) override {}
};

class TNullMembers : public IMemberSource {
 public:
  std::optional<TMemberBytes> FindFolderMember(const std::string&) override { return std::nullopt; }
};

}  // namespace bf
