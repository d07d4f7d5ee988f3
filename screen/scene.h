// scene.h: scenes: the level list of a scene file, and the scene background on which the
// finished levels of the scene leave their pictures.
#pragma once

#include <optional>
#include <string>

#include "base/geometry.h"

namespace bf {

class IGameHost;
class IMemberSource;
class TGame;
class TSurfEngine;

// Fills the game's level list from "Scene" + N + ".xml": the Name of every Level of its Levels,
// in file order. A root other than Tidewalk_Scene leaves the list empty. `debugScene`, the
// first command-line argument in debug mode, replaces N when it is a whole number (anything
// else is an error). Errors raise "Exception error in TZelGameEngine.LoadScene!".
void LoadScene(TGame& game, IMemberSource& archive, int scene, const std::optional<std::string>& debugScene);

// Rebuilds "SceneBack" as large as the current level's back picture: that picture, then for
// every finished level of the scene (up to the first the archive lacks) the shadows of its
// ground layers and its layers' pictures, at their place on the scene. Pictures it needs are
// loaded and join the level's picture list. Errors raise
// "Exception error in TZelGameEngine.MakeSceneBack!".
void MakeSceneBack(TGame& game, TSurfEngine& surfaces, IGameHost& host, TPoint shadowOffset);

}  // namespace bf
