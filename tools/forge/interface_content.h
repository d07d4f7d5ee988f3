// interface_content.h: the interface document "Brackenfold.li" as a member of the pack, expanded
// from content/interface/ and checked before it is added.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_source.h"
#include "tools/forge/level_model.h"

namespace forge {

// The sources of content/interface/: every "*.ui" file in name order, and the levels' thoughts
// ("thoughts.txt") in the order of the scenes' levels. Throws when a level has no thought or a
// thought names no level.
std::vector<TInterfaceSourceFile> ReadInterfaceSources(const std::string& contentDir);
std::vector<TLevelThought> ReadLevelThoughts(const std::string& contentDir, const std::vector<TScene>& scenes);

// What the checks know of the pack: its pictures and members, the code's windows and handlers.
TInterfaceFacts PackInterfaceFacts(const TContentPack& pack, const std::vector<TLevelThought>& levels);

// Expands and checks the document and adds it to the pack. Run it after the interface pictures
// (AddInterfacePictures) and the sounds are packed: widgets and scripts name them.
void AddInterfaceDocument(TContentPack& pack, const std::string& contentDir, const std::vector<TScene>& scenes);

}  // namespace forge
