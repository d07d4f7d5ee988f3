// The demo: its lines read and written byte for byte, the playback's order and refusals, and a
// game recorded by a small greedy player replayed to the same end, at its own pass step and at
// another one.
#include <gtest/gtest.h>

#include "game/demo.h"
#include "tests/game/game_fixture.h"
#include "tools/forge/rules_bot.h"

namespace {

using bftest::TGameFixture;

// The spellings differ on purpose between kinds: a space stands before the closing slash in the
// mouse and start lines but not in the arrival and sync lines. Optional attributes such as shift,
// colour and kind must reappear only where they were read. The seed is the largest unsigned 64-bit
// number, so a signed type could not carry it.
TEST(DemoLine, EveryKindReadsAndWritesBackByteForByte) {
  const char* const lines[] = {
      "<MouseMove x=\"12\" y=\"-3\" time=\"0\" />",
      "<MouseLDown x=\"543\" y=\"565\" time=\"1200\" />",
      "<MouseLUp x=\"543\" y=\"565\" time=\"1210\" />",
      "<MouseRDown x=\"1\" y=\"2\" time=\"3\" />",
      "<MouseRDown x=\"1\" y=\"2\" time=\"3\" shift=\"1\" />",
      "<MouseRUp x=\"1\" y=\"2\" time=\"4\" />",
      "<NewFishkaInSteck time=\"990\" fishtype=\"7\" bonus=\"false\"/>",
      "<NewFishkaInSteck time=\"990\" fishtype=\"0\" bonus=\"false\" colour=\"2\" kind=\"2\"/>",
      "<DemoStart scene=\"1\" level=\"3\" seed=\"18446744073709551615\" mode=\"2\" />",
      "<DemoSync state=\"1\" time=\"1000\"/>",
  };
  for (const char* line : lines) {
    const auto e = bf::ParseDemoLine(line);
    ASSERT_TRUE(e.has_value()) << line;
    EXPECT_EQ(bf::FormatDemoEvent(*e), line);
  }
}

// A number is read up to its first character that is not a digit, so 12abc gives 12, and an empty
// value gives 0. Numbers too large are clamped, not refused, and a known tag is accepted even when
// the line breaks off inside an attribute.
TEST(DemoLine, LenientValuesAndUnknownLines) {
  struct TCase {
    const char* Line;
    int X;
    int64_t Time;
  };
  const TCase cases[] = {
      {"<MouseMove y=\"5\" />", 0, 0},                      // missing attributes read as 0
      {"<MouseMove x=\"12abc\" y=\"1\" time=\"7\" />", 12, 7},
      {"<MouseMove x=\"99999999\" time=\"\" />", bf::MaxDemoCoordinate, 0},  // clamped
      {"<MouseMove x=\"-99999999\" time=\"5", -bf::MaxDemoCoordinate, 0},   // no closing quote
      {"<MouseMove time=\"99999999999999999999999999\" />", 0, INT64_MAX / 4},  // no overflow
  };
  for (const TCase& c : cases) {
    const auto e = bf::ParseDemoLine(c.Line);
    ASSERT_TRUE(e.has_value()) << c.Line;
    EXPECT_EQ(e->X, c.X) << c.Line;
    EXPECT_EQ(e->Time, c.Time) << c.Line;
  }
  for (const char* unknown : {"", "3", "<MouseMove", "<Mouse x=\"1\" />", "mouseMove x=\"1\""})
    EXPECT_FALSE(bf::ParseDemoLine(unknown).has_value()) << unknown;
  // A large number alone would be clamped, but a line of more than 5000 characters is refused
  // whole.
  EXPECT_FALSE(bf::ParseDemoLine("<MouseMove x=\"" + std::string(5000, '1') + "\" />").has_value());

  // Both line endings split the text, an empty line is kept so that later lines hold their places,
  // and the last line needs no ending.
  EXPECT_EQ(*bf::SplitDemoText("3\r\n<a>\n\nb"), (std::vector<std::string>{"3", "<a>", "", "b"}));
  EXPECT_FALSE(bf::SplitDemoText(std::string(bf::MaxDemoBytes + 1, 'x')).has_value());
  // One line ending over the limit refuses the whole text; it is not cut to the lines that fit.
  EXPECT_FALSE(bf::SplitDemoText(std::string(bf::MaxDemoLines + 1, '\n')).has_value());
}

// Recording and replay each build one of these, so both start from the same level, progress and
// clock.
struct TDemoFixture : TGameFixture {
  TDemoFixture() {
    bf::TGame& g = *Game;
    Host.AddMember("Demo.xml", bftest::DemoLevelXml());
    Host.CatLifetimes = {{2, 2000}, {3, 2500}, {4, 2000}, {5, 1500}};
    g.Tables.Params = {0, 0.5, 500, 4000};
    g.Progress = {2, 0, 0, 1000, 1000, bf::ModeNoLose};
    g.SceneLevels = {"Demo.xml"};
    g.NowTick = 5000;
  }
};

struct TRecorded {
  std::string Text;
  std::string Digest;
  std::string Board;
};

TRecorded Record(int step) {
  TDemoFixture f;
  bf::TGame& g = *f.Game;
  bf::TDemoRecorder recorder;
  EXPECT_TRUE(bf::StartDemoRecording(g, recorder, 7));
  forge::TRulesBot player(g);
  int64_t now = g.NowTick;
  // The bound allows 120000 ms of game time whatever the step, for instance 12000 passes at step
  // 10. It ends the test if the player never finishes.
  for (int i = 0; i < 120000 / step && !g.Level.LevelFinished; ++i) {
    g.TickGameState(now += step);
    // The player moves after the tick, so it decides on the state that pass has just produced.
    player.Pass();
  }
  EXPECT_TRUE(g.Level.LevelFinished) << "the player did not finish the level";
  bf::StopDemoRecording(g);
  return {recorder.Text(), bf::GameDigest(g, false), bf::GameDigest(g, true)};
}

struct TReplayed {
  bool Finished = false;
  std::string Digest;
  std::string Board;
  bf::TGameProgress Progress;
};

TReplayed Replay(const std::string& text, int step) {
  TDemoFixture f;
  bf::TGame& g = *f.Game;
  const bf::TGameProgress before = g.Progress;
  bf::TDemoPlayback playback(*bf::SplitDemoText(text));
  EXPECT_TRUE(bf::StartDemoPlayback(g, playback));
  int64_t now = g.NowTick;
  // Both conditions are needed, since the last demo line may be read before the level has ended.
  // The limit is 30000 ms longer than in Record, which leaves room for a coarser step.
  for (int i = 0; i < 150000 / step && !(playback.Finished() && g.Level.LevelFinished); ++i) g.TickGameState(now += step);
  // The digests are taken while the played game is still in place. Progress is filled in after the
  // stop, when score and levels must equal the copy made before the start.
  TReplayed out{playback.Finished(), bf::GameDigest(g, false), bf::GameDigest(g, true), {}};
  bf::StopDemoPlayback(g);
  out.Progress = g.Progress;
  EXPECT_EQ(out.Progress.CurrentScore, before.CurrentScore);
  EXPECT_EQ(out.Progress.CurrentLevel, before.CurrentLevel);
  EXPECT_EQ(out.Progress.GlobalCurrentLevel, before.GlobalCurrentLevel);
  EXPECT_EQ(g.SceneLevels, std::vector<std::string>{"Demo.xml"});
  return out;
}

TEST(Demo, ARecordedGameReplaysToTheSameEnd) {
  struct TCase {
    int RecordStep;
    int ReplayStep;
  };
  const TCase cases[] = {{10, 10}, {10, 33}, {16, 50}};
  for (const TCase& c : cases) {
    const TRecorded recorded = Record(c.RecordStep);
    // Without a sync line and at least one arrival in the text, a matching replay would prove
    // little.
    ASSERT_NE(recorded.Text.find("<DemoSync state=\"1\""), std::string::npos);
    ASSERT_NE(recorded.Text.find("<NewFishkaInSteck"), std::string::npos);
    const TReplayed replayed = Replay(recorded.Text, c.ReplayStep);
    EXPECT_TRUE(replayed.Finished) << c.RecordStep << " -> " << c.ReplayStep;
    if (c.RecordStep == c.ReplayStep) {
      EXPECT_EQ(replayed.Digest, recorded.Digest);
    } else {
      // With another step the full digest may differ, so the board form is compared, and the full
      // one is searched just for the state.
      EXPECT_EQ(replayed.Board, recorded.Board) << c.RecordStep << " -> " << c.ReplayStep;
      EXPECT_NE(replayed.Digest.find("state 2 1"), std::string::npos) << replayed.Digest;
    }
  }
}

TEST(Demo, PlaybackOrderAndRefusals) {
  {  // only the level line (scene 1 then): the level starts and the demo is over
    TDemoFixture f;
    // The first line of a demo is a level index counted from 0, so "3" needs four levels.
    f.Game->SceneLevels.assign(4, "Demo.xml");
    bf::TDemoPlayback playback({"3"});
    ASSERT_TRUE(bf::StartDemoPlayback(*f.Game, playback));
    EXPECT_EQ(f.Game->GameState(), bf::StateIntro);
    EXPECT_TRUE(playback.Finished());
  }
  {  // a level the scene does not have, and a lesson of scene 1
    TDemoFixture f;
    bf::TDemoPlayback missing({"4"});
    EXPECT_FALSE(bf::StartDemoPlayback(*f.Game, missing));
    // A refused start must leave no feed attached to the game, or later passes would read from it.
    EXPECT_EQ(f.Game->DemoFeed, nullptr);
    bf::TDemoPlayback lesson({"0", "<DemoStart scene=\"1\" level=\"0\" seed=\"1\" mode=\"2\" />"});
    EXPECT_FALSE(bf::StartDemoPlayback(*f.Game, lesson));
    EXPECT_EQ(f.Game->Progress.CurrentScene, 2);
  }
  // Equal times play in one pass in file order; a type the game lacks is skipped; a line without
  // colour and kind, as older recordings have, gives a plain piece.
  TDemoFixture f;
  bf::TGame& g = *f.Game;
  bf::TDemoPlayback playback({"0", "<DemoStart scene=\"2\" level=\"0\" seed=\"3\" mode=\"1\" />",
                              "<DemoSync state=\"1\" time=\"0\"/>",
                              "<NewFishkaInSteck time=\"0\" fishtype=\"999\" bonus=\"false\"/>",
                              "<NewFishkaInSteck time=\"0\" fishtype=\"3\" bonus=\"false\" colour=\"2\" kind=\"0\"/>",
                              "<NewFishkaInSteck time=\"0\" fishtype=\"5\" bonus=\"false\"/>",
                              "<MouseMove x=\"300\" y=\"200\" time=\"0\" />",
                              "<NewFishkaInSteck time=\"400\" fishtype=\"0\" bonus=\"false\" colour=\"0\" kind=\"1\"/>"});
  ASSERT_TRUE(bf::StartDemoPlayback(g, playback));
  int64_t now = g.NowTick;
  while (g.GameState() != bf::StatePlay) g.TickGameState(now += 10);
  EXPECT_TRUE(g.Level.Steck.Slots.empty()) << "the sync line waits for the end of the pass";
  // Sync times count from this pass, so the lines with time 0 are due at once. Of the three
  // arrivals type 999 is skipped, which leaves two pieces in file order.
  g.TickGameState(now += 10);
  ASSERT_EQ(g.Level.Steck.Size(), 2);
  EXPECT_EQ(g.Level.Fishkas[g.Level.Steck.Slots[0]].Type, 3);
  EXPECT_EQ(g.Level.Fishkas[g.Level.Steck.Slots[0]].Colour, 2);
  EXPECT_EQ(g.Level.Fishkas[g.Level.Steck.Slots[1]].Type, 5);
  EXPECT_EQ(g.Level.Fishkas[g.Level.Steck.Slots[1]].Colour, 0);
  EXPECT_EQ(g.Cursor, (bf::TPoint{300, 200}));
  // Sixty passes of 10 ms reach 600 ms, past the arrival set for 400.
  for (int i = 0; i < 60; ++i) g.TickGameState(now += 10);
  EXPECT_EQ(g.Level.Steck.Size(), 3) << "no arrival of the game's own while a demo plays";
  EXPECT_EQ(g.Level.Fishkas[g.Level.Steck.Slots[2]].Kind, bf::KindBomb);
  EXPECT_TRUE(playback.Finished());
}

TEST(Demo, APieceReturnedToTheStackIsRecordedOnce) {
  TDemoFixture f;
  bf::TGame& g = *f.Game;
  bf::TDemoRecorder recorder;
  ASSERT_TRUE(bf::StartDemoRecording(g, recorder, 5));
  int64_t now = g.NowTick;
  while (g.Level.Steck.Size() < 2) g.TickGameState(now += 10);
  const bf::TPoint slot = bf::SteckSlotPosition(0);
  // The offset moves the point from the slot's corner to inside its piece, so that the Take hits
  // it.
  const bf::TPoint take{slot.X + 23, slot.Y + 25};
  g.HandlePlayInput({bf::TPlayAction::Take, take});
  ASSERT_GE(g.Level.HeldFishka, 0);
  g.HandlePlayInput({bf::TPlayAction::Lay, take});  // back into the stack
  ASSERT_LT(g.Level.HeldFishka, 0);
  size_t arrivals = 0;
  // The comparison is true just for lines that begin with the tag and adds 1 for each. Two pieces
  // had arrived, so a third line would mean the returned piece was recorded again.
  for (const std::string& line : recorder.Lines()) arrivals += line.rfind("<NewFishkaInSteck", 0) == 0;
  EXPECT_EQ(arrivals, 2u);
}

}  // namespace
