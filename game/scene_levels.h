// scene_levels.h: the level list of a scene file, and the reading of a scene's members as XML
// documents.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace bf {

class IMemberSource;
class TGame;
class TZelParser;
struct TLevelFile;

// Fills the game's level list from "Scene" + N + ".xml": the Name of every Level of its Levels,
// in file order. A root other than Tidewalk_Scene leaves the list empty. `debugScene`, the
// first command-line argument in debug mode, replaces N when it is a whole number (anything
// else is an error). Errors raise "Exception error in TZelGameEngine.LoadScene!".
void LoadScene(TGame& game, IMemberSource& archive, int scene, const std::optional<std::string>& debugScene);

// Parses the archive member `name` (a scene file, or a level file of the scene) into `doc`; a
// document without tags raises name + "XML file does not has tags!".
void ParseSceneMember(TZelParser& doc, IMemberSource& archive, const std::string& name);

// Reads the scene's finished levels (0 to CurrentLevel - 1) in order and hands each to `visit`.
// A missing level file ends the walk, a file of another root is skipped, and a file the reader
// stops in is handed on with what was read before the fault.
void ForEachFinishedLevel(TGame& game, IMemberSource& archive,
                          const std::function<void(const std::string& name, TLevelFile& level)>& visit);

}  // namespace bf
