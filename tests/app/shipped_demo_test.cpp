// The shipped Demo.dat through the engine over the built game folder on the headless platform
// with a manual clock: from the title's button it plays its level to the end, shows the level
// completed and comes back to the title by itself, at two pass lengths, and leaves the player's
// progress and files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "saves/players_file.h"
#include "tests/support/temp_dir.h"

namespace {

std::map<std::string, std::string> FilesOf(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() != ".log")
      files[entry.path().filename().string()] = bftest::ReadFile(entry.path().string());
  return files;
}

TEST(ShippedDemo, PlaysFromTheTitleToItsEndAndBack) {
  bftest::TTempDir dir;
  const std::string user = dir.File("user");
  platform::CreateDirectories(user);
  // Ann is in the middle of the second scene.
  bftest::WriteFile(user + "/players.dat",
                    bf::PlayersFileBytes({0, {{"Ann", bf::StoredState({2, 4, 9, 1200, 1000, bf::ModeNoLose})}}}));
  ASSERT_TRUE(platform::FileExists(std::string(BF_GAME_DATA_DIR) + "/Demo.dat")) << "no shipped Demo.dat";
  bf::TManualClock clock{100000};
  platform::THeadlessPlatform host;
  platform::TApplication loop{host};
  bf::TZelGameEngine engine(host, loop, platform::ResolveDirectories("", BF_GAME_DATA_DIR, user));
  ASSERT_TRUE(engine.FormCreate());
  host.InjectActivation(true);
  const auto pass = [&](uint32_t ms) {
    clock.Advance(ms);
    loop.RunOnce(0);
  };
  for (int i = 0; i < 5; ++i) pass(10);
  ASSERT_EQ(engine.GameState(), bf::StateTitle);
  const std::map<std::string, std::string> files = FilesOf(user);
  const bf::TGameProgress progress = engine.Game().Progress;
  for (const uint32_t step : {16u, 50u}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(engine.ScreenHandlers().Table().Call("WTitle_BDemo_MouseUp"));
    ASSERT_TRUE(engine.ScreenHandlers().DemoPlaying());
    bool completed = false;
    // The shipped demo is about a minute long.
    for (int64_t t = 0; t < 180000 && engine.ScreenHandlers().DemoPlaying(); t += step) {
      pass(step);
      completed = completed || engine.GameState() == bf::StateLevelComplete;
    }
    EXPECT_FALSE(engine.ScreenHandlers().DemoPlaying());
    EXPECT_TRUE(completed) << "the demo did not finish its level";
    EXPECT_EQ(engine.GameState(), bf::StateTitle);
    EXPECT_EQ(engine.Services().Interface.TopWindow(), "WTitle");
    const bf::TGameProgress& now = engine.Game().Progress;
    EXPECT_EQ(std::tie(now.CurrentScene, now.CurrentLevel, now.GlobalCurrentLevel, now.CurrentScore, now.PrevScore,
                       now.GameMode),
              std::tie(progress.CurrentScene, progress.CurrentLevel, progress.GlobalCurrentLevel, progress.CurrentScore,
                       progress.PrevScore, progress.GameMode));
    EXPECT_EQ(FilesOf(user), files);
  }
  engine.FormDestroy();
}

}  // namespace
