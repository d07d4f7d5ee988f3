// scene_levels.cpp: the level list of a scene file.
#include "game/scene_levels.h"

#include <algorithm>

#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_file.h"
#include "game/level_values.h"
#include "storage/zel_xml.h"

namespace bf {

void ParseSceneMember(TZelParser& doc, IMemberSource& archive, const std::string& name) {
  doc.LoadFromBytes(GetFolderStream(archive, name));
  if (doc.Children.empty()) throw ZelException(name + "XML file does not has tags!");
}

void LoadScene(TGame& game, IMemberSource& archive, int scene, const std::optional<std::string>& debugScene) {
  GuardOperation("Exception error in TZelGameEngine.LoadScene!", [&] {
    // Runs inside the guard, so a debug argument that is not a whole number is reported as a
    // LoadScene error.
    if (debugScene) scene = StrictInt(*debugScene);
    TZelParser doc;
    ParseSceneMember(doc, archive, "Scene" + std::to_string(scene) + ".xml");
    // Cleared only once the scene file has parsed, so a failed load keeps the former list, while a
    // foreign root or missing Levels leaves it empty.
    game.SceneLevels.clear();
    const TZelXMLTag& root = *doc.Children.front();
    if (root.Name != "Tidewalk_Scene") return;
    const TZelXMLTag* levels = root.FindChild("Levels");
    if (!levels) return;
    for (const auto& level : levels->Children)
      if (level->Name == "Level")
        if (const TZelParserAttribute* name = level->FindAttribute("Name")) game.SceneLevels.push_back(name->Value);
  });
}

void ForEachFinishedLevel(TGame& game, IMemberSource& archive,
                          const std::function<void(const std::string& name, TLevelFile& level)>& visit) {
  // The list bounds the walk: with CurrentLevel 5 and three names, three levels are read.
  const int finished = std::min<int>(game.Progress.CurrentLevel, static_cast<int>(game.SceneLevels.size()));
  for (int j = 0; j < finished; ++j) {
    const std::string name = game.SceneLevels[static_cast<size_t>(j)];
    if (!archive.FindFolderMember(name)) break;
    TZelParser doc;
    // There is no guard here: a level file that fails to parse throws to the caller, after the
    // earlier levels have already been visited.
    ParseSceneMember(doc, archive, name);
    const TZelXMLTag& root = *doc.Children.front();
    if (root.Name != "Tidewalk_Level") continue;
    // A fresh value for each file, gone when the pass ends; `visit` must copy or move out what it
    // wants to keep.
    TLevelFile level;
    ReadLevelFile(root, name, game.Tables.Board, game.Tables.Types, level);
    visit(name, level);
  }
}

}  // namespace bf
