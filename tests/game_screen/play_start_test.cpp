// The development start straight into a level, and the player's mouse in play, through the
// engine object on the headless platform with a small archive of the test board.
#include <gtest/gtest.h>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/game_fixture.h"
#include "tests/game_screen/play_archive.h"
#include "tests/support/temp_dir.h"

namespace {

class PlayStart : public ::testing::Test {
 protected:
  void SetUp() override {
    Data = Dir.File("data");
    platform::CreateDirectories(Data);
    auto folder = bf::TFileFolder::NewFolder(Data + "/game.zxc");
    bftest::AddPlayLevel(*folder, Lattice);
    folder->SaveFolder();
  }

  // Starts the engine with --play 2:0 (scene 1's first level is a lesson that holds the game
  // still) and runs passes until play has begun.
  bf::TZelGameEngine& StartPlay() {
    Engine = std::make_unique<bf::TZelGameEngine>(Host, Loop, platform::ResolveDirectories("", Data, Dir.File("user")));
    bf::TCommandLine line;
    line.PlayScene = 2;
    Engine->SetCommandLine(line);
    EXPECT_TRUE(Engine->FormCreate());
    Host.InjectActivation(true);
    for (int i = 0; i < 40 && Engine->GameState() != bf::StatePlay; ++i) Pass(100);
    return *Engine;
  }

  void Pass(uint32_t ms) {
    Clock.Advance(ms);
    Loop.RunOnce(0);
  }

  void Mouse(platform::TEventKind kind, int x, int y, platform::TMouseButton button = platform::TMouseButton::Left,
             uint32_t shift = 0, int wheel = 0) {
    platform::TEvent event;
    event.Kind = kind;
    event.X = x;
    event.Y = y;
    event.Button = button;
    event.Shift = shift;
    event.WheelDelta = wheel;
    Host.Inject(event);
    Pass(10);
  }

  // Takes a one-line piece from the stack for each of the two frags and lays it there.
  void LayBothPieces();

  int Shown(int x, int y) const {
    const bf::TSurface* frame = Engine->Services().Display.Surfaces()->FindSurface("MemorySurface");
    return frame->Bits[static_cast<size_t>(y) * frame->Pitch + static_cast<size_t>(x) * 4];
  }

  bf::TManualClock Clock{100000};
  bftest::TTempDir Dir;
  bftest::TLattice Lattice;
  std::string Data;
  platform::THeadlessPlatform Host;
  platform::TApplication Loop{Host};
  std::unique_ptr<bf::TZelGameEngine> Engine;
};

TEST_F(PlayStart, PlayOptionEntersTheLevelAndTheMousePlaysIt) {
  bf::TZelGameEngine& engine = StartPlay();
  bf::TGame& game = engine.Game();
  ASSERT_EQ(engine.GameState(), bf::StatePlay);
  EXPECT_EQ(game.SceneLevels, std::vector<std::string>{"T1.xml"});
  EXPECT_EQ(game.Level.Layers.size(), 1u);
  EXPECT_EQ(Shown(5, 30), 0x40);  // the scene background inside the game frame
  for (int i = 0; i < 3; ++i) Pass(10);  // the first passes of play bring the first pieces
  // The lowest slot whose piece turns into another type (the first piece is the "0" the board
  // needs, which turns into itself).
  int k = 0;
  while (k < game.Level.Steck.Size() &&
         (game.Level.Steck.Slots[k] < 0 ||
          bf::NextRotation(game.Tables.Types, game.Level.Fishkas[game.Level.Steck.Slots[k]].Type) ==
              game.Level.Fishkas[game.Level.Steck.Slots[k]].Type))
    ++k;
  ASSERT_LT(k, game.Level.Steck.Size());

  // A left click on that slot takes its piece; it follows the cursor, centred.
  const bf::TPoint slot = bf::TGame::SlotPosition(k);
  const int piece = game.Level.Steck.Slots[k];
  Mouse(platform::TEventKind::MouseDown, slot.X + 27, slot.Y + 23);
  ASSERT_EQ(game.Level.HeldFishka, piece);
  Mouse(platform::TEventKind::MouseMove, 300, 200);
  const bf::TPoint half = game.FishkaCenter(piece);
  EXPECT_EQ(game.Level.Fishkas[piece].X, 300 - half.X);
  EXPECT_EQ(game.Level.Fishkas[piece].Y, 200 - half.Y);

  // The right button turns it on (Shift: back), the wheel towards the player turns it on too.
  const int type = game.Level.Fishkas[piece].Type;
  Mouse(platform::TEventKind::MouseDown, 300, 200, platform::TMouseButton::Right);
  const int turned = game.Level.Fishkas[piece].Type;
  EXPECT_NE(turned, type);
  Mouse(platform::TEventKind::MouseDown, 300, 200, platform::TMouseButton::Right, platform::ssShift);
  EXPECT_EQ(game.Level.Fishkas[piece].Type, type);
  Mouse(platform::TEventKind::MouseWheel, 300, 200, platform::TMouseButton::Left, 0, -platform::WheelDeltaPerNotch);
  EXPECT_EQ(game.Level.Fishkas[piece].Type, turned);
}

TEST_F(PlayStart, PiecesClickedOntoEveryFragCompleteTheLevelAndItsPictureIsRevealed) {
  bf::TZelGameEngine& engine = StartPlay();
  bf::TGame& game = engine.Game();
  ASSERT_EQ(engine.GameState(), bf::StatePlay);
  for (int i = 0; i < 10; ++i) Pass(100);  // the stack fills up
  ASSERT_NO_FATAL_FAILURE(LayBothPieces());
  // The layer falls into its picture, then the level completes and the reveal shows it.
  EXPECT_EQ(engine.GameState(), bf::StateLayerFall);
  for (int i = 0; i < 200 && engine.GameState() != bf::StateLevelComplete; ++i) Pass(50);
  ASSERT_EQ(engine.GameState(), bf::StateLevelComplete);
  EXPECT_EQ(game.Progress.CurrentLevel, 1);
  for (int i = 0; i < 80; ++i) Pass(50);
  const bf::TPoint a = Lattice.Anchor(2, 2);
  EXPECT_EQ(Shown(a.X + 1, a.Y - 25 + 1), 0x60);
}

void PlayStart::LayBothPieces() {
  bf::TGame& game = Engine->Game();
  // Each frag takes a one-line piece, turned with the right button until it fits.
  for (const auto& [cell, wanted] : {std::pair{std::pair{2, 2}, "2"}, std::pair{std::pair{3, 3}, "4"}}) {
    int slot = -1;
    for (int k = 0; k < static_cast<int>(game.Level.Steck.Slots.size()) && slot < 0; ++k)
      if (game.Level.Steck.Slots[k] >= 0 && game.Tables.Types[game.Level.Fishkas[game.Level.Steck.Slots[k]].Type].Name.size() == 1 &&
          game.Tables.Types[game.Level.Fishkas[game.Level.Steck.Slots[k]].Type].Name != "0")
        slot = k;
    ASSERT_GE(slot, 0);
    const bf::TPoint at = bf::TGame::SlotPosition(slot);
    Mouse(platform::TEventKind::MouseDown, at.X + 27, at.Y + 23);
    ASSERT_GE(game.Level.HeldFishka, 0);
    const bf::TPoint centre = Lattice.Centre(cell.first, cell.second);
    Mouse(platform::TEventKind::MouseMove, centre.X, centre.Y);
    for (int turn = 0; turn < 4 && game.Tables.Types[game.Level.Fishkas[game.Level.HeldFishka].Type].Name != wanted; ++turn)
      Mouse(platform::TEventKind::MouseDown, centre.X, centre.Y, platform::TMouseButton::Right);
    ASSERT_TRUE(game.CanPutFishka(game.Level.HeldFishka).Fits);
    Mouse(platform::TEventKind::MouseDown, centre.X, centre.Y);
    EXPECT_EQ(game.Level.HeldFishka, -1);
  }

}

TEST_F(PlayStart, LevelBeyondTheSceneLeavesTheGameOnTheTitle) {
  Engine = std::make_unique<bf::TZelGameEngine>(Host, Loop, platform::ResolveDirectories("", Data, Dir.File("user")));
  bf::TCommandLine line;
  line.PlayScene = 1;
  line.PlayLevel = 5;
  Engine->SetCommandLine(line);
  ASSERT_TRUE(Engine->FormCreate());
  Host.InjectActivation(true);
  Pass(10);
  EXPECT_EQ(Engine->GameState(), bf::StateTitle);
  EXPECT_FALSE(Loop.IsTerminated());
  EXPECT_NE(bftest::ReadFile(Dir.File("user/Brackenfold.log")).find("Can not start level 5 of scene 1"), std::string::npos);
}

}  // namespace

namespace {

// While the game is in the background no pass runs, and the time away does not count: the next
// piece's deadline moves on by exactly that time.
TEST_F(PlayStart, TimeInTheBackgroundDoesNotCountInPlay) {
  bf::TZelGameEngine& engine = StartPlay();
  ASSERT_EQ(engine.GameState(), bf::StatePlay);
  // The stack first fills up at once; wait until new pieces come by their period only.
  for (int i = 0; i < 100; ++i) Pass(10);
  const int64_t nextPiece = engine.Game().Level.NextFishkaTime;
  const size_t pieces = engine.Game().Level.Fishkas.size();
  ASSERT_GT(nextPiece, int64_t{Clock.Value()});
  Host.InjectActivation(false);
  Pass(0);
  Clock.Advance(60000);  // a minute away, far past the next piece's time
  for (int i = 0; i < 5; ++i) Loop.RunOnce(0);
  Host.InjectActivation(true);
  Pass(0);
  Pass(0);
  EXPECT_EQ(engine.Game().Level.Fishkas.size(), pieces);
  EXPECT_EQ(engine.Game().Level.NextFishkaTime, nextPiece + 60000);
  EXPECT_EQ(engine.GameState(), bf::StatePlay);
}

}  // namespace

namespace {

// The platform's tick is 32 bits wide and wraps; the game's clock runs on across the wrap, so
// new pieces keep their period and a falling layer keeps falling.
TEST_F(PlayStart, PiecesArriveAndLayersFallAcrossTheTickWrap) {
  constexpr uint32_t Wrap = 0xFFFFFFFFu;
  {
    SCOPED_TRACE("pieces");
    Clock.Set(Wrap - 3000);
    bf::TZelGameEngine& engine = StartPlay();
    ASSERT_EQ(engine.GameState(), bf::StatePlay);
    for (int i = 0; i < 100; ++i) Pass(10);  // the stack has filled up; pieces now come by period
    const size_t pieces = engine.Game().Level.Fishkas.size();
    ASSERT_GT(Clock.Value(), Wrap - 3000);  // the wrap comes within the next two pieces' time
    for (int i = 0; i < 110; ++i) Pass(100);
    ASSERT_LT(Clock.Value(), 20000u);
    EXPECT_EQ(engine.GameState(), bf::StatePlay);
    EXPECT_EQ(engine.Game().Level.Fishkas.size(), pieces + 2);
  }
  {
    SCOPED_TRACE("fall");
    Clock.Set(Wrap - 3000);
    bf::TZelGameEngine& engine = StartPlay();
    for (int i = 0; i < 10; ++i) Pass(100);
    ASSERT_NO_FATAL_FAILURE(LayBothPieces());
    ASSERT_EQ(engine.GameState(), bf::StateLayerFall);
    ASSERT_GT(Clock.Value(), Wrap - 3000);  // the wrap comes while the layer falls
    for (int i = 0; i < 200 && engine.GameState() != bf::StateLevelComplete; ++i) Pass(50);
    ASSERT_LT(Clock.Value(), 20000u);
    EXPECT_EQ(engine.GameState(), bf::StateLevelComplete);
  }
}

}  // namespace
