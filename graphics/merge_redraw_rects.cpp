// merge_redraw_rects.cpp: interval tables of rectangle sets, and the strip batching of long lists.
#include "graphics/merge_redraw_rects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace bf {

namespace {

// The set of rectangles of one batch that cover an interval, one bit per rectangle.
struct TRectSet {
  std::array<uint64_t, (MaxMergedRects + 63) / 64> Words{};
  void Add(int i) { Words[i / 64] |= uint64_t{1} << (i % 64); }
  void Remove(int i) { Words[i / 64] &= ~(uint64_t{1} << (i % 64)); }
  bool Empty() const {
    for (uint64_t w : Words)
      if (w) return false;
    return true;
  }
  bool SharesWith(const TRectSet& other) const {
    for (size_t w = 0; w < Words.size(); ++w)
      if (Words[w] & other.Words[w]) return true;
    return false;
  }
};

struct TInterval {
  int Start, End;  // [Start, End)
  TRectSet Covering;
};

using TIntervalTable = std::vector<TInterval>;

TIntervalTable StartTable() {
  TIntervalTable table;
  table.reserve(2 * MaxMergedRects + 1);
  table.push_back({0, MergeCoordLimit, {}});
  return table;
}

// Enters rectangle `index`, covering [low, high) with low < high, into one table.
void EnterInterval(TIntervalTable& table, int index, int low, int high) {
  for (TInterval& interval : table)
    if (interval.Start >= low && interval.End <= high) interval.Covering.Add(index);
  for (size_t k = 0; k < table.size(); ++k) {
    if (table[k].Start < low && low < table[k].End) {
      TInterval upper = table[k];
      upper.Start = low;
      upper.Covering.Add(index);
      table[k].End = low;
      table.push_back(upper);
      break;
    }
  }
  for (size_t k = 0; k < table.size(); ++k) {
    if (table[k].Start < high && high < table[k].End) {
      TInterval lower = table[k];
      lower.End = high;
      lower.Covering.Add(index);
      table[k].Start = high;
      table[k].Covering.Remove(index);
      table.push_back(lower);
      break;
    }
  }
}

// One batch of at most MaxMergedRects valid (clamped, non-empty) rectangles.
void MergeBatch(const TRects& rects, TRects& dest) {
  if (rects.empty()) return;
  TIntervalTable xs = StartTable(), ys = StartTable();
  for (size_t i = 0; i < rects.size(); ++i) {
    EnterInterval(xs, static_cast<int>(i), rects[i].Left, rects[i].Right);
    EnterInterval(ys, static_cast<int>(i), rects[i].Top, rects[i].Bottom);
  }
  // Intervals that no rectangle covers cannot share one; leaving them out keeps the order.
  const auto uncovered = [](const TInterval& i) { return i.Covering.Empty(); };
  std::erase_if(xs, uncovered);
  std::erase_if(ys, uncovered);
  for (const TInterval& y : ys)
    for (const TInterval& x : xs)
      if (x.Covering.SharesWith(y.Covering)) dest.push_back({x.Start, y.Start, x.End, y.End});
}

// A strip crossed by more rectangles than a batch holds lies between two neighbouring x edges,
// so every rectangle spans its whole width: the union of their rows is the whole answer.
void MergeFullWidthStrip(int left, int right, TRects rects, TRects& dest) {
  std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  int top = rects.front().Top, bottom = rects.front().Bottom;
  for (const TRect& r : rects) {
    if (r.Top > bottom) {
      dest.push_back({left, top, right, bottom});
      top = r.Top;
    }
    bottom = std::max(bottom, r.Bottom);
  }
  dest.push_back({left, top, right, bottom});
}

// The rectangles crossing [left, right), cut to it.
TRects CutToStrip(const TRects& rects, int left, int right) {
  TRects cut;
  for (const TRect& r : rects)
    if (r.Left < right && r.Right > left) cut.push_back({std::max(r.Left, left), r.Top, std::min(r.Right, right), r.Bottom});
  return cut;
}

size_t CountCrossing(const TRects& rects, int left, int right) {
  return static_cast<size_t>(std::count_if(rects.begin(), rects.end(), [&](const TRect& r) { return r.Left < right && r.Right > left; }));
}

void MergeInStrips(const TRects& rects, TRects& dest) {
  std::vector<int> edges;
  for (const TRect& r : rects) {
    edges.push_back(r.Left);
    edges.push_back(r.Right);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  size_t first = 0;
  while (first + 1 < edges.size()) {
    size_t last = first + 1;
    if (CountCrossing(rects, edges[first], edges[last]) > MaxMergedRects) {
      TRects cut = CutToStrip(rects, edges[first], edges[last]);
      MergeFullWidthStrip(edges[first], edges[last], std::move(cut), dest);
    } else {
      while (last + 1 < edges.size() && CountCrossing(rects, edges[first], edges[last + 1]) <= MaxMergedRects) ++last;
      MergeBatch(CutToStrip(rects, edges[first], edges[last]), dest);
    }
    first = last;
  }
}

}  // namespace

void MergeRedrawRects(const TRects& source, TRects& dest) {
  TRects valid;
  valid.reserve(source.size());
  for (const TRect& r : source) {
    const TRect c{std::clamp(r.Left, 0, MergeCoordLimit), std::clamp(r.Top, 0, MergeCoordLimit),
                  std::clamp(r.Right, 0, MergeCoordLimit), std::clamp(r.Bottom, 0, MergeCoordLimit)};
    // An empty interval would be split without ever being closed again and cover too much.
    if (c.Left < c.Right && c.Top < c.Bottom) valid.push_back(c);
  }
  if (valid.size() <= MaxMergedRects)
    MergeBatch(valid, dest);
  else
    MergeInStrips(valid, dest);
}

}  // namespace bf
