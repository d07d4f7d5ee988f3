// bump_maps.cpp: the displacement-map list and its copy, fill and clear-by-alpha operations.
#include "graphics/bump_maps.h"

#include <algorithm>

namespace bf {
namespace {

// Looks up displacement maps by name and changes their entries in place. Each operation first cuts
// its rectangle to the map it walks, so the loops index Rows without further checks. A rectangle
// wholly outside ends with Right below Left or Bottom below Top, and the loops then do nothing. An
// unknown name also changes nothing.
TRect CutToMap(std::optional<TRect> rect, const TBump& map) {
  const TRect r = rect.value_or(TRect{0, 0, map.Width - 1, map.Height - 1});
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, map.Width - 1),
          std::min(r.Bottom, map.Height - 1)};
}

}  // namespace

// The first match wins, so a later map of the same name is not reached.
int TBumpList::BumpIndex(const std::string& name) const {
  for (size_t i = 0; i < Bumps.size(); ++i)
    if (Bumps[i].Name == name) return static_cast<int>(i);
  return -1;
}

const TBump* TBumpList::Find(const std::string& name) const {
  const int i = BumpIndex(name);
  // The pointer goes into the vector, so adding or clearing maps can invalidate it.
  return i < 0 ? nullptr : &Bumps[i];
}

TBump* TBumpList::FindToChange(const std::string& name) {
  const int i = BumpIndex(name);
  return i < 0 ? nullptr : &Bumps[i];
}

void TBumpList::CopyBump(const std::string& source, const std::string& dest, int x, int y,
                         std::optional<TRect> sourceRect) {
  const TBump* from = Find(source);
  TBump* to = FindToChange(dest);
  if (!from || !to) return;
  // The cut corner lands on (x, y): a rectangle with Left -3 is cut to 0, and column 0 goes to x,
  // not x + 3.
  const TRect r = CutToMap(sourceRect, *from);
  for (int j = r.Top; j <= r.Bottom; ++j) {
    // The sum is widened before adding, so a large y cannot overflow int.
    const long long ty = static_cast<long long>(y) + j - r.Top;
    if (ty < 0 || ty >= to->Height) continue;
    for (int i = r.Left; i <= r.Right; ++i) {
      const long long tx = static_cast<long long>(x) + i - r.Left;
      const TBumpEntry e = from->Rows[j][i];
      if (tx < 0 || tx >= to->Width || e.Dx == BumpTransparent || e.Dy == BumpTransparent) continue;
      to->Rows[ty][tx] = e;
    }
  }
}

void TBumpList::FillBump(const std::string& name, TBumpEntry value, std::optional<TRect> rect) {
  TBump* map = FindToChange(name);
  if (!map) return;
  const TRect r = CutToMap(rect, *map);
  for (int j = r.Top; j <= r.Bottom; ++j)
    for (int i = r.Left; i <= r.Right; ++i) map->Rows[j][i] = value;
}

void TBumpList::ClearBumpByAlpha(const std::string& name, const TPixelView& picture,
                                 std::optional<TRect> rect) {
  TBump* map = FindToChange(name);
  if (!map || !picture.Alpha) return;
  const TRect r = CutToMap(rect, *map);
  const size_t alphaSize = static_cast<size_t>(std::max(picture.Width, 0)) * std::max(picture.Height, 0);
  size_t next = 0;
  for (int j = r.Top; j <= r.Bottom; ++j) {
    // `next` counts visited entries, not picture columns: in a rectangle 3 wide, the second row
    // starts at alpha entry 3. Once the alpha map runs out, the remaining entries stay unchanged.
    for (int i = r.Left; i <= r.Right && next < alphaSize; ++i, ++next) {
      if (picture.Alpha[next] > 10) map->Rows[j][i] = {0, 0};
    }
  }
}

}  // namespace bf
