// screen_handlers.h: the engine object's window handlers, which the interface's scripts call by
// name (ExecMethod): one table of name -> handler, in the order of the windows, and what Enter
// and Escape do in the windows that have an OK or a way back. A handler whose game flow is not
// built yet logs its name the first time it runs and does nothing else.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "ui/zel_handler_table.h"

namespace bf {

class TPresenter;
struct TEngineServices;

// What the handlers ask of the engine object itself.
struct TScreenShell {
  std::function<void()> CloseMainWindow;
  std::function<void()> PauseGameClock;
  // Between window and full screen; nothing until the display can switch.
  std::function<void()> ChangeWindowMode;
  // Opens a ".url" link file with the desktop (the engine's is platform::OpenUrlFile).
  std::function<void(const std::string& path)> OpenLinkFile;
  std::string ProgramDir;  // where the link file of the title lies
};

class TScreenHandlers {
 public:
  static constexpr size_t Count = 50;

  // Fills the table with every handler.
  TScreenHandlers(TEngineServices& services, TPresenter& presenter, TScreenShell shell);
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

 private:
  using THandler = void (TScreenHandlers::*)();
  struct TRow {
    std::string_view Name;
    THandler Run;  // null: not built yet
  };
  static const std::array<TRow, Count> Rows;

  void NotBuiltYet(std::string_view name);
  void CloseMainWindow();
  void OpenLink();
  void Nothing() {}
  // The game menu and help over play; Resume.
  void OpenGameMenu();
  void OpenHelp();
  void ResumeFromMenu();
  // A hint's OK: play again under a fresh background.
  void BackToPlay();
  // Closing a window over play (quit's cancel, help's close) when play lies right below it.
  void BackToPlayFromWindow();
  void Call(std::string_view name) { Handlers.Call(name); }
  bool TopIs(std::string_view window) const;
  void CloseTop();
  // The menu button's handler, then the menu itself.
  void ShowGameMenu();
  void FullRedraw();
  void RebuildBackground();

  TEngineServices& Services;
  TPresenter& Presenter;
  TScreenShell Shell;
  TZelHandlerTable Handlers;
  int SavedState = 0;
  std::set<std::string, std::less<>> Logged;
};

}  // namespace bf
