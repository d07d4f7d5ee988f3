// demo_handlers.cpp: the title's demo played through the real game (the recorded inputs go the
// one way of play's input, its pieces arrive where they first did), the way back to the title,
// and the developer's recording of a level into the user directory.
#include <limits>

#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/demo.h"
#include "platform/directories.h"
#include "platform/file_system.h"

namespace bf {

namespace {

// After its last line a demo that finished its level stays until the level's window has been
// seen for a while, but not for ever; a demo whose lines stop moving on (a state it waits for
// that never comes, a time far off) gives up.
constexpr int64_t SettleMs = 3000;
constexpr int64_t LingerMs = 12000;
constexpr int64_t StallMs = 60000;

}  // namespace

TScreenHandlers::~TScreenHandlers() = default;

void TScreenHandlers::StartDemo() {
  GuardOperation("Exception error in TZelGameEngine.WTitle_BDemo_MouseUp!", [&] {
    TGame& game = *Services.Game;
    if (Playback) return;
    if (Recorder) FinishDemoRecording();
    // The button's script shows the game window next; a demo that does not start goes back to
    // the title at the next pass.
    DemoFailed = true;
    const std::string path = platform::FindReadableFile({Shell.ProgramDir, Shell.UserDir, Shell.UserDir}, "Demo.dat");
    const std::optional<std::string> text = platform::ReadFileText(path);
    if (!text) {
      WriteLog("Demo: there is no Demo.dat to play");
      return;
    }
    std::optional<std::vector<std::string>> lines = SplitDemoText(*text);
    if (!lines) return;  // logged
    if (lines->empty()) {
      WriteLog("Demo: Demo.dat is empty");
      return;
    }
    auto playback = std::make_unique<TDemoPlayback>(std::move(*lines));
    const TPoint cursor = Shell.PlayerCursor ? Shell.PlayerCursor() : game.Cursor;
    TDemoLevelStart start;
    if (Shell.LoadScene) start.LoadScene = Shell.LoadScene;
    if (Shell.StartLevel) start.StartLevel = Shell.StartLevel;
    if (!StartDemoPlayback(game, *playback, start)) return;  // logged, the progress given back
    Playback = std::move(playback);
    game.Cursor = cursor;
    DemoFailed = false;
    DemoProgressTick = game.NowTick;
    DemoLinesSeen = 0;
    DemoEndTick = -1;
    DemoSettledTick = -1;
    if (Shell.MakeSceneBack) Shell.MakeSceneBack();
    RebuildBackground();
    Windows.HideModalList();
    Windows.ShowModal("WGame");
    FullRedraw();
    WriteLog("Demo: playing " + std::to_string(Playback->LineCount()) + " lines");
  });
}

void TScreenHandlers::StopDemo() {
  if (!Playback) return;
  TGame& game = *Services.Game;
  StopDemoPlayback(game);
  Playback.reset();
  // The player's games do not go on from the demo's seed.
  game.SeedRandom(static_cast<uint64_t>(Services.Random.Below(std::numeric_limits<int64_t>::max())));
  DemoToTitle();
}

void TScreenHandlers::DemoToTitle() {
  GuardOperation("Exception error in TZelGameEngine.StopGameDemo!", [&] {
    TGame& game = *Services.Game;
    Windows.HideModalList();
    Windows.ShowModal("WTitle");
    game.SetGameState(StateTitle);
    // The demo's score and level leave the captions with the player's.
    ShowProgressCaptions();
    TSoundModule& sounds = Services.Audio.Sounds();
    sounds.ClearSoundEffects();
    sounds.AddSoundEffect("SeaShore.ogg", -1, 0, 0, 6000, true, sounds.LastPassTick());
    ChangeToMapMusic();
    RebuildBackground();
    FullRedraw();
  });
}

void TScreenHandlers::DemoPass() {
  if (DemoFailed) {
    DemoFailed = false;
    DemoToTitle();
    return;
  }
  if (!Playback) return;
  const TGame& game = *Services.Game;
  const int64_t now = game.NowTick;
  if (!Playback->Finished()) {
    if (Playback->LinesPlayed() != DemoLinesSeen) {
      DemoLinesSeen = Playback->LinesPlayed();
      DemoProgressTick = now;
    } else if (now - DemoProgressTick > StallMs) {
      WriteLog("Demo: stopped at line " + std::to_string(DemoLinesSeen) + " of " +
               std::to_string(Playback->LineCount()) + ", which the game never reached");
      StopDemo();
    }
    return;
  }
  if (DemoEndTick < 0) DemoEndTick = now;
  // The last input may have completed the last layer, which falls before the level is finished.
  const bool ending = game.Level.LevelFinished || game.GameState() == StateLayerFall;
  if (ending && now - DemoEndTick < LingerMs) {
    if (game.GameState() != StateLevelComplete) return;
    if (DemoSettledTick < 0) DemoSettledTick = now;
    if (now - DemoSettledTick < SettleMs) return;
  }
  StopDemo();
}

void TScreenHandlers::ToggleDemoRecording() {
  GuardOperation("Exception error in TZelGameEngine.RecordGameDemo!", [&] {
    if (Recorder) {
      FinishDemoRecording();
      return;
    }
    TGame& game = *Services.Game;
    if (Playback || game.GameState() != StatePlay) return;
    if (!ObservingRecording) {
      ObservingRecording = true;
      game.ObserveGameState([this](int, int to) {
        if (Recorder && (to == StateMap || to == StateTitle)) FinishDemoRecording();
      });
    }
    // The level starts afresh from a seed the record keeps, so its replay starts alike.
    auto recorder = std::make_unique<TDemoRecorder>();
    const auto seed = static_cast<uint64_t>(Services.Random.Below(std::numeric_limits<int32_t>::max()));
    TDemoLevelStart start;
    if (Shell.StartLevel) start.StartLevel = Shell.StartLevel;
    if (!StartDemoRecording(game, *recorder, seed, start)) {
      WriteLog("Demo: the level cannot be started for a recording");
      return;
    }
    Recorder = std::move(recorder);
    if (Shell.MakeSceneBack) Shell.MakeSceneBack();
    RebuildBackground();
    Windows.HideModalList();
    Windows.ShowModal("WGame");
    FullRedraw();
    WriteLog("Demo: recording level " + std::to_string(game.Progress.CurrentLevel) + " of scene " +
             std::to_string(game.Progress.CurrentScene));
  });
}

void TScreenHandlers::FinishDemoRecording() {
  StopDemoRecording(*Services.Game);
  const std::unique_ptr<TDemoRecorder> recorder = std::move(Recorder);
  std::string error;
  if (platform::ReplaceFile(Shell.UserDir + "Demo.dat", recorder->Text(), false, error))
    WriteLog("Demo: " + std::to_string(recorder->Lines().size()) + " lines recorded into Demo.dat");
  else
    WriteLog("Demo: Demo.dat cannot be written: " + error);
}

}  // namespace bf
