// screen_layers.cpp: the effect layers of the game screen over the effect manager, and the
// interface's.
#include "app/screen_layers.h"

#include "app/engine_ui.h"
#include "fx/effect_manager.h"

namespace bf {

namespace {

// A bomb's fuse and spark stand at this offset from its stack slot.
constexpr TPoint BombInSlot{27, 21};

}  // namespace

void TEngineScreenLayers::DrawLevelEffects(TSurfaceId target) {
  if (!Effects) return;
  // Scrollable records stand in scene coordinates; during the intro the scene scrolls by.
  const int state = Game->GameState();
  Effects->SetScroll(state == StateIntro || state == StateElementsIn ? Game->Level.Intro.ScrollX
                                                                     : Game->Level.BackPictureX);
  Effects->DrawZelScreenEffects(target, TEffectList::Level, *Redraw);
}

void TEngineScreenLayers::DrawScreenEffects(TSurfaceId target) {
  if (Effects) Effects->DrawZelScreenEffects(target, TEffectList::Screen, *Redraw);
}

void TEngineScreenLayers::DrawDropSectionEffect(TSurfaceId target) {
  const TZelParticleEffect* portal = Effects ? Effects->Prototype("efDropSection.xml") : nullptr;
  if (portal) Effects->DrawZelParticleEffect(*portal, target, 0, 0, 255, std::nullopt, DropSectionBox, {0, 0}, *Redraw);
}

// Every bomb of the stack shows the one prototype, so they all burn in step; a bomb does not
// move, so its box needs no memory of the last frame.
void TEngineScreenLayers::DrawBombInSteck(TSurfEngine& surfaces, TSurfaceId target, TPoint slot) {
  const TZelParticleEffect* bomb = Effects ? Effects->Prototype("efBomb.xml") : nullptr;
  if (!bomb) {
    IScreenLayers::DrawBombInSteck(surfaces, target, slot);
    return;
  }
  std::optional<TRect> none;
  Effects->DrawZelParticleEffect(*bomb, target, 0, 0, 255, std::nullopt, none,
                                 {slot.X + BombInSlot.X, slot.Y + BombInSlot.Y}, *Redraw);
}

std::optional<TRect> TEngineScreenLayers::DrawCursor(TSurfaceId target, TPoint cursor) {
  if (!Effects || !Effects->HasCursor()) return std::nullopt;
  return Effects->DrawCursorEffect(target, cursor);
}

void TEngineScreenLayers::CollectInterfaceRects(TRects& redraw) {
  if (const TZelInterfaceEngine* ui = Ui.Interface()) ui->CollectRedrawRects(redraw);
}

void TEngineScreenLayers::DrawInterface(TSurfaceId, std::optional<TRect> clip) { Ui.DrawWindows(clip); }

std::string TEngineScreenLayers::TopWindow() const { return Ui.TopWindow(); }

}  // namespace bf
