// screen_handlers.h: the engine object's window handlers, which the interface's scripts call by
// name (ExecMethod): one table of name -> handler, in the order of the windows, and what Enter
// and Escape do in the windows that have an OK or a way back. The bodies live by concern: the
// title and the way into play (flow_handlers.cpp), the ends of a level and of the game
// (level_end_handlers.cpp), players and high scores (player_handlers.cpp), the options
// (options_handlers.cpp). A handler whose part of the game is not built yet logs its name the
// first time it runs and does nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "ui/zel_handler_table.h"

namespace bf {

class IScreenWindows;
class TDemoPlayback;
class TDemoRecorder;
class TEngineSaves;
class TPresenter;
struct TEngineServices;
struct TGameOptions;

// What the handlers ask of the engine object itself. An empty function is a part not built yet:
// the handler that needs it logs that once.
struct TScreenShell {
  std::function<void()> CloseMainWindow;
  std::function<void()> PauseGameClock;
  // Between window and full screen; the display again at the options' depth; the window down to
  // the task bar.
  std::function<void()> ChangeWindowMode;
  std::function<void()> RecreateDisplay;
  std::function<void()> MinimizeWindow;
  // Opens a ".url" link file with the desktop (the engine's is platform::OpenUrlFile).
  std::function<void(const std::string& path)> OpenLinkFile;
  std::string ProgramDir;  // where the link file of the title and the shipped demo lie
  std::string UserDir;     // where a recorded demo is written
  // The level list of scene N.
  std::function<void(int scene)> LoadScene;
  // Starts level `index` of the scene with its pictures; false when it could not start.
  std::function<bool(int index)> StartLevel;
  // The scene background of the current level.
  std::function<void()> MakeSceneBack;
  // Where the player's mouse is: a demo's cursor starts there.
  std::function<TPoint()> PlayerCursor;
  // The options file: written, and read again into the options the handlers were given.
  std::function<void()> SaveOptions;
  std::function<void()> ReloadOptions;
  // The language the options window confirms or goes back to.
  std::function<void()> ConfirmLanguage;
  std::function<void()> RestoreConfirmedLanguage;
  // The language checked in "WLanguage" becomes the one shown.
  std::function<void()> ChooseLanguage;
  // Opens the link of the added logo that ran the script.
  std::function<void()> OpenLogoLink;
};

// The title's greeting: the translated word ("Welcome,") and the player's name; without a name
// the word alone, without the punctuation that led into the name.
std::string WelcomeCaption(std::string_view word, std::string_view name);

// The parts of the game the handlers work on.
struct TScreenParts {
  TEngineServices& Services;
  TPresenter& Presenter;
  IScreenWindows& Windows;
  TEngineSaves& Saves;
  TGameOptions& Options;
};

class TScreenHandlers {
 public:
  static constexpr size_t Count = 50;

  // Fills the table with every handler.
  TScreenHandlers(TScreenParts parts, TScreenShell shell);
  ~TScreenHandlers();
  TScreenHandlers(const TScreenHandlers&) = delete;
  TScreenHandlers& operator=(const TScreenHandlers&) = delete;

  // What ExecMethod calls, by name.
  const TZelHandlerTable& Table() const { return Handlers; }
  static std::array<std::string_view, Count> Names();

  // The main window's Enter (Alt+Enter switches the display) and Escape.
  void CheckPressEnter(bool alt);
  void CheckPressEscape();
  // The game menu over play, as its button opens it, with the menu shown, when the game loses
  // the foreground. False (nothing done) outside play and without the menu's window.
  bool OpenGameMenuOverPlay();

  // The game state the game menu or help was opened from; Resume goes back to it.
  int StateBeforeMenu() const { return SavedState; }

  // Makes the game's progress and the windows' captions match the current player; with none,
  // the name is asked ("WYourName"). Run at start-up and after every change of player.
  void LoadPlayer();
  // The title's greeting of the current player, and the score, level and mode captions of the
  // game's progress (again after a change of language, which sets the document's texts back).
  void ShowWelcome();
  void ShowProgressCaptions();
  // The options window filled from the options file, and the volumes applied (also at start-up).
  void FillOptionsWindow();
  // Only its full-screen and depth boxes, as the display shows now (after a switch).
  void FillDisplayBoxes();

  // The title's demo (demo_handlers.cpp), played through the real game. Stopping it gives the
  // player's progress back and returns to the title. The pass's step after the rules' ends a
  // demo that has played out (once its last level has settled) or stalls, and returns to the
  // title from a demo that could not start. The developer's recording (Ctrl+F4 in a debug
  // setup) restarts the level in play and records it into the user directory's "Demo.dat";
  // it ends on the key again or when play is left for the map or the title.
  bool DemoPlaying() const { return Playback != nullptr; }
  bool DemoRecording() const { return Recorder != nullptr; }
  void StopDemo();
  void DemoPass();
  void ToggleDemoRecording();

 private:
  using THandler = void (TScreenHandlers::*)();
  struct TRow {
    std::string_view Name;
    THandler Run;  // null: not built yet
  };
  static const std::array<TRow, Count> Rows;

  void NotBuiltYet(std::string_view name);
  void Call(std::string_view name) { Handlers.Call(name); }
  void CloseTop();
  // The menu button's handler, then the menu itself.
  void ShowGameMenu();
  void FullRedraw();
  void RebuildBackground();
  void ChangeToMapMusic();
  void SetLevelCaption();

  // Quitting and the title's link.
  void CloseMainWindow();
  void OpenLink();
  void OpenLogoLink();
  void Nothing() {}

  // The title and the way into play (flow_handlers.cpp).
  void StartGame();
  void NewGame();
  void PlaySaved();
  void NormalModeChosen();
  void NoLoseModeChosen();
  void PlayFromMap();
  void OpenGameMenu();
  void OpenHelp();
  void ResumeFromMenu();
  void MinimizeWindow();
  void GenerateFish();
  // A lesson window's OK: the lesson goes on in play.
  void LessonWindowOk(const std::string& window);
  void Hint4Ok() { LessonWindowOk("WHint4"); }
  void Hint6Ok() { LessonWindowOk("WHint6"); }
  void Hint7Ok() { LessonWindowOk("WHint7"); }
  void Hint10Ok() { LessonWindowOk("WHint10"); }
  void BackToPlayAfterTypes();
  // Closing a window over play (quit's cancel, help's close) when play lies right below it.
  void BackToPlayFromWindow();

  // The demo (demo_handlers.cpp).
  void StartDemo();
  void DemoToTitle();
  void FinishDemoRecording();

  // The ends of a level and of the game (level_end_handlers.cpp).
  void LevelCompleteOk();
  void LevelLostOk();
  void ExitToTitle();
  void GameCompleteOk();
  void AfterGameCompleteOk();

  // Players and high scores (player_handlers.cpp).
  void YourNameOk();
  void NewPlayerOk();
  void OpenChangePlayer();
  void PlayerChosen();
  void PlayerChosenAndClose();
  void CancelChangePlayer();
  void BeginRename();
  void RenameOk();
  void AskDelete();
  void DeleteOk();
  void AskNameOver(bool titleBeneath);
  void FillPlayersGrid();
  void ShowHighScores();
  void AskClearHighScores();
  void ClearHighScoresOk();

  // The options (options_handlers.cpp).
  void OptionsOk();
  void OptionsCancel();
  void MusicVolumeChanged();
  void SoundVolumeChanged();
  void LanguageOk();

  TEngineServices& Services;
  TPresenter& Presenter;
  IScreenWindows& Windows;
  TEngineSaves& Saves;
  TGameOptions& Options;
  TScreenShell Shell;
  TZelHandlerTable Handlers;
  int SavedState = 0;
  std::set<std::string, std::less<>> Logged;
  // The demo playing or being recorded, and the ticks that end a playback.
  std::unique_ptr<TDemoPlayback> Playback;
  std::unique_ptr<TDemoRecorder> Recorder;
  bool DemoFailed = false;
  bool ObservingRecording = false;
  int64_t DemoProgressTick = 0;
  size_t DemoLinesSeen = 0;
  int64_t DemoEndTick = -1;
  int64_t DemoSettledTick = -1;
};

}  // namespace bf
