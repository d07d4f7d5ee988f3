// Board tables: reading, the checks made when they load, frag anchors and the frag under a point.
#include "game/board_tables.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TLattice;

// Lookup is by exact name, and an absent name comes back as nullopt, which is how a test can
// present a board folder with a member left out.
struct TMapSource : bf::IMemberSource {
  std::map<std::string, bf::TMemoryStream> Members;
  std::optional<bf::TMemberBytes> FindFolderMember(const std::string& name) override {
    const auto it = Members.find(name);
    if (it == Members.end()) return std::nullopt;
    return bf::TMemberBytes(it->second.Bytes());
  }
};

TMapSource SourceOf(std::map<std::string, std::string> members) {
  TMapSource source;
  for (auto& [name, bytes] : members) source.Members[name] = bf::TMemoryStream(bytes);
  return source;
}

TEST(BoardTables, LoadsTheLatticeWithAnchorsAndConnects) {
  const TLattice lattice;
  TMapSource source = SourceOf(bftest::BoardMembers(lattice));
  const bf::TRombTables t = bf::LoadRombTables(source, "Romb");
  EXPECT_EQ(t.FragCount(), 20);
  EXPECT_EQ(t.FishkasTypes.size(), 16u);
  EXPECT_EQ(t.FishkasTypes[13].Name, "134");
  EXPECT_EQ(t.FishkasTypes[13].NextName, "124");
  // Frag (1,1) is anchored at (382, 250), one step of (27, 23) from (355, 227), so two steps down
  // the diagonal give (409, 273).
  EXPECT_EQ(bf::FragAnchor(t, lattice.Frag(2, 2)), (bf::TPoint{355 + 54, 227 + 46}));
  // (0,0)-(1,1) is one record: SE of the first touches NW of the second.
  const bf::TConnect& first = t.Connects.front();
  EXPECT_EQ(first.FragA, lattice.Frag(0, 0));
  EXPECT_EQ(first.BorderA, 2);
  EXPECT_EQ(first.FragB, lattice.Frag(1, 1));
  EXPECT_EQ(first.BorderB, 4);
}

TEST(BoardTables, RejectsTablesThatWouldBeReadOutOfRange) {
  struct TCase {
    const char* Member;
    size_t Offset;  // byte changed; SIZE_MAX truncates the member to `Value` bytes
    int Value;
    const char* Message;
  };
  // Offsets are record size times record number plus a place inside the record: 22 * 2 + 2 + 2 * 3
  // + 1 = 53 is byte 9 of record 2, and 8 * 4 + 4 = 36 is byte 4 of record 4.
  const TCase cases[] = {
      {"Romb_Frags.dat", 22 * 3, 1, "Romb_Frags.dat record 3: frag type 1 out of range"},
      {"Romb_Frags.dat", 22 * 2 + 2 + 2 * 3 + 1, 0x7F, "Romb_Frags.dat record 2: point index"},
      {"Romb_Connects.dat", 8 * 4 + 4, 0x55, "Romb_Connects.dat record 4: connect frag"},
      {"Romb_FragsTypes.dat", 0, 11, "Romb_FragsTypes.dat record 0: vertex count 11"},
      {"Romb_FragsTypes.dat", 42, 4, "Romb_FragsTypes.dat record 0: anchor vertex"},
      {"Romb_Points.dat", SIZE_MAX, 3, "Romb_Points.dat holds no whole record"},
      {"Romb_FishkasTypes.dat", SIZE_MAX, 0, "Romb_FishkasTypes.dat holds no whole record"},
  };
  // The members are rebuilt for every case, so one damaged byte cannot hide behind the damage of
  // an earlier case.
  for (const TCase& c : cases) {
    auto members = bftest::BoardMembers(TLattice{});
    std::string& bytes = members[c.Member];
    if (c.Offset == SIZE_MAX)
      bytes.resize(static_cast<size_t>(c.Value));
    else
      bytes[c.Offset] = static_cast<char>(c.Value);
    TMapSource source = SourceOf(members);
    try {
      bf::LoadRombTables(source, "Romb");
      // Reached when the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.Message;
    } catch (const std::runtime_error& e) {
      // A substring search, because several expected messages stop before the part that varies
      // with the data.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
  auto members = bftest::BoardMembers(TLattice{});
  members.erase("Romb_Connects.dat");
  TMapSource missing = SourceOf(members);
  EXPECT_THROW(
      {
        try {
          // The inner handler compares the whole text and then rethrows; without the rethrow
          // EXPECT_THROW would see no exception and fail.
          bf::LoadRombTables(missing, "Romb");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Can not find Romb_Connects.datin file folder");
          throw;
        }
      },
      std::runtime_error);
}

TEST(BoardTables, PointInPolygonCountsEdgesAsInside) {
  const bf::TPoints rhombus{{27, 0}, {54, 23}, {27, 46}, {0, 23}};
  struct TCase {
    int X, Y;
    bool Inside;
  };
  // On the upper right edge x = 40 gives y of about 11.1, so (40, 12) is just inside; on the upper
  // left edge x = 13 gives about 11.9, so (13, 11) is just outside. The last case expects 27 +
  // 65536 to count like 27, as it does when the low 16 bits are compared.
  const TCase cases[] = {{27, 23, true}, {27, 0, true},   {54, 23, true},   {40, 12, true},  {13, 11, false},
                         {0, 0, false},  {54, 46, false}, {-27, 23, false}, {27, 47, false}, {27 + 65536, 23, true}};
  for (const TCase& c : cases) EXPECT_EQ(bf::PointInPolygon(rhombus, c.X, c.Y), c.Inside) << c.X << "," << c.Y;
}

TEST(BoardTables, FragAtPointTakesTheFirstFragOfTheLayerList) {
  bftest::TGameFixture f;
  const TLattice& l = f.Lattice;
  const int layer = f.AddLayer({{2, 0}, {1, 1}, {3, 1}});
  const int reversed = f.AddLayer({{3, 1}, {1, 1}, {2, 0}});
  // (436, 273) is the vertex shared by (2,0) bottom, (1,1) right and (3,1) left.
  struct TCase {
    int X, Y, Layer, Frag;
  };
  // (436, 250) is the centre of frag (2,0). (382, 250) is the centre of (0,0), which is not in the
  // layer, so the answer is -1 although the point lies on the lattice. (436, 210) is above the
  // lattice's top at 227.
  const TCase cases[] = {
      {382 + 54, 250, layer, l.Frag(2, 0)},
      {436, 273, layer, l.Frag(2, 0)},
      {436, 273, reversed, l.Frag(3, 1)},
      {382 + 27, 250 + 23 + 10, layer, l.Frag(1, 1)},
      {382, 250, layer, -1},
      {382 + 54, 250 - 40, layer, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(f.Game->FragAtPoint(c.X, c.Y, c.Layer), c.Frag) << c.X << "," << c.Y;
}

}  // namespace
