// game_engine_startup.cpp: the start-up of the engine object, in its fixed order of steps.
#include <cstdlib>
#include <stdexcept>

#include "app/game_engine.h"
#include "game/path_points.h"
#include "base/clock.h"
#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "imagegen/prepare_archive.h"
#include "platform/file_system.h"
#include "platform/shell_open.h"

namespace bf {

TZelGameEngine::TZelGameEngine(platform::IPlatform& platform, platform::TApplication& application,
                               platform::TGameDirectories dirs)
    : Platform(platform),
      App(application),
      Dirs(std::move(dirs)),
      FramePresenter(EngineServices.Display),
      ScreenLayers(EngineServices.Interface),
      GameHost(EngineServices.Archive, EngineServices.Display, FramePresenter, EngineServices.Audio,
               EngineServices.Interface),
      DrawingInterface(EngineServices.Display, EngineServices.Audio),
      Input(EngineServices.CreateGame(GameHost.Services()), FramePresenter, EngineServices.Interface),
      SaveFiles(Dirs.UserDir),
      Windows(EngineServices.Interface),
      Handlers(TScreenParts{EngineServices, FramePresenter, Windows, SaveFiles, Options},
               TScreenShell{.CloseMainWindow = [this] { App.Terminate(); },
                            .PauseGameClock = [this] { PauseGameClock(); },
                            .ChangeWindowMode = [this] { ChangeWindowMode(); },
                            .RecreateDisplay = [this] { RecreateDisplay(); },
                            .MinimizeWindow = [this] { MinimizeWindow(); },
                            .OpenLinkFile =
                                [](const std::string& path) {
                                  std::string error;
                                  if (!platform::OpenUrlFile(path, error)) WriteLog(error);
                                },
                            .ProgramDir = Dirs.DataDir,
                            .UserDir = Dirs.UserDir,
                            .LoadScene = [this](int scene) { LoadScene(scene); },
                            .StartLevel = [this](int index) { return StartLevelWithPictures(index); },
                            .MakeSceneBack = [this] { MakeSceneBack(); },
                            .PlayerCursor = [this] { return Input.Cursor(); },
                            .SaveOptions = [this] { SaveOptionsOrLog(); },
                            .ReloadOptions = [this] { Options = LoadOptions(platform::SettingsFileToRead(Dirs, "options.cfg")); },
                            .ConfirmLanguage = [this] { if (Languages) Languages->ConfirmOptions(); },
                            .RestoreConfirmedLanguage = [this] { if (Languages) Languages->CancelOptions(); },
                            .ChooseLanguage = [this] { if (Languages) Languages->ChooseCheckedLanguage(); },
                            .OpenLogoLink = [this] { Logos.OpenSendersLink(); }}) {
  EngineServices.Game->SetGameState(0);
  Input.SetScreenHandlers(&Handlers);
}

TZelGameEngine::~TZelGameEngine() = default;

std::string TZelGameEngine::TempArchivePath() const { return Dirs.UserDir + "temp/game.zxc"; }
std::string TZelGameEngine::OptionsPath() const { return Dirs.ConfigDir + "options.cfg"; }

void TZelGameEngine::FailStartup(const std::string& message) {
  Exit = 1;
  Platform.ShowErrorBox(BaseName, message);
  App.Terminate();
}

bool TZelGameEngine::FormCreate() {
  // 1-2: the exception handler; the install window is made by the platform when it is shown.
  App.SetExceptionHandler([this](const std::exception& e) { ShowError(e); });
  App.SetMessageHook([this](const platform::TEvent& event, bool& handled) { AppMessage(event, handled); });
  App.SetDispatcher([this](const platform::TEvent& event) { DispatchEvent(event); });

  // 3-4: the log starts afresh in the user directory.
  SetLogDirectory(Dirs.UserDir);
  SetLogBaseName(BaseName);
  platform::RemoveFile(LogFilePath());
  Loop.Start();
  SetLogStartTick(Loop.StartTick());

  try {
    platform::TWindowSettings window;
    window.Caption = BaseName;
    std::string error;
    if (!Platform.CreateMainWindow(window, error)) throw ZelException(error);
    // 5
    WriteLog(BaseName + " Version: " + ProgramVersion);
    for (const std::string& line : SystemInformationLines()) WriteLog(line);
    WriteLog("Form Create Method runed.");
    // 6: the surface engine waits for the display of RunGame.
    EngineServices.Display.CreateSurfaceEngine();
    EngineServices.Screen = std::make_unique<TGameScreen>(Game(), *EngineServices.Display.Surfaces(), ScreenLayers,
                                                          FramePresenter.RedrawRects());
    GameHost.AttachScreen(*EngineServices.Screen, Game());
    GameHost.AttachEffects(EngineServices.CreateEffects());
    ScreenLayers.AttachEffects(*EngineServices.Effects, FramePresenter.RedrawRects(), Game());
    EngineServices.Random.Seed(MachineTickCount());
    // 7
    Options = LoadOptions(platform::SettingsFileToRead(Dirs, "options.cfg"));
    // 8: without an audio device the game stays silent and nothing else changes.
    EngineServices.Audio.Open(Platform.CreateAudioOutput(), Options.MusicVolume, Options.SoundVolume);
    WriteLog("Bass init Ok...");
    // 9-10
    PrepareArchive();
    WriteLog("File Folders morfed Ok...");
    // 11
    EngineServices.Audio.LoadMusicList(*EngineServices.Archive.Files());
    // 12-16
    CreateFontAndInterfaceEngines();
    LoadFonts();
    LoadInterfaceDocument();
    ApplyLanguage();
    // 17
    if (TZelInterfaceEngine* ui = Interface()) ui->HideModalList();
    Options = LoadOptions(platform::SettingsFileToRead(Dirs, "options.cfg"));
    Input.SetDebugKeys(Options.DebugEnabled());
    AnimationImages = Options.AnimationImages;
    // 18-20
    Platform.SetInputMethodEnabled(false);
    ApplyWindowStyle();
    Platform.ShowMainWindow();
    return true;
  } catch (const std::exception& e) {
    LogPlainError(e);
    FailStartup(e.what());
    return false;
  }
}

void TZelGameEngine::PrepareArchive() {
  const std::string source = Dirs.DataDir + "game.zxc";
  const std::string temp = TempArchivePath();
  // Unpacked on the first start, and again when an update brought another shipped archive.
  if (!::bf::WorkingArchiveIsCurrent(source, temp)) {
    if (!platform::FileExists(source)) throw ZelException("Can not find the game archive " + source);
    // The conversion writes the new archive in one piece, so a failed or interrupted start
    // leaves the previous archive (or none) and the next start tries again.
    Platform.ShowInstallWindow(BaseName, "Installing game graphics ...");
    std::string error;
    const bool unpacked = ::bf::PrepareArchive(
        source, temp, [this](const std::string& item, int percent) { InstallProgress(item, percent); }, error);
    Platform.HideInstallWindow();
    if (!unpacked) throw ZelException(error);
  }
  EngineServices.Archive.Open(temp);
}

void TZelGameEngine::CreateFontAndInterfaceEngines() {
  EngineServices.Interface.CreateEngines(DrawingInterface, &Handlers.Table());
  // An edit's Ctrl+C, Ctrl+X and Ctrl+V reach the desktop's clipboard.
  if (TZelInterfaceEngine* ui = Interface()) ui->SetDesktop(&Desktop);
}

void TZelGameEngine::LoadFonts() {
  // A font that failed was logged by name; the game goes on without its text, and the start
  // does not claim the fonts loaded.
  if (EngineServices.Interface.LoadFonts(EngineServices.Archive)) WriteLog("Zel Font Loaded Ok...");
}

void TZelGameEngine::LoadInterfaceDocument() {
  // 14-15: a document that stopped early was logged with its cause and keeps what it made; the
  // start does not claim it loaded.
  if (EngineServices.Interface.LoadInterface(EngineServices.Archive, BaseName + ".li"))
    WriteLog("Zel Interface Loaded Ok...");
}

// A step whose subsystem arrives later; it is filled in where its subsystem lands.
// 16: the stored language (or the desktop's on a first start) over the document's English.
void TZelGameEngine::ApplyLanguage() {
  TZelInterfaceEngine* ui = Interface();
  if (!ui) return;
  try {
    LanguageStore.emplace(platform::TUserStore::DefaultDirectory());
    Languages = std::make_unique<TLanguageChoice>(*ui, *LanguageStore, Dirs.DataDir + "lng");
    // The greeting is composed from a translated word and the player's name; the counts are the
    // code's own.
    Languages->SetCaptionRefresh([this] {
      Handlers.ShowWelcome();
      Handlers.ShowProgressCaptions();
    });
    Languages->Start([](const char* name) { return std::getenv(name); });
  } catch (const std::exception& e) {
    // The document's English stays.
    LogPlainError(e);
  }
}

void TZelGameEngine::CreateWorkSurfaces() {
  for (const char* name : {"MemorySurface", "MemoryBufer", "MemoryBuferAdd", "Background"})
    if (!EngineServices.Display.Surfaces()->CreateEmptySurface(name, ScreenW, ScreenH)) throw ZelException(std::string("Can not create the surface ") + name);
}

void TZelGameEngine::LoadPictures() {
  // 29-32: loose pictures of the data folder first, so they take the place of archive members.
  TSurfEngine& surfaces = *EngineServices.Display.Surfaces();
  LoadPicturesFromFolder(surfaces, Dirs.DataDir);
  TStartPictureSources sources;
  sources.FontPictures = EngineServices.Interface.FontPictures();
  if (TZelInterfaceEngine* ui = Interface()) sources.InterfacePictures = ui->InterfacePictures();
  LoadStartPictures(surfaces, *EngineServices.Archive.Files(), "surfaces.dat", sources,
                    EngineServices.Display.Permanent());
  WriteLog("Pictures from Folder Load Ok...");
  WriteLog("resource List Reinit Surfaces Ok...");
  // 34: the pictures' sizes are known now.
  if (TZelInterfaceEngine* ui = Interface()) ui->RelayoutForms();
  WriteLog("Changed Language Ok...");
}
void TZelGameEngine::LoadGameTables() {
  // 35: the game parameters; 48: the board and the piece types; 49: the glow and shadow offsets.
  Game().LoadGameParams(Dirs.DataDir);
  Game().TurnOffHint = Options.TurnOffHint != 0;
  try {
    Game().LoadRombTables("Romb");
    LoadTypePictures(Game(), GameHost);
  } catch (const std::exception& e) {
    // The title and the windows work without them; only play cannot start.
    LogPlainError(e);
    WriteLog("The board tables could not be read; levels cannot be played");
    Game().Tables = {};
  }
  EngineServices.Screen->MeasureOffsets();
}

void TZelGameEngine::LoadGameEffects() {
  // 47: without its effects the game still plays, only nothing moves but the pieces.
  TEffectManager& effects = *EngineServices.Effects;
  effects.SetNow(static_cast<uint32_t>(Loop.ReadTick()));
  try {
    effects.LoadGameEffects();
  } catch (const ZelException&) {
    // Logged when it was made.
  }
  effects.ChangeCursorType(1);
  // The game draws its own cursor once it has one.
  Platform.ShowSystemCursor(!effects.HasCursor());
}

void TZelGameEngine::ApplyWindowStyle() {
  Platform.ApplyWindowStyle(Options.FullScreenMode == 1, Options.WindowModeX, Options.WindowModeY);
  // The game will draw its own cursor; until it does, the system's arrow stays visible.
  Platform.ShowSystemCursor(true);
}

void TZelGameEngine::FormActivate() {
  if (App.IsTerminated() || Activated) return;
  Activated = true;
  RunGame();
}

void TZelGameEngine::RunGame() {
  try {
    // 22-23
    Loading = true;
    WriteLog("Prepare for Game run...");
    Processor = ReadProcessorFeatures();
    // 24: the configured depth, then 16 bits.
    std::string error;
    if (!InitDisplay(ScreenW, Options.BitsPerPixel, ScreenH, error) && !InitDisplay(ScreenW, 16, ScreenH, error)) {
      EngineServices.Display.Release();
      WriteLog("Error in init DirectX mode FullScreen=" + std::to_string(Options.FullScreenMode));
      Exit = 1;
      App.Terminate();
      Loading = false;
      return;
    }
    // 25-27
    WriteLog("Init Direct Draw Ok...");
    InstallApplicationHooks();
    EngineServices.Display.Surfaces()->Bind(EngineServices.Display.Device(), ScreenW, ScreenH);
    WriteLog("Surface mode: " + EngineServices.Display.Surfaces()->PixelFormatText());
    CreateWorkSurfaces();
    // 28
    EngineServices.Audio.Sounds().PlayMusicOrSound("vibe-bgm.mo3", Options.MusicVolume, 1000, 0, Options.SoundVolume);
    // 29-35
    LoadPictures();
    SaveFiles.LoadHighScores();
    // 36-38
    Game().SetGameState(StatePlay);
    Loop.BeginPasses();
    // 37: the logos' pictures load beside the start's, which are in place by now.
    Logos.Load(Dirs.DataDir, LanguageStore ? &*LanguageStore : nullptr);
    WriteLog("Game Started...");
    // 39-41
    if (TZelInterfaceEngine* ui = Interface()) {
      ui->ClearScripts();
      ui->HideModalList();
      ui->ShowModal("WTitle");
    }
    CheckFreeSpace();
    // 44: the options window shows the options read.
    Handlers.FillOptionsWindow();
    // 42-53: the title and the map keep the cat sheets they draw; a level loads its own.
    Game().ObserveGameState([this](int, int to) {
      if (to == StateTitle || to == StateMap) GameHost.ChangeCatScreen(to, Loop.ReadTick());
      // Every way onto the map shows the cat's thought about the next level.
      if (to == StateMap) Game().MakeCatThinkOnMap();
    });
    Graphic().SetPostFormDraw([this](const std::string& form) {
      if (form == "WTitle") EngineServices.Screen->DrawTitleExtras();
    });
    Game().SetGameState(StateTitle);
    FramePresenter.RedrawRects() = {FullScreenRect()};
    // 45: the level-loading window says what the loading window says.
    EngineServices.Interface.CopyCaption("WGameLoading_LLoading", "WLoadLevel_LLoadLevelText");
    LoadGameEffects();
    LoadGameTables();
    EngineServices.Screen->PathPoints = LoadPathPoints(GameHost);
    // 50: last of the state's observers, so a failed save raised from it skips none.
    SaveFiles.LoadPlayers(Game());
    Handlers.LoadPlayer();
    SaveFiles.SaveAtLevelEnds(Game());
    // 54: reopening drops every member read so far.
    EngineServices.Archive.Reopen();
    // 55: what the start-up's settings queued (a slider's change) is not the player's doing.
    Loading = false;
    if (TZelInterfaceEngine* ui = Interface()) ui->ClearScripts();
    Loop.StartFrameRate();
    InstallIdleHandler();
    if (CommandLine.PlayScene > 0) StartPlayFromCommandLine();
    if (!CommandLine.Window.empty()) OpenWindowFromCommandLine();
  } catch (const std::exception& e) {
    LogPlainError(e);
    Loop.SetFatalError();
    Loading = false;
    // The next idle pass closes the window, so the loop must run even when the failure came
    // before the idle handler was installed.
    InstallIdleHandler();
    throw ZelException("Exception error in TZelGameEngine.RunGame");
  }
}

void TZelGameEngine::CheckFreeSpace() {
  const auto free = platform::FreeDiskBytes(Dirs.UserDir);
  if (!free) throw std::runtime_error("Can not read the free space of " + Dirs.UserDir);
  const uint64_t mb = *free / 1048576;
  WriteLog("Free Space on drive " + std::to_string(mb) + " Mb.");
  if (mb < 500) AnimationImages = -1;
}

bool TZelGameEngine::InitDisplay(int width, int bits, int height, std::string& error) {
  try {
    return EngineServices.Display.Init(Platform, Options.FullScreenMode == 1, width, bits, height, Pacing, error);
  } catch (const std::exception& e) {
    LogPlainError(e);
    throw ZelException("Error in init DirectX");
  }
}

TMemberBytes TZelGameEngine::GetFolderStream(TFileFolder& folder, const std::string& name) {
  return TDataArchive::MemberBytes(folder, name);
}

void TZelGameEngine::ShowError(const std::exception& error) {
  const bool idleWasInstalled = App.IdleInstalled();
  App.RemoveIdleHandler();
  Platform.ShowErrorBox(BaseName, error.what());
  if (idleWasInstalled) InstallIdleHandler();
}

void TZelGameEngine::InstallIdleHandler() {
  App.InstallIdleHandler([this] { AppIdle(); });
}

void TZelGameEngine::InstallProgress(const std::string& item, int percent) {
  Platform.UpdateInstallWindow(BaseName + " (" + std::to_string(percent) + "%)", item, percent);
  App.ProcessMessages();
}

// The loading window and the level-loading window come with the interface.
void TZelGameEngine::LoadingProgress(int) {}
void TZelGameEngine::LevelLoadingProgress(int) {}

}  // namespace bf
