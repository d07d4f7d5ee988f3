// game_hint.cpp: the idle hint: a normal one-part stack piece and an empty frag where the fit
// test takes it, as it is or turned; the arrows that show it; and the help flag that asks for the
// piece the board needs when no move is found.
#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

std::optional<TGameHint> TGame::FindGameHint() {
  const auto onePartNormal = [&](int fishka) {
    if (fishka < 0) return false;
    const TFishka& F = Level.Fishkas[fishka];
    return F.Kind == KindNormal && Tables.Types[F.Type].PartCount == 1;
  };
  // Pieces share types and turns, so each (frag, simple type) of a layer is tested once.
  const size_t simpleCount = Tables.Board.FishkasTypes.size();
  std::vector<int8_t> known;
  int knownLayer = -1;
  const auto fits = [&](int layer, int frag, int type) {
    if (layer != knownLayer) {
      known.assign(static_cast<size_t>(Tables.Board.FragCount()) * simpleCount, -1);
      knownLayer = layer;
    }
    const int simple = Tables.Types[type].Parts[0].TypeIndex;
    int8_t& k = known[static_cast<size_t>(frag) * simpleCount + static_cast<size_t>(simple)];
    if (k < 0) k = InspectConnects(frag, simple, false, layer) ? 1 : 0;
    return k == 1;
  };
  // Layer, then slot, then frag: the order decides which move is shown first.
  const auto search = [&](bool turned) -> std::optional<TGameHint> {
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      const TLayer& L = Level.Layers[layer];
      if (!L.Active) continue;
      for (int slot = 0; slot < Level.Steck.Size(); ++slot) {
        const int fishka = Level.Steck.Slots[slot];
        if (!onePartNormal(fishka)) continue;
        const int own = Level.Fishkas[fishka].Type;
        for (int frag : L.Frags) {
          if (L.IsPlaced(frag)) continue;
          if (!turned) {
            if (fits(layer, frag, own)) return TGameHint{slot, fishka, own, layer, frag};
            continue;
          }
          // The turns along the rotation names until the piece's own type comes back; a chain
          // that closes elsewhere or names no type ends at the first repeat.
          TIntegers seen{own};
          for (int t = NextRotation(Tables.Types, own);
               !Contains(seen, t) && static_cast<int>(seen.size()) <= static_cast<int>(Tables.Types.size());
               t = NextRotation(Tables.Types, t)) {
            Append(seen, t);
            if (Tables.Types[t].PartCount == 1 && fits(layer, frag, t)) return TGameHint{slot, fishka, t, layer, frag};
          }
        }
      }
    }
    return std::nullopt;
  };
  if (auto hint = search(false)) return hint;
  return search(true);
}

void TGame::MakeGameHint() {
  GuardOperation("Exception error in TZelGameEngine.MakeGameHint!", [&] {
    Level.HintHelp = true;
    // No help is given while a joker lies at hand.
    bool anyActive = false;
    for (const TLayer& L : Level.Layers) anyActive = anyActive || L.Active;
    for (int fishka : Level.Steck.Slots)
      if (anyActive && fishka >= 0 && Level.Fishkas[fishka].Kind != KindNormal) Level.HintHelp = false;
    const std::optional<TGameHint> hint = FindGameHint();
    if (!hint) {
      Level.LastActionTime = Now() + 1000;
      return;
    }
    if (!TurnOffHint) {
      const TPoint a = FragAnchor(hint->Frag);
      const TFishka& F = Level.Fishkas[hint->Fishka];
      for (const TPoint at : {TPoint{a.X + 25, a.Y - Level.Layers[hint->Layer].Altitude * AltitudeStep - 5},
                              TPoint{F.X + 25, F.Y - 5}}) {
        TScreenEffectRequest arrow;
        arrow.Name = "HelpHint";
        arrow.Template = "efArrowPrompt.xml";
        arrow.Position = at;
        arrow.Start = Now();
        Effects.StartScreenEffect(arrow);
      }
    }
    Level.LastActionTime = Now() + 10000;
    Level.HintHelp = false;
  });
}

}  // namespace bf
