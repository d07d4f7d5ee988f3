// scene.cpp: the scene background with what the finished levels of the scene leave on it.
#include "screen/scene.h"

#include <algorithm>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_values.h"
#include "game/play_layout.h"
#include "game/scene_levels.h"
#include "graphics/surf_engine.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

const std::string SceneBack = "SceneBack";

// Draws what one finished level leaves on the scene background.
void DrawFinishedLevel(const TZelXMLTag& root, TGame& game, TSurfEngine& surfaces, IPictureStore& store,
                       TPoint shadow) {
  const TZelXMLTag* back = root.FindChild("BackPicture");
  const int bx = back ? LenientAttribute(*back, "x") : 0;
  std::vector<TLevelPicture> pictures;
  if (const TZelXMLTag* map = root.FindChild("PictureMap"))
    for (const auto& picture : map->Children) {
      if (picture->Name != "Picture") continue;
      pictures.push_back({picture->Text, StrictAttribute(*picture, "dx"), StrictAttribute(*picture, "dy")});
      store.LoadPicture(picture->Text);
      if (std::find(game.Level.LevelPictures.begin(), game.Level.LevelPictures.end(), picture->Text) == game.Level.LevelPictures.end())
        game.Level.LevelPictures.push_back(picture->Text);
    }
  const TZelXMLTag* layers = root.FindChild("Layers");
  if (!layers) return;
  for (const auto& layer : layers->Children) {
    const int altitude = StrictAttribute(*layer, "Altitude");
    if (altitude == 0) {
      const TZelXMLTag* fragsTag = layer->FindChild("Frags");
      const std::string frags = fragsTag ? fragsTag->Text : "";
      for (int w = 1; w <= WordCount(frags); ++w) {
        const int frag = LenientInt(WordAt(frags, w));
        if (!game.Tables.Board.IsFrag(frag)) continue;
        const TPoint a = game.FragAnchor(frag);
        surfaces.DrawWithAlphaChannel("ShadowOreol.png", SceneBack, a.X + bx - shadow.X - FrameBorder,
                                      a.Y - shadow.Y - FrameBorder, 255);
      }
    }
    const TZelXMLTag* map = layer->FindChild("PictureMap");
    if (!map) continue;
    for (const auto& pic : map->Children) {
      if (pic->Name != "Pic") continue;
      const int frag = LenientAttribute(*pic, "frag");
      const int index = LenientAttribute(*pic, "type");
      if (!game.Tables.Board.IsFrag(frag) || index < 0 || index >= static_cast<int>(pictures.size())) continue;
      const TLevelPicture& p = pictures[index];
      const TPoint a = game.FragAnchor(frag);
      surfaces.DrawWithAlphaChannel(p.Name, SceneBack, a.X + bx - p.Dx - FrameBorder,
                                    a.Y - altitude * AltitudeStep - p.Dy - PictureRaise - FrameBorder, 255);
    }
  }
}

}  // namespace

void MakeSceneBack(TGame& game, TSurfEngine& surfaces, IMemberSource& archive, IPictureStore& pictures,
                   TPoint shadowOffset) {
  GuardOperation("Exception error in TZelGameEngine.MakeSceneBack!", [&] {
    surfaces.DeleteSurface(SceneBack);
    const TSurfaceSize size = surfaces.GetSurfaceSize(game.Level.BackPicture);
    if (!surfaces.CreateEmptySurface(SceneBack, size.Width, size.Height))
      throw ZelException("Can not create the scene background for " + game.Level.BackPicture);
    surfaces.DrawSurface(game.Level.BackPicture, SceneBack, 0, 0);
    const int finished = std::min<int>(game.Progress.CurrentLevel, static_cast<int>(game.SceneLevels.size()));
    for (int j = 0; j < finished; ++j) {
      const std::string& name = game.SceneLevels[j];
      if (!archive.FindFolderMember(name)) break;
      TZelParser doc;
      ParseSceneMember(doc, archive, name);
      const TZelXMLTag& root = *doc.Children.front();
      if (root.Name == "Tidewalk_Level") DrawFinishedLevel(root, game, surfaces, pictures, shadowOffset);
    }
  });
}

}  // namespace bf
