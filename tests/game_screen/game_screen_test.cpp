// The game screen's frame: where the board, the stack, the countdown bar and the held piece land
// in "MemoryBufer", and which areas reach "MemorySurface".
#include "screen/game_screen.h"

#include <gtest/gtest.h>

#include "tests/game_screen/screen_fixture.h"

namespace {

using bftest::TScreenFixture;

// These tests set up a small level in the fixture's game, compose a frame and compare single
// pixels with the flat grey of the picture expected there. Buffer reads where a thing was drawn
// and Shown reads what was copied on to the screen, so a misplaced picture can be told from an
// area nobody marked. A change to the layers shows only after the background is rebuilt, which
// ComposePlay does before it composes; Compose alone keeps the old background. Tests that need
// another colour depth or other interface layers build their own fixture.
constexpr int64_t Now = 100000;

class GameScreen : public ::testing::Test, public TScreenFixture {
 protected:
  // Rebuilds the background and composes one frame of play.
  void ComposePlay() {
    Game->SetGameState(bf::StatePlay);
    Screen->DrawGameStateBackground(Game->GameState());
    Compose();
  }
  // Present is emptied first so that it holds the areas of this frame only. Redraw is emptied
  // afterwards, so a later frame shows just what was marked since, or what the frame marks by
  // itself.
  void Compose() {
    Present.clear();
    Screen->ComposeFrame(Now, {0, 0}, Present);
    Redraw.clear();
  }
  int Buffer(int x, int y) const { return Grey("MemoryBufer", x, y); }
  int Shown(int x, int y) const { return Grey("MemorySurface", x, y); }
};

// Each altitude step lifts glow, plate and piece together by 25 pixels: from the anchor's row 273,
// altitude 2 puts the plate's top at 223.
TEST_F(GameScreen, GlowPlateAndPieceStandAtTheAnchorRaisedByAltitude) {
  Place(AddLayer({{2, 2}}), 2, 2, "13");
  for (int altitude : {0, 1, 2}) {
    SCOPED_TRACE(altitude);
    Game->Level.Layers[0].Altitude = altitude;
    ComposePlay();
    const bf::TPoint a = Lattice.Anchor(2, 2);  // (409, 273)
    const int top = a.Y - 25 * altitude;
    // The glow reaches 5 pixels beyond the plate on every side.
    EXPECT_EQ(Buffer(a.X - 5, top - 5), bftest::GlowGrey);
    EXPECT_EQ(Buffer(a.X - 6, top - 5), bftest::SceneGrey);
    EXPECT_EQ(Buffer(a.X, top + 45), bftest::PlateGrey);
    EXPECT_EQ(Buffer(a.X, top + 46), bftest::GlowGrey);
    // The piece stands FishkaShiftYUp (4) higher than its plate.
    EXPECT_EQ(Buffer(a.X, top - 4), bftest::PieceGrey);
    EXPECT_EQ(Buffer(a.X, top - 5), bftest::GlowGrey);
    // The piece is 54 by 46 pixels and starts at row top - 4, so this is its bottom right pixel.
    // The plate shows below it, in rows top + 42 to top + 45.
    EXPECT_EQ(Buffer(a.X + 53, top + 41), bftest::PieceGrey);
    EXPECT_EQ(Buffer(a.X, top + 43), bftest::PlateGrey);
    EXPECT_EQ(Shown(a.X, top - 4), bftest::PieceGrey);  // the whole screen was marked
  }
}

// One piece lies on four frags, so drawing it once per frag would give four shifted copies. The
// right copy starts at the left frag's column, 4 + 23 pixels above its anchor: from (409, 246) to
// (516, 337).
TEST_F(GameScreen, FourPartPieceIsDrawnOnceFromItsLeftFrag) {
  const int layer = AddLayer({{3, 1}, {2, 2}, {4, 2}, {3, 3}});
  PlaceRing(layer, 3, 1);
  ComposePlay();
  const bf::TPoint left = Lattice.Anchor(2, 2);  // (409, 273)
  const int top = left.Y - 4 - 23;
  EXPECT_EQ(Buffer(left.X, top), bftest::RingGrey);
  EXPECT_EQ(Buffer(left.X + 107, top + 91), bftest::RingGrey);
  EXPECT_NE(Buffer(left.X, top - 1), bftest::RingGrey);
  // Points that only a copy drawn from the top, right or bottom frag would cover.
  EXPECT_NE(Buffer(left.X + 120, top - 13), bftest::RingGrey);
  // All three points lie right of column 516, where the single copy ends, so ring grey there can
  // only come from another copy.
  EXPECT_NE(Buffer(left.X + 150, left.Y + 30), bftest::RingGrey);
  EXPECT_NE(Buffer(left.X + 120, left.Y + 80), bftest::RingGrey);
}

TEST_F(GameScreen, LayersThatAreNotActiveShowOnlyShadowsAndFinishedPictures) {
  // Altitude 1 would raise this layer by 25 pixels. The rows checked below are the top of its
  // raised glow, the top of its raised plate, and the first and last rows of a plate at the anchor
  // itself.
  AddLayer({{2, 2}}, 1, false);  // waits above: no trace
  const int done = AddLayer({{0, 2}}, 0, false);
  Game->Level.Layers[done].Complete = true;
  Game->Level.Layers[done].PicMap = {{Lattice.Frag(0, 2), 0}};
  // The picture's offset is subtracted from the anchor: with 3 and 2, and 25 pixels of height, its
  // top left pixel is at (a.X - 3, a.Y - 27).
  Game->Level.Pictures = {{"Layer.png", 3, 2}};
  AddPicture("Layer.png", 30, 20, bftest::LayerPictureGrey);
  ComposePlay();
  const bf::TPoint waiting = Lattice.Anchor(2, 2);
  for (int y : {waiting.Y - 30, waiting.Y - 25, waiting.Y, waiting.Y + 45})
    EXPECT_EQ(Buffer(waiting.X + 10, y), bftest::SceneGrey) << y;
  const bf::TPoint a = Lattice.Anchor(0, 2);
  EXPECT_EQ(Buffer(a.X - 10, a.Y - 10), bftest::ShadowGrey);
  EXPECT_EQ(Buffer(a.X - 11, a.Y - 10), bftest::SceneGrey);
  EXPECT_EQ(Buffer(a.X - 3, a.Y - 2 - 25), bftest::LayerPictureGrey);
  EXPECT_EQ(Buffer(a.X - 4, a.Y - 2 - 25), bftest::SceneGrey);
  // The picture is 20 rows high and ends at a.Y - 8, so it can't hide a plate at this point.
  EXPECT_NE(Buffer(a.X + 1, a.Y + 1), bftest::PlateGrey);  // no plates for a finished layer
}

TEST_F(GameScreen, GuideLinesLieOnTheEmptyFrag) {
  const int layer = AddLayer({{2, 2}});
  Game->Level.Layers[layer].Lights = {{Lattice.Frag(2, 2), 2}};
  ComposePlay();
  const bf::TPoint a = Lattice.Anchor(2, 2);
  // No piece is placed here, so the light must lie over the plate, and the plate must show again
  // 20 pixels to the right.
  EXPECT_EQ(Buffer(a.X, a.Y), bftest::LightGrey);
  EXPECT_EQ(Buffer(a.X + 20, a.Y), bftest::PlateGrey);
}

// The gauge holds six segments; the seventh would fall due only with the new piece itself, and
// would lie above the gauge.
TEST_F(GameScreen, CountdownBarFillsBySeventhsAndTurnsRedOnlyForAFullStackInNormalMode) {
  struct TCase {
    int Period;
    int Remaining;
    int Mode;
    bool FullStack;
    int Segments;
    int Picture;
  };
  // A seventh of 7000 is 1000, and only whole sevenths count: with 3001 ms left, 3999 have passed,
  // which gives 3 segments. At 1000 ms left the sixth lights up, and at 0 the count stays at 6.
  const TCase cases[] = {
      {7000, 7000, bf::ModeNormal, false, 0, bftest::GreenGrey},
      {7000, 6000, bf::ModeNormal, false, 1, bftest::GreenGrey},
      {7000, 3001, bf::ModeNormal, false, 3, bftest::GreenGrey},
      {7000, 1001, bf::ModeNormal, false, 5, bftest::GreenGrey},
      {7000, 1000, bf::ModeNormal, false, 6, bftest::GreenGrey},
      {7000, 0, bf::ModeNormal, true, 6, bftest::RedGrey},
      {7000, 6000, bf::ModeNoLose, true, 1, bftest::GreenGrey},
      {7000, -9000, bf::ModeNormal, false, 6, bftest::GreenGrey},  // overdue: full, not beyond
      {7000, 9000, bf::ModeNormal, false, 0, bftest::GreenGrey},
      {5, 5, bf::ModeNormal, false, 6, bftest::GreenGrey},  // a period under 7 ms is always due
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Period << " " << c.Remaining << " mode " << c.Mode << " full " << c.FullStack);
    Game->Level.NewFishkaPeriod = c.Period;
    Game->Level.NextFishkaTime = Now + c.Remaining;
    Game->Progress.GameMode = c.Mode;
    Game->Level.Steck.Slots.assign(c.FullStack ? 16 : 3, -1);
    // One piece in slot 14 is enough for the alarm, though the slots below it are empty (-1).
    if (c.FullStack) Game->Level.Steck.Slots[14] = SteckPiece("13");
    ComposePlay();
    int shown = 0;
    // Segments are 6 pixels apart and counted from the bottom: k = 1 is read at row 284, k = 6 at
    // row 254. Row 248, checked below, is where a seventh would be.
    for (int k = 1; k <= 6; ++k) {
      const int grey = Buffer(790, 290 - 6 * k);
      if (grey == c.Picture) ++shown;
      else EXPECT_EQ(grey, bftest::GaugeGrey) << "segment " << k;
    }
    EXPECT_EQ(shown, c.Segments);
    EXPECT_EQ(Game->Level.StackAlarm, c.Picture == bftest::RedGrey);
    EXPECT_EQ(Buffer(790, 248), bftest::SceneGrey);  // nothing above the gauge
  }
}

// The bar's area reaches the screen each frame: the whole gauge, its last column and row too.
TEST_F(GameScreen, CountdownBarAreaReachesTheScreenToItsLastColumn) {
  Game->Level.NewFishkaPeriod = 7000;
  Game->Level.NextFishkaTime = Now + 3000;
  ComposePlay();
  // The screen is overwritten after the first frame and the second has no outside marks, so
  // whatever differs from 0x11 was brought there by the frame's own marks.
  Surfaces.FillSurface("MemorySurface", 0x11);
  Compose();
  struct TCase {
    int X, Y;
    bool Shown;
  };
  const TCase cases[] = {{789, 254, true}, {799, 254, true}, {799, 290, true}, {794, 270, true},
                         {788, 270, false}, {799, 253, false}, {799, 291, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    if (c.Shown) {
      // Without this check, a buffer that held 0x11 itself would make the next comparison pass
      // with nothing copied.
      EXPECT_NE(Buffer(c.X, c.Y), 0x11);
      EXPECT_EQ(Shown(c.X, c.Y), Buffer(c.X, c.Y));
    } else {
      EXPECT_EQ(Shown(c.X, c.Y), 0x11);
    }
  }
}

TEST_F(GameScreen, FourPartPieceInTheStackIsDrawnOnceAtItsTopSlotAndFlyingPiecesWait) {
  const int ring = SteckPiece("Ring");
  const int flying = SteckPiece("13");
  // The piece is still moving at Now and has landed at Now + 1 exactly; the two frames of this
  // test stand on either side of that limit.
  Game->Level.Fishkas[flying].MovingUntil = Now + 1;
  // The ring fills slots 0 to 3 with the same piece, and slot 3 is the one it's drawn from.
  Game->Level.Steck.Slots = {ring, ring, ring, ring, flying};
  ComposePlay();
  const bf::TPoint top = bf::TGame::SlotPosition(3);
  EXPECT_EQ(Buffer(top.X - 25, top.Y + 4), bftest::RingGrey);
  EXPECT_NE(Buffer(top.X - 26, top.Y + 4), bftest::RingGrey);
  const bf::TPoint bottom = bf::TGame::SlotPosition(0);
  EXPECT_EQ(Buffer(bottom.X - 25, 590), bftest::SceneGrey);  // no copy from the lowest slot
  const bf::TPoint slot = bf::TGame::SlotPosition(4);
  EXPECT_NE(Buffer(slot.X + 53, slot.Y + 45), bftest::PieceGrey);
  // Once it has landed it is drawn, and its slot reaches the screen without any other mark.
  Screen->ComposeFrame(Now + 1, {0, 0}, Present);
  EXPECT_EQ(Shown(slot.X + 53, slot.Y + 45), bftest::PieceGrey);
}

TEST_F(GameScreen, OnlyMarkedAreasAndTheHeldPiecesOldAndNewPlacesReachTheScreen) {
  const int held = Hold("13");
  Game->Level.Fishkas[held].X = 100;
  Game->Level.Fishkas[held].Y = 100;
  ComposePlay();
  EXPECT_EQ(Shown(100, 100), bftest::PieceGrey);
  // The background changes without a mark; the piece moves away.
  Surfaces.FillSurface("Background", 0x11);
  Game->Level.Fishkas[held].X = 300;
  Compose();
  EXPECT_EQ(Shown(100, 100), 0x11);  // the old place is drawn again
  EXPECT_EQ(Shown(300, 100), bftest::PieceGrey);
  EXPECT_EQ(Shown(600, 100), bftest::SceneGrey);  // untouched
  // The areas handed on for presenting must stay within the 800 by 600 screen.
  for (const bf::TRect& r : Present) {
    EXPECT_GE(r.Left, 0);
    EXPECT_LE(r.Right, 800);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Bottom, 600);
  }
}

TEST_F(GameScreen, IntroShowsTheSceneFromTheScrollInsideTheFrame) {
  // A single marked pixel gives the mapping: scene (100, 25) lands at (5, 30), so with a scroll of
  // 100 the frame's column 5 shows scene column 100, and rows move down by 5.
  Surfaces.FillRectByte("SceneBack", 0x11, {100, 25, 101, 26});
  Game->SetGameState(bf::StateIntro);
  Game->Level.Intro.ScrollX = 100;
  Redraw.push_back({0, 0, 800, 600});
  Compose();
  EXPECT_EQ(Buffer(5, 30), 0x11);
  EXPECT_EQ(Buffer(6, 30), bftest::SceneGrey);
  EXPECT_EQ(Buffer(794, 594), bftest::SceneGrey);
}

TEST_F(GameScreen, LevelRevealAddsOneLayerAfterAnother) {
  AddPicture("Layer.png", 30, 20, bftest::LayerPictureGrey);
  Game->Level.Pictures = {{"Layer.png", 0, 0}};
  for (int i : {0, 6}) {
    const int layer = AddLayer({{i, 2}}, 0, false);
    Game->Level.Layers[layer].Complete = true;
    Game->Level.Layers[layer].PicMap = {{Lattice.Frag(i, 2), 0}};
  }
  Game->SetGameState(bf::StateLevelComplete);
  const bf::TPoint first = Lattice.Anchor(0, 2), second = Lattice.Anchor(6, 2);
  // The index names the last layer revealed, counted from 0, so -1 shows none. The whole screen is
  // marked again before each frame because Compose empties the marks.
  Screen->DrawLevelReveal(Game->GameState(), -1);  // the bare scene
  Redraw.push_back({0, 0, 800, 600});
  Compose();
  EXPECT_EQ(Buffer(first.X, first.Y - 25), bftest::SceneGrey);
  EXPECT_EQ(Buffer(first.X - 10, first.Y - 10), bftest::SceneGrey);
  Screen->DrawLevelReveal(Game->GameState(), 0);
  Redraw.push_back({0, 0, 800, 600});
  Compose();
  EXPECT_EQ(Buffer(first.X, first.Y - 25), bftest::LayerPictureGrey);
  EXPECT_EQ(Buffer(first.X - 10, first.Y - 10), bftest::ShadowGrey);
  // The second layer is complete too, yet it must stay hidden until the index reaches it.
  EXPECT_EQ(Buffer(second.X, second.Y - 25), bftest::SceneGrey);
  Screen->DrawLevelReveal(Game->GameState(), 1);
  Redraw.push_back({0, 0, 800, 600});
  Compose();
  EXPECT_EQ(Buffer(second.X, second.Y - 25), bftest::LayerPictureGrey);
}

// The fixture takes the colour depth when it's constructed, so this test makes its own. It reads
// the screen surface, which covers both drawing and copying at that depth.
TEST(GameScreen16, FrameDrawsAtSixteenBits) {
  TScreenFixture f(16);
  f.Place(f.AddLayer({{2, 2}}), 2, 2, "13");
  f.Game->SetGameState(bf::StatePlay);
  f.Screen->DrawGameStateBackground(f.Game->GameState());
  f.Screen->ComposeFrame(Now, {0, 0}, f.Present);
  const bf::TPoint a = f.Lattice.Anchor(2, 2);
  EXPECT_EQ(f.Grey("MemorySurface", a.X, a.Y - 4), bftest::PieceGrey);
  EXPECT_EQ(f.Grey("MemorySurface", a.X, a.Y + 43), bftest::PlateGrey);
}

}  // namespace

namespace {

// Draws a square of the interface's grey into the frame and marks it, as the interface's windows
// do.
class TSquareInterface : public bf::IScreenLayers {
 public:
  explicit TSquareInterface(bf::TSurfEngine& surfaces) : Surfaces(surfaces) {}
  void CollectInterfaceRects(bf::TRects& redraw) override { redraw.push_back(Square); }
  // The clip area is ignored and the whole square is drawn at full strength, so the result doesn't
  // depend on which areas are being redrawn.
  void DrawInterface(bf::TSurfaceId target, std::optional<bf::TRect>) override {
    Surfaces.BlendRect(target, Square, 0x010101u * InterfaceGrey, 255);
  }
  static constexpr uint8_t InterfaceGrey = 0xC0;
  static constexpr bf::TRect Square{700, 10, 720, 30};
  bf::TSurfEngine& Surfaces;
};

TEST(GameScreenInterface, EveryStateShowsTheInterfaceOverItsFrame) {
  TScreenFixture f;
  TSquareInterface layers(f.Surfaces);
  bf::TGameScreen screen(*f.Game, f.Surfaces, layers, f.Redraw);
  for (int state : {bf::StatePlay, bf::StateLevelComplete, bf::StateMap, bf::StateWindow, bf::StateTitle,
                    bf::StateIntro, bf::StateLayerFall, bf::StateSceneFinish, bf::StateElementsIn}) {
    // Clearing the screen keeps the square of the previous state from passing for this one's.
    f.Surfaces.FillSurface("MemorySurface", 0);
    f.Game->SetGameState(state);
    f.Present.clear();
    screen.ComposeFrame(Now, {0, 0}, f.Present);
    f.Redraw.clear();
    // The point is the middle of the square; a difference of 1 is allowed for rounding in the
    // blend.
    EXPECT_NEAR(f.Grey("MemorySurface", 710, 20), TSquareInterface::InterfaceGrey, 1) << "state " << state;
  }
}

}  // namespace
