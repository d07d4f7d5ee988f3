// game_engine.h: the engine object, the composition root of the game: it owns the services, the
// frame loop, the presenter, the input router and the hosts that join the rules to the rest, runs
// the start-up and shutdown in their fixed order, and carries the handlers of the window's events.
// It coordinates; each part's logic lives in its own file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/engine_graphic.h"
#include "app/engine_logos.h"
#include "app/engine_saves.h"
#include "app/frame_loop.h"
#include "app/game_host.h"
#include "app/input_router.h"
#include "app/language_choice.h"
#include "app/options.h"
#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_layers.h"
#include "app/screen_size.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "app/system_report.h"
#include "platform/application.h"
#include "platform/directories.h"
#include "platform/platform.h"
#include "ui/platform_desktop.h"

namespace bf {

inline constexpr const char* ProgramVersion = "1.06";

class TZelGameEngine : private IFramePass {
 public:
  TZelGameEngine(platform::IPlatform& platform, platform::TApplication& application, platform::TGameDirectories dirs);
  ~TZelGameEngine() override;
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
  // The member's bytes, read from the archive again unless it was added in memory.
  TMemberBytes GetFolderStream(TFileFolder& folder, const std::string& name);
  void ShowError(const std::exception& error);
  void InstallProgress(const std::string& item, int percent);
  void LoadingProgress(int percent);
  void LevelLoadingProgress(int percent);
  void FormDestroy();

  // The main loop: one pass of the frame loop.
  void AppIdle();
  void TickTimer(TTick now) override;
  void AppMessage(const platform::TEvent& event, bool& handled);
  void ApplicationDeactivated();
  void ApplicationActivated();
  void PauseGameClock();
  void ResumeGameClock();
  // Between window and full screen at the frame's depth (Alt+Enter, the options window): the mode
  // is saved only once it was shown; when it cannot be, the previous one comes back, and when
  // neither shows, the game ends.
  void ChangeWindowMode();
  // The present mode again at the options' depth (the options window's depth box); false when
  // it could not be shown, and the game ends.
  bool RecreateDisplay();
  void MinimizeWindow();
  // The window's event handlers, after the message hook; the mouse goes to the input router.
  void DispatchEvent(const platform::TEvent& event);

  // Scenes: the level list of scene N (in debug mode the first command-line argument names the
  // scene instead) and the scene background of the current level.
  void LoadScene(int scene);
  void MakeSceneBack();
  // Starts level `index` of the current scene and loads its pictures; false (logged) when it
  // could not start.
  bool StartLevelWithPictures(int index);
  // The development start: loads the scene of --play, starts its level and enters play.
  void StartPlayFromCommandLine();
  // The window of --window over whatever the start shows.
  void OpenWindowFromCommandLine();

  void SetPacing(bool on) { Pacing = on; }
  void SetCommandLine(const TCommandLine& line) { CommandLine = line; }
  int ExitCode() const { return Exit; }

  // The parts, for the program's tests and benchmarks.
  int GameState() const { return EngineServices.Game->GameState(); }
  TGame& Game() { return *EngineServices.Game; }
  TEngineServices& Services() { return EngineServices; }
  TPresenter& Presenter() { return FramePresenter; }
  TFrameLoop& FrameLoop() { return Loop; }
  TEngineGraphic& Graphic() { return DrawingInterface; }
  TEngineSaves& Saves() { return SaveFiles; }
  TZelInterfaceEngine* Interface() { return EngineServices.Interface.Interface(); }
  const TEngineLogos& AddedLogos() const { return Logos; }
  TScreenHandlers& ScreenHandlers() { return Handlers; }
  TEngineGameHost& GameServicesHost() { return GameHost; }

 private:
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
  void LoadGameEffects();
  void LoadGameTables();
  void CheckFreeSpace();

  std::string TempArchivePath() const;
  std::string OptionsPath() const;
  void SaveOptionsOrLog();
  void FailStartup(const std::string& message);
  void InstallIdleHandler();
  // The display in `fullScreen` at the options' depth, else at 16 bits; the surfaces are reloaded
  // only when the depth changed. False when no mode could be shown.
  bool RecreateDisplay(bool fullScreen);
  void ComposeFrame();
  void PresentFullScreen();

  // The pass's steps (IFramePass).
  void CloseOnFatalError() override;
  bool CanDraw() const override { return EngineServices.Display.Device() != nullptr; }
  void DrawFrame(TTick now) override;
  std::string DrawFailureMessage() const override;
  void EndFrame() override;
  void FrameRateSampled(int currentFPS) override;

  platform::IPlatform& Platform;
  platform::TApplication& App;
  platform::TGameDirectories Dirs;
  std::string BaseName = "Brackenfold";
  TGameOptions Options;
  TCommandLine CommandLine;
  TProcessorInfo Processor;

  // In the order they are made: the hosts hold the services they forward to.
  TEngineServices EngineServices;
  TPresenter FramePresenter;
  TEngineScreenLayers ScreenLayers;
  TEngineGameHost GameHost;
  // What the interface and the fonts draw and play sounds through.
  TEngineGraphic DrawingInterface;
  TFrameLoop Loop;
  TInputRouter Input;
  // The players and the high-score table in the user directory.
  TEngineSaves SaveFiles;
  // The windows as the handlers see them.
  TInterfaceWindows Windows;
  TScreenHandlers Handlers;
  // The language of the interface, kept in the per-user store; made once the document is read.
  std::optional<platform::TUserStore> LanguageStore;
  std::unique_ptr<TLanguageChoice> Languages;
  // The clipboard and the links of the widgets, from the platform.
  TPlatformDesktop Desktop{Platform};
  // The logos a file beside the game adds to the windows.
  TEngineLogos Logos{EngineServices.Display, EngineServices.Interface};

  bool Loading = false;
  int AnimationImages = 0;
  bool Activated = false;
  bool Pacing = true;
  int Exit = 0;
};

}  // namespace bf
