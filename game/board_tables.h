// board_tables.h: the fixed board geometry (points, frag shapes, frags, connects) and the simple
// piece types, read once from the binary "Romb" members of the data archive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "storage/member_bytes.h"
#include "storage/memory_stream.h"

namespace bf {

constexpr int MaxFragVertices = 10;

struct TFragType {
  uint8_t VertexCount = 0;
  uint8_t AnchorXVertex = 0;
  uint8_t AnchorYVertex = 0;
};

struct TFrag {
  uint8_t FragType = 0;
  std::array<uint16_t, MaxFragVertices> PointIndexes{};
};

// Border BorderA of FragA touches border BorderB of FragB; read from both sides.
struct TConnect {
  int16_t FragA = 0;
  uint8_t BorderA = 0;
  int16_t FragB = 0;
  uint8_t BorderB = 0;
  int16_t Frag(int side) const { return side == 0 ? FragA : FragB; }
  uint8_t Border(int side) const { return side == 0 ? BorderA : BorderB; }
};

// One side of a connect record seen from a frag: its own border, the frag across it and that
// frag's border.
struct TNeighbour {
  int Border = 0;
  int Frag = 0;
  int FragBorder = 0;
};

// A simple piece type: the border digits its rune lines end at ("0" for none) and the name of
// the type one rotation step on.
struct TFishkasType {
  std::string Name;
  std::string NextName;
};

struct TRombTables {
  TPoints Points;
  std::vector<TFragType> FragsTypes;
  std::vector<TFrag> Frags;
  std::vector<TConnect> Connects;
  std::vector<TFishkasType> FishkasTypes;
  // Per frag, the connect records that name it, in table order (side A before side B), so the
  // rules visit neighbours in the order a scan of the whole table would.
  std::vector<std::vector<TNeighbour>> Neighbours;

  int FragCount() const { return static_cast<int>(Frags.size()); }
  bool IsFrag(int frag) const { return frag >= 0 && frag < FragCount(); }
};

// Record sizes of the five members.
constexpr size_t PointRecordSize = 4;
constexpr size_t FragTypeRecordSize = 78;
constexpr size_t FragRecordSize = 22;
constexpr size_t ConnectRecordSize = 8;
constexpr size_t FishkasTypeRecordSize = 126;

// Finds an archive member by name; nullptr when the archive does not hold it.
class IMemberSource {
 public:
  virtual ~IMemberSource() = default;
  virtual std::optional<TMemberBytes> FindFolderMember(const std::string& name) = 0;
};

// The member's bytes, or "Can not find " + name + "in file folder".
TMemberBytes GetFolderStream(IMemberSource& source, const std::string& name);

// Reads prefix + "_FragsTypes.dat", "_Points.dat", "_Frags.dat", "_Connects.dat",
// "_FishkasTypes.dat" and checks every cross-reference, so play never reads out of range. Any
// fault raises std::runtime_error naming the member and the record.
TRombTables LoadRombTables(IMemberSource& source, const std::string& prefix);

// Anchor of a frag: x of vertex AnchorXVertex, y of vertex AnchorYVertex. The frag must exist.
TPoint FragAnchor(const TRombTables& tables, int frag);
// The frag's first VertexCount points, in order.
TPoints FragPolygon(const TRombTables& tables, int frag);

// A convex polygon whose inside lies on the non-negative side of every edge; points on an edge
// are inside. Coordinates enter as unsigned 16-bit values, as the board tables store them.
bool PointInPolygon(const TPoints& polygon, int x, int y);

}  // namespace bf
