// input_router.h: the window's mouse on its way into the game: the cursor, and in play the held
// piece's taking, laying and turning. Demo recording and the interface's share join here.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/platform.h"

namespace bf {

class TGame;
class TPresenter;

class TInputRouter {
 public:
  TInputRouter(TGame& game, TPresenter& presenter) : Game(game), Presenter(presenter) {}

  // Mouse events; other kinds are not the router's.
  void Dispatch(const platform::TEvent& event);
  // In play the left button takes and lays pieces, the right one (Shift: back) and the wheel
  // turn the held piece, which follows the cursor.
  void FormMouseDown(platform::TMouseButton button, uint32_t shift, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseWheel(int delta);

  TPoint Cursor() const { return CursorPos; }
  // The end of a pass: the cursor's place becomes the previous pass's.
  void EndPass() { PrevCursorPos = CursorPos; }

 private:
  TGame& Game;
  TPresenter& Presenter;
  TPoint CursorPos, PrevCursorPos;
};

}  // namespace bf
