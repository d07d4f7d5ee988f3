// input_router.h: the window's keys and mouse on their way into the game and the interface: in
// play the held piece's taking, laying and turning; Enter and Escape to the windows' OK and way
// back; everything else to the interface's top window, which runs the scripts it leaves.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/platform.h"
#include "ui/widget_input.h"

namespace bf {

class TEngineUi;
class TGame;
class TPresenter;
class TScreenHandlers;

// The platform's shift bits and double-click flag as the widgets read them.
TShiftState WidgetShift(uint32_t shift, bool doubleClick = false);

class TInputRouter {
 public:
  TInputRouter(TGame& game, TPresenter& presenter, TEngineUi& ui) : Game(game), Presenter(presenter), Ui(ui) {}
  // Enter and Escape go to the window handlers once they exist.
  void SetScreenHandlers(TScreenHandlers* handlers) { Handlers = handlers; }
  // The debug keys work only in a debug setup (the options' DebugMode).
  void SetDebugKeys(bool on) { DebugKeys = on; }

  // Mouse and key events; other kinds are not the router's.
  void Dispatch(const platform::TEvent& event);
  // In play the left button takes and lays pieces and the right one (Shift: back) turns the held
  // piece; then, in every state, the interface has the press.
  void FormMouseDown(const platform::TEvent& event);
  // The interface, then in play the held piece, which follows the cursor.
  void FormMouseMove(const platform::TEvent& event);
  void FormMouseUp(const platform::TEvent& event);
  // In play the wheel turns the held piece (and does nothing without one); elsewhere it is the
  // interface's.
  void FormMouseWheel(const platform::TEvent& event);
  // Enter and Escape reach the windows' handlers; in a debug setup Ctrl+F1 completes the level
  // and Ctrl+F2 its first active layer in play, Ctrl+F4 starts a recording of the demo in play
  // and ends it anywhere, F5 to F8 start the cat's reactions; every other key goes to the
  // interface. While a demo plays, a press, a turn of the wheel or a key only stops it, and
  // the mouse's moves are not the game's.
  void FormKeyDown(const platform::TEvent& event);
  void FormKeyPress(const platform::TEvent& event);

  // The demo's cursor while one plays.
  TPoint Cursor() const;
  // The end of a pass: the cursor's place becomes the previous pass's.
  void EndPass() { PrevCursorPos = CursorPos; }

 private:
  // Stops a demo that plays; false when none did.
  bool StopsDemo();
  void DebugKeyDown(const platform::TEvent& event);

  TGame& Game;
  TPresenter& Presenter;
  TEngineUi& Ui;
  TScreenHandlers* Handlers = nullptr;
  bool DebugKeys = false;
  TPoint CursorPos, PrevCursorPos;
};

}  // namespace bf
