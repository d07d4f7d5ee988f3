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
    if (Game.GameState() != StatePlay) return;
    if (button == platform::TMouseButton::Left) {
      if (!Game.Level.LevelFinished) Game.LeftMouseDownInGamePlay(x, y);
    } else if (button == platform::TMouseButton::Right) {
      Game.RotateHeldFishka((shift & platform::ssShift) != 0);
    }
    Presenter.MarkRedraw(FullScreenRect());
  });
}

void TInputRouter::FormMouseMove(int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.MouseMove! " + std::to_string(Game.GameState()), [&] {
    CursorPos = {x, y};
    // The frame marks the held piece's old and new places, so a move needs no full redraw.
    if (Game.GameState() == StatePlay) Game.MouseMoveInGamePlay(x, y);
  });
}

void TInputRouter::FormMouseWheel(int delta) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseWheel", [&] {
    if (Game.GameState() == StatePlay && Game.Level.HeldFishka >= 0) Game.MouseWheelInGamePlay(delta);
  });
}

}  // namespace bf
