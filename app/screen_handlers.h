// screen_handlers.h: the engine object's window handlers, which the interface's scripts call by
// name (ExecMethod): one table of name -> handler, in the order of the windows. A handler whose
// game flow is not built yet logs its name the first time it runs and does nothing else.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace bf {

class TPresenter;
struct TEngineServices;

// What the handlers ask of the engine object itself.
struct TScreenShell {
  std::function<void()> CloseMainWindow;
  std::function<void()> PauseGameClock;
  // Opens a ".url" link file with the desktop (the engine's is platform::OpenUrlFile).
  std::function<void(const std::string& path)> OpenLinkFile;
  std::string ProgramDir;  // where the link file of the title lies
};

class TScreenHandlers {
 public:
  static constexpr size_t Count = 50;

  TScreenHandlers(TEngineServices& services, TPresenter& presenter, TScreenShell shell)
      : Services(services), Presenter(presenter), Shell(std::move(shell)) {}

  // Hands every handler of the table to `add`, name and call, in table order.
  void Register(const std::function<void(std::string_view, std::function<void()>)>& add);
  static std::array<std::string_view, Count> Names();

  // The game state the game menu or help was opened from; Resume goes back to it.
  int StateBeforeMenu() const { return SavedState; }

 private:
  using THandler = void (TScreenHandlers::*)();
  struct TRow {
    std::string_view Name;
    THandler Run;  // null: not built yet
  };
  static const std::array<TRow, Count> Table;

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
  void FullRedraw();
  void RebuildBackground();

  TEngineServices& Services;
  TPresenter& Presenter;
  TScreenShell Shell;
  int SavedState = 0;
  std::set<std::string, std::less<>> Logged;
};

}  // namespace bf
