// game_engine.h: the engine object. It owns the archive, the display, the engines and the game
// state, runs the start-up and shutdown in their fixed order, and carries the handlers of the
// window's events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/options.h"
#include "base/geometry.h"
#include "base/random_source.h"
#include "app/system_report.h"
#include "game/game.h"
#include "screen/game_screen.h"
#include "graphics/pictures.h"
#include "graphics/surf_engine.h"
#include "platform/application.h"
#include "platform/directories.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "storage/file_folder.h"

namespace bf {

class TEngineGameHost;

inline constexpr const char* ProgramVersion = "1.06";
inline constexpr int ScreenW = 800;
inline constexpr int ScreenH = 600;
// Redraw rectangles exclude their right and bottom edges, so the whole screen is (0, 0, 800, 600);
// (0, 0, 799, 599) would leave the last column and row stale.
constexpr TRect FullScreenRect() { return {0, 0, ScreenW, ScreenH}; }

class TZelGameEngine {
 public:
  TZelGameEngine(platform::IPlatform& platform, platform::TApplication& application, platform::TGameDirectories dirs);
  ~TZelGameEngine();
  TZelGameEngine(const TZelGameEngine&) = delete;
  TZelGameEngine& operator=(const TZelGameEngine&) = delete;

  // The first half of the start-up. False when it ended the program (the error was logged and
  // shown, ExitCode is set).
  bool FormCreate();
  // Runs RunGame on the window's first activation only.
  void FormActivate();
  // The second half of the start-up: display, pictures, tables, players, the title screen.
  void RunGame();
  bool InitDisplay(int width, int bits, int height, std::string& error);
  // The member's stream at position 0, read from the archive unless it was added in memory.
  TMemoryStream& GetFolderStream(TFileFolder& folder, const std::string& name);
  void ShowError(const std::exception& error);
  void InstallProgress(const std::string& item, int percent);
  void LoadingProgress(int percent);
  void LevelLoadingProgress(int percent);
  void FormDestroy();

  // The main loop.
  void AppIdle();
  void TickTimer(uint32_t now);
  void AppMessage(const platform::TEvent& event, bool& handled);
  void ApplicationDeactivated();
  void ApplicationActivated();
  void PauseGameClock();
  void ResumeGameClock();
  // The window's event handlers, after the message hook.
  void DispatchEvent(const platform::TEvent& event);
  // In play the left button takes and lays pieces, the right one (Shift: back) and the wheel
  // turn the held piece, which follows the cursor. Demo recording and the interface's share
  // come with their parts.
  void FormMouseDown(platform::TMouseButton button, uint32_t shift, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseWheel(int delta);

  // Scenes: the level list of scene N (in debug mode the first command-line argument names the
  // scene instead) and the scene background of the current level.
  void LoadScene(int scene);
  void MakeSceneBack();
  // The development start: loads the scene of --play, starts its level and enters play.
  void StartPlayFromCommandLine();

  void SetPacing(bool on) { Pacing = on; }
  int ExitCode() const { return Exit; }

  // Engine fields other parts read.
  std::string BaseName = "Brackenfold";
  platform::TGameDirectories Dirs;
  TGameOptions Options;
  std::unique_ptr<TFileFolder> Folder;
  // The display outlives the surface engine, whose surfaces it made.
  std::unique_ptr<platform::IDisplay> DirectDraw;
  std::unique_ptr<TSurfEngine> SurfEngine;
  TPermanentPictures PermanentPictures;
  platform::TDisplaySurface* PrimarySurface = nullptr;
  platform::TDisplaySurface* BackBuffer = nullptr;
  TRect WindowRect;
  TPoint ClientOrigin;
  TProcessorInfo Processor;
  TCommandLine CommandLine;
  TRandomSource Random;
  // The rules and the game screen; GameState is the rules' own.
  std::unique_ptr<TEngineGameHost> GameHost;
  std::unique_ptr<TGame> Game;
  std::unique_ptr<TGameScreen> Screen;
  bool Loading = false;
  int AnimationImages = 0;
  int CurrentFPS = 0;
  int FPSSamples = 0;
  double AverageFPS = 0;
  int FrameCounter = 0;
  bool DemoPlaying = false;
  bool DemoRecording = false;
  bool FatalError = false;
  int& GameState;
  uint32_t StartTick = 0;
  uint32_t NowTick = 0;
  uint32_t PrevTick = 0;
  TRects PresentRects, RedrawRects, EffectRects;
  TPoint CursorPos, PrevCursorPos;

 private:
  friend class TEngineGameHost;
  // Start-up steps, in their order.
  void PrepareArchive();
  void CreateFontAndInterfaceEngines();
  void LoadFonts();
  void LoadInterfaceDocument();
  void ApplyLanguage();
  void ApplyWindowStyle();
  void InstallApplicationHooks();
  void CreateWorkSurfaces();
  void LoadPictures();
  void LoadGameTables();
  void CheckFreeSpace();

  std::string TempArchivePath() const;
  std::string OptionsPath() const;
  void SaveOptionsOrLog();
  // The frame of one pass: compose into "MemorySurface", then present the changed rectangles.
  void ComposeFrame();
  void PresentFrame();
  void PresentFullScreen();
  void SampleFrameRate(uint32_t tick);
  void FailStartup(const std::string& message);

  platform::IPlatform& Platform;
  platform::TApplication& App;
  bool Activated = false;
  bool Pacing = true;
  uint32_t LastFPSSampleTick = 0;
  int Exit = 0;
};

}  // namespace bf
