// presenter.h: the frame's rectangle lists, composing the frame through the game screen, and
// presenting the changed rectangles of "MemorySurface" on the display.
#pragma once

#include "app/engine_display.h"
#include "base/clock.h"
#include "base/geometry.h"

namespace bf {

class TGameScreen;

class TPresenter {
 public:
  explicit TPresenter(TEngineDisplay& display) : Display(display) {}

  // Areas whose content changed and must be recomposed; the game screen and the rules mark here.
  TRects& RedrawRects() { return Redraw; }
  void MarkRedraw(const TRect& rect) { Redraw.push_back(rect); }
  // Areas touched by effects during play; they are presented in states 1, 4 and 10.
  TRects& EffectRects() { return Effects; }
  const TRects& PresentRects() const { return Present; }

  // The game screen draws the state's picture into "MemoryBufer" and copies the changed areas,
  // which become the rectangles to present, into the finished frame.
  void Compose(TGameScreen& screen, TTick now, TPoint cursor);
  // Copies the rectangles to present to the display; a failure raises.
  void PresentFrame(int gameState);
  // After a frame composed from a full redraw (a restore, a paint request): presents the whole
  // screen and leaves the present and redraw lists empty.
  void PresentFullScreen(int gameState);
  // The end of a pass: every list starts empty again.
  void Clear();

 private:
  TEngineDisplay& Display;
  TRects Present, Redraw, Effects;
};

}  // namespace bf
