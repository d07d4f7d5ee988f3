// game_screen.h: the game screen: the static background, the frame of each game state, the
// board, the stack, the countdown bar and the dirty rectangles of the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/game.h"
#include "graphics/surf_engine.h"
#include "game/path_points.h"
#include "game/title_fish.h"
#include "screen/cat_look.h"

namespace bf {

// What the game screen draws through other subsystems: level and screen effects, the cat and the
// interface. Each of these draws nothing until its subsystem takes it over. `target` is the
// frame's buffer, drawn into by id.
class IScreenLayers {
 public:
  virtual ~IScreenLayers() = default;
  virtual void DrawLevelEffects(TSurfaceId /*target*/) {}
  // The cat's animations as `look` has them, cut to the play area (its bubble is the screen's).
  virtual void DrawCat(TSurfaceId /*target*/, const TCatLook& /*look*/) {}
  // The title's sea and shore at (0,0), and its walking cat at `at`.
  virtual void DrawTitleEffect(TSurfaceId /*target*/) {}
  virtual void DrawTitleCat(TSurfaceId /*target*/, TPoint /*at*/, uint8_t /*highlight*/) {}
  // The map's motes, and its cat: the small cat on the point to play next (none past the last
  // point) and the thinking cat beside the thought.
  virtual void DrawMapEffect(TSurfaceId /*target*/) {}
  virtual void DrawMapCat(TSurfaceId /*target*/, std::optional<TPoint> /*point*/) {}
  virtual void DrawScreenEffects(TSurfaceId /*target*/) {}
  virtual void DrawDropSectionEffect(TSurfaceId /*target*/) {}
  // A bomb in the stack is a particle effect; until effects exist its picture stands in.
  virtual void DrawBombInSteck(TSurfEngine& surfaces, TSurfaceId target, TPoint slot);
  // Adds the areas the interface changed since it was last drawn to `redraw`.
  virtual void CollectInterfaceRects(TRects& /*redraw*/) {}
  // Draws the interface's windows into the frame: everywhere, or only inside `clip` (the rest of
  // the frame keeps the windows drawn before).
  virtual void DrawInterface(TSurfaceId /*target*/, std::optional<TRect> /*clip*/) {}
  // The game's own cursor, drawn last into the frame at the mouse; answers the area it covers
  // now and covered in the last frame, or none while the game draws no cursor.
  virtual std::optional<TRect> DrawCursor(TSurfaceId /*target*/, TPoint /*cursor*/) { return std::nullopt; }
  // Name of the interface's top window, "" without one.
  virtual std::string TopWindow() const { return ""; }
};

class TGameScreen {
 public:
  // `redraw` is the frame's list of areas to recompose, kept by the main loop.
  TGameScreen(TGame& game, TSurfEngine& surfaces, IScreenLayers& layers, TRects& redraw);

  // Start-up: the glow and the shadow are centred on a plate by half their size difference.
  void MeasureOffsets();
  TPoint GlowOffset;
  TPoint ShadowOffset;

  // Rebuilds "Background" as game state `state` shows it and marks the whole screen.
  void DrawGameStateBackground(int state);
  // Carries out what the rules asked for, in order, from the state the rules' step left.
  void DrawRequest(const TScreenRequest& request);
  // Draws the frame of the current state into "MemoryBufer", marks the cursor's and the held
  // piece's areas, and copies every marked area into "MemorySurface"; `present` receives them.
  void ComposeFrame(int64_t now, TPoint cursor, TRects& present);
  // The level-complete reveal onto "Background": the scene at the level's place inside the game
  // frame, then the shadows and pictures of layers 0 to lastLayer.
  void DrawLevelReveal(int state, int lastLayer);

  void DrawFrags(TSurfaceId target, int state);
  void DrawOnlyLayerFrags(TSurfaceId target, int layer);
  void DrawPicMap(TSurfaceId target, int layer, int state);
  void DrawLayerLights(TSurfaceId target, int layer);
  void DrawSteck(TSurfaceId target, int64_t now);
  void DrawGamePlayFrame(TSurfaceId target);
  // The new-piece countdown; `play` selects the rule of state 1 (which also sets the alarm flag)
  // over the one of the falling layer.
  void DrawCountdownBar(TSurfaceId target, int64_t now, bool play);

  // The map's path, read at start-up.
  std::vector<TPathPoint> PathPoints;
  // The title's animation over its window (the interface calls it once the title is drawn): the
  // fish rising past the cat, the sea and shore, then the walking cat, lit while the cursor is
  // over it.
  void DrawTitleExtras();
  TTitleFishes TitleFishes;

 private:
  void Draw(TSurfaceId picture, TSurfaceId target, int x, int y);
  void Draw(TNamedSurface& picture, TSurfaceId target, int x, int y);
  // Pictures whose names are made as they are drawn (pieces, a level's pictures).
  void Draw(const std::string& picture, TSurfaceId target, int x, int y);
  // Pictures numbered from 0, such as the plate variants: stem + number + ".png", kept in
  // `pictures`.
  TSurfaceId Numbered(std::vector<TNamedSurface>& pictures, const char* stem, int number);
  void DrawSceneWindow(TSurfaceId target);
  void DrawShadows(TSurfaceId target, const TLayer& layer);
  void DrawGlowsAndPlates(TSurfaceId target, const TLayer& layer);
  void DrawPlacedPieces(TSurfaceId target, const TLayer& layer);
  void DrawSteckPicture(TSurfaceId target, int fishka, TPoint at);
  void DrawHeldFishka();
  // The cat through the layers, then its thought bubble with the thought's sign.
  void DrawCat(TSurfaceId target, int64_t now, bool intro);
  // The interface over a frame drawn anew; over the title's and the map's background, only
  // where it changed or the cursor was.
  void DrawWindows(TSurfaceId buffer);
  void DrawWindowsOverBackground(TSurfaceId buffer, TSurfaceId background);
  // The map under its window: the picture, the motes, the path's markers and the cats.
  void DrawMapFrame(TSurfaceId buffer);
  void MarkMovingParts(TPoint cursor, std::optional<TRect> cursorArea);
  void Mark(TRect rect);
  bool LevelCompleteOnTop() const { return Layers.TopWindow() == "WLevelComplete"; }

  TGame& Game;
  TSurfEngine& Surfaces;
  IScreenLayers& Layers;
  TRects& Redraw;
  int64_t PreviousFrameTick = 0;
  TRect LastCursorArea{0, 0, 0, 0};
  TRect LastHeldArea{0, 0, 0, 0};
  TPoint FrameCursor;
  int ComposedState = 0;
  // The fish draw from a source of their own: the rules' sources must not move for the screen.
  TRandomSource FishRandom{0x5EA5};

  // The surfaces drawn every frame, each looked up once (again only after it was made anew).
  TNamedSurface BufferSurface{"MemoryBufer"};
  TNamedSurface BackgroundSurface{"Background"};
  TNamedSurface SceneBackSurface{"SceneBack"};
  TNamedSurface FrameSurface{FrameSurfaceName};
  TNamedSurface FrameBottom{"GamePlay_Bottom.png"}, FrameLeft{"GamePlay_Left.png"}, FrameTop{"GamePlay_Top.png"},
      FrameRight{"GamePlay_Right.png"};
  TNamedSurface StackPicture{"Stack.png"}, GaugePicture{"GProgress.png"}, DropSectionPicture{"DropSection.png"};
  TNamedSurface GaugeGreen{"GProgressGreen.png"}, GaugeRed{"GProgressRed.png"};
  TNamedSurface GlowPicture{"CubicOreol.png"}, ShadowPicture{"ShadowOreol.png"};
  TNamedSurface MindBubble{"CatMind.png"};
  TNamedSurface MapPicture{"map.jpg"};
  // By TPathPointState: done, now, ahead.
  TNamedSurface MapPointPictures[3]{TNamedSurface{"MapPointDone.png"}, TNamedSurface{"MapPointNow.png"},
                                    TNamedSurface{"MapPoint.png"}};
  std::vector<TNamedSurface> PlatePictures, LightPictures;
};

}  // namespace bf
