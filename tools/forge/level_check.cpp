// level_check.cpp: geometry, activation, pieces in place, pictures, solvability and the tutorial.
#include "tools/forge/level_check.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/helpers.h"
#include "game/play_layout.h"
#include "tools/forge/piece_catalog.h"
#include "tools/forge/rules_bench.h"

namespace forge {

namespace {

using bf::AltitudeStep;

// Proves that a level can be loaded, drawn, covered and played through, and throws TLevelError at
// the first fault. CheckLevel loads the level into the rules bench, then takes each layer through
// geometry, pictures, pieces in place and solvability, and afterwards follows the order in which
// layers become active. The bench is shared state: the layer checks take pieces off and put trial
// pieces on, and must leave the layer as loaded for the next one. Frag lists are searched by
// halving, so they must be in ascending order, which the geometry check enforces.
bool LayerHasFrag(const TLevelLayer& layer, int frag) {
  return std::binary_search(layer.Frags.begin(), layer.Frags.end(), frag);
}

struct TContext {
  const TLevel& Level;
  const TBoard& Board;
  TRulesBench& Bench;
  [[noreturn]] void Fail(const std::string& message) const { throw TLevelError(Level.Name + ": " + message); }
  [[noreturn]] void FailAt(int layer, int frag, const std::string& message) const {
    const TLatticeCell c = Board.Cell(frag);
    Fail("layer " + std::to_string(layer) + ", frag " + std::to_string(frag) + " (cell " + std::to_string(c.I) + "," +
         std::to_string(c.J) + "): " + message);
  }
};

// Everything drawn for a frag at an altitude: the rhombus from the piece 4 px above the plate
// down to the plate's 6 px edge, sampled on a 2 px grid.
template <typename Hit>
bool AnyDrawnPixel(const TBoard& board, int frag, int altitude, Hit&& hit) {
  const bf::TPoint a = board.Anchor(frag);
  const int top = a.Y - altitude * AltitudeStep;
  for (int dy = -4; dy <= FragHeight + 6; dy += 2)
    for (int dx = 0; dx <= FragWidth; dx += 2) {
      bool inside = false;
      // 621 is 23 * 27, so the test holds inside a rhombus with centre (27,23), half width 27 and
      // half height 23, slid from 4 px up to 6 px down. At dx 26, dy -2 the shift -4 gives 23 * 1
      // + 27 * 21 = 590, which is inside.
      for (int shift = -4; shift <= 6 && !inside; shift += 2)
        inside = 23 * std::abs(dx - 27) + 27 * std::abs(dy - shift - 23) <= 621;
      if (inside && hit(a.X + dx, top + dy)) return true;
    }
  return false;
}

void CheckSettings(const TContext& c) {
  const TLevel& l = c.Level;
  if (l.NewFishkaPeriod < 7) c.Fail("NewFishkaPeriod must be at least 7 ms");
  if (l.BackPicture.empty()) c.Fail("no BackPicture");
  if (l.Layers.empty()) c.Fail("no layers");
  bool anyWeight = false;
  for (const TFishWeight& w : l.Weights) {
    if (w.Weight < 0) c.Fail("negative weight for " + w.Name);
    const bool known = w.Name == "Star" || w.Name == "Bomb" || SimpleTypeIndex(w.Name) >= 0 ||
                       std::any_of(ComplexTypes().begin(), ComplexTypes().end(), [&](const TComplexType& t) { return t.Name == w.Name; });
    if (!known) c.Fail("weight for unknown piece type '" + w.Name + "'");
    // Star and Bomb do not count: a level that gives weight to these two alone is refused.
    anyWeight = anyWeight || (w.Weight > 0 && w.Name != "Star" && w.Name != "Bomb");
  }
  if (!anyWeight) c.Fail("no piece type has a positive weight");
  if (l.ColorWeights[0] + l.ColorWeights[1] + l.ColorWeights[2] <= 0) c.Fail("ColorWeights needs a positive weight");
}

void CheckLayerGeometry(const TContext& c, int index) {
  const TLevelLayer& layer = c.Level.Layers[index];
  if (layer.Frags.empty()) c.Fail("layer " + std::to_string(index) + " has no frags");
  if (layer.Altitude < 0) c.Fail("layer " + std::to_string(index) + " has a negative altitude");
  for (size_t k = 0; k < layer.Frags.size(); ++k) {
    const int f = layer.Frags[k];
    if (f < 0 || f >= c.Board.FragCount()) c.Fail("layer " + std::to_string(index) + ": frag " + std::to_string(f) + " does not exist");
    // Strictly ascending, so 3, 5, 5 fails at the second 5. LayerHasFrag depends on this order,
    // and the existence test above must come first because FailAt asks the board for the frag's
    // cell.
    if (k > 0 && layer.Frags[k - 1] >= f) c.FailAt(index, f, "frags are not in ascending order or repeat");
  }
  const int bx = c.Level.BackX;
  // The cat is placed on the background picture, so the picture's offset is taken off to get play
  // coordinates: x 500 with BackX 200 becomes 300.
  const bf::TPoint cat{c.Level.CatPoint.X - bx, c.Level.CatPoint.Y};
  const bf::TRect keepOut[] = {bf::DropSectionArea, bf::CountdownBarArea, bf::CatBodyArea(cat), bf::CatBubbleArea(cat)};
  const char* keepOutNames[] = {"the drop section", "the countdown bar", "the cat", "the cat's thought bubble"};
  for (int f : layer.Frags) {
    const bf::TPoint a = c.Board.Anchor(f);
    const int top = a.Y - layer.Altitude * AltitudeStep;
    // The frag's corners, its right and bottom ones included, lie inside the play area.
    const bf::TRect& play = bf::PlayArea;
    if (a.X < play.Left || a.X + FragWidth >= play.Right || top < play.Top || a.Y + FragHeight >= play.Bottom)
      c.FailAt(index, f, "outside the play area");
    if (AnyDrawnPixel(c.Board, f, layer.Altitude, [](int x, int y) { return bf::InSteckArea({x, y}); }))
      c.FailAt(index, f, "overlaps the stack");
    for (size_t k = 0; k < std::size(keepOut); ++k)
      if (AnyDrawnPixel(c.Board, f, layer.Altitude, [&](int x, int y) { return bf::RectContains(keepOut[k], {x, y}); }))
        c.FailAt(index, f, std::string("overlaps ") + keepOutNames[k]);
    // Checking one step down is enough, since the lower layer is checked in turn: frag 17 at
    // altitude 2 needs frag 17 at altitude 1, which needs it at altitude 0. Different frags may
    // rest on different layers.
    if (layer.Altitude > 0) {
      const bool supported = std::any_of(c.Level.Layers.begin(), c.Level.Layers.end(), [&](const TLevelLayer& below) {
        return below.Altitude == layer.Altitude - 1 && LayerHasFrag(below, f);
      });
      if (!supported) c.FailAt(index, f, "stands on no frag of a layer one step lower");
    }
  }
}

void CheckPictures(const TContext& c, int index) {
  const TLevelLayer& layer = c.Level.Layers[index];
  // Refusing repeats here and gaps in the last loop leaves exactly one picture for each frag of
  // the layer.
  std::set<int> covered;
  for (const TPictureOnFrag& p : layer.Pics) {
    if (!LayerHasFrag(layer, p.Frag)) c.FailAt(index, p.Frag, "a picture lies on a frag outside the layer");
    if (p.Picture < 0 || p.Picture >= static_cast<int>(c.Level.Pictures.size())) c.FailAt(index, p.Frag, "picture index out of range");
    if (!covered.insert(p.Frag).second) c.FailAt(index, p.Frag, "two pictures on one frag");
  }
  for (int f : layer.Frags)
    if (!covered.count(f)) c.FailAt(index, f, "no picture falls onto this frag");
}

// The game read the layer as written, and every piece in place fits the others.
void CheckPiecesInPlace(const TContext& c, int index) {
  const TLevelLayer& layer = c.Level.Layers[index];
  const bf::TLayer& loaded = c.Bench.Layers()[index];
  if (loaded.Altitude != layer.Altitude || loaded.Frags != bf::TIntegers(layer.Frags.begin(), layer.Frags.end()))
    c.Fail("layer " + std::to_string(index) + " reads back differently through the game's loader");
  std::set<int> seen;
  for (const TPlacedPiece& p : layer.Pieces) {
    if (!LayerHasFrag(layer, p.Frag)) c.FailAt(index, p.Frag, "a piece in place lies outside the layer");
    if (!seen.insert(p.Frag).second) c.FailAt(index, p.Frag, "two pieces in place on one frag");
  }
  if (loaded.PlacedFrags.size() != layer.Pieces.size()) c.Fail("layer " + std::to_string(index) + ": the game placed a different number of pieces");
  // Copies, because `loaded` refers to the bench's own layer, whose lists change as pieces are
  // taken back and placed.
  const bf::TIntegers frags = loaded.PlacedFrags, types = loaded.PlacedTypes;
  for (size_t k = 0; k < frags.size(); ++k) c.Bench.TakeBackLast(index);
  for (size_t k = 0; k < frags.size(); ++k) {
    for (size_t other = 0; other < frags.size(); ++other)
      if (other != k) c.Bench.Place(index, frags[other], types[other]);
    const bool fits = c.Bench.Fits(index, frags[k], types[k]);
    // Starts at 1 to undo one placement fewer than there are pieces, as piece k was left out: with
    // three pieces, two were placed and two are taken back.
    for (size_t other = 1; other < frags.size(); ++other) c.Bench.TakeBackLast(index);
    if (!fits) c.FailAt(index, frags[k], "the piece in place does not fit its neighbours");
  }
  // Puts the pieces back in their first order; the solver and the tutorial check read from the
  // placed list which frags are still empty.
  for (size_t k = 0; k < frags.size(); ++k) c.Bench.Place(index, frags[k], types[k]);
}

// Depth-first search over the empty frags in order, with the types the level's weights produce
// and the game's own fit test.
class TSolver {
 public:
  TSolver(TRulesBench& bench, int layer, std::vector<int> types) : Bench(bench), Layer(layer), Types(std::move(types)) {}
  // Covers the frags that have no piece in place. After a failure Fill has already taken back its
  // own pieces; after a success one piece lies on each empty frag and they are removed here. Steps
  // is not reset, so each search needs a new solver.
  bool Solve() {
    const bf::TLayer& l = Bench.Layers()[Layer];
    Empty.clear();
    for (int f : l.Frags)
      if (!bf::Contains(l.PlacedFrags, f)) Empty.push_back(f);
    const bool solved = Fill(0);
    // Leave the layer as loaded for the checks that follow.
    for (size_t k = 0; solved && k < Empty.size(); ++k) Bench.TakeBackLast(Layer);
    return solved;
  }
  bool GaveUp() const { return Steps > StepLimit; }
  int StuckFrag() const { return Deepest; }

 private:
  static constexpr long StepLimit = 200000;
  bool Fill(size_t k) {
    if (k == Empty.size()) return true;
    // Bounds the search, which can grow exponentially with the number of empty frags. Once the
    // limit is passed, each further call that still has a frag to fill returns false at once, so
    // the recursion unwinds and takes its pieces back on the way.
    if (++Steps > StepLimit) return false;
    // Remembers the furthest frag the search ever reached, not the last one tried, so the error
    // points to where covering got stuck.
    if (static_cast<int>(k) >= DeepestIndex) {
      DeepestIndex = static_cast<int>(k);
      Deepest = Empty[k];
    }
    for (int type : Types) {
      if (!Bench.Fits(Layer, Empty[k], type)) continue;
      Bench.Place(Layer, Empty[k], type);
      if (Fill(k + 1)) return true;
      Bench.TakeBackLast(Layer);
    }
    return false;
  }
  TRulesBench& Bench;
  int Layer;
  std::vector<int> Types;
  std::vector<int> Empty;
  long Steps = 0;
  int DeepestIndex = -1;
  int Deepest = -1;
};

// Heaviest types come first, so the solver tries the most frequent pieces before rare ones. The
// stable sort keeps the level's order among equals: A 2, B 5, C 2 gives B, A, C. Names that are no
// simple type are dropped, so a level without weighted simple types can only pass if its layers
// are already full.
std::vector<int> WeightedSimpleTypes(const TLevel& level) {
  std::vector<std::pair<int, int>> weighted;
  for (const TFishWeight& w : level.Weights) {
    const int t = SimpleTypeIndex(w.Name);
    if (t >= 0 && w.Weight > 0) weighted.push_back({w.Weight, t});
  }
  std::stable_sort(weighted.begin(), weighted.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<int> types;
  for (auto& w : weighted) types.push_back(w.second);
  return types;
}

void CheckSolvable(const TContext& c, int index) {
  TSolver solver(c.Bench, index, WeightedSimpleTypes(c.Level));
  if (solver.Solve()) return;
  const int stuck = solver.StuckFrag() >= 0 ? solver.StuckFrag() : c.Level.Layers[index].Frags.front();
  // Giving up means the step limit ended the search undecided; the other message means every
  // combination was tried.
  c.FailAt(index, stuck, solver.GaveUp() ? "the solver gave up covering the layer" : "the layer cannot be covered with the level's piece types");
}

// A lower layer holds this one back only while it is incomplete and shares a frag with it. For
// frags {5,6} at altitude 1, an unfinished ground layer {6,7} blocks and {1,2} does not.
bool AllLowerComplete(const TLevel& level, int layer, const std::vector<bool>& complete) {
  const TLevelLayer& l = level.Layers[layer];
  for (size_t k = 0; k < level.Layers.size(); ++k) {
    const TLevelLayer& other = level.Layers[k];
    if (static_cast<int>(k) == layer || complete[k] || other.Altitude >= l.Altitude) continue;
    for (int f : l.Frags)
      if (LayerHasFrag(other, f)) return false;
  }
  return true;
}

// One step of the rules: completing `done` activates at most one higher layer, the first that
// qualifies.
int ActivatedBy(const TLevel& level, int done, const std::vector<bool>& active, const std::vector<bool>& complete) {
  // The list order decides between layers that qualify together; the one passed over must wait for
  // the completion of another layer lower than itself.
  for (size_t j = 0; j < level.Layers.size(); ++j)
    if (!active[j] && !complete[j] && level.Layers[j].Altitude > level.Layers[done].Altitude &&
        AllLowerComplete(level, static_cast<int>(j), complete))
      return static_cast<int>(j);
  return -1;
}

void ExploreActivation(const TLevel& level, std::vector<bool> active, std::vector<bool> complete, std::set<std::vector<bool>>& seen) {
  // The state is both lists joined. Different orders often meet in the same state, and skipping
  // those seen saves the repeats: four ground layers alone have 24 orders but only 16 states.
  std::vector<bool> key = active;
  key.insert(key.end(), complete.begin(), complete.end());
  if (!seen.insert(key).second) return;
  bool anyActive = false;
  for (size_t i = 0; i < level.Layers.size(); ++i) {
    if (!active[i]) continue;
    anyActive = true;
    auto a = active;
    auto d = complete;
    a[i] = false;
    // Must be set before ActivatedBy looks, or the layer just finished would still block those
    // that stand on it.
    d[i] = true;
    const int next = ActivatedBy(level, static_cast<int>(i), a, d);
    if (next >= 0) a[next] = true;
    ExploreActivation(level, a, d, seen);
  }
  // Nothing is left to play, so an incomplete layer is lost. With layer 0 at altitude 0 and layers
  // 1 and 2 both at altitude 1, completing 0 activates only 1, and completing 1 cannot activate 2,
  // which is not higher: this throws for layer 2.
  if (!anyActive)
    for (size_t i = 0; i < level.Layers.size(); ++i)
      if (!complete[i]) throw TLevelError(level.Name + ": layer " + std::to_string(i) + " can never become active");
}

// Index 2 needs only the layer count, index 1 also the step from layer 1 to 2, and index 0 the
// whole lesson. The level must be loaded in the bench, and for index 0 the two lesson pieces stay
// on layer 0 afterwards.
void CheckTutorial(const TContext& c, int index) {
  const TLevel& l = c.Level;
  const std::vector<int> order = ActivationOrder(l);
  // Means next to each other in the activation order. ActivationOrder throws if a layer is left
  // out, so once the layer count is checked both are found.
  auto activatedSecond = [&](int first, int second) {
    const auto a = std::find(order.begin(), order.end(), first), b = std::find(order.begin(), order.end(), second);
    return a != order.end() && b == a + 1;
  };
  const size_t needed = index == 2 ? 2 : 3;
  if (l.Layers.size() < needed) c.Fail("the tutorial needs at least " + std::to_string(needed) + " layers");
  if (index == 2) return;
  if (!activatedSecond(1, 2)) c.Fail("the tutorial needs layer 2 to become active right after layer 1");
  if (index == 1) return;

  if (l.Layers[0].Altitude != 0) c.Fail("the tutorial's layer 0 must lie at altitude 0");
  if (std::all_of(std::begin(l.BonusWeights), std::end(l.BonusWeights), [](int w) { return w <= 0; }))
    c.Fail("the tutorial's bonus lesson needs a positive BonusWeights entry");
  const TLevelLayer& ground = l.Layers[0];
  const int first = c.Bench.FragAtScreenPoint(0, {382, 250});
  const int second = c.Bench.FragAtScreenPoint(0, {382, 295});
  if (first < 0 || second < 0) c.Fail("layer 0 needs frags under (382,250) and (382,295)");
  const bf::TIntegers& placed = c.Bench.Layers()[0].PlacedFrags;
  // Eight frags with six pieces in place pass (6 + 2 = 8), provided neither target frag is among
  // the six.
  if (placed.size() + 2 != ground.Frags.size() || bf::Contains(placed, first) || bf::Contains(placed, second))
    c.Fail("layer 0 must be complete after the two tutorial pieces");
  // Each lesson piece must fit its own frag and, in no rotation, the other one.
  struct TLesson { int Type; int Own; int Other; };
  for (TLesson lesson : {TLesson{6, first, second}, TLesson{13, second, first}}) {
    const TBorderSet given = SimpleTypes()[lesson.Type].Borders;
    TBorderSet lines = given;
    for (int turn = 0; turn < 4; ++turn, lines = RotateBorderSet(lines)) {
      const int type = SimpleTypeIndex(BorderSetName(lines));
      // The fit must agree with the borders being as given: that position has to fit and a turned
      // one must not. A turn that yields the same borders again counts as given.
      if (c.Bench.Fits(0, lesson.Own, type) != (lines == given))
        c.FailAt(0, lesson.Own, "tutorial type " + std::to_string(lesson.Type) + " must fit here exactly as given");
      if (c.Bench.Fits(0, lesson.Other, type))
        c.FailAt(0, lesson.Other, "tutorial type " + std::to_string(lesson.Type) + " must not fit here in any rotation");
    }
    // Stays in place, so the second lesson is tested with the first piece already on the board.
    c.Bench.Place(0, lesson.Own, lesson.Type);
  }
  if (!activatedSecond(0, 1)) c.Fail("the tutorial needs layer 1 to become active when layer 0 completes");
  const TLevelLayer& third = l.Layers[2];
  if (third.Frags.size() < 2) c.Fail("the tutorial's layer 2 needs at least two frags");
  // The sign belongs to the last frag but one: of {4,9,12,20} it is 12. Its centre is the anchor
  // plus (27,23), raised by the altitude.
  const int signFrag = third.Frags[third.Frags.size() - 2];
  const bf::TPoint a = c.Board.Anchor(signFrag);
  const int cx = a.X + 27, cy = a.Y - third.Altitude * AltitudeStep + 23;
  if (std::abs(cx - 409) > 10 || std::abs(cy - 228) > 10)
    c.FailAt(2, signFrag, "the tutorial's bonus sign must lie near (409,228)");
}

}  // namespace

std::vector<int> ActivationOrder(const TLevel& level) {
  const size_t n = level.Layers.size();
  std::vector<bool> active(n), complete(n);
  for (size_t i = 0; i < n; ++i) active[i] = level.Layers[i].Altitude == 0;
  std::set<std::vector<bool>> seen;
  // Called for its exception alone: it tries every order of completion on copies, so the two lists
  // here stay at the start state.
  ExploreActivation(level, active, complete, seen);
  // The order when the player always completes the first active layer.
  std::vector<int> order;
  for (size_t i = 0; i < n; ++i)
    if (active[i]) order.push_back(static_cast<int>(i));
  // The list serves as a queue that grows while it is walked, hence the index and the size read
  // anew. Ground layers 0 and 1 with layer 2 standing on 0 give 0, 1, 2.
  for (size_t k = 0; k < order.size(); ++k) {
    const int done = order[k];
    active[done] = false;
    complete[done] = true;
    const int next = ActivatedBy(level, done, active, complete);
    if (next >= 0) {
      active[next] = true;
      order.push_back(next);
    }
  }
  return order;
}

TLevelDifficulty MeasureLevel(const TLevel& level) {
  TLevelDifficulty d;
  d.Name = level.Name;
  d.Layers = static_cast<int>(level.Layers.size());
  d.NewFishkaPeriod = level.NewFishkaPeriod;
  for (const TLevelLayer& layer : level.Layers) {
    d.Plates += static_cast<int>(layer.Frags.size());
    d.PiecesInPlace += static_cast<int>(layer.Pieces.size());
    d.MaxAltitude = std::max(d.MaxAltitude, layer.Altitude);
  }
  d.PiecesNeeded = d.Plates - d.PiecesInPlace;
  long all = 0, big = 0;
  for (const TFishWeight& w : level.Weights) {
    if (w.Name == "Star" || w.Name == "Bomb") continue;
    all += w.Weight;
    if (SimpleTypeIndex(w.Name) < 0) big += w.Weight;
  }
  // Share of the weight on types that are not simple, Star and Bomb left out, rounded down: 6
  // simple and 2 other give 100 * 2 / 8 = 25. No weight at all gives 0 rather than a division by
  // zero.
  d.BigPieceShare = all > 0 ? static_cast<int>(100 * big / all) : 0;
  return d;
}

std::string DifficultyReport(const std::vector<TLevelDifficulty>& levels) {
  std::string out = "# level        plates layers top in-place needed period big% | moves spare time-left\n";
  // Right-aligns a number and shows a negative one as "-". A number too wide for its column is
  // kept whole and pushes the rest along.
  auto cell = [](int value, int width) {
    std::string s = value < 0 ? "-" : std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), ' ') + s;
  };
  for (const TLevelDifficulty& d : levels) {
    std::string name = d.Name;
    name.resize(std::max<size_t>(name.size(), 12), ' ');
    out += name + cell(d.Plates, 8) + cell(d.Layers, 7) + cell(d.MaxAltitude, 4) + cell(d.PiecesInPlace, 9) +
           cell(d.PiecesNeeded, 7) + cell(d.NewFishkaPeriod, 7) + cell(d.BigPieceShare, 5) + " |" + cell(d.Moves, 6) +
           cell(d.SpareSlots, 6) + cell(d.TimeLeft, 10) + "\n";
  }
  return out;
}

TLevelDifficulty CheckLevel(const TLevel& level, const TBoard& board, TRulesBench& bench, int scene, int index, int backWidth,
                            const TLevelProver& prover) {
  const TContext c{level, board, bench};
  CheckSettings(c);
  bench.LoadLevel(level.Name);
  // Must precede the layer loop, which uses the level's layer numbers to index the bench's layers.
  if (bench.Layers().size() != level.Layers.size()) c.Fail("the game's loader reads a different number of layers");
  if (level.BackX < 0 || level.BackX + 791 > backWidth) c.Fail("BackPicture x leaves the background picture");
  for (size_t i = 0; i < level.Layers.size(); ++i) {
    CheckLayerGeometry(c, static_cast<int>(i));
    CheckPictures(c, static_cast<int>(i));
    CheckPiecesInPlace(c, static_cast<int>(i));
    CheckSolvable(c, static_cast<int>(i));
  }
  ActivationOrder(level);
  if (scene == 1 && index <= 2) CheckTutorial(c, index);
  TLevelDifficulty report = MeasureLevel(level);
  if (prover) {
    // The tutorial check may have left its lesson pieces on the board, so the prover gets a
    // freshly loaded level.
    bench.LoadLevel(level.Name);
    prover(level, bench, report);
  }
  return report;
}

void CheckScene(const TScene& scene) {
  // Comparing neighbours covers the whole scene, and a scene of one level or none passes. BackX
  // values 0, 120, 120, 300 are accepted; 0, 200, 150 fails and names the third level.
  for (size_t k = 1; k < scene.Levels.size(); ++k) {
    const TLevel& prev = scene.Levels[k - 1];
    const TLevel& next = scene.Levels[k];
    if (next.BackPicture != prev.BackPicture) throw TLevelError(next.Name + ": a scene has one background picture");
    if (next.BackX < prev.BackX) throw TLevelError(next.Name + ": BackPicture x decreases within the scene");
  }
}

}  // namespace forge
