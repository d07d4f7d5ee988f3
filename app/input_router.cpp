// input_router.cpp: the player's mouse in play.
#include "app/input_router.h"

#include <string>

#include "app/presenter.h"
#include "app/screen_size.h"
#include "base/zel_exception.h"
#include "game/game.h"

namespace bf {

void TInputRouter::Dispatch(const platform::TEvent& event) {
  using platform::TEventKind;
  switch (event.Kind) {
    case TEventKind::MouseDown:
      FormMouseDown(event.Button, event.Shift, event.X, event.Y);
      break;
    case TEventKind::MouseMove:
      FormMouseMove(event.X, event.Y);
      break;
    case TEventKind::MouseWheel:
      FormMouseWheel(event.WheelDelta);
      break;
    default:
      break;
  }
}

void TInputRouter::FormMouseDown(platform::TMouseButton button, uint32_t shift, int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseDown", [&] {
    TPlayInput input = Game.ClickInput({x, y});
    if (button == platform::TMouseButton::Right)
      input.Action = (shift & platform::ssShift) != 0 ? TPlayAction::TurnBack : TPlayAction::Turn;
    else if (button != platform::TMouseButton::Left)
      return;
    if (Game.HandlePlayInput(input)) Presenter.MarkRedraw(FullScreenRect());
  });
}

void TInputRouter::FormMouseMove(int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.MouseMove! " + std::to_string(Game.GameState()), [&] {
    CursorPos = {x, y};
    // The frame marks the held piece's old and new places, so a move needs no full redraw.
    Game.HandlePlayInput({TPlayAction::Move, {x, y}});
  });
}

void TInputRouter::FormMouseWheel(int delta) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseWheel", [&] {
    // A turn of the wheel away from the player turns the held piece back.
    Game.HandlePlayInput({delta > 0 ? TPlayAction::TurnBack : TPlayAction::Turn, CursorPos});
  });
}

}  // namespace bf
