// presenter.cpp: composing and presenting the frame's changed rectangles.
#include "app/presenter.h"

#include "app/screen_size.h"
#include "game/game.h"
#include "screen/game_screen.h"

namespace bf {

void TPresenter::Compose(TGameScreen& screen, TTick now, TPoint cursor) { screen.ComposeFrame(now, cursor, Present); }

void TPresenter::PresentFrame(int gameState) {
  if (gameState == StatePlay || gameState == StateWindow || gameState == 10)
    Present.insert(Present.end(), Effects.begin(), Effects.end());
  TSurfEngine& surfaces = *Display.Surfaces();
  if (platform::TDisplaySurface* back = Display.BackBuffer()) {
    surfaces.CopyRedrawRects(Present);
    // The back buffer is the frame of the full-screen flip; only its changed parts need to
    // reach the visible surface.
    for (const TRect& r : Present) Display.PrimarySurface()->BltFast(r.Left, r.Top, *back, r);
  } else {
    surfaces.CheckClipper();
    surfaces.CopyRedrawRects(Present);
  }
  Display.Device()->Present(Present);
}

void TPresenter::PresentFullScreen(int gameState) {
  Present = {FullScreenRect()};
  PresentFrame(gameState);
  Present.clear();
  Redraw.clear();
}

void TPresenter::Clear() {
  Present.clear();
  Redraw.clear();
  Effects.clear();
}

}  // namespace bf
