// screen_layers.cpp: the effect layers of the game screen over the effect manager, and the
// interface's.
#include "app/screen_layers.h"

#include "app/engine_ui.h"
#include "fx/effect_manager.h"
#include "game/play_layout.h"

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

void TEngineScreenLayers::DrawCat(TSurfaceId target, const TCatLook& look) {
  if (!Effects) return;
  const TRect clip = InclusiveRect(PlayArea);
  const TZelParticleEffect* previous = look.Previous > 0 ? Effects->CatEffect(look.Previous) : nullptr;
  if (previous && look.PreviousAlpha > 0) {
    Effects->DrawZelParticleEffect(*previous, target, 0, 0, look.PreviousAlpha, clip, PreviousCatBox, look.At, *Redraw);
  } else if (PreviousCatBox) {
    // The faded animation's last place is drawn once more without it.
    Redraw->push_back(*PreviousCatBox);
    PreviousCatBox.reset();
  }
  if (const TZelParticleEffect* current = Effects->CatEffect(look.Current))
    Effects->DrawZelParticleEffect(*current, target, look.Highlight, CatHighlightColour, look.CurrentAlpha, clip, CatBox,
                                   look.At, *Redraw);
}

void TEngineScreenLayers::DrawTitleEffect(TSurfaceId target) {
  if (const TZelParticleEffect* title = Effects ? Effects->Prototype("efTitle.xml") : nullptr)
    Effects->DrawZelParticleEffect(*title, target, 0, 0, 255, std::nullopt, TitleBox, {0, 0}, *Redraw);
}

void TEngineScreenLayers::DrawTitleCat(TSurfaceId target, TPoint at, uint8_t highlight) {
  if (const TZelParticleEffect* cat = Effects ? Effects->CatEffect(CatWalk) : nullptr)
    Effects->DrawZelParticleEffect(*cat, target, highlight, CatHighlightColour, 255, std::nullopt, TitleCatBox, at, *Redraw);
}

void TEngineScreenLayers::DrawMapEffect(TSurfaceId target) {
  if (const TZelParticleEffect* map = Effects ? Effects->Prototype("efMap.xml") : nullptr)
    Effects->DrawZelParticleEffect(*map, target, 0, 0, 255, std::nullopt, MapBox, {0, 0}, *Redraw);
}

// The first system is the small cat on the map: it stands on the point to play next (its place
// counts from the effect's next step on), and off the map once every point is done.
void TEngineScreenLayers::DrawMapCat(TSurfaceId target, std::optional<TPoint> point) {
  TZelParticleEffect* cat = Effects ? Effects->Prototype("efMapCat.xml") : nullptr;
  if (!cat) return;
  if (TZelParticleSystem* first = cat->Systems.GetItem(0)) {
    const TPoint at = point.value_or(TPoint{-10000, -10000});
    first->Position = TVect{{static_cast<float>(at.X), static_cast<float>(at.Y), 0}};
  }
  Effects->DrawZelParticleEffect(*cat, target, 0, 0, 255, std::nullopt, MapCatBox, {0, 0}, *Redraw);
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
