// frame_composer.cpp: the static background and the frame of each game state, and the areas of
// the frame that reach the screen.
#include <algorithm>

#include "base/zel_exception.h"
#include "game/play_layout.h"
#include "screen/game_screen.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

const std::string Buffer = "MemoryBufer";
const std::string Background = "Background";
// During the intro the scene is shown from this row, below the top bar.
constexpr int IntroTop = FrameTopBar - FrameBorder;
// The game's own cursor picture stays within this box around the hot spot.
constexpr TRect CursorBox{-8, -8, 40, 40};

TRect ClampToScreen(TRect r) {
  r.Left = std::clamp(r.Left, 0, ScreenWidth);
  r.Right = std::clamp(r.Right, 0, ScreenWidth);
  r.Top = std::clamp(r.Top, 0, ScreenHeight);
  r.Bottom = std::clamp(r.Bottom, 0, ScreenHeight);
  return r;
}

TPoint HalfDifference(const TSurfEngine& surfaces, const std::string& picture, const std::string& plate) {
  const TSurfaceSize a = surfaces.GetSurfaceSize(picture), b = surfaces.GetSurfaceSize(plate);
  return {(a.Width - b.Width) / 2, (a.Height - b.Height) / 2};
}

}  // namespace

TGameScreen::TGameScreen(TGame& game, TSurfEngine& surfaces, IScreenLayers& layers, TRects& redraw)
    : Game(game), Surfaces(surfaces), Layers(layers), Redraw(redraw) {}

void TGameScreen::MeasureOffsets() {
  GlowOffset = HalfDifference(Surfaces, "CubicOreol.png", "CubicPlate0.png");
  ShadowOffset = HalfDifference(Surfaces, "ShadowOreol.png", "CubicPlate0.png");
}

void TGameScreen::Mark(TRect rect) {
  rect = ClampToScreen(rect);
  if (rect.Left < rect.Right && rect.Top < rect.Bottom) Redraw.push_back(rect);
}

void TGameScreen::DrawSceneWindow(const std::string& target) {
  const int x = Game.BackPictureX;
  Surfaces.DrawSurface("SceneBack", target, SceneView.Left, SceneView.Top, TRect{x, 0, x + SceneViewWidth, SceneViewHeight});
}

void TGameScreen::DrawGamePlayFrame(const std::string& target) {
  Draw("GamePlay_Bottom.png", target, FrameBottomAt.X, FrameBottomAt.Y);
  Draw("GamePlay_Left.png", target, FrameLeftAt.X, FrameLeftAt.Y);
  Draw("GamePlay_Top.png", target, FrameTopAt.X, FrameTopAt.Y);
  Draw("GamePlay_Right.png", target, FrameRightAt.X, FrameRightAt.Y);
}

void TGameScreen::DrawGameStateBackground() {
  GuardOperation("Exception error in TZelGameEngine.DrawGameStateBackground!", [&] {
    const int state = Game.GameState;
    if (state == StatePlay || state == StateWindow || state == StateSceneFinish) {
      DrawSceneWindow(Background);
      DrawFrags(Background);
      DrawGamePlayFrame(Background);
      if (state != StateSceneFinish && !LevelCompleteOnTop()) Draw("DropSection.png", Background, DropSectionPictureAt.X, DropSectionPictureAt.Y);
    } else if (state == StateLayerFall) {
      DrawSceneWindow(Background);
      DrawGamePlayFrame(Background);
      Draw("DropSection.png", Background, DropSectionPictureAt.X, DropSectionPictureAt.Y);
      Draw("GProgress.png", Background, CountdownGaugeAt.X, CountdownGaugeAt.Y);
    }
    Mark(WholeScreen);
  });
}

void TGameScreen::DrawLevelReveal(int lastLayer) {
  DrawSceneWindow(Background);
  DrawGamePlayFrame(Background);
  for (int i = 0; i <= lastLayer && i < static_cast<int>(Game.Layers.size()); ++i) {
    if (Game.Layers[i].Altitude == 0) DrawShadows(Background, Game.Layers[i]);
    DrawPicMap(Background, i);
  }
}

void TGameScreen::DrawHeldFishka() {
  if (Game.HeldFishka < 0) return;
  const TFishka& F = Game.Fishkas[Game.HeldFishka];
  Draw(Game.FishkaPictureName(Game.HeldFishka), Buffer, F.X, F.Y);
}

void TGameScreen::MarkMovingParts(TPoint cursor) {
  // Where the cursor and the held piece were in the last frame must be drawn again, too.
  const TRect cursorArea{cursor.X + CursorBox.Left, cursor.Y + CursorBox.Top, cursor.X + CursorBox.Right,
                         cursor.Y + CursorBox.Bottom};
  Mark(LastCursorArea);
  Mark(cursorArea);
  LastCursorArea = cursorArea;
  TRect heldArea{0, 0, 0, 0};
  if (Game.HeldFishka >= 0) {
    const TFishka& F = Game.Fishkas[Game.HeldFishka];
    const TSurfaceSize size = Surfaces.GetSurfaceSize(Game.FishkaPictureName(Game.HeldFishka));
    heldArea = {F.X, F.Y, F.X + size.Width, F.Y + size.Height};
  }
  Mark(LastHeldArea);
  Mark(heldArea);
  LastHeldArea = heldArea;
}

void TGameScreen::ComposeFrame(int64_t now, TPoint cursor, TRects& present) {
  const int state = Game.GameState;
  switch (state) {
    case StatePlay:
    case StateSceneFinish:
      Surfaces.DrawSurface(Background, Buffer, 0, 0);
      Layers.DrawLevelEffects(Buffer);
      Layers.DrawCat(Buffer, false);
      if (state == StatePlay) {
        Draw("Stack.png", Buffer, SteckPictureAt.X, SteckPictureAt.Y);
        Layers.DrawDropSectionEffect(Buffer);
        Draw("GProgress.png", Buffer, CountdownGaugeAt.X, CountdownGaugeAt.Y);
        DrawCountdownBar(Buffer, now, true);
      }
      DrawSteck(Buffer, now);
      Layers.DrawScreenEffects(Buffer);
      Layers.DrawInterface(Buffer, Redraw);
      DrawHeldFishka();
      break;
    case StateLevelComplete:
      Surfaces.DrawSurface(Background, Buffer, 0, 0);
      Layers.DrawLevelEffects(Buffer);
      Layers.DrawCat(Buffer, false);
      Layers.DrawScreenEffects(Buffer);
      Layers.DrawInterface(Buffer, Redraw);
      break;
    case StateWindow: {
      const bool playVisible = !LevelCompleteOnTop();
      Surfaces.DrawSurface(Background, Buffer, 0, 0);
      Layers.DrawLevelEffects(Buffer);
      Layers.DrawCat(Buffer, false);
      if (playVisible) {
        Draw("Stack.png", Buffer, SteckPictureAt.X, SteckPictureAt.Y);
        Draw("DropSection.png", Buffer, DropSectionPictureAt.X, DropSectionPictureAt.Y);
      }
      Layers.DrawScreenEffects(Buffer);
      if (playVisible) Layers.DrawDropSectionEffect(Buffer);
      Layers.DrawInterface(Buffer, Redraw);
      break;
    }
    case StateLayerFall:
      Surfaces.DrawSurface(Background, Buffer, 0, 0);
      Layers.DrawDropSectionEffect(Buffer);
      DrawCountdownBar(Buffer, now, false);
      Layers.DrawLevelEffects(Buffer);
      Draw("Stack.png", Buffer, SteckPictureAt.X, SteckPictureAt.Y);
      DrawSteck(Buffer, now);
      DrawFrags(Buffer);
      DrawOnlyLayerFrags(Buffer, Game.FallingLayer);
      Layers.DrawScreenEffects(Buffer);
      Layers.DrawCat(Buffer, false);
      DrawPicMap(Buffer, Game.FallingLayer);
      Layers.DrawInterface(Buffer, Redraw);
      break;
    case StateIntro:
    case StateElementsIn: {
      const int x = Game.IntroScrollX;
      Surfaces.DrawSurface("SceneBack", Buffer, SceneView.Left, SceneView.Top + IntroTop,
                           TRect{x, IntroTop, x + SceneViewWidth, SceneViewHeight});
      Layers.DrawCat(Buffer, true);
      DrawGamePlayFrame(Buffer);
      Layers.DrawLevelEffects(Buffer);
      Layers.DrawScreenEffects(Buffer);
      Layers.DrawInterface(Buffer, Redraw);
      break;
    }
    default:  // the map and the title draw themselves with their own screens
      break;
  }
  MarkMovingParts(cursor);
  PreviousFrameTick = now;
  // Presenting copies nothing of a rectangle that reaches beyond the screen.
  for (TRect& r : Redraw) r = ClampToScreen(r);
  TSurfEngine::MergeRedrawRects(Redraw, present);
  for (const TRect& r : present) Surfaces.DrawSurface(Buffer, FrameSurfaceName, r.Left, r.Top, r);
}

}  // namespace bf
