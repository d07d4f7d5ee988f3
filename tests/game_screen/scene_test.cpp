// The scene background with the finished levels' pictures and shadows.
#include "screen/scene.h"

#include <gtest/gtest.h>

#include "base/zel_exception.h"
#include "tests/game_screen/screen_fixture.h"

namespace {

class SceneBack : public ::testing::Test, public bftest::TScreenFixture {
 protected:
  void SetUp() override {
    AddPicture("Back.jpg", 1200, 600, bftest::SceneGrey);
    AddPicture("Piece.png", 30, 20, bftest::LayerPictureGrey);
    Game->Level.BackPicture = "Back.jpg";
    Game->SceneLevels = {"L1.xml", "L2.xml"};
    Host.AddMember("L1.xml",
                   "<Tidewalk_Level><BackPicture x=\"200\">Back.jpg</BackPicture>"
                   "<PictureMap><Picture dx=\"3\" dy=\"2\">Piece.png</Picture></PictureMap><Layers>"
                   "<Layer Altitude=\"0\"><Frags>" + std::to_string(Lattice.Frag(2, 2)) + "</Frags>"
                   "<PictureMap><Pic frag=\"" + std::to_string(Lattice.Frag(2, 2)) + "\" type=\"0\"/></PictureMap></Layer>"
                   "<Layer Altitude=\"1\"><Frags>" + std::to_string(Lattice.Frag(6, 2)) + "</Frags>"
                   "<PictureMap><Pic frag=\"" + std::to_string(Lattice.Frag(6, 2)) + "\" type=\"0\"/></PictureMap></Layer>"
                   "</Layers></Tidewalk_Level>");
  }
};

TEST_F(SceneBack, FirstLevelOfASceneShowsTheBareBackPicture) {
  Game->Progress.CurrentLevel = 0;
  bf::MakeSceneBack(*Game, Surfaces, Host, Host.Pictures, Screen->ShadowOffset);
  // The fixture made this surface 1600 x 600, so the new size shows that it now follows Back.jpg.
  EXPECT_EQ(Surfaces.GetSurfaceSize("SceneBack"), (bf::TSurfaceSize{1200, 600}));
  const bf::TPoint a = Lattice.Anchor(2, 2);
  // The spot where L1's ground picture appears once that level is finished; here it must still be
  // bare.
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 3 - 5, a.Y - 2 - 25 - 5), bftest::SceneGrey);
}

TEST_F(SceneBack, FinishedLevelsLeaveShadowsOfGroundLayersAndTheirPictures) {
  Game->Progress.CurrentLevel = 1;
  bf::MakeSceneBack(*Game, Surfaces, Host, Host.Pictures, Screen->ShadowOffset);
  const bf::TPoint a = Lattice.Anchor(2, 2);
  // The level's x of 200 moves the shadow right, the shadow offset of 10 moves it left and up. The
  // next check, one pixel further left, pins the shadow's edge.
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 10 - 5, a.Y - 10 - 5), bftest::ShadowGrey);
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 10 - 6, a.Y - 10 - 5), bftest::SceneGrey);
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 3 - 5, a.Y - 2 - 25 - 5), bftest::LayerPictureGrey);
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 3 - 6, a.Y - 2 - 25 - 5), bftest::SceneGrey);
  // The upper layer: its picture one altitude step higher, no shadow.
  const bf::TPoint b = Lattice.Anchor(6, 2);
  EXPECT_EQ(Grey("SceneBack", b.X + 200 - 3 - 5, b.Y - 25 - 2 - 25 - 5), bftest::LayerPictureGrey);
  EXPECT_EQ(Grey("SceneBack", b.X + 200 - 10 - 5, b.Y - 10 - 5 + 60), bftest::SceneGrey);
  EXPECT_NE(std::find(Game->Level.LevelPictures.begin(), Game->Level.LevelPictures.end(), "Piece.png"), Game->Level.LevelPictures.end());
}

TEST_F(SceneBack, StopsAtTheFirstLevelTheArchiveLacks) {
  // Progress 2 would take in both levels, so L1's picture stays away only because the missing
  // level before it ends the loop.
  Game->SceneLevels = {"Missing.xml", "L1.xml"};
  Game->Progress.CurrentLevel = 2;
  bf::MakeSceneBack(*Game, Surfaces, Host, Host.Pictures, Screen->ShadowOffset);
  const bf::TPoint a = Lattice.Anchor(2, 2);
  EXPECT_EQ(Grey("SceneBack", a.X + 200 - 3 - 5, a.Y - 2 - 25 - 5), bftest::SceneGrey);
}

TEST_F(SceneBack, MissingBackPictureRaisesTheOperationsMessage) {
  Game->Level.BackPicture = "Nowhere.jpg";
  EXPECT_THROW(bf::MakeSceneBack(*Game, Surfaces, Host, Host.Pictures, Screen->ShadowOffset), bf::ZelException);
}

}  // namespace
