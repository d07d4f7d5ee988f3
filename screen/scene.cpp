// scene.cpp: the scene background with what the finished levels of the scene leave on it.
#include "screen/scene.h"

#include <algorithm>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_file.h"
#include "game/level_pictures.h"
#include "game/level_values.h"
#include "game/play_layout.h"
#include "game/scene_levels.h"
#include "graphics/surf_engine.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// TGameScreen looks the surface up by this same name to show the scene, so the two must change
// together.
const std::string SceneBack = "SceneBack";

// Draws what one finished level leaves on the scene background.
void DrawFinishedLevel(const TLevelFile& level, TGame& game, TSurfEngine& surfaces, IPictureStore& store, TPoint shadow) {
  // Anchors are screen positions, while this surface spans the whole scene: adding bx and taking
  // off the frame border converts them. An anchor at x 200 in a level at 300 lands at 500 less
  // FrameBorder.
  const int bx = level.BackPictureX;
  std::vector<std::string>& loaded = game.Level.LevelPictures;
  for (const TLevelPicture& picture : level.Pictures) {
    store.LoadPicture(picture.Name);
    // Pictures shared by several finished levels are listed once.
    if (std::find(loaded.begin(), loaded.end(), picture.Name) == loaded.end()) loaded.push_back(picture.Name);
  }
  // Each layer's shadows go down before its own pictures, and later layers cover earlier ones.
  for (const TLevelFileLayer& layer : level.Layers) {
    if (layer.Altitude == 0)
      for (int frag : layer.Frags) {
        const TPoint a = game.FragAnchor(frag);
        surfaces.DrawWithAlphaChannel("ShadowOreol.png", SceneBack, a.X + bx - shadow.X - FrameBorder,
                                      a.Y - shadow.Y - FrameBorder, 255);
      }
    for (const TPicMapEntry& entry : layer.PicMap) {
      const TLevelPicture& p = level.Pictures[entry.Picture];
      const TPoint a = game.FragAnchor(entry.Frag);
      // This matches the resting place DrawPicMap uses, without a fall offset, so a finished
      // figure stays where it was seen in play.
      surfaces.DrawWithAlphaChannel(p.Name, SceneBack, a.X + bx - p.Dx - FrameBorder,
                                    a.Y - layer.Altitude * AltitudeStep - p.Dy - PictureRaise - FrameBorder, 255);
    }
  }
}

}  // namespace

// The shadow offset must already be measured, and the back picture's size known, before this runs.
void MakeSceneBack(TGame& game, TSurfEngine& surfaces, IMemberSource& archive, IPictureStore& pictures,
                   TPoint shadowOffset) {
  GuardOperation("Exception error in TZelGameEngine.MakeSceneBack!", [&] {
    // The old surface goes first, since another scene's picture may have a different size and
    // marks of earlier levels must not remain.
    surfaces.DeleteSurface(SceneBack);
    const TSurfaceSize size = surfaces.GetSurfaceSize(game.Level.BackPicture);
    if (!surfaces.CreateEmptySurface(SceneBack, size.Width, size.Height))
      throw ZelException("Can not create the scene background for " + game.Level.BackPicture);
    // The bare scene has to be copied before any level is drawn, or it would cover what they
    // leave.
    surfaces.DrawSurface(game.Level.BackPicture, SceneBack, 0, 0);
    // What a level's reader read before a fault is still drawn.
    ForEachFinishedLevel(game, archive, [&](const std::string&, TLevelFile& level) {
      DrawFinishedLevel(level, game, surfaces, pictures, shadowOffset);
    });
  });
}

}  // namespace bf
