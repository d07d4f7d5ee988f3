// fit_rule.h: whether a piece's line ends fit an empty frag of a layer, given the pieces already
// placed there: every line must meet a line of a placed neighbour or lead to an empty frag of the
// layer, and every line of a placed neighbour towards the frag must be met.
#pragma once

#include <map>

#include "tools/forge/board_geometry.h"
#include "tools/forge/level_model.h"
#include "tools/forge/piece_catalog.h"

namespace forge {

using TPlacedLines = std::map<int, TBorderSet>;  // frag -> line ends of the piece on it

bool LayerHasFrag(const TLevelLayer& layer, int frag);
bool LinesFit(const TBoard& board, const TLevelLayer& layer, const TPlacedLines& placed, int frag, TBorderSet lines);
// The layer's frag under a screen point at the layer's altitude, or -1 (first match in Frags order).
int FragUnderPoint(const TBoard& board, const TLevelLayer& layer, bf::TPoint screen);

}  // namespace forge
