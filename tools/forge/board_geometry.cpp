// board_geometry.cpp: builds the lattice, its vertex list and its connect records.
#include "tools/forge/board_geometry.h"

#include <algorithm>

#include "tools/forge/byte_writer.h"

namespace forge {

namespace {

constexpr int OriginX = 355;
constexpr int OriginY = 227;
constexpr int Columns = LatticeMaxI - LatticeMinI + 1;
constexpr int Rows = LatticeMaxJ - LatticeMinJ + 1;

int CellSlot(int i, int j) { return (j - LatticeMinJ) * Columns + (i - LatticeMinI); }

// Lattice steps from a frag across each border, indexed by border number - 1.
constexpr int StepI[BorderCount] = {1, 1, -1, -1};
constexpr int StepJ[BorderCount] = {-1, 1, 1, -1};

}  // namespace

int OppositeBorder(int border) { return (border + 1) % 4 + 1; }
int RotatedBorder(int border) { return border % 4 + 1; }

TBoard::TBoard() : NumberByCell(Columns * Rows, -1) {
  for (int j = LatticeMinJ; j <= LatticeMaxJ; ++j)
    for (int i = LatticeMinI; i <= LatticeMaxI; ++i)
      if ((i + j) % 2 == 0) {
        NumberByCell[CellSlot(i, j)] = static_cast<int>(Cells.size());
        Cells.push_back({i, j});
      }

  // Every distinct vertex once, sorted by row and column, so the table is the same every build.
  for (int f = 0; f < FragCount(); ++f)
    for (bf::TPoint p : Polygon(f)) Points.push_back(p);
  std::sort(Points.begin(), Points.end(),
            [](bf::TPoint a, bf::TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
  for (int f = 0; f < FragCount(); ++f) {
    std::vector<int> indexes;
    for (bf::TPoint p : Polygon(f)) indexes.push_back(PointIndex(p));
    FragPoints.push_back(indexes);
  }

  // One record per shared edge: each frag owns its SE and NE edges.
  for (int f = 0; f < FragCount(); ++f)
    for (int border : {2, 1})
      if (std::optional<int> g = Neighbour(f, border)) ConnectList.push_back({f, border, *g, OppositeBorder(border)});
}

std::optional<int> TBoard::FragAt(int i, int j) const {
  if (i < LatticeMinI || i > LatticeMaxI || j < LatticeMinJ || j > LatticeMaxJ) return std::nullopt;
  const int number = NumberByCell[CellSlot(i, j)];
  if (number < 0) return std::nullopt;
  return number;
}

bf::TPoint TBoard::Anchor(int frag) const {
  const TLatticeCell c = Cells[frag];
  return {OriginX + 27 * c.I, OriginY + 23 * c.J};
}

std::vector<bf::TPoint> TBoard::Polygon(int frag) const {
  const bf::TPoint a = Anchor(frag);
  return {{a.X + 27, a.Y}, {a.X + 54, a.Y + 23}, {a.X + 27, a.Y + 46}, {a.X, a.Y + 23}};
}

std::optional<int> TBoard::Neighbour(int frag, int border) const {
  const TLatticeCell c = Cells[frag];
  return FragAt(c.I + StepI[border - 1], c.J + StepJ[border - 1]);
}

int TBoard::PointIndex(bf::TPoint p) const {
  auto it = std::lower_bound(Points.begin(), Points.end(), p,
                             [](bf::TPoint a, bf::TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  return static_cast<int>(it - Points.begin());
}

std::vector<uint8_t> TBoard::PointsTable() const {
  TByteWriter out;
  for (bf::TPoint p : Points) {
    out.Int16(p.X);
    out.Int16(p.Y);
  }
  return out.Bytes();
}

std::vector<uint8_t> TBoard::FragTypesTable() const {
  // One shape for every frag: four vertices, anchor x from the left vertex, y from the top one.
  TByteWriter out;
  out.Byte(4);
  out.Zeros(41);
  out.Byte(3);
  out.Byte(0);
  out.Zeros(34);
  return out.Bytes();
}

std::vector<uint8_t> TBoard::FragsTable() const {
  TByteWriter out;
  for (const std::vector<int>& indexes : FragPoints) {
    out.Byte(0);
    out.Byte(0);
    for (int k = 0; k < 10; ++k) out.UInt16(k < static_cast<int>(indexes.size()) ? indexes[k] : 0);
  }
  return out.Bytes();
}

std::vector<uint8_t> TBoard::ConnectsTable() const {
  TByteWriter out;
  for (const TConnect& c : ConnectList) {
    out.Int16(c.FragA);
    out.Byte(c.BorderA);
    out.Byte(0);
    out.Int16(c.FragB);
    out.Byte(c.BorderB);
    out.Byte(0);
  }
  return out.Bytes();
}

}  // namespace forge
