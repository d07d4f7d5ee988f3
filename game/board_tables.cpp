// board_tables.cpp: reading and checking the board tables, frag anchors and the point test.
#include "game/board_tables.h"

#include <stdexcept>

namespace bf {

namespace {

// Decodes the binary board tables into a TRombTables and answers geometry questions about it.
// LoadRombTables reads the members in order of dependency: frag types and points before the frags
// that index them, and frags before the connects that name them. FragAnchor and FragPolygon index
// without checks and rely on that validation. Numbers are assembled byte by byte, low byte first,
// so neither host byte order nor alignment matters.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Record numbers in the messages count from 0.
[[noreturn]] void TableError(const std::string& member, size_t record, const std::string& what) {
  throw std::runtime_error("[LoadRombTables] " + member + " record " + std::to_string(record) + ": " + what);
}

// The whole records of a member; a remainder is ignored, fewer than one record is an error.
struct TRecords {
  TMemberBytes Bytes;
  size_t Count;
  size_t Size;
  // The pointer refers into Bytes, so it is valid only while this object lives, and i must be
  // below Count.
  const uint8_t* At(size_t i) const { return Bytes.Data() + i * Size; }
};

TRecords ReadRecords(IMemberSource& source, const std::string& member, size_t recordSize) {
  TMemberBytes bytes = GetFolderStream(source, member);
  const size_t count = bytes.Size() / recordSize;
  if (count == 0)
    throw std::runtime_error("[LoadRombTables] " + member + " holds no whole record of " + std::to_string(recordSize) +
                             " bytes");
  return {std::move(bytes), count, recordSize};
}

// A length byte followed by up to 32 characters.
std::string ShortString(const uint8_t* p) {
  // The length byte is capped so that a bad value cannot read past the 33 bytes of the field.
  const size_t length = p[0] > 32 ? 32 : p[0];
  return std::string(reinterpret_cast<const char*>(p + 1), length);
}

void CheckFrags(const TRombTables& t, const std::string& member) {
  for (size_t i = 0; i < t.Frags.size(); ++i) {
    const TFrag& frag = t.Frags[i];
    // The type must be checked before it is used as an index on the next line. Only the first
    // VertexCount point indexes are verified; later slots may hold anything and must not be used
    // to index Points.
    if (frag.FragType >= t.FragsTypes.size())
      TableError(member, i, "frag type " + std::to_string(frag.FragType) + " out of range");
    const TFragType& type = t.FragsTypes[frag.FragType];
    for (int v = 0; v < type.VertexCount; ++v)
      if (frag.PointIndexes[v] >= t.Points.size())
        TableError(member, i, "point index " + std::to_string(frag.PointIndexes[v]) + " out of range");
  }
}

}  // namespace

TMemberBytes GetFolderStream(IMemberSource& source, const std::string& name) {
  std::optional<TMemberBytes> bytes = source.FindFolderMember(name);
  if (!bytes) throw std::runtime_error("Can not find " + name + "in file folder");
  // The explicit move is needed because the dereferenced optional is an lvalue and would otherwise
  // be copied.
  return std::move(*bytes);
}

TRombTables LoadRombTables(IMemberSource& source, const std::string& prefix) {
  TRombTables t;

  const std::string typesMember = prefix + "_FragsTypes.dat";
  const TRecords types = ReadRecords(source, typesMember, FragTypeRecordSize);
  for (size_t i = 0; i < types.Count; ++i) {
    const uint8_t* r = types.At(i);
    TFragType type{r[0], r[42], r[43]};
    // The upper limit is the size of PointIndexes, and the lower one guarantees that an anchor
    // vertex can exist.
    if (type.VertexCount < 1 || type.VertexCount > MaxFragVertices)
      TableError(typesMember, i, "vertex count " + std::to_string(type.VertexCount) + " not within 1..10");
    if (type.AnchorXVertex >= type.VertexCount || type.AnchorYVertex >= type.VertexCount)
      TableError(typesMember, i, "anchor vertex beyond the vertex count");
    t.FragsTypes.push_back(type);
  }

  const TRecords points = ReadRecords(source, prefix + "_Points.dat", PointRecordSize);
  for (size_t i = 0; i < points.Count; ++i) {
    const uint8_t* r = points.At(i);
    t.Points.push_back({static_cast<int16_t>(Get16(r)), static_cast<int16_t>(Get16(r + 2))});
  }

  const std::string fragsMember = prefix + "_Frags.dat";
  const TRecords frags = ReadRecords(source, fragsMember, FragRecordSize);
  for (size_t i = 0; i < frags.Count; ++i) {
    const uint8_t* r = frags.At(i);
    TFrag frag;
    frag.FragType = r[0];
    // The indexes start at byte 2, two bytes each, so vertex 3 is at byte 8 and the tenth ends the
    // 22-byte record.
    for (int v = 0; v < MaxFragVertices; ++v) frag.PointIndexes[v] = Get16(r + 2 + 2 * v);
    t.Frags.push_back(frag);
  }
  CheckFrags(t, fragsMember);

  const std::string connectsMember = prefix + "_Connects.dat";
  const TRecords connects = ReadRecords(source, connectsMember, ConnectRecordSize);
  for (size_t i = 0; i < connects.Count; ++i) {
    const uint8_t* r = connects.At(i);
    // Frag numbers are signed, so the bytes FF FF read as -1 and fail the IsFrag test.
    TConnect c{static_cast<int16_t>(Get16(r)), r[2], static_cast<int16_t>(Get16(r + 4)), r[6]};
    if (!t.IsFrag(c.FragA) || !t.IsFrag(c.FragB))
      TableError(connectsMember, i,
                 "connect frag " + std::to_string(t.IsFrag(c.FragA) ? c.FragB : c.FragA) + " out of range");
    t.Connects.push_back(c);
  }
  // One list per frag, empty for a frag without connects. The connects were checked above, so the
  // indexing below stays in range.
  t.Neighbours.assign(t.Frags.size(), {});
  // Each connect is entered from both sides: {FragA 2, BorderA 1, FragB 5, BorderB 3} adds {1,5,3}
  // to frag 2 and {3,2,1} to frag 5.
  for (const TConnect& c : t.Connects)
    for (int side = 0; side < 2; ++side)
      t.Neighbours[c.Frag(side)].push_back({c.Border(side), c.Frag(1 - side), c.Border(1 - side)});

  // The second name starts at byte 33, right after the first one's length byte and 32 characters.
  const TRecords fishkas = ReadRecords(source, prefix + "_FishkasTypes.dat", FishkasTypeRecordSize);
  for (size_t i = 0; i < fishkas.Count; ++i)
    t.FishkasTypes.push_back({ShortString(fishkas.At(i)), ShortString(fishkas.At(i) + 33)});
  return t;
}

TPoint FragAnchor(const TRombTables& tables, int frag) {
  const TFrag& f = tables.Frags[frag];
  const TFragType& type = tables.FragsTypes[f.FragType];
  // The two coordinates may come from different vertices, so the anchor need not be a vertex:
  // (0,0) for x and (10,5) for y give (0,5).
  return {tables.Points[f.PointIndexes[type.AnchorXVertex]].X, tables.Points[f.PointIndexes[type.AnchorYVertex]].Y};
}

TPoints FragPolygon(const TRombTables& tables, int frag) {
  const TFrag& f = tables.Frags[frag];
  TPoints polygon;
  for (int v = 0; v < tables.FragsTypes[f.FragType].VertexCount; ++v)
    polygon.push_back(tables.Points[f.PointIndexes[v]]);
  return polygon;
}

bool PointInPolygon(const TPoints& polygon, int x, int y) {
  // The cast wraps, so -1 becomes 65535, beyond the largest table coordinate of 32767.
  const int64_t px = static_cast<uint16_t>(x);
  const int64_t py = static_cast<uint16_t>(y);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const TPoint& a = polygon[i];
    // The modulo joins the last vertex to the first to close the outline.
    const TPoint& b = polygon[(i + 1) % polygon.size()];
    // The sign of the cross product tells the side of the edge; 64 bits are needed because the
    // products can exceed 32. For the edge (10,0) to (10,10), point (12,5) gives 5*0 - 2*10 = -20
    // and is outside. Reversing the vertex order would flip every sign.
    if ((py - a.Y) * (int64_t{b.X} - a.X) - (px - a.X) * (int64_t{b.Y} - a.Y) < 0) return false;
  }
  return true;
}

}  // namespace bf
