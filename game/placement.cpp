// placement.cpp: the fit test, where the held piece would go, placing, the star, taking a piece
// back, rotation, the colour bonus, the score of a piece and the removal of piece records.
#include <array>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

namespace {

// Probe offsets from the cursor of the parts of a four-part piece: top, left, right, bottom.
const TPoint FourPartProbes[4] = {{0, -22}, {-27, 0}, {27, 0}, {0, 23}};

}  // namespace

// Tests simple type t on frag h: a line must meet a line of a placed neighbour, and a border
// without one must meet none. It stops at the first fault. FailedBorder names the border whose
// line met a placed neighbour without one, and is -1 after other results; CanPutFishka reads it
// right after the call, so it must be reset on each run.
bool TGame::InspectConnects(int h, int t, bool showWarnings, int layer) {
  // Runs thousands of times in one idle-hint search: the message is made only on a fault.
  return GuardOperationLazy([] { return std::string("Exception error in TZelGameEngine.InspectConnects!"); }, [&] {
    const TLayer& L = Level.Layers[layer];
    const std::string& N = Tables.Board.FishkasTypes[t].Name;
    const auto warn = [&](const char* hint) {
      if (showWarnings) ShowWarning(hint);
    };
    bool ok = true;
    // Sized for every value of a byte, so the cast border number below cannot index outside it.
    std::array<bool, 256> ends{};  // borders that have a neighbour record
    FailedBorder = -1;
    for (const TNeighbour& n : Tables.Board.Neighbours[h]) {
      ends[static_cast<uint8_t>(n.Border)] = true;
      const bool lineOut = NameHasBorder(N, n.Border);
      const int placed = PlacedIndex(layer, n.Frag);
      if (placed >= 0) {
        const bool lineIn = NameHasBorder(Tables.Board.FishkasTypes[L.PlacedTypes[placed]].Name, n.FragBorder);
        if (lineOut != lineIn) {
          if (lineOut) FailedBorder = n.Border;
          ok = false;
          warn("WGame_HWarning1");
          break;
        }
      } else if (!Contains(L.Frags, n.Frag) && lineOut) {
        // The neighbouring frag is not part of this layer, so the line would run off the layer's
        // shape. An empty frag that does belong to the layer sets no condition yet.
        ok = false;
        warn("WGame_HWarning2");
        break;
      }
    }
    // A border without a neighbour record is not met by the loop above, so a line there is caught
    // here. The name "0" stands for no lines and has nothing to check.
    if (ok && N != "0") {
      for (char ch : N) {
        if (!ends[ch >= '0' && ch <= '9' ? ch - '0' : 0]) {
          ok = false;
          warn("WGame_HWarning1");
          break;
        }
      }
    }
    return ok;
  });
}

// Tries the active layers in list order and returns the first one where every part fits. Frags are
// collected in the order of the type's parts, which PlaceHeldFishka relies on when it pairs them
// up again. Without a fit the result is a default TPlacement.
TPlacement TGame::CanPutFishka(int fishka) {
  return GuardOperation("Exception error in TZelGameEngine.CanPutFishka!", [&] {
    const TComplexFishkaType& type = Tables.Types[Level.Fishkas[fishka].Type];
    const int parts = type.PartCount;
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      const TLayer& L = Level.Layers[layer];
      if (!L.Active) continue;
      // The anchor starts beyond the expected positions so that the first frag's coordinates
      // replace it in the minimum below.
      TPlacement result{true, {10000, 10000}, layer, {}};
      for (int i = 0; i < parts; ++i) {
        const TPoint probe = parts < 2 ? TPoint{0, 0} : FourPartProbes[i % 4];
        // Layers are drawn 25 pixels higher per altitude step, so the probe moves down by as much:
        // at altitude 2 a cursor y of 300 is looked up at 350.
        const int h = FragAtPoint(Cursor.X + probe.X, Cursor.Y + probe.Y + L.Altitude * AltitudeStep, layer);
        if (h == -1) {
          result.Fits = false;
          break;
        }
        // Two probes can land on the same frag, which cannot hold two parts of one piece.
        if (Contains(result.Frags, h)) result.Fits = false;
        if (FragPlaced(layer, h)) {
          result.Fits = false;
          break;
        }
        if (!InspectConnects(h, type.Parts[i].TypeIndex, true, layer)) {
          result.Fits = false;
          if (FailedBorder >= 0 && !Contains(type.Parts[i].ConnectedBorders, FailedBorder)) break;
          FailedBorder = -1;
        }
        const TPoint a = FragAnchor(h);
        result.Anchor = {std::min(result.Anchor.X, a.X), std::min(result.Anchor.Y, a.Y)};
        result.Frags.push_back(h);
      }
      if (result.Fits) return result;
    }
    return TPlacement{};
  });
}

// Builds the name of the simple type that answers every line arriving from placed neighbours. The
// digits come out in ascending order, and the name lookup needs exactly that text: lines arriving
// at borders 5 and 2 give "25", and none give "0".
std::string TGame::NeededName(int layer, int h) const {
  const TLayer& L = Level.Layers[layer];
  bool needed[7] = {};
  for (const TNeighbour& n : Tables.Board.Neighbours[h]) {
    const int placed = PlacedIndex(layer, n.Frag);
    if (placed >= 0 && n.Border >= 1 && n.Border <= 6 &&
        NameHasBorder(Tables.Board.FishkasTypes[L.PlacedTypes[placed]].Name, n.FragBorder))
      needed[n.Border] = true;
  }
  std::string name;
  for (int b = 1; b <= 6; ++b)
    if (needed[b]) name += static_cast<char>('0' + b);
  return name.empty() ? "0" : name;
}

int TGame::NeededFishInLayerFrag(int layer, int frag) const {
  // A covered frag gives 0 without a lookup; for an empty one the result is -1 when no simple type
  // has the needed name.
  if (FragPlaced(layer, frag)) return 0;
  return SimpleTypeByName(Tables.Board.FishkasTypes, NeededName(layer, frag));
}

void TGame::DeleteFishka(int a) {
  GuardOperation("Exception error in TZelGameEngine.DeleteFishka!", [&] { Level.Fishkas.Erase(a); });
}

// Scores the type the piece has now, after any rotation. Call it once per placement: a second call
// would raise the score again, while Points remembers a single amount for SubFishkaScore to take
// off.
void TGame::AddFishkaScore(int fishka) {
  TFishka& F = Level.Fishkas[fishka];
  F.Points = FishkaTypeScore(Tables.Types, Tables.Board.FishkasTypes, F.Type);
  Progress.CurrentScore += F.Points;
  ShowScore();
}

void TGame::SubFishkaScore(int fishka) {
  TFishka& F = Level.Fishkas[fishka];
  Progress.CurrentScore -= F.Points;
  // Zeroed so that a second subtraction for the same piece costs nothing.
  F.Points = 0;
  ShowScore();
}

// Flood-fills from frag h over placed neighbours of the same colour and pays when at least three
// pieces are joined. The group holds piece ids, not frags, so a four-part piece counts once. An
// empty frag or colour 0 ends it at once.
void TGame::CheckColorFishka(int layer, int h) {
  GuardOperation("Exception error in TZelGameEngine.CheckColorFishka!", [&] {
    const TLayer& L = Level.Layers[layer];
    const int start = PlacedIndex(layer, h);
    if (start < 0) return;
    const int colour = Level.Fishkas[L.PlacedFishkas[start]].Colour;
    if (colour == 0) return;
    TIntegers visited{h}, group{L.PlacedFishkas[start]}, pending{h};
    while (!pending.empty()) {
      const int k = pending.back();
      pending.pop_back();
      for (const TNeighbour& n : Tables.Board.Neighbours[k]) {
        if (Contains(visited, n.Frag)) continue;
        // Marked before the colour test, so a frag that does not match is not looked at again and
        // the fill comes to an end.
        Append(visited, n.Frag);
        const int placed = PlacedIndex(layer, n.Frag);
        if (placed < 0 || Level.Fishkas[L.PlacedFishkas[placed]].Colour != colour) continue;
        if (!Contains(group, L.PlacedFishkas[placed])) Append(group, L.PlacedFishkas[placed]);
        Append(pending, n.Frag);
      }
    }
    const int n = static_cast<int>(group.size());
    if (n < 3) return;
    // The colour is used up here; otherwise the next piece laid beside the group would be paid for
    // these pieces again. The local colour still holds the old value for the effects below.
    for (int f : group) Level.Fishkas[f].Colour = 0;
    const TPoint plate = PictureFacts.Size("CubicPlate0.png").value_or(TPoint{0, 0});
    const std::string k = std::to_string(colour);
    // Goes by frag instead of by piece, so a four-part piece lights up on all of its frags.
    for (int f : L.Frags) {
      const int placed = PlacedIndex(layer, f);
      if (placed < 0 || !Contains(group, L.PlacedFishkas[placed])) continue;
      const TPoint a = FragAnchor(f);
      TScreenEffectRequest effect;
      effect.Name = "ColorBonus";
      effect.Template = "efColorBonus" + k + ".xml";
      effect.Picture = "CubicPlateColor" + k + ".png";
      effect.Position = {a.X + plate.X / 2, a.Y - L.Altitude * AltitudeStep + plate.Y / 2};
      effect.Start = Now();
      Effects.StartScreenEffect(effect);
    }
    TScreenEffectRequest score;
    score.Name = "ScoreColorUp";
    // Three pieces use template 1 and nine use template 7, which also serves for larger groups.
    score.Template = "efColorBonusScore" + std::to_string(n <= 9 ? n - 2 : 7) + ".xml";
    score.Text = "+50";
    score.Font = "ArtistikDigits";
    score.Position = Cursor;
    score.Start = Now();
    Effects.StartScreenEffect(score);
    // Each piece of the group brings 50, so four pieces bring 200.
    Progress.CurrentScore += 50 * n;
    ShowScore();
    Audio.PlaySound("ColorBonus.ogg");
  });
}

// Turns the held star into the simple type that fits its neighbours, keeping its record and id.
// The first active layer with a frag under the cursor decides: if that frag is covered, the star
// stays held and no other layer is tried.
void TGame::PutStarFishka() {
  GuardOperation("Exception error in TZelGameEngine.PutStarFishka!", [&] {
    if (CatClick(Cursor)) MakeCatMind();  // and the star is still tried
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      const TLayer& L = Level.Layers[layer];
      if (!L.Active) continue;
      const int h = FragAtPoint(Cursor.X, Cursor.Y + L.Altitude * AltitudeStep, layer);
      if (h == -1) continue;
      if (FragPlaced(layer, h)) return;
      const int type = SimpleTypeByName(Tables.Board.FishkasTypes, NeededName(layer, h));
      if (type < 0) {  // the board's simple types lack that set of line ends: the star stays held
        Audio.PlaySound("Error.ogg");
        return;
      }
      // The type must be set before the placing, and from here on the star is an ordinary piece.
      // Its Colour is kept, so CheckColorFishka matches it with neighbours of the same number.
      Level.Fishkas[Level.HeldFishka].Type = type;
      Level.Fishkas[Level.HeldFishka].Kind = KindNormal;
      EnterPlaced(layer, h, type, Level.HeldFishka);
      CheckBonusPresent(layer, h);
      CheckColorFishka(layer, h);
      Audio.PlaySound("PutStar.ogg");
      Level.HeldFishka = -1;
      CheckLevelComplete();
      RemaleLayerLights(layer);
      RequestBackground();
      FullRedraw();
      Effects.DeleteScreenEffects("HelpHint", false);  // a star laid is a placement too
      return;
    }
  });
}

// Makes no check that the frag is empty or that the lines match; that is left to the caller. It
// runs once per part and moves X and Y each time, so for a four-part piece PlaceHeldFishka sets
// the position again afterwards.
void TGame::EnterPlaced(int layer, int frag, int simpleType, int fishka) {
  TFishka& F = Level.Fishkas[fishka];
  const TPoint a = FragAnchor(frag);
  F.X = a.X;
  F.Y = a.Y;
  F.State = FishkaOnBoard;
  Level.Layers[layer].Place(frag, simpleType, fishka);
}

void TGame::RemovePlacedFishka(int layer, int fishka) { Level.Layers[layer].RemovePiece(fishka); }

// Picks up the piece under the point from the first active layer that has a frag there. If that
// frag is empty the search ends, even if a later layer has a piece at the same point.
void TGame::TakeFishkaFromLevel(int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.TakeFishkaFromLevel!", [&] {
    // In the first level of scene 1, laid pieces cannot be picked up until layer 0 is complete.
    if (Progress.CurrentScene == 1 && Progress.CurrentLevel == 0 && !Level.Layers.empty() && !Level.Layers[0].Complete) return;
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      if (!Level.Layers[layer].Active) continue;
      const int h = FragAtPoint(x, y + Level.Layers[layer].Altitude * AltitudeStep, layer);
      if (h == -1) continue;
      const int placed = PlacedIndex(layer, h);
      if (placed < 0) return;
      // The id is read before the removal, which deletes the entry at this index along with the
      // piece's other frags.
      const int fishka = Level.Layers[layer].PlacedFishkas[placed];
      Level.HeldFishka = fishka;
      RemovePlacedFishka(layer, fishka);
      Level.Fishkas[fishka].State = FishkaHeld;
      Audio.PlaySound("GetFishka.ogg");
      CentreHeld();
      RemaleLayerLights(layer);
      SubFishkaScore(fishka);
      RequestBackground();
      FullRedraw();
      Level.LastActionTime = Now();
      return;
    }
  });
}

// Half the size of the type's plain picture, with no colour suffix. Without a known size the
// result is (0, 0), and CentreHeld then puts the piece's corner at the cursor.
TPoint TGame::FishkaCenter(int fishka) {
  const auto size = PictureFacts.Size(Tables.Types[Level.Fishkas[fishka].Type].Image + ".png");
  if (!size) return {0, 0};
  return {size->X / 2, size->Y / 2};
}

// A star with Colour 2 gives "FishStar_2.png", and a piece with image "14" and Colour 1 gives
// "14_1.png".
std::string TGame::FishkaPictureName(int fishka) const {
  const TFishka& F = Level.Fishkas[fishka];
  if (F.Kind == KindStar) return F.Colour == 0 ? "FishStar.png" : "FishStar_" + std::to_string(F.Colour) + ".png";
  const std::string& image = Tables.Types[F.Type].Image;
  return F.Colour <= 0 ? image + ".png" : image + "_" + std::to_string(F.Colour) + ".png";
}

void TGame::CentreHeld() {
  if (Level.HeldFishka < 0) return;
  const TPoint half = FishkaCenter(Level.HeldFishka);
  Level.Fishkas[Level.HeldFishka].X = Cursor.X - half.X;
  Level.Fishkas[Level.HeldFishka].Y = Cursor.Y - half.Y;
}

void TGame::MouseMoveInGamePlay(int x, int y) {
  // Stored first, because CentreHeld and the cat test below both work from Cursor.
  Cursor = {x, y};
  CentreHeld();
  // Lit only where a click performs the thought: at rest, and thinking.
  Level.CatHighlight = Level.CatMind >= 0 && CatClick(Cursor);
}

void TGame::RotateHeldFishka(bool backwards) {
  if (Level.HeldFishka < 0) return;
  Audio.PlaySound("RotateFishka.ogg");
  TFishka& F = Level.Fishkas[Level.HeldFishka];
  F.Type = backwards ? PrevRotation(Tables.Types, F.Type) : NextRotation(Tables.Types, F.Type);
  // The rotated type may have a picture of another size, so the piece is centred on the cursor
  // again.
  CentreHeld();
  FullRedraw();
}

// Expects a placement that fits, with one frag for each part in part order. Every part is entered
// before the colour check and the completion check, so both see the whole piece on the board.
void TGame::PlaceHeldFishka(const TPlacement& placement) {
  const int fishka = Level.HeldFishka;
  TFishka& F = Level.Fishkas[fishka];
  const TComplexFishkaType& type = Tables.Types[F.Type];
  // Each piece laid in the first level of scene 1 moves the lesson on by one, up to step 6.
  if (Progress.CurrentScene == 1 && Progress.CurrentLevel == 0 && Level.TutorialStep < 6) ++Level.TutorialStep;
  for (int i = 0; i < type.PartCount; ++i) {
    EnterPlaced(placement.Layer, placement.Frags[i], type.Parts[i].TypeIndex, fishka);
    CheckBonusPresent(placement.Layer, placement.Frags[i]);
  }
  F.X = placement.Anchor.X;  // a four-part piece stands at the smallest anchor x and y of its frags
  F.Y = placement.Anchor.Y;
  // One frag is enough as a start, since the fill spreads to the piece's other frags, which share
  // its colour.
  CheckColorFishka(placement.Layer, placement.Frags[0]);
  AddFishkaScore(fishka);
  Audio.PlaySound(type.PartCount == 1 ? "PutFishka.ogg" : "PutBigFishka.ogg");
  Level.HeldFishka = -1;
  CheckLevelComplete();
  RemaleLayerLights(placement.Layer);
  RequestBackground();
  FullRedraw();
  Level.LastActionTime = Now();
  Effects.DeleteScreenEffects("HelpHint", false);
}

// The slot must hold a piece. A one-part bomb goes off in the stack and does not reach the cursor;
// other pieces leave the stack, which is sorted again before the piece becomes the held one.
void TGame::TakeFromSteck(int slot) {
  const int fishka = Level.Steck.Slots[slot];
  TFishka& F = Level.Fishkas[fishka];
  if (Tables.Types[F.Type].PartCount == 1) {
    if (F.Kind == KindBomb) {
      BombFishkaInSteck(slot);
      Audio.PlaySound("Bomb.ogg");
      return;
    }
    Level.Steck.Slots[slot] = -1;
  } else {
    // A larger piece is taken out by its id, because clearing the clicked slot alone would not
    // cover its other parts.
    Level.Steck.Remove(fishka);
  }
  ResortSteck(true);
  Level.HeldFishka = fishka;
  Level.Fishkas[fishka].State = FishkaHeld;
  Audio.PlaySound("GetFishka.ogg");
  CentreHeld();
}

void TGame::ReturnHeldToSteck() {
  // A copy, so the values stay valid while a new record is added. The piece goes back under a new
  // id with just its type, colour and kind; the old record is deleted once nothing is held.
  const TFishka F = Level.Fishkas[Level.HeldFishka];
  NewFishkaInSteck(F.Type, F.Colour, F.Kind);
  const int held = Level.HeldFishka;
  Level.HeldFishka = -1;
  DeleteFishka(held);
  Audio.PlaySound("ThrowFishka.ogg");
}

// With an empty hand a click takes from the stack, wakes the cat's thought or lifts a laid piece,
// in that order. With a held piece the drop section and the stack are tried before the play area,
// so a click there does not become a placement.
void TGame::LeftMouseDownInGamePlay(int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.LeftMouseDownInGamePlay!", [&] {
    Cursor = {x, y};
    if (Level.HeldFishka < 0) {
      if (InSteckArea({x, y})) {
        const int fishka = SteckFishkaAtPoint(x, y);
        if (fishka >= 0 && TutorialAllowsPick(Level.Steck.SlotOf(fishka))) TakeFromSteck(Level.Steck.SlotOf(fishka));
      } else if (CatClick(Cursor)) {
        MakeCatMind();
      } else {
        TakeFishkaFromLevel(x, y);
      }
      return;
    }
    // While the lesson locks these two ways out, the held piece can only be laid on the board.
    if (!Level.TutorialLock) {
      if (RectContains(DropSectionArea, Cursor)) {
        PutfishkaInOtboynic();
        return;
      }
      if (InSteckArea({x, y})) {
        const int size = Level.Steck.Size();
        const bool onePart = Tables.Types[Level.Fishkas[Level.HeldFishka].Type].PartCount == 1;
        // Below 15 any piece may go back. At 16 just a one-part piece may, and only while slot 14
        // is empty; otherwise the click goes on to the play area test.
        if (size < 15 || (size == 16 && Level.Steck.Slots[14] == -1 && onePart)) {
          ReturnHeldToSteck();
          return;
        }
      }
    }
    if (!RectContains(PlayArea, Cursor)) return;
    // Handled before the fit test, because a star takes its type from the neighbours instead of
    // having to match them.
    if (Level.Fishkas[Level.HeldFishka].Kind == KindStar) {
      PutStarFishka();
      return;
    }
    // A fitting placement goes before the cat, so a frag lying under the cat can still be filled.
    const TPlacement placement = CanPutFishka(Level.HeldFishka);
    if (placement.Fits)
      PlaceHeldFishka(placement);
    else if (CatClick(Cursor))
      MakeCatMind();
    else
      Audio.PlaySound("Error.ogg");
  });
}

}  // namespace bf
