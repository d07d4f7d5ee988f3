// interface_manifest.h: what the game's code asks of the interface document: the windows and
// widgets it opens, sets or reads (with their classes) and the handler names scripts may call.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/interface_check.h"
#include "tools/forge/interface_source.h"

namespace forge {

// Every window and widget the code names, the thought frames of the given levels included.
std::vector<TRequiredObject> RequiredInterfaceObjects(const std::vector<TLevelThought>& levels);

// The engine's handlers that `ExecMethod` may call, 50 in all.
const std::vector<std::string>& InterfaceHandlers();

}  // namespace forge
