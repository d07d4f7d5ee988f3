// bump_maps.h: displacement maps (two signed bytes an entry). Nothing in the game adds a map, so
// the list stays empty and these operations find nothing; the drawing interface exposes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "graphics/pixel_view.h"

namespace bf {

struct TBumpEntry {
  int8_t Dx = 0;
  int8_t Dy = 0;
  bool operator==(const TBumpEntry&) const = default;
};
constexpr int8_t BumpTransparent = -128;  // either byte at this value: the entry is not copied

struct TBump {
  std::string Name;
  int Width = 0;
  int Height = 0;
  std::vector<std::vector<TBumpEntry>> Rows;  // Height rows of Width entries
};

// Rectangles are inclusive and cut to the maps; none means the whole map.
class TBumpList {
 public:
  int BumpIndex(const std::string& name) const;
  const TBump* Find(const std::string& name) const;
  void AddBump(TBump bump) { Bumps.push_back(std::move(bump)); }
  // Copies the source rectangle to (x, y) of the destination, skipping transparent entries.
  void CopyBump(const std::string& source, const std::string& dest, int x, int y,
                std::optional<TRect> sourceRect);
  void FillBump(const std::string& name, TBumpEntry value, std::optional<TRect> rect);
  // Walks the map's rectangle row by row and the picture's alpha map from its start; entries
  // whose alpha is above 10 become (0, 0).
  void ClearBumpByAlpha(const std::string& name, const TPixelView& picture,
                        std::optional<TRect> rect);
  void Clear() { Bumps.clear(); }

 private:
  TBump* FindToChange(const std::string& name);
  std::vector<TBump> Bumps;
};

}  // namespace bf
