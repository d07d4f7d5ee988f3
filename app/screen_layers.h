// screen_layers.h: what the game screen draws through other subsystems: the level and screen
// effects, the drop section's and the stack bombs' effects, and the game's own cursor, all
// through the effect manager. The cat and the interface plug in here when they arrive; until
// then those layers draw nothing.
#pragma once

#include <optional>

#include "screen/game_screen.h"

namespace bf {

class TEffectManager;

class TEngineScreenLayers : public IScreenLayers {
 public:
  // `redraw` is the frame's list of areas to recompose.
  void AttachEffects(TEffectManager& effects, TRects& redraw, TGame& game) {
    Effects = &effects;
    Redraw = &redraw;
    Game = &game;
  }

  void DrawLevelEffects(TSurfaceId target) override;
  void DrawScreenEffects(TSurfaceId target) override;
  void DrawDropSectionEffect(TSurfaceId target) override;
  void DrawBombInSteck(TSurfEngine& surfaces, TSurfaceId target, TPoint slot) override;
  std::optional<TRect> DrawCursor(TSurfaceId target, TPoint cursor) override;

 private:
  TEffectManager* Effects = nullptr;
  TRects* Redraw = nullptr;
  TGame* Game = nullptr;
  std::optional<TRect> DropSectionBox;
};

}  // namespace bf
