// fit_rule.cpp: the placement rule and the frag search under a point, over the forge's board.
#include "tools/forge/fit_rule.h"

#include <algorithm>

namespace forge {

bool LayerHasFrag(const TLevelLayer& layer, int frag) {
  return std::binary_search(layer.Frags.begin(), layer.Frags.end(), frag);
}

bool LinesFit(const TBoard& board, const TLevelLayer& layer, const TPlacedLines& placed, int frag, TBorderSet lines) {
  for (int border = 1; border <= BorderCount; ++border) {
    const bool line = lines & (1u << (border - 1));
    const std::optional<int> g = board.Neighbour(frag, border);
    if (!g) {
      if (line) return false;  // a line that ends at the edge of the board
      continue;
    }
    auto it = placed.find(*g);
    if (it != placed.end()) {
      const bool neighbourLine = it->second & (1u << (OppositeBorder(border) - 1));
      if (line != neighbourLine) return false;
    } else if (line && !LayerHasFrag(layer, *g)) {
      return false;  // a line that leads off the layer
    }
  }
  return true;
}

int FragUnderPoint(const TBoard& board, const TLevelLayer& layer, bf::TPoint screen) {
  const int x = screen.X, y = screen.Y + layer.Altitude * 25;
  for (int f : layer.Frags) {
    const int ay = board.Anchor(f).Y;
    if (!(ay < y && y < ay + 60)) continue;
    const std::vector<bf::TPoint> poly = board.Polygon(f);
    bool inside = true;
    for (size_t k = 0; k < poly.size() && inside; ++k) {
      const bf::TPoint a = poly[k], b = poly[(k + 1) % poly.size()];
      inside = (y - a.Y) * (b.X - a.X) - (x - a.X) * (b.Y - a.Y) >= 0;
    }
    if (inside) return f;
  }
  return -1;
}

}  // namespace forge
