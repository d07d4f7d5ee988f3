// frame_composer.cpp: the static background and the frame of each game state, and the areas of
// the frame that reach the screen.
#include <algorithm>

#include "base/zel_exception.h"
#include "game/play_layout.h"
#include "screen/game_screen.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

// During the intro the scene is shown from this row, below the top bar.
constexpr int IntroTop = FrameTopBar - FrameBorder;
// Without a cursor of its own, the area kept fresh around the system's arrow.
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

void TGameScreen::DrawSceneWindow(TSurfaceId target) {
  const int x = Game.Level.BackPictureX;
  Surfaces.DrawSurface(SceneBackSurface.Id(Surfaces), target, SceneView.Left, SceneView.Top, TRect{x, 0, x + SceneViewWidth, SceneViewHeight});
}

void TGameScreen::DrawGamePlayFrame(TSurfaceId target) {
  Draw(FrameBottom, target, FrameBottomAt.X, FrameBottomAt.Y);
  Draw(FrameLeft, target, FrameLeftAt.X, FrameLeftAt.Y);
  Draw(FrameTop, target, FrameTopAt.X, FrameTopAt.Y);
  Draw(FrameRight, target, FrameRightAt.X, FrameRightAt.Y);
}

void TGameScreen::DrawGameStateBackground(int state) {
  GuardOperation("Exception error in TZelGameEngine.DrawGameStateBackground!", [&] {
    const TSurfaceId background = BackgroundSurface.Id(Surfaces);
    if (state == StatePlay || state == StateWindow || state == StateSceneFinish) {
      DrawSceneWindow(background);
      DrawFrags(background, state);
      DrawGamePlayFrame(background);
      if (state != StateSceneFinish && !LevelCompleteOnTop()) Draw(DropSectionPicture, background, DropSectionPictureAt.X, DropSectionPictureAt.Y);
    } else if (state == StateLayerFall) {
      DrawSceneWindow(background);
      DrawGamePlayFrame(background);
      Draw(DropSectionPicture, background, DropSectionPictureAt.X, DropSectionPictureAt.Y);
      Draw(GaugePicture, background, CountdownGaugeAt.X, CountdownGaugeAt.Y);
    }
    Mark(WholeScreen);
  });
}

void TGameScreen::DrawRequest(const TScreenRequest& request) {
  switch (request.What) {
    case TScreenDraw::Background:
      DrawGameStateBackground(request.State);
      break;
    case TScreenDraw::LevelReveal:
      DrawLevelReveal(request.State, request.LastLayer);
      break;
    case TScreenDraw::Redraw:
      Redraw.push_back(request.Area);
      break;
    case TScreenDraw::SceneBack:  // needs the archive: the engine's part
      break;
  }
}

void TGameScreen::DrawLevelReveal(int state, int lastLayer) {
  const TSurfaceId background = BackgroundSurface.Id(Surfaces);
  DrawSceneWindow(background);
  DrawGamePlayFrame(background);
  for (int i = 0; i <= lastLayer && i < static_cast<int>(Game.Level.Layers.size()); ++i) {
    if (Game.Level.Layers[i].Altitude == 0) DrawShadows(background, Game.Level.Layers[i]);
    DrawPicMap(background, i, state);
  }
}

void TGameScreen::DrawHeldFishka() {
  if (Game.Level.HeldFishka < 0) return;
  const TFishka& F = Game.Level.Fishkas[Game.Level.HeldFishka];
  Draw(Game.FishkaPictureName(Game.Level.HeldFishka), BufferSurface.Id(Surfaces), F.X, F.Y);
}

void TGameScreen::MarkMovingParts(TPoint cursor, std::optional<TRect> drawnCursor) {
  // Where the cursor and the held piece were in the last frame must be drawn again, too. The
  // game's own cursor says where it was drawn, this frame's place joined with the last one's.
  const TRect cursorArea = drawnCursor.value_or(TRect{cursor.X + CursorBox.Left, cursor.Y + CursorBox.Top,
                                                      cursor.X + CursorBox.Right, cursor.Y + CursorBox.Bottom});
  Mark(LastCursorArea);
  Mark(cursorArea);
  LastCursorArea = cursorArea;
  TRect heldArea{0, 0, 0, 0};
  if (Game.Level.HeldFishka >= 0) {
    const TFishka& F = Game.Level.Fishkas[Game.Level.HeldFishka];
    const TSurfaceSize size = Surfaces.GetSurfaceSize(Game.FishkaPictureName(Game.Level.HeldFishka));
    heldArea = {F.X, F.Y, F.X + size.Width, F.Y + size.Height};
  }
  Mark(LastHeldArea);
  Mark(heldArea);
  LastHeldArea = heldArea;
}

void TGameScreen::DrawWindows(TSurfaceId buffer) {
  Layers.CollectInterfaceRects(Redraw);
  Layers.DrawInterface(buffer, std::nullopt);
}

void TGameScreen::DrawWindowsOverBackground(TSurfaceId buffer, TSurfaceId background) {
  const size_t before = Redraw.size();
  Layers.CollectInterfaceRects(Redraw);
  // Drawn again: the cursor's last place and what the windows changed, or everything when the
  // whole screen is to be redrawn (a buffer made anew).
  TRect area = ClampToScreen(LastCursorArea);
  for (size_t i = 0; i < Redraw.size(); ++i) {
    const TRect r = ClampToScreen(Redraw[i]);
    if (r == WholeScreen) {
      area = WholeScreen;
      break;
    }
    if (i >= before) area = RectUnion(area, r);
  }
  if (RectEmpty(area)) return;
  // The windows are drawn over what lies beneath them, so nothing of theirs is blended twice.
  Surfaces.DrawSurface(background, buffer, area.Left, area.Top, area);
  Layers.DrawInterface(buffer, area);
}

void TGameScreen::ComposeFrame(int64_t now, TPoint cursor, TRects& present) {
  const int state = Game.GameState();
  const TSurfaceId buffer = BufferSurface.Id(Surfaces), background = BackgroundSurface.Id(Surfaces);
  switch (state) {
    case StatePlay:
    case StateSceneFinish:
      Surfaces.DrawSurface(background, buffer, 0, 0);
      Layers.DrawLevelEffects(buffer);
      DrawCat(buffer, now, false);
      if (state == StatePlay) {
        Draw(StackPicture, buffer, SteckPictureAt.X, SteckPictureAt.Y);
        Layers.DrawDropSectionEffect(buffer);
        Draw(GaugePicture, buffer, CountdownGaugeAt.X, CountdownGaugeAt.Y);
        DrawCountdownBar(buffer, now, true);
      }
      DrawSteck(buffer, now);
      Layers.DrawScreenEffects(buffer);
      DrawWindows(buffer);
      DrawHeldFishka();
      break;
    case StateLevelComplete:
      Surfaces.DrawSurface(background, buffer, 0, 0);
      Layers.DrawLevelEffects(buffer);
      DrawCat(buffer, now, false);
      Layers.DrawScreenEffects(buffer);
      DrawWindows(buffer);
      break;
    case StateWindow: {
      const bool playVisible = !LevelCompleteOnTop();
      Surfaces.DrawSurface(background, buffer, 0, 0);
      Layers.DrawLevelEffects(buffer);
      DrawCat(buffer, now, false);
      if (playVisible) {
        Draw(StackPicture, buffer, SteckPictureAt.X, SteckPictureAt.Y);
        Draw(DropSectionPicture, buffer, DropSectionPictureAt.X, DropSectionPictureAt.Y);
      }
      Layers.DrawScreenEffects(buffer);
      if (playVisible) Layers.DrawDropSectionEffect(buffer);
      DrawWindows(buffer);
      break;
    }
    case StateLayerFall:
      Surfaces.DrawSurface(background, buffer, 0, 0);
      Layers.DrawDropSectionEffect(buffer);
      DrawCountdownBar(buffer, now, false);
      Layers.DrawLevelEffects(buffer);
      Draw(StackPicture, buffer, SteckPictureAt.X, SteckPictureAt.Y);
      DrawSteck(buffer, now);
      DrawFrags(buffer, state);
      DrawOnlyLayerFrags(buffer, Game.Level.Fall.Layer);
      Layers.DrawScreenEffects(buffer);
      DrawCat(buffer, now, false);
      DrawPicMap(buffer, Game.Level.Fall.Layer, state);
      DrawWindows(buffer);
      break;
    case StateIntro:
    case StateElementsIn: {
      const int x = Game.Level.Intro.ScrollX;
      Surfaces.DrawSurface(SceneBackSurface.Id(Surfaces), buffer, SceneView.Left, SceneView.Top + IntroTop,
                           TRect{x, IntroTop, x + SceneViewWidth, SceneViewHeight});
      DrawCat(buffer, now, true);
      DrawGamePlayFrame(buffer);
      Layers.DrawLevelEffects(buffer);
      Layers.DrawScreenEffects(buffer);
      DrawWindows(buffer);
      break;
    }
    case StateMap:
      // The map and the title are composed whole in every frame, as their effects move all
      // over; only what moved or changed reaches the screen.
      DrawMapFrame(buffer);
      DrawWindows(buffer);
      break;
    case StateTitle:
      // The title's animation is drawn right after its window (DrawTitleExtras), under any
      // window opened over it.
      FrameCursor = cursor;
      if (ComposedState != StateTitle) TitleFishes.Make(now, FishRandom);
      TitleFishes.Tick(now, FishRandom);
      Surfaces.DrawSurface(background, buffer, 0, 0);
      DrawWindows(buffer);
      break;
    default:
      // Other windows of their own are drawn again only where they changed or the cursor was.
      DrawWindowsOverBackground(buffer, background);
      break;
  }
  const std::optional<TRect> cursorArea = Layers.DrawCursor(buffer, cursor);
  MarkMovingParts(cursor, cursorArea);
  PreviousFrameTick = now;
  ComposedState = state;
  // Presenting copies nothing of a rectangle that reaches beyond the screen.
  for (TRect& r : Redraw) r = ClampToScreen(r);
  TSurfEngine::MergeRedrawRects(Redraw, present);
  const TSurfaceId frame = FrameSurface.Id(Surfaces);
  for (const TRect& r : present) Surfaces.DrawSurface(buffer, frame, r.Left, r.Top, r);
}

}  // namespace bf
