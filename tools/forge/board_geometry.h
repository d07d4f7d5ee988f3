// board_geometry.h: the board lattice of rhombic frags and the "Romb" tables written from it.
//
// A frag is a 54 x 46 rhombus; lattice frag (i, j) exists where i + j is even and has its anchor
// (left vertex x, top vertex y) at (355 + 27 i, 227 + 23 j). Frags are numbered row by row
// (j, then i). Borders: 1 NE, 2 SE, 3 SW, 4 NW.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace forge {

constexpr int FragWidth = 54;
constexpr int FragHeight = 46;
constexpr int LatticeMinI = -12, LatticeMaxI = 14;
constexpr int LatticeMinJ = -8, LatticeMaxJ = 14;
constexpr int BorderCount = 4;

struct TLatticeCell {
  int I = 0;
  int J = 0;
  bool operator==(const TLatticeCell&) const = default;
};

struct TConnect {
  int FragA = 0;
  int BorderA = 0;
  int FragB = 0;
  int BorderB = 0;
};

class TBoard {
 public:
  TBoard();

  int FragCount() const { return static_cast<int>(Cells.size()); }
  // The frag number of lattice cell (i, j); nothing when the cell is not on the board.
  std::optional<int> FragAt(int i, int j) const;
  TLatticeCell Cell(int frag) const { return Cells[frag]; }
  bf::TPoint Anchor(int frag) const;
  // The four vertices top, right, bottom, left in screen pixels.
  std::vector<bf::TPoint> Polygon(int frag) const;
  // The frag across border `border` of `frag`; nothing at the edge of the board.
  std::optional<int> Neighbour(int frag, int border) const;
  const std::vector<TConnect>& Connects() const { return ConnectList; }

  // The member bytes of "Romb_Points.dat", "Romb_FragsTypes.dat", "Romb_Frags.dat" and
  // "Romb_Connects.dat".
  std::vector<uint8_t> PointsTable() const;
  std::vector<uint8_t> FragTypesTable() const;
  std::vector<uint8_t> FragsTable() const;
  std::vector<uint8_t> ConnectsTable() const;

 private:
  std::vector<TLatticeCell> Cells;
  std::vector<int> NumberByCell;  // indexed by cell slot, -1 off the board
  std::vector<bf::TPoint> Points;
  std::vector<std::vector<int>> FragPoints;
  std::vector<TConnect> ConnectList;
  int PointIndex(bf::TPoint p) const;
};

// The border on the other side of a shared edge: 1 <-> 3, 2 <-> 4.
int OppositeBorder(int border);
// One clockwise quarter turn: 1 -> 2 -> 3 -> 4 -> 1.
int RotatedBorder(int border);

}  // namespace forge
