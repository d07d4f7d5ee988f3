// screen_layers.h: what the game screen draws through other subsystems: the level and screen
// effects, the drop section's and the stack bombs' effects and the game's own cursor through the
// effect manager, the cat's animations, the title's and the map's effects, and the interface's
// windows.
#pragma once

#include <optional>
#include <string>

#include "screen/game_screen.h"

namespace bf {

class TEffectManager;
class TEngineUi;

class TEngineScreenLayers : public IScreenLayers {
 public:
  explicit TEngineScreenLayers(TEngineUi& ui) : Ui(ui) {}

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
  void DrawCat(TSurfaceId target, const TCatLook& look) override;
  void DrawTitleEffect(TSurfaceId target) override;
  void DrawTitleCat(TSurfaceId target, TPoint at, uint8_t highlight) override;
  void DrawMapEffect(TSurfaceId target) override;
  void DrawMapCat(TSurfaceId target, std::optional<TPoint> point) override;
  std::optional<TRect> DrawCursor(TSurfaceId target, TPoint cursor) override;
  void CollectInterfaceRects(TRects& redraw) override;
  void DrawInterface(TSurfaceId target, std::optional<TRect> clip) override;
  std::string TopWindow() const override;

 private:
  TEngineUi& Ui;
  TEffectManager* Effects = nullptr;
  TRects* Redraw = nullptr;
  TGame* Game = nullptr;
  std::optional<TRect> DropSectionBox;
  // Where each drawn effect was in the last frame, so that what it leaves is drawn again.
  std::optional<TRect> CatBox, PreviousCatBox, TitleBox, TitleCatBox, MapBox, MapCatBox;
};

}  // namespace bf
