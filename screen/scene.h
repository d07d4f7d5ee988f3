// scene.h: the scene background, on which the finished levels of the scene leave their
// pictures. The scene's level list is the rules' (game/scene_levels.h).
#pragma once

#include "base/geometry.h"

namespace bf {

class IMemberSource;
class IPictureStore;
class TGame;
class TSurfEngine;

// Rebuilds "SceneBack" as large as the current level's back picture: that picture, then for
// every finished level of the scene (up to the first the archive lacks) the shadows of its
// ground layers and its layers' pictures, at their place on the scene. Pictures it needs are
// loaded and join the level's picture list. Errors raise
// "Exception error in TZelGameEngine.MakeSceneBack!".
void MakeSceneBack(TGame& game, TSurfEngine& surfaces, IMemberSource& archive, IPictureStore& pictures,
                   TPoint shadowOffset);

}  // namespace bf
