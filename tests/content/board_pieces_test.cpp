// The board lattice and the piece types: the geometry the rules rely on, read back through the
// game's own table loader.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/board_tables.h"
#include "tools/forge/board_geometry.h"
#include "tools/forge/piece_catalog.h"

namespace {

struct TBoardSource : bf::IMemberSource {
  std::map<std::string, bf::TMemoryStream> Members;
  std::optional<bf::TMemberBytes> FindFolderMember(const std::string& name) override {
    const auto it = Members.find(name);
    if (it == Members.end()) return std::nullopt;
    return bf::TMemberBytes(it->second.Bytes());
  }
};

bf::TRombTables LoadedTables(const forge::TBoard& board) {
  TBoardSource source;
  source.Members["Romb_Points.dat"] = bf::TMemoryStream(board.PointsTable());
  source.Members["Romb_FragsTypes.dat"] = bf::TMemoryStream(board.FragTypesTable());
  source.Members["Romb_Frags.dat"] = bf::TMemoryStream(board.FragsTable());
  source.Members["Romb_Connects.dat"] = bf::TMemoryStream(board.ConnectsTable());
  source.Members["Romb_FishkasTypes.dat"] = bf::TMemoryStream(forge::FishkasTypesTable());
  return bf::LoadRombTables(source, "Romb");
}

// The frag whose polygon holds the point, -1 when none; like the game, only frags whose anchor y
// lies less than 60 pixels above the point count.
int FragUnder(const bf::TRombTables& t, int x, int y) {
  int found = -1;
  for (int f = 0; f < t.FragCount(); ++f) {
    const int ay = bf::FragAnchor(t, f).Y;
    if (ay < y && y < ay + 60 && bf::PointInPolygon(bf::FragPolygon(t, f), x, y)) {
      // The loop runs on after a hit so that two polygons holding the same point are reported.
      EXPECT_EQ(found, -1) << "two frags under (" << x << "," << y << ")";
      found = f;
    }
  }
  return found;
}

TEST(BoardGeometry, TablesLoadInTheGameWithTheLatticeNumbering) {
  const forge::TBoard board;
  const bf::TRombTables t = LoadedTables(board);
  ASSERT_EQ(t.FragCount(), 311);
  EXPECT_EQ(t.Connects.size(), board.Connects().size());
  EXPECT_EQ(bf::FragAnchor(t, 0), (bf::TPoint{355 - 27 * 12, 227 - 23 * 8}));
  EXPECT_EQ(bf::FragAnchor(t, 310), (bf::TPoint{355 + 27 * 14, 227 + 23 * 14}));
  const int origin = *board.FragAt(0, 0);
  EXPECT_EQ(bf::FragAnchor(t, origin), (bf::TPoint{355, 227}));
  EXPECT_EQ(FragUnder(t, 382, 250), origin);
  EXPECT_EQ(FragUnder(t, 382, 295), *board.FragAt(0, 2));
}

TEST(BoardGeometry, EveryEdgeHasOneConnectRecordWithOppositeBorders) {
  const forge::TBoard board;
  std::set<std::pair<int, int>> pairs;
  for (const forge::TConnect& c : board.Connects()) {
    EXPECT_EQ(c.BorderB, forge::OppositeBorder(c.BorderA));
    EXPECT_EQ(board.Neighbour(c.FragA, c.BorderA), c.FragB);
    // The smaller number goes first, so a second record for the same edge fails even if it names
    // its frags the other way round.
    EXPECT_TRUE(pairs.insert({std::min(c.FragA, c.FragB), std::max(c.FragA, c.FragB)}).second);
  }
  size_t edges = 0;
  for (int f = 0; f < board.FragCount(); ++f)
    for (int b = 1; b <= 4; ++b) edges += board.Neighbour(f, b).has_value();
  // Walking the borders of all frags meets each edge from both sides, hence twice the pairs; an
  // edge without a record would break the equality.
  EXPECT_EQ(pairs.size() * 2, edges);
}

TEST(BoardGeometry, FourPartProbesHitTopLeftRightBottomWithConsecutiveLeftAndRight) {
  const forge::TBoard board;
  const bf::TRombTables t = LoadedTables(board);
  // Around every shared vertex inside the board: the vertex below frag (i, j).
  int checked = 0;
  for (int f = 0; f < board.FragCount(); ++f) {
    const forge::TLatticeCell c = board.Cell(f);
    const auto left = board.FragAt(c.I - 1, c.J + 1), right = board.FragAt(c.I + 1, c.J + 1), bottom = board.FragAt(c.I, c.J + 2);
    if (!left || !right || !bottom) continue;
    // The vertex lies 27 right of the anchor and 46 below it. As 46 = 2 x 23, the probe 23 below
    // the vertex lands 23 below the bottom frag's anchor, and the one 27 to the left lands at (27,
    // 23) from the left frag's.
    const bf::TPoint centre{bf::FragAnchor(t, f).X + 27, bf::FragAnchor(t, f).Y + 46};
    EXPECT_EQ(FragUnder(t, centre.X, centre.Y - 22), f);
    EXPECT_EQ(FragUnder(t, centre.X - 27, centre.Y), *left);
    EXPECT_EQ(FragUnder(t, centre.X + 27, centre.Y), *right);
    EXPECT_EQ(FragUnder(t, centre.X, centre.Y + 23), *bottom);
    EXPECT_EQ(*right, *left + 1);
    EXPECT_EQ(bf::FragAnchor(t, f).Y, bf::FragAnchor(t, *left).Y - 23);
    ++checked;
  }
  EXPECT_GT(checked, 250);
}

TEST(PieceTypes, SixteenSimpleTypesWithTheTutorialIndexesAndClosedRotations) {
  const auto& types = forge::SimpleTypes();
  ASSERT_EQ(types.size(), 16u);
  EXPECT_EQ(types[0].Name, "0");
  EXPECT_EQ(types[3].Name, "3");
  EXPECT_EQ(types[6].Name, "13");
  EXPECT_EQ(types[13].Name, "134");
  EXPECT_EQ(types[15].Name, "1234");
  for (const forge::TSimpleType& t : types) {
    std::string name = t.Name;
    int steps = 0;
    do {
      name = types[forge::SimpleTypeIndex(name)].NextName;
      // The new name is checked before the next turn uses its index to read the array.
      ASSERT_GE(forge::SimpleTypeIndex(name), 0) << name;
    } while (name != t.Name && ++steps < 4);
    EXPECT_EQ(name, t.Name) << "rotations of " << t.Name << " do not close";
  }
}

TEST(PieceTypes, FourPartTypesMeetInsideAndRotateInClosedCycles) {
  const auto& types = forge::ComplexTypes();
  std::map<std::string, const forge::TComplexType*> byName;
  for (const auto& t : types) byName[t.Name] = &t;
  // Internal lines pair up: top 3 with left 1, top 2 with right 4, bottom 4 with left 2, bottom 1
  // with right 3.
  const int pairs[4][4] = {{forge::ppTop, 3, forge::ppLeft, 1}, {forge::ppTop, 2, forge::ppRight, 4},
                           {forge::ppBottom, 4, forge::ppLeft, 2}, {forge::ppBottom, 1, forge::ppRight, 3}};
  for (const auto& t : types) {
    EXPECT_LE(t.Name.size() + 6, 32u);  // "_1" and "._JPG"
    // Line n is bit n - 1 of a part's mask: for the first pair, bit 2 of the top part must equal
    // bit 0 of the left one.
    for (const auto& p : pairs)
      EXPECT_EQ((t.Parts[p[0]] >> (p[1] - 1)) & 1, (t.Parts[p[2]] >> (p[3] - 1)) & 1) << t.Name;
    std::string name = t.Name;
    // Exactly four steps must lead back to the start, which cycles of 1, 2 or 4 types do.
    for (int k = 0; k < 4; ++k) {
      // byName[name] would insert a null pointer for an unknown name and then be read through, so
      // the name is looked up first.
      ASSERT_TRUE(byName.count(name)) << name;
      name = byName[name]->NextRotateName;
    }
    EXPECT_EQ(name, t.Name);
  }
  EXPECT_GE(types.size(), 12u);
}

}  // namespace
