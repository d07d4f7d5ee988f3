// game_host.h: the engine's side of the rules' seam: archive members, pictures and redraw over
// the surface engine, the game screen's drawing, and sounds through the sound module; widgets
// and effects stay the quiet host's calls that do nothing until the interface and the effects
// arrive.
#pragma once

#include <string>

#include "game/quiet_game_host.h"

namespace bf {

class TDataArchive;
class TEngineDisplay;
class TGameAudio;
class TGame;
class TGameScreen;
class TPresenter;

class TEngineGameHost : public TQuietGameHost {
 public:
  TEngineGameHost(TDataArchive& archive, TEngineDisplay& display, TPresenter& presenter, TGameAudio& audio)
      : Archive(archive), Display(display), Presenter(presenter), Audio(audio) {}
  // The game screen is made after the rules it draws; until then drawing requests do nothing.
  void AttachScreen(TGameScreen& screen, TGame& game) {
    Screen = &screen;
    Game = &game;
  }

  std::optional<TMemberBytes> FindFolderMember(const std::string& name) override;

  void DrawGameStateBackground() override;
  void MakeSceneBack() override;
  void DrawLevelReveal(int lastLayer) override;
  void MarkRedraw(const TRect& rect) override;

  std::optional<TPoint> PictureSize(const std::string& name) override;
  int PictureAlpha(const std::string& name, int x, int y) override;
  void EnsurePictureLoaded(const std::string& name) override;
  void FreeLevelPicture(const std::string& name) override;
  void ReopenDataArchive() override;

  void PlaySound(const std::string& name) override;
  void AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                      bool periodic) override;
  void ClearSoundEffects() override;
  void PlayMusic(const std::string& name, int fadeMs, int position) override;
  void StopMusic() override;

 private:
  TDataArchive& Archive;
  TEngineDisplay& Display;
  TPresenter& Presenter;
  TGameAudio& Audio;
  TGameScreen* Screen = nullptr;
  TGame* Game = nullptr;
};

}  // namespace bf
