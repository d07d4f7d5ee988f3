// board_drawing.cpp: the layers of the figure: glows, plates, placed pieces, shadows, the
// layers' pictures and the guide lines.
#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/play_layout.h"
#include "screen/game_screen.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

constexpr int FourPartRaise = 23;  // a four-part piece stands this much higher than its left frag

// Screen y grows downwards, so callers subtract this from y to draw a higher layer further up.
int Lift(const TLayer& layer) { return layer.Altitude * AltitudeStep; }

}  // namespace

void TGameScreen::Draw(TSurfaceId picture, TSurfaceId target, int x, int y) {
  Surfaces.DrawWithAlphaChannel(picture, target, x, y, 255);
}

void TGameScreen::Draw(TNamedSurface& picture, TSurfaceId target, int x, int y) { Draw(picture.Id(Surfaces), target, x, y); }

void TGameScreen::Draw(const std::string& picture, TSurfaceId target, int x, int y) { Draw(Surfaces.SurfaceId(picture), target, x, y); }

// The list is filled without gaps, so an index is also the picture's number: asking for 3 of an
// empty list adds 0, 1, 2 and 3. The stem is used only while the list grows, so each list must
// belong to one stem.
TSurfaceId TGameScreen::Numbered(std::vector<TNamedSurface>& pictures, const char* stem, int number) {
  // Numbers come from level files: one outside the few a level uses is looked up every time
  // rather than growing the list.
  constexpr int MaxKept = 64;
  if (number < 0 || number >= MaxKept) return Surfaces.SurfaceId(stem + std::to_string(number) + ".png");
  while (static_cast<int>(pictures.size()) <= number) pictures.emplace_back(stem + std::to_string(pictures.size()) + ".png");
  return pictures[number].Id(Surfaces);
}

// Shadows take no lift, because the callers ask for them only on layers at altitude 0.
// ShadowOffset, set by MeasureOffsets, centres the larger or smaller shadow picture on the plate.
void TGameScreen::DrawShadows(TSurfaceId target, const TLayer& layer) {
  for (int f : layer.Frags) {
    const TPoint a = Game.FragAnchor(f);
    Draw(ShadowPicture, target, a.X - ShadowOffset.X, a.Y - ShadowOffset.Y);
  }
}

// All glows go down before the first plate; in a single loop, the glow of a later frag could paint
// over a neighbour's plate.
void TGameScreen::DrawGlowsAndPlates(TSurfaceId target, const TLayer& layer) {
  const int lift = Lift(layer);
  for (int f : layer.Frags) {
    const TPoint a = Game.FragAnchor(f);
    Draw(GlowPicture, target, a.X - GlowOffset.X, a.Y - GlowOffset.Y - lift);
  }
  for (size_t k = 0; k < layer.Frags.size(); ++k) {
    const TPoint a = Game.FragAnchor(layer.Frags[k]);
    // Variants run parallel to Frags; a frag beyond the end of that list gets plate 0.
    const int variant = k < layer.PlateVariants.size() ? layer.PlateVariants[k] : 0;
    Draw(Numbered(PlatePictures, "CubicPlate", variant), target, a.X, a.Y - lift);
  }
}

// Pieces are drawn in the order of Frags, not in the order they were placed, so overlaps look the
// same however the layer was filled. PlacedFrags and PlacedFishkas are parallel: one index gives
// the covered frag and its piece.
void TGameScreen::DrawPlacedPieces(TSurfaceId target, const TLayer& layer) {
  const int lift = Lift(layer) + Game.Tables.Params.FishkaShiftYUp;
  const int placedCount = static_cast<int>(layer.PlacedFrags.size());
  for (int f : layer.Frags) {
    const int p = IndexOf(layer.PlacedFrags, f);
    if (p < 0) continue;
    const int fishka = layer.PlacedFishkas[p];
    const TPoint a = Game.FragAnchor(f);
    if (Game.Tables.Types[Game.Level.Fishkas[fishka].Type].PartCount == 1) {
      Draw(Game.FishkaPictureName(fishka), target, a.X, a.Y - lift);
      continue;
    }
    // A four-part piece is drawn once, from its left frag: the one whose next entry is the frag
    // numbered one higher, covered by the same piece.
    const bool left = p + 1 < placedCount && layer.PlacedFrags[p + 1] == f + 1 && layer.PlacedFishkas[p + 1] == fishka;
    // With frags 7 and 8 as the last two entries, both covered by piece 3, frag 7 draws the piece
    // and frag 8, having no next entry, does not. The entries of a piece must therefore stay
    // adjacent and in this order.
    if (left) Draw(Game.FishkaPictureName(fishka), target, a.X, a.Y - lift - FourPartRaise);
  }
}

// Layers are painted from index 0 up, so later ones cover earlier ones. During a layer fall
// ComposeFrame calls this first, then draws the falling layer's plates and, after the cat, its
// picture.
void TGameScreen::DrawFrags(TSurfaceId target, int state) {
  GuardOperation("Exception error in TZelGameEngine.DrawFrags!", [&] {
    for (int i = 0; i < static_cast<int>(Game.Level.Layers.size()); ++i) {
      const TLayer& layer = Game.Level.Layers[i];
      const bool newlyActive = i == Game.Level.Fall.NewActiveLayer;
      if (layer.Active) {
        if (!layer.Complete && !newlyActive) {
          DrawGlowsAndPlates(target, layer);
          DrawLayerLights(target, i);
        }
        // Pieces come after the plates and lights so that they cover them. A newly active layer
        // shows no plates here, and during the fall no pieces either.
        if (!layer.Complete && !(state == StateLayerFall && newlyActive)) DrawPlacedPieces(target, layer);
        continue;
      }
      // Inactive, incomplete layers above height 0 leave no trace.
      if (layer.Altitude == 0 && state != StateSceneFinish) DrawShadows(target, layer);
      // The falling layer is left out because ComposeFrame draws its picture separately, above the
      // cat; drawing it here too would show it twice.
      if (layer.Complete && !(state == StateLayerFall && i == Game.Level.Fall.Layer)) DrawPicMap(target, i, state);
    }
  });
}

// Unlike DrawFrags, this ignores whether the layer is active or complete, so the falling layer's
// plates can be shown bare. An index outside the layers draws nothing.
void TGameScreen::DrawOnlyLayerFrags(TSurfaceId target, int layer) {
  GuardOperation("Exception error in TZelGameEngine.DrawOnlyLayerFrags!", [&] {
    if (layer < 0 || layer >= static_cast<int>(Game.Level.Layers.size())) return;
    const TLayer& L = Game.Level.Layers[layer];
    if (L.Altitude == 0) DrawShadows(target, L);
    DrawGlowsAndPlates(target, L);
  });
}

void TGameScreen::DrawPicMap(TSurfaceId target, int layer, int state) {
  GuardOperation("Exception error in TZelGameEngine.DrawPicMap!", [&] {
    if (state == StateSceneFinish || layer < 0 || layer >= static_cast<int>(Game.Level.Layers.size())) return;
    const TLayer& L = Game.Level.Layers[layer];
    const bool falling = state == StateLayerFall && layer == Game.Level.Fall.Layer;
    for (size_t k = 0; k < L.PicMap.size(); ++k) {
      const TPicMapEntry& entry = L.PicMap[k];
      if (entry.Picture < 0 || entry.Picture >= static_cast<int>(Game.Level.Pictures.size())) continue;
      const TLevelPicture& picture = Game.Level.Pictures[entry.Picture];
      // Offsets run parallel to PicMap and are subtracted from y: an offset of 10 draws the
      // picture 10 pixels higher, 0 puts it at its resting place.
      const int fall = falling && k < L.FallOffsets.size() ? L.FallOffsets[k] : 0;
      const TPoint a = Game.FragAnchor(entry.Frag);
      Draw(picture.Name, target, a.X - picture.Dx, a.Y - Lift(L) - picture.Dy - PictureRaise - fall);
    }
  });
}

// The layer index must be valid; DrawFrags passes its own loop index. Lights lie over the plates
// and under the placed pieces.
void TGameScreen::DrawLayerLights(TSurfaceId target, int layer) {
  GuardOperation("Exception error in TZelGameEngine.DrawLayerLights!", [&] {
    const TLayer& L = Game.Level.Layers[layer];
    for (const TLight& light : L.Lights) {
      const TPoint a = Game.FragAnchor(light.Frag);
      Draw(Numbered(LightPictures, "HelpShadowLine", light.Border), target, a.X, a.Y - Lift(L));
    }
  });
}

}  // namespace bf
