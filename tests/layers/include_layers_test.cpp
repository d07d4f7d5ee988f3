// The layer check over tiny trees: what it lets pass and what it reports.
#include "tests/layers/include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds a tiny source tree in a temporary folder, runs the layer check over it and compares the
// complete list of breaches, so an unexpected report fails a test as surely as a missing one.
// Files are written first and the check reads them from disk afterwards. An include counts only
// when its top folder exists under the root, so each test must also create the folders its
// includes name.
class LayerCheck : public ::testing::Test {
 protected:
  // Writes `file` (a path under the root) holding one include of `header`.
  void Include(const std::string& file, const std::string& header) {
    const fs::path path = fs::path(Root.Path()) / file;
    fs::create_directories(path.parent_path());
    // The tested include stands on the third line, which is why the expected reports say ":3:".
    // Its odd spacing checks that blanks around the # are accepted, and <vector> must be passed
    // over because it names no folder of the tree.
    bftest::WriteFile(path.string(), "// fixture\n#include <vector>\n  #  include \"" + header + "\"\n");
  }
  std::vector<std::string> Breaches() { return bftest::FindLayerBreaches(Root.Path()); }

  bftest::TTempDir Root;
};

TEST_F(LayerCheck, IncludesOfLowerFoldersAndFreeFoldersPass) {
  // Creates the folders that the includes below name; an include of an absent folder would be
  // ignored and prove nothing. The other.h files need not exist, since only the folder is looked
  // up.
  for (const char* folder : {"base", "platform", "storage", "graphics", "game", "screen", "imagegen", "app", "tools"})
    Include(std::string(folder) + "/own.h", std::string(folder) + "/other.h");
  Include("platform/sdl/window.cpp", "platform/own.h");
  Include("platform/sdl/keys.cpp", "keys.h");  // beside the file
  Include("storage/archive.cpp", "base/own.h");
  Include("game/rules.cpp", "storage/own.h");
  Include("screen/draw.cpp", "game/own.h");
  Include("screen/board.cpp", "graphics/own.h");
  Include("imagegen/script.cpp", "graphics/own.h");
  Include("app/engine.cpp", "screen/own.h");
  Include("tools/forge/main.cpp", "app/own.h");
  Include("tests/game/rules_test.cpp", "tools/own.h");
  Include("bench/draw_bench.cpp", "app/own.h");
  Include("build-x/gen/Generated.cpp", "app/own.h");  // a build tree: no CMakeLists.txt of its own
  EXPECT_EQ(Breaches(), std::vector<std::string>{});
}

TEST_F(LayerCheck, ReportsIncludesThatReachUpOrSideways) {
  struct TCase {
    const char* File;
    const char* Header;
    const char* Breach;
  };
  // A target on the same layer is a breach just as a higher one is: graphics and game are both on
  // layer 3, so neither may include the other. The relative path is resolved from the including
  // file's folder and lands in storage, layer 2, above platform on layer 1.
  const TCase cases[] = {
      {"base/helpers.h", "app/engine.h", "base/helpers.h:3: includes app/engine.h, not below base"},
      {"storage/archive.cpp", "graphics/surface.h", "storage/archive.cpp:3: includes graphics/surface.h, not below storage"},
      {"game/rules.cpp", "graphics/surface.h", "game/rules.cpp:3: includes graphics/surface.h, not below game"},
      {"graphics/surface.cpp", "game/game.h", "graphics/surface.cpp:3: includes game/game.h, not below graphics"},
      {"game/steck.cpp", "screen/scene.h", "game/steck.cpp:3: includes screen/scene.h, not below game"},
      {"screen/scene.cpp", "imagegen/script.h", "screen/scene.cpp:3: includes imagegen/script.h, not below screen"},
      {"app/engine.cpp", "tools/forge/pack.h", "app/engine.cpp:3: includes tools/forge/pack.h, not below app"},
      {"platform/sdl/window.cpp", "../../storage/archive.h",
       "platform/sdl/window.cpp:3: includes ../../storage/archive.h, not below platform"},
      {"game/fixture_use.cpp", "tests/game/fixture.h", "game/fixture_use.cpp:3: includes tests/game/fixture.h, and tests has no layer"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    // Files of the previous case would add their own breach to the list. The root is made again
    // because the check lists it.
    fs::remove_all(Root.Path());
    fs::create_directories(Root.Path());
    Include(c.File, c.Header);
    // For the relative header this is "..", which names no folder to create, so storage is made by
    // its own name instead.
    const std::string folder = fs::path(c.Header).lexically_normal().begin()->string();
    if (folder != "..") Include(c.Header, "base/x.h");  // the included folder exists
    else Include("storage/archive.h", "base/x.h");
    EXPECT_EQ(Breaches(), std::vector<std::string>{c.Breach});
  }
}

TEST_F(LayerCheck, AFolderOfTheBuildWithoutALayerIsReported) {
  Include("net/peer.cpp", "base/own.h");
  // An empty file is enough, as only its presence is checked. The folder gets one report and its
  // sources are not read.
  bftest::WriteFile(Root.File("net/CMakeLists.txt"), "");
  Include("base/own.h", "base/other.h");
  EXPECT_EQ(Breaches(), std::vector<std::string>{"net/: a folder of the build with no layer"});
}

}  // namespace
