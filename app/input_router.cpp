// input_router.cpp: the player's keys and mouse, to the rules in play and to the interface.
#include "app/input_router.h"

#include <string>

#include "app/engine_ui.h"
#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_size.h"
#include "base/zel_exception.h"
#include "game/game.h"

namespace bf {

namespace {

// Turns platform events into moves for the rules and widget events for the interface. Dispatch
// picks one handler by the event's kind; a press, a wheel turn or a key down first asks StopsDemo,
// and when that ends a demo the event goes no further. Presses and moves can reach both sides,
// while a wheel turn goes to one of them according to the game's state. The interface is fetched
// anew for each event and passed over while there is none.
TMouseButton WidgetButton(platform::TMouseButton button) {
  switch (button) {
    case platform::TMouseButton::Right:
      return TMouseButton::Right;
    case platform::TMouseButton::Middle:
      return TMouseButton::Middle;
    default:
      return TMouseButton::Left;
  }
}

}  // namespace

// Bits without a row in the table are dropped. ssShift and ssLeft with doubleClick set give Shift,
// Left and Double.
TShiftState WidgetShift(uint32_t shift, bool doubleClick) {
  TShiftState state;
  const struct {
    uint32_t Bit;
    TShift Member;
  } bits[] = {{platform::ssShift, TShift::Shift}, {platform::ssAlt, TShift::Alt},     {platform::ssCtrl, TShift::Ctrl},
              {platform::ssLeft, TShift::Left},   {platform::ssRight, TShift::Right}, {platform::ssMiddle, TShift::Middle}};
  for (const auto& b : bits)
    if ((shift & b.Bit) != 0) state.Add(b.Member);
  if (doubleClick) state.Add(TShift::Double);
  return state;
}

void TInputRouter::Dispatch(const platform::TEvent& event) {
  using platform::TEventKind;
  switch (event.Kind) {
    case TEventKind::MouseDown:
      FormMouseDown(event);
      break;
    case TEventKind::MouseMove:
      FormMouseMove(event);
      break;
    case TEventKind::MouseUp:
      FormMouseUp(event);
      break;
    case TEventKind::MouseWheel:
      FormMouseWheel(event);
      break;
    case TEventKind::KeyDown:
      FormKeyDown(event);
      break;
    case TEventKind::KeyPress:
      FormKeyPress(event);
      break;
    default:  // a released key means nothing to the game
      break;
  }
}

// FormMouseMove leaves CursorPos alone during a demo, so it then holds the place from before the
// demo, and the game's own cursor is the one to show.
TPoint TInputRouter::Cursor() const { return Handlers && Handlers->DemoPlaying() ? Game.Cursor : CursorPos; }

// Besides answering, this ends the demo, so a caller must return on true or the same input would
// also act on the game.
bool TInputRouter::StopsDemo() {
  if (!Handlers || !Handlers->DemoPlaying()) return false;
  Handlers->StopDemo();
  return true;
}

void TInputRouter::FormMouseDown(const platform::TEvent& event) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseDown", [&] {
    if (StopsDemo()) return;
    // The middle button means nothing to the rules but still reaches the interface below.
    if (event.Button != platform::TMouseButton::Middle) {
      // ClickInput prepares the input for a plain click at this point; the right button replaces
      // only its Action and keeps the rest.
      TPlayInput input = Game.ClickInput({event.X, event.Y});
      if (event.Button == platform::TMouseButton::Right)
        input.Action = (event.Shift & platform::ssShift) != 0 ? TPlayAction::TurnBack : TPlayAction::Turn;
      if (Game.HandlePlayInput(input)) Presenter.MarkRedraw(FullScreenRect());
    }
    if (TZelInterfaceEngine* ui = Ui.Interface())
      ui->MouseDown(WidgetButton(event.Button), WidgetShift(event.Shift, event.DoubleClick), event.X, event.Y);
  });
}

void TInputRouter::FormMouseMove(const platform::TEvent& event) {
  if (Handlers && Handlers->DemoPlaying()) return;  // the demo moves the game's cursor
  // Kept before the interface and the rules run, because FormMouseWheel gives the rules this place
  // and not the wheel event's own.
  CursorPos = {event.X, event.Y};
  if (TZelInterfaceEngine* ui = Ui.Interface())
    GuardOperation("Error in ZelInterfaceEngine.MouseMove!", [&] { ui->MouseMove(WidgetShift(event.Shift), event.X, event.Y); });
  // The message is built before the move is handled, so it names the state the game was in at that
  // time.
  GuardOperation("Exception error in TZelGameEngine.MouseMove! " + std::to_string(Game.GameState()), [&] {
    // The frame marks the held piece's old and new places, so a move needs no full redraw.
    Game.HandlePlayInput({TPlayAction::Move, {event.X, event.Y}});
  });
}

// The rules get no release, since pieces are taken and laid on the press. There is no demo check
// here, so the release after a press that stopped a demo still reaches the interface.
void TInputRouter::FormMouseUp(const platform::TEvent& event) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseUp", [&] {
    if (TZelInterfaceEngine* ui = Ui.Interface())
      ui->MouseUp(WidgetButton(event.Button), WidgetShift(event.Shift), event.X, event.Y);
  });
}

void TInputRouter::FormMouseWheel(const platform::TEvent& event) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseWheel", [&] {
    if (StopsDemo()) return;
    if (Game.GameState() == StatePlay) {
      // A turn of the wheel away from the player turns the held piece back.
      if (Game.HandlePlayInput({event.WheelDelta > 0 ? TPlayAction::TurnBack : TPlayAction::Turn, CursorPos}))
        Presenter.MarkRedraw(FullScreenRect());
      // Returns whether or not a piece turned, so the interface gets no wheel during play.
      return;
    }
    bool handled = false;
    if (TZelInterfaceEngine* ui = Ui.Interface())
      ui->MouseWheel(WidgetShift(event.Shift), event.WheelDelta, event.X, event.Y, handled);
  });
}

void TInputRouter::FormKeyDown(const platform::TEvent& event) {
  if (StopsDemo()) return;
  if (event.Key == platform::VK_RETURN || event.Key == platform::VK_ESCAPE) {
    // Enter and Escape end here even without handlers; they are not passed on to the interface as
    // ordinary keys.
    if (!Handlers) return;
    if (event.Key == platform::VK_RETURN)
      Handlers->CheckPressEnter((event.Shift & platform::ssAlt) != 0);
    else
      Handlers->CheckPressEscape();
    return;
  }
  // A debug key is not used up: the interface gets it as well.
  if (DebugKeys) DebugKeyDown(event);
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->KeyDown(event.Key, WidgetShift(event.Shift));
}

// Called only with DebugKeys on. The state is tested for F1 and F2 alone; the other keys work in
// any state as far as this method goes. The reaction is counted from F5, so F7 gives 2 + 2 = 4.
void TInputRouter::DebugKeyDown(const platform::TEvent& event) {
  const bool ctrl = (event.Shift & platform::ssCtrl) != 0;
  if (ctrl && Game.GameState() == StatePlay) {
    if (event.Key == platform::VK_F1) Game.DebugCompleteLevel();
    if (event.Key == platform::VK_F2) Game.DebugCompleteLayer();
  }
  if (ctrl && event.Key == platform::VK_F4 && Handlers) Handlers->ToggleDemoRecording();
  // F5 to F8: the cat's reactions 2 to 5, with a thought of its own.
  if (!ctrl && event.Key >= platform::VK_F5 && event.Key <= platform::VK_F8) Game.DebugCatReaction(event.Key - platform::VK_F5 + 2);
}

void TInputRouter::FormKeyPress(const platform::TEvent& event) {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->KeyPress(event.Char);
}

}  // namespace bf
