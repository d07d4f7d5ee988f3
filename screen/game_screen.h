// game_screen.h: the game screen: the static background, the frame of each game state, the
// board, the stack, the countdown bar and the dirty rectangles of the frame.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "game/game.h"

namespace bf {

class TSurfEngine;

// What the game screen draws through other subsystems: level and screen effects, the cat and the
// interface. Each of these draws nothing until its subsystem takes it over.
class IScreenLayers {
 public:
  virtual ~IScreenLayers() = default;
  virtual void DrawLevelEffects(const std::string& /*target*/) {}
  // The cat in play; during the intro only its current animation, at the intro scroll.
  virtual void DrawCat(const std::string& /*target*/, bool /*intro*/) {}
  virtual void DrawScreenEffects(const std::string& /*target*/) {}
  virtual void DrawDropSectionEffect(const std::string& /*target*/) {}
  // A bomb in the stack is a particle effect; until effects exist its picture stands in.
  virtual void DrawBombInSteck(TSurfEngine& surfaces, const std::string& target, TPoint slot);
  // Draws the interface and adds the areas it changed to `redraw`.
  virtual void DrawInterface(const std::string& /*target*/, TRects& /*redraw*/) {}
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

  // Rebuilds "Background" for the current game state and marks the whole screen.
  void DrawGameStateBackground();
  // Draws the frame of the current state into "MemoryBufer", marks the cursor's and the held
  // piece's areas, and copies every marked area into "MemorySurface"; `present` receives them.
  void ComposeFrame(int64_t now, TPoint cursor, TRects& present);
  // The level-complete reveal onto "Background": the scene at the level's place inside the game
  // frame, then the shadows and pictures of layers 0 to lastLayer.
  void DrawLevelReveal(int lastLayer);

  void DrawFrags(const std::string& target);
  void DrawOnlyLayerFrags(const std::string& target, int layer);
  void DrawPicMap(const std::string& target, int layer);
  void DrawLayerLights(const std::string& target, int layer);
  void DrawSteck(const std::string& target, int64_t now);
  void DrawGamePlayFrame(const std::string& target);
  // The new-piece countdown; `play` selects the rule of state 1 (which also sets the alarm flag)
  // over the one of the falling layer.
  void DrawCountdownBar(const std::string& target, int64_t now, bool play);

 private:
  void Draw(const std::string& picture, const std::string& target, int x, int y);
  void DrawSceneWindow(const std::string& target);
  void DrawShadows(const std::string& target, const TLayer& layer);
  void DrawGlowsAndPlates(const std::string& target, const TLayer& layer);
  void DrawPlacedPieces(const std::string& target, const TLayer& layer);
  void DrawSteckPicture(const std::string& target, int fishka, TPoint at);
  void DrawHeldFishka();
  void MarkMovingParts(TPoint cursor);
  void Mark(TRect rect);
  bool LevelCompleteOnTop() const { return Layers.TopWindow() == "WLevelComplete"; }

  TGame& Game;
  TSurfEngine& Surfaces;
  IScreenLayers& Layers;
  TRects& Redraw;
  int64_t PreviousFrameTick = 0;
  TRect LastCursorArea{0, 0, 0, 0};
  TRect LastHeldArea{0, 0, 0, 0};
};

}  // namespace bf
