// Grids filled from cell descriptions, moved by keys, the wheel and the mouse, grids whose rows
// have no height, selections past the cells, and drawing of the visible rows.
#include "ui/zel_grid.h"

#include <gtest/gtest.h>

#include "tests/ui/widget_font_fixture.h"
#include "ui/widget_keys.h"

namespace {

using bf::TMouseButton;
using bf::TShift;
using bf::TZelGrid;

struct TGridFixture : bf_test::TWidgetFontFixture {
  // At (110, 60) on the screen, rows 20 pixels high; 60 pixels show three rows.
  TZelGrid& MakeGrid(int rows, std::initializer_list<std::pair<const char*, const char*>> props) {
    TZelGrid& g = Make<TZelGrid>("TZelGrid", {{"Left", "10"}, {"Top", "10"}, {"Width", "200"}, {"Height", "60"},
                                              {"RowsHeight", "20"}, {"OnMouseDown", "Pick;"}, {"OnDblClick", "Open;"},
                                              {"SoundMouseDown", "click"}});
    Engine.Apply(g.Name(), props);
    // With a single column every cell is a row of its own, and row i reads "r" and its number.
    Engine.Apply(g.Name(), {{"AddColumns", "Width=\"200\" FontName=\"ZelUnicode\";"}});
    std::string cells;
    for (int i = 0; i < rows; ++i) cells += bf_test::Numbered("Text=\"r", i).append("\";");
    if (!cells.empty()) Engine.Apply(g.Name(), {{"AddCells", cells.c_str()}});
    g.SetFocused(true);
    // Reading the scripts empties their queue, so a test sees only those that its own input adds.
    Scripts();
    return g;
  }
};

TEST(GridCells, ListsSplitOutsideQuotesAndNumbersGetSeparators) {
  // An item counts when a semicolon outside quotes closes it, so "tail" and a text without any
  // semicolon are dropped.
  EXPECT_EQ(bf::SplitCellList("a=\"1;2\";b=\"3\";tail"), (std::vector<std::string>{"a=\"1;2\"", "b=\"3\""}));
  EXPECT_TRUE(bf::SplitCellList("no separator").empty());
  // At most two separators go in, counted from the right, hence 1234,567,890. A text that is no
  // number stays as it is.
  const struct {
    std::u16string In, Out;
  } numbers[] = {{u"1234567", u"1,234,567"}, {u"123", u"123"}, {u"1234", u"1,234"}, {u"-1234", u"-1,234"},
                 {u"1234567890", u"1234,567,890"}, {u"12a45", u"12a45"}, {u"", u""}};
  for (const auto& n : numbers) EXPECT_EQ(bf::FormatGridNumber(n.In), n.Out);
}

TEST_F(TGridFixture, RowsCountWhenTheyAreComplete) {
  // Properties are applied in the order given, so these cells arrive before there is a column to
  // hold them.
  TZelGrid& g = Make<TZelGrid>("TZelGrid", {{"Width", "200"}, {"AddCells", "Text=\"lost\";"},
                                            {"AddColumns", "Width=\"50\";FontName=\"ZelUnicode\" Color=\"7\";"}});
  EXPECT_EQ(g.Columns().size(), 2u);
  EXPECT_EQ(g.Columns()[0].Width, 50);
  EXPECT_EQ(g.Columns()[1].Width, 200) << "a column is as wide as the grid unless it says";
  EXPECT_TRUE(g.CellList().empty()) << "cells before the columns are ignored";
  // Five cells in two columns make two full rows; the fifth, d, does not count until e completes
  // the third. Delimiter puts separators into numbers added by AddCells, while Cells below writes
  // its text unchanged over cell 0.
  Engine.Apply(g.Name(), {{"Delimiter", ","}, {"AddCells", "Text=\"a\";Text=\"1234567\";Text=\"b\";Text=\"c\";Text=\"d\";"}});
  EXPECT_EQ(g.RowCount(), 2);
  Engine.Apply(g.Name(), {{"AddCells", "Text=\"e\" Alignment=\"taRight\";"}});
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.CellList()[1].Text, u"1,234,567");
  EXPECT_EQ(g.CellList()[1].Color, 7) << "a cell takes its column's defaults";
  EXPECT_EQ(g.CellList()[5].Alignment, bf::TTextAlignment::taRight);
  Engine.Apply(g.Name(), {{"Cells", "Text=\"12345\";"}});
  EXPECT_EQ(g.CellList()[0].Text, u"12345") << "Cells sets texts as they are";
  // The position picks a cell of CellList here: 1 is the second cell of the first row, not the
  // second row.
  g.SetPosition(1);
  EXPECT_EQ(g.SelectedText(), "1,234,567");
  g.SetPosition(50);
  EXPECT_EQ(g.SelectedText(), "") << "a position past the cells selects nothing";
}

TEST_F(TGridFixture, KeysMoveTheCursorAndScroll) {
  using K = std::vector<int>;
  // Ten data rows, three of them visible, so the first visible row is at most 10 - 3 = 7. Page
  // Down moves the cursor and the first row by 2, one less than is visible; the fourth press stops
  // with both at 7, and the fifth, with nothing left to scroll, takes the cursor to 9. With a
  // fixed row, positions count from the row below the header: 11 rows still end at 9.
  const struct {
    const char* Case;
    bool Fixed;
    K Keys;
    int Position, First;
  } cases[] = {
      {"Down at the last visible row scrolls by one", false, {bf::KeyDown, bf::KeyDown, bf::KeyDown}, 3, 1},
      {"End", false, {bf::KeyEnd}, 9, 7},
      {"End then Home", false, {bf::KeyEnd, bf::KeyHome}, 0, 0},
      {"End then Up", false, {bf::KeyEnd, bf::KeyUp}, 8, 7},
      {"End then Page Up", false, {bf::KeyEnd, bf::KeyPageUp}, 7, 5},
      {"Page Down", false, {bf::KeyPageDown}, 2, 2},
      {"Page Down to the end", false, {bf::KeyPageDown, bf::KeyPageDown, bf::KeyPageDown, bf::KeyPageDown}, 7, 7},
      {"Page Down past the end", false,
       {bf::KeyPageDown, bf::KeyPageDown, bf::KeyPageDown, bf::KeyPageDown, bf::KeyPageDown}, 9, 7},
      {"Up at the top stays", false, {bf::KeyUp}, 0, 0},
      {"a fixed row: End", true, {bf::KeyEnd}, 9, 7},
      {"a fixed row: Down scrolls below the header", true, {bf::KeyDown, bf::KeyDown, bf::KeyDown}, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // With a fixed row the first row is the header, and 80 pixels still show three data rows.
    TZelGrid& g = c.Fixed ? MakeGrid(11, {{"FixedRow", "true"}, {"Height", "80"}}) : MakeGrid(10, {});
    for (int key : c.Keys) g.KeyDown(key, {});
    EXPECT_EQ(g.Position(), c.Position);
    EXPECT_EQ(g.FirstVisibleRow(), c.First);
    EXPECT_EQ(Scripts().size(), c.Keys.size()) << "every key queues OnMouseDown";
  }
}

TEST_F(TGridFixture, TheWheelScrollsAndAClickSelects) {
  TZelGrid& g = MakeGrid(10, {});
  bool handled = false;
  // Each step of -120 moves the cursor down one row. Row 5 is the last of three visible rows when
  // row 3 is the first, and the step back to 4 scrolls nothing.
  for (int i = 0; i < 5; ++i) g.MouseWheel({}, -120, 150, 80, handled);
  EXPECT_EQ(g.Position(), 5);
  EXPECT_EQ(g.FirstVisibleRow(), 3);
  g.MouseWheel({}, 120, 150, 80, handled);
  EXPECT_EQ(g.Position(), 4);
  Scripts();

  g.MouseDown(TMouseButton::Left, {}, 150, 60 + 45);  // the third line shows row 5
  EXPECT_EQ(g.Position(), 5);
  EXPECT_EQ(g.SelectedText(), "r5");
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"PlaySound Sound=\"click\";Pick;"}));
  // A double click queues the press script first, without the sound, and then OnDblClick with it.
  g.MouseDown(TMouseButton::Left, {TShift::Double}, 150, 60 + 45);
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"Pick;", "PlaySound Sound=\"click\";Open;"}));
  // Taken as part of the first line, this point would select row 3.
  g.MouseDown(TMouseButton::Left, {}, 150, 60);  // on the border line: no row
  EXPECT_EQ(g.Position(), 5);
}

TEST_F(TGridFixture, RowsWithoutHeightTakeNoInput) {
  // With a row height of 0, Height / RowsHeight gives no number of rows, so each handler has to
  // return without dividing by it. Not even the keys queue their script.
  TZelGrid& g = MakeGrid(10, {{"RowsHeight", "0"}});
  EXPECT_EQ(g.VisibleRows(), 0);
  bool handled = false;
  for (int key : {bf::KeyHome, bf::KeyEnd, bf::KeyUp, bf::KeyDown, bf::KeyPageUp, bf::KeyPageDown}) g.KeyDown(key, {});
  g.MouseWheel({}, -120, 150, 80, handled);
  g.MouseDown(TMouseButton::Left, {}, 150, 70);
  g.MouseMove({}, 150, 70);
  g.Draw();
  EXPECT_EQ(g.Position(), 0);
  EXPECT_EQ(g.FirstVisibleRow(), 0);
  EXPECT_TRUE(Scripts().empty());
}

TEST_F(TGridFixture, DrawsTheCursorAndTheVisibleRowsWithTheOneUnderTheMouseLit) {
  Engine.Graphic.Sizes = {{"grid.png", {200, 60}}, {"cursor.png", {200, 16}}};
  TZelGrid& g = MakeGrid(10, {{"Picture", "grid.png"}, {"CursorPicture", "cursor.png"}, {"RowMouseOverColor", "9"}});
  for (int i = 0; i < 7; ++i) g.KeyDown(bf::KeyDown, {});  // rows 5..7 shown, the cursor on 7
  g.MouseMove({}, 150, 65);                                  // over the first line: row 5
  EXPECT_EQ(g.MouseOverRow(), 5);
  g.Draw();
  ASSERT_EQ(Engine.Graphic.Draws.size(), 2u);
  // The cursor picture is 16 high in a row of 20, so it sits 2 lower. Row 7 is the third line when
  // row 5 is the first: 60 + 2 + 40 = 102.
  EXPECT_EQ(Engine.Graphic.Draws[1].Y, 60 + 2 + 2 * 20);
  // Each row is "r" and a digit: two glyphs a row, lines 20 pixels apart, the first one lit.
  std::vector<uint32_t> colours;
  for (const auto& glyph : Engine.Graphic.Glyphs) colours.push_back(glyph.Color);
  EXPECT_EQ(colours, (std::vector<uint32_t>{9, 9, 0, 0, 0, 0}));
  const std::vector<bf::TPoint> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_EQ(glyphs[0].Y, 10);
  EXPECT_EQ(glyphs[4].Y, 50);

  // Without rows there is no line for the cursor, so the grid's own picture is the only one drawn.
  Engine.Graphic.Draws.clear();
  TZelGrid& empty = MakeGrid(0, {{"Picture", "grid.png"}, {"CursorPicture", "cursor.png"}});
  empty.Draw();
  EXPECT_EQ(Engine.Graphic.DrawnPictures(), (std::vector<std::string>{"grid.png"}));
}

TEST_F(TGridFixture, ClearingRowsKeepsTheHeader) {
  TZelGrid& g = MakeGrid(5, {{"FixedRow", "true"}});
  // Moves the cursor off row 0 so that the reset by ClearRows can be seen. RowCount includes the
  // header, so 1 means that no data row is left.
  g.KeyDown(bf::KeyDown, {});
  g.ClearRows();
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.Position(), 0);
  EXPECT_EQ(g.CellList().size(), 1u);
  TZelGrid& plain = MakeGrid(5, {});
  plain.ClearRows();
  EXPECT_EQ(plain.RowCount(), 0);
  EXPECT_EQ(plain.SelectedText(), "");
}

}  // namespace
