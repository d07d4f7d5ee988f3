// Scene files: the level list of a scene.
#include "game/scene_levels.h"

#include <gtest/gtest.h>

#include "base/zel_exception.h"
#include "tests/game/game_fixture.h"

namespace {

class Scene : public ::testing::Test, public bftest::TGameFixture {};

// The nameless Level and the Other element are skipped, and the rest keeps file order, unsorted. A
// file with another root raises nothing and leaves an empty list in place of the two names loaded
// before.
TEST_F(Scene, LevelListKeepsNamedLevelsInFileOrder) {
  Host.AddMember("Scene1.xml",
                 "<Tidewalk_Scene><Levels><Level Name=\"b.xml\"/><Level/><Other Name=\"x.xml\"/>"
                 "<Level Name=\"a.xml\"/></Levels></Tidewalk_Scene>");
  Host.AddMember("Scene2.xml", "<Other_Root><Levels><Level Name=\"c.xml\"/></Levels></Other_Root>");
  bf::LoadScene(*Game, Host, 1, std::nullopt);
  EXPECT_EQ(Game->SceneLevels, (std::vector<std::string>{"b.xml", "a.xml"}));
  bf::LoadScene(*Game, Host, 2, std::nullopt);
  EXPECT_TRUE(Game->SceneLevels.empty());
  // In debug mode the first command-line argument names the scene.
  bf::LoadScene(*Game, Host, 2, std::string("1"));
  // Scene 2 is asked for, but the two levels show that Scene1.xml was read.
  EXPECT_EQ(Game->SceneLevels.size(), 2u);
}

// Text without tags, a scene with no file and an argument that is not a number all end in the same
// message. ADD_FAILURE records the failure without throwing a ZelException, so the handler below
// does not hide it.
TEST_F(Scene, FaultsRaiseTheOperationsMessage) {
  Host.AddMember("Scene1.xml", "no tags at all");
  for (const auto& [scene, argument] : {std::pair{1, std::optional<std::string>()}, std::pair{3, std::optional<std::string>()},
                                        std::pair{1, std::optional<std::string>("one")}}) {
    try {
      bf::LoadScene(*Game, Host, scene, argument);
      ADD_FAILURE() << scene;
    } catch (const bf::ZelException& e) {
      EXPECT_STREQ(e.what(), "Exception error in TZelGameEngine.LoadScene!");
    }
  }
}

}  // namespace
