// game_host.h: the engine's side of the rules' services: archive members, the screen's requests
// carried out over the game screen after the rules' step, the level's pictures over the surface
// engine, sounds through the sound module, screen and level effects through the effect manager,
// widgets and windows through the interface engine, and the game screen's hints.
#pragma once

#include <string>
#include <vector>

#include "app/game_hints.h"
#include "base/clock.h"
#include "game/cat_sheets.h"
#include "game/level_pictures.h"
#include "game/null_services.h"

namespace bf {

class TDataArchive;
class TEffectManager;
class TEngineDisplay;
class TEngineUi;
class TGameAudio;
class TGame;
class TGameScreen;
class TPresenter;

class TEngineGameHost : public IGameAudio,
                        public IGameInterface,
                        public IGameEffects,
                        public IGameScreen,
                        public IMemberSource,
                        public IPictureStore {
 public:
  TEngineGameHost(TDataArchive& archive, TEngineDisplay& display, TPresenter& presenter, TGameAudio& audio,
                  TEngineUi& ui)
      : Archive(archive), Display(display), Presenter(presenter), Audio(audio), Ui(ui) {}
  TGameServices Services() { return {*this, *this, *this, *this, *this}; }
  // The effects run from the start-up's first half on; until then effect requests do nothing.
  // The end of a rain drop reaches the rules' RainLanding.
  void AttachEffects(TEffectManager& effects);
  // The game screen is made after the rules it draws; until then drawing requests do nothing.
  void AttachScreen(TGameScreen& screen, TGame& game) {
    Screen = &screen;
    Game = &game;
  }

  std::optional<TMemberBytes> FindFolderMember(const std::string& name) override;

  // Requests wait until DrawScreenRequests, after the rules' step.
  void Request(const TScreenRequest& request) override { Requests.push_back(request); }
  // Carries the waiting requests out in order; a failure raises, and the rest are dropped.
  void DrawScreenRequests();
  void MakeSceneBack();

  void LoadPicture(const std::string& name) override;
  void FreeLevelPicture(const std::string& name) override;
  std::optional<TPoint> PictureSize(const std::string& name) override;
  int PictureAlpha(const std::string& name, int x, int y) override;
  void ReopenDataArchive() override;

  void PlaySound(const std::string& name) override;
  void AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                      bool periodic) override;
  void ClearSoundEffects() override;
  void PlayMusic(const std::string& name, int fadeMs, int position) override;
  void StopMusic() override;

  void StartScreenEffect(const TScreenEffectRequest& effect) override;
  void DeleteScreenEffects(const std::string& name, bool firstOnly) override;
  std::vector<std::string> CreateLevelEffect(const TLevelEffectRequest& effect) override;
  void DeleteAllEffects() override;
  void SetDropSectionLifetime(int ms) override;
  // The rules' cat animation, played by the effect manager (game_host_cat.cpp).
  int StartCatAnimation(int animation, int64_t start) override;
  // The cat sheets and effects of the screen of game state `state`: the title's walk, a level's
  // rest and reactions (after the level is read, for its bonus weights), nothing on the map.
  void ChangeCatScreen(int state, TTick now);
  const TCatSheets& CatSheetsInMemory() const { return CatSheets; }
  // The effects' step of the pass, before the rules': advances every effect and marks what
  // their ends and the cursor's changes ask to be drawn again.
  void TickEffects(TTick now, int gameState);
  // A property that does not take the text is logged and left as it was; a widget or window
  // that does not exist is nothing to set or show.
  void SetWidgetProperty(const std::string& widget, const std::string& property, const std::string& value) override;
  void ShowWindow(const std::string& window) override;
  // The hint widgets of the game window, shown on the game's time.
  void ShowGameHint(const std::string& hint, TPoint at, int placement) override { Hints.Show(hint, at, placement); }
  void HideGameHints() override { Hints.HideAll(); }

 private:
  TDataArchive& Archive;
  TEngineDisplay& Display;
  TPresenter& Presenter;
  TGameAudio& Audio;
  TEngineUi& Ui;
  TGameScreen* Screen = nullptr;
  TGame* Game = nullptr;
  TEffectManager* Effects = nullptr;
  std::vector<TScreenRequest> Requests;
  TGameHints Hints{Ui, Presenter, [this] { return GameNow(); }};
  TTick GameNow() const;
  TCatSheets CatSheets;
};

}  // namespace bf
