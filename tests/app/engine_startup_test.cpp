// The engine object's start-up, main loop and shutdown, driven through the headless platform.
#include "app/game_engine.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "base/zel_exception.h"
#include "base/clock.h"
#include "graphics/picture_codec.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "platform/ini_file.h"
#include "tests/app/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using bftest::EngineFixture;
using bftest::FontSheet;

// The log, the options file and the host's display state are read after Stop, so one run covers
// start-up and shutdown together: the last line must be the average frame rate, and the display
// mode must have been put back.
TEST_F(EngineFixture, FullStartLogsEveryStepInOrderAndWritesTheOptions) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Engine().GameState(), bf::StateTitle);
  EXPECT_TRUE(Loop->IdleInstalled());
  EXPECT_EQ(Host->WindowCaption, "Brackenfold");
  Stop();
  const auto log = LogMessages();
  const std::vector<std::string> expected = {"Brackenfold Version: 1.06", "System Information",
                                             "Form Create Method runed.", "Bass init Ok...",
                                             "File Folders morfed Ok...", "Zel Font Loaded Ok...",
                                             "Prepare for Game run...",
                                             "Init Direct Draw Ok...", "Surface mode: B8G8R8",
                                             "Game Started..."};
  // The cursor moves on only when the next expected line is met, so other lines may stand between
  // them. A line that is missing or comes too early leaves the cursor short of 10, and the failure
  // message names the line it was waiting for.
  size_t at = 0;
  for (const std::string& line : log)
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "missing or out of order: " << (at < expected.size() ? expected[at] : "");
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2].rfind("   OS Version: ", 0), 0u);
  EXPECT_EQ(log[3].rfind("   Processor: ", 0), 0u);
  EXPECT_EQ(log[4].rfind("   Total Memory: ", 0), 0u);
  EXPECT_EQ(log.back().rfind("Average FPS: ", 0), 0u);
  EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Free Space on drive ", 0) == 0; }),
            log.end());
  const platform::TIniFile options(User + "/options.cfg");
  EXPECT_EQ(options.ReadString("Version", "Build", ""), "106");
  EXPECT_TRUE(platform::FileExists(User + "/temp/game.zxc"));
  // The first flag records that the install window was shown at some time, the second whether it
  // is still up. A first run must show it and have taken it down again by the end.
  EXPECT_TRUE(Host->InstallWasShown);
  EXPECT_FALSE(Host->InstallVisible);
  EXPECT_TRUE(Host->DisplayState.ModeRestored);
}

// The fonts' sheets become surfaces with their alpha maps at either depth and stay for the run.
TEST_F(EngineFixture, FontPicturesLoadWithTheirAlphaAtEitherDepth) {
  // Each depth gets its own user folder and a Reset, so the second round starts from its own
  // options file and from nothing the first round unpacked. The options must be written before
  // Start for the depth to count.
  for (const int bits : {16, 32}) {
    SCOPED_TRACE(bits);
    bftest::TTempDir user;
    User = user.Path();
    Reset();
    WriteOptions("[Options]\r\nFullScreenMode=1\r\nBitsPerPixel=" + std::to_string(bits) + "\r\n");
    ASSERT_TRUE(Start());
    bf::TEngineServices& services = Engine().Services();
    EXPECT_EQ(services.Interface.FontPictures(), "ZelUnicode.png\r\nArtistik.png\r\nArtistikDigits.png");
    for (const char* name : {"ZelUnicode.png", "Artistik.png", "ArtistikDigits.png"}) {
      const bf::TSurface* sheet = services.Display.Surfaces()->FindSurface(name);
      ASSERT_NE(sheet, nullptr) << name;
      ASSERT_TRUE(sheet->HasAlpha()) << name;
      // The whole alpha map is compared with the source sheet, so a 16-bit surface must keep the
      // full alpha values even though its colours have fewer bits.
      EXPECT_EQ(sheet->Alpha, FontSheet().Alpha) << name;
      EXPECT_TRUE(services.Display.Permanent().Contains(name)) << name;
    }
    Stop();
  }
}

// A font that is missing or does not read is named in the log; the others load and the game
// starts without claiming the fonts loaded.
TEST_F(EngineFixture, BrokenFontIsLoggedByNameAndTheGameGoesOn) {
  // Each case spoils exactly one of the three fonts: an empty file, metrics that are no numbers,
  // text without markup, and a font element without height or metrics. The archive is written
  // after Reset and before Start, which reads the fonts.
  const struct {
    const char* member;
    std::string text;
    const char* lost;  // the font that is left out
  } cases[] = {
      {"Artistik.xml", "", "Artistik"},
      {"Artistik.xml", "<Font Name=\"Artistik\" Height=\"4\" Metrics=\"0:x\"/>", "Artistik"},
      {"ZelUnicode.xml", "no markup at all", "ZelUnicode"},
      {"ArtistikDigits.xml", "<Font Name=\"ArtistikDigits\" Weight=\"3\"/>", "ArtistikDigits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.text);
    bftest::TTempDir user;
    User = user.Path();
    Reset();
    WriteArchive({{c.member, c.text}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().GameState(), bf::StateTitle);
    const bf::TZelFontEngine& fonts = *Engine().Services().Interface.Fonts();
    // Three fonts less the spoilt one leaves two. Together with the failed lookup below, this
    // shows that the right font was left out and the others were kept.
    EXPECT_EQ(fonts.Count(), 2);
    EXPECT_EQ(fonts.FindFont(c.lost), nullptr);
    Stop();
    const auto log = LogMessages();
    EXPECT_EQ(std::find(log.begin(), log.end(), "Zel Font Loaded Ok..."), log.end());
    // The message differs from fault to fault, so only the member's file name is searched for,
    // anywhere in the line.
    EXPECT_NE(std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(c.member) != std::string::npos; }),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Game Started..."), log.end());
  }
}

TEST_F(EngineFixture, SecondStartKeepsTheUnpackedArchive) {
  ASSERT_TRUE(Start());
  Stop();
  // The marker goes into the unpacked copy in the user's folder, not into the archive in the data
  // folder. If the second start unpacked again, the marker would be lost, so finding it proves
  // that the copy was kept.
  auto folder = bf::TFileFolder::OpenFolder(User + "/temp/game.zxc");
  folder->AddFile("Marker", 1, bf::TMemoryStream(std::string("x")));
  folder->SaveFolder();
  // The second engine has a platform and application of its own over the same data and user
  // folders. Its install flag therefore tells only of the second start.
  platform::THeadlessPlatform second;
  platform::TApplication app(second);
  bf::TZelGameEngine engine(second, app, platform::ResolveDirectories("", Data, User));
  ASSERT_TRUE(engine.FormCreate());
  // The file was added as "Marker" and is asked for as "marker", so the lookup must also ignore
  // case.
  EXPECT_GE(engine.Services().Archive.Files()->FileIndex("marker"), 0);
  EXPECT_FALSE(second.InstallWasShown);
}

// FormCreate reports the failure by returning false, with exit code 1 and a loop already told to
// end. The player sees exactly one error box, and its text is also the last line of the log.
TEST_F(EngineFixture, MissingArchiveEndsTheStartCleanly) {
  platform::RemoveFile(Data + "/game.zxc");
  EXPECT_FALSE(Engine().FormCreate());
  EXPECT_EQ(Engine().ExitCode(), 1);
  EXPECT_TRUE(Loop->IsTerminated());
  ASSERT_EQ(Host->ErrorBoxes.size(), 1u);
  EXPECT_NE(Host->ErrorBoxes[0].find("game.zxc"), std::string::npos);
  EXPECT_EQ(LogMessages().back(), Host->ErrorBoxes[0]);
}

// Each case gives the wanted mode, the depths the display refuses and the surface line expected in
// the log. For example, 24 bits with 24 refused must end in B5G6R5, the 16-bit layout, while 32
// bits with both 32 and 16 refused leaves nothing to fall back to and the start fails.
TEST_F(EngineFixture, DisplayFallsBackToSixteenBits) {
  const struct {
    int fullScreen, bits;
    std::set<int> refused;
    const char* lastSurfaceLine;  // nullptr: the start must fail
  } cases[] = {
      {1, 24, {24}, "Surface mode: B5G6R5"},
      {1, 32, {}, "Surface mode: B8G8R8"},
      {0, 16, {}, "Surface mode: B5G6R5"},
      {1, 32, {32, 16}, nullptr},
  };
  for (const auto& c : cases) {
    bftest::TTempDir user;
    User = user.Path();
    Reset();
    Host->DisplayState.RefusedDepths = c.refused;
    WriteOptions("[Options]\r\nFullScreenMode=" + std::to_string(c.fullScreen) + "\r\nBitsPerPixel=" + std::to_string(c.bits) + "\r\n");
    const bool running = Start();
    // The log is read before Stop, so in the failing case the error is still its last line.
    const auto log = LogMessages();
    if (c.lastSurfaceLine) {
      EXPECT_TRUE(running);
      EXPECT_NE(std::find(log.begin(), log.end(), c.lastSurfaceLine), log.end()) << c.lastSurfaceLine;
      Stop();
    } else {
      EXPECT_FALSE(running);
      EXPECT_EQ(Engine().ExitCode(), 1);
      EXPECT_EQ(log.back(), "Error in init DirectX mode FullScreen=1");
      EXPECT_EQ(Engine().Services().Display.Device(), nullptr);
    }
  }
}

TEST_F(EngineFixture, BackgroundStopsTheLoopAndTheReturnPresentsTheWholeScreen) {
  ASSERT_TRUE(Start());
  Host->InjectActivation(false);
  Loop->RunOnce(0);
  EXPECT_FALSE(Loop->IdleInstalled());
  // The count is taken after the pass that handled the deactivation. Five more passes must leave
  // it unchanged.
  const size_t presents = Host->DisplayState.Presents.size();
  for (int i = 0; i < 5; ++i) Loop->RunOnce(0);
  EXPECT_EQ(Host->DisplayState.Presents.size(), presents);  // no pass ran in the background
  Host->InjectActivation(true);
  Loop->RunOnce(0);  // the activation posts the restore message
  Loop->RunOnce(0);  // which restores and presents the whole screen
  EXPECT_TRUE(Loop->IdleInstalled());
  ASSERT_GT(Host->DisplayState.Presents.size(), presents);
  // The old count serves as the index of the first new present, since the list only grew after it.
  // That present must be one rectangle covering all 800 by 600 pixels.
  EXPECT_EQ(Host->DisplayState.Presents[presents], (bf::TRects{{0, 0, 800, 600}}));
  EXPECT_GE(Host->DisplayState.Restores, 1);
  Stop();
}

TEST_F(EngineFixture, FrameRateSamplesAverage) {
  bf::TManualClock clock(5000);
  ASSERT_TRUE(Start());
  bf::TZelGameEngine& e = Engine();
  // Dropping what was counted during Start makes the first sample hold only the passes made below.
  e.FrameLoop().ResetFrameCounter();
  const uint32_t t0 = clock.Value();
  // Makes count passes, the last of them at endTick. The others run one tick apart from endTick -
  // 899, so with 60 passes ending at t0 + 1001 the first 59 fall at t0 + 102 to t0 + 160, inside
  // the first second, and only the last one crosses it and closes the sample.
  auto passes = [&](int count, uint32_t endTick) {
    for (int i = 1; i < count; ++i) {
      clock.Set(endTick - 900 + static_cast<uint32_t>(i));
      e.AppIdle();
    }
    clock.Set(endTick);
    e.AppIdle();
  };
  passes(60, t0 + 1001);
  EXPECT_EQ(e.FrameLoop().CurrentFPS(), 60);
  EXPECT_DOUBLE_EQ(e.FrameLoop().AverageFPS(), 60);
  // This sample ends 1002 ticks after the first one, and its passes start at t0 + 1104, so the
  // clock never runs backwards. The average is taken over the samples: (60 + 40) / 2 = 50.
  passes(40, t0 + 2003);
  EXPECT_EQ(e.FrameLoop().CurrentFPS(), 40);
  EXPECT_DOUBLE_EQ(e.FrameLoop().AverageFPS(), 50);
  Stop();
  EXPECT_EQ(LogMessages().back(), "Average FPS: 50");
}

// Another thread's lines reach the log through the pass, in order; what a full queue dropped is
// counted in one line.
TEST_F(EngineFixture, OtherThreadsLogThroughThePass) {
  ASSERT_TRUE(Start());
  bf::TThreadMessages& messages = Engine().FrameLoop().ThreadMessages();
  std::thread audio([&] {
    for (int i = 0; i < 70; ++i)
      messages.Push(bf::TThreadMessage::Make(bf::TThreadMessageKind::Log, "audio " + std::to_string(i)));
  });
  // Joining before the pass means that all 70 messages were pushed while nothing emptied the
  // queue. It keeps the first 64, and 70 - 64 = 6 are counted as dropped.
  audio.join();
  Engine().AppIdle();
  Stop();
  const auto log = LogMessages();
  const auto first = std::find(log.begin(), log.end(), "audio 0");
  ASSERT_NE(first, log.end());
  // The kept lines must follow one another with no other line between them, and the line about the
  // dropped ones comes straight after the last.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(first[i], "audio " + std::to_string(i));
  EXPECT_EQ(first[64], "6 messages from other threads were dropped");
}

TEST_F(EngineFixture, MissingMemberRaisesNotFound) {
  ASSERT_TRUE(Start());
  try {
    Engine().GetFolderStream(*Engine().Services().Archive.Files(), "Nothing.png");
    // Reached only when nothing was thrown; FAIL also leaves the test there.
    FAIL();
  } catch (const bf::ZelException& e) {
    EXPECT_STREQ(e.what(), "Can not find Nothing.pngin file folder");
  }
  EXPECT_EQ(Engine().GetFolderStream(*Engine().Services().Archive.Files(), "README.TXT").Text(), "hello");
  Stop();
}

}  // namespace

namespace {

TEST_F(EngineFixture, StartResumesTheCurrentPlayerAndAConfirmedLevelIsSaved) {
  // The players file has to be in place before Start, so the user folder is made here first.
  platform::CreateDirectories(User);
  // The leading 1 is the index of the current player, counted from 0, so Bob is resumed. Ann has
  // no stored state.
  bf::TPlayersList list{1, {{"Ann", std::nullopt}, {"Bob", bf::StoredState({3, 2, 12, 18450, 17200, 1})}}};
  bftest::WriteFile(User + "/players.dat", bf::PlayersFileBytes(list));
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Engine().Saves().NameWanted());
  const bf::TGameProgress& progress = Engine().Game().Progress;
  EXPECT_EQ(std::tie(progress.CurrentScene, progress.CurrentLevel, progress.GlobalCurrentLevel, progress.CurrentScore,
                     progress.PrevScore, progress.GameMode),
            std::make_tuple(3, 2, 12, 18450, 17200, 1));
  // A finished level, confirmed: the score at its end is the one the next level starts from.
  Engine().Game().SetGameState(bf::StateLevelComplete);
  Engine().Game().Progress.CurrentScore = 19000;
  Engine().Game().LevelCompleteConfirmed();
  // Bob's expected entry has 19000 both as current and as previous score, in place of 18450 and
  // 17200, while scene, level and mode stay. The whole list is compared, so Ann's entry and the
  // current player must come through unchanged too.
  list.Players[1].State = bf::StoredState({3, 2, 12, 19000, 19000, 1});
  EXPECT_EQ(bf::ReadPlayersFile(bftest::ReadFile(User + "/players.dat")).List, list);
  Stop();
}

// Without a players file the engine still starts and only notes that a name is wanted. Ending the
// run with no name given must not create the file.
TEST_F(EngineFixture, AFirstStartAsksTheName) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Engine().Saves().NameWanted());
  Stop();
  const auto log = LogMessages();
  EXPECT_NE(std::find(log.begin(), log.end(), "No player yet: the name is asked"), log.end());
  EXPECT_FALSE(platform::FileExists(User + "/players.dat"));
}

}  // namespace
