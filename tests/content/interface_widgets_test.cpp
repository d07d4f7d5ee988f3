// The real windows' input widgets through the interface engine, over a font whose characters all
// advance 10 pixels: a name typed into WYourName with letters beyond Latin, copied and replaced
// by a paste that brings forbidden characters, and the high-score grid filled and moved.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "platform/file_system.h"
#include "tests/ui/widget_font_fixture.h"
#include "tools/forge/interface_content.h"
#include "tools/forge/interface_source.h"
#include "ui/widget_keys.h"
#include "ui/zel_edit.h"
#include "ui/zel_grid.h"
#include "ui/zel_interface_engine.h"

namespace {

// Builds the interface document from the content sources, loads it into an engine and drives
// single widgets through key events and property writes. SetUp runs before each test, so windows,
// clipboard and captions start afresh every time. The engine works through pointers to the
// graphic, fonts and desktop, which are declared before it and so are destroyed after it. Results
// are read back from the widgets themselves, from GetProp or from the recorded clipboard.
struct TRealWindows : testing::Test {
  bf_test::TRecordingGraphic Graphic;
  bf::TZelFontEngine Fonts;
  bf_test::TRecordingDesktop Desktop;
  bf::TZelInterfaceEngine Engine;

  void SetUp() override {
    const std::string font = bf_test::TenPixelFont();
    Fonts.LoadFont(std::span(reinterpret_cast<const uint8_t*>(font.data()), font.size()));
    Engine.SetGraphic(&Graphic);
    Engine.SetFonts(&Fonts);
    Engine.SetDesktop(&Desktop);
    const std::string path = std::string(BF_CONTENT_DIR) + "/interface/thoughts.txt";
    const std::string doc = forge::ExpandInterface(forge::ReadInterfaceSources(BF_CONTENT_DIR),
                                                   forge::ParseThoughts(*platform::ReadFileText(path), path));
    // Must exist before LoadInterface runs, since the check below reads what the load logged.
    bf::TLogCapture log;
    ASSERT_TRUE(Engine.LoadInterface(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size())));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << "every property of the document is taken: " << log.Lines().front();
  }
  // Sends one KeyPress per UTF-16 unit, control characters included, so shortcuts take the same
  // road as letters.
  void Type(std::u16string_view text) {
    for (char16_t c : text) Engine.KeyPress(c);
  }
};

TEST_F(TRealWindows, ANameIsTypedCopiedAndReplacedByAFilteredPaste) {
  Engine.ShowModal("WYourName");
  auto& edit = dynamic_cast<bf::TZelEdit&>(*Engine.FindObject("WYourName_EYourName"));
  ASSERT_TRUE(edit.Focused());
  Type(u"J\u00f6rg \u0416\u0443\u043a");
  EXPECT_EQ(Engine.GetProp("WYourName_EYourName", "Caption"), "J\xC3\xB6rg \xD0\x96\xD1\x83\xD0\xBA");
  Type(u"\u0001\u0003");  // Ctrl+A, Ctrl+C
  EXPECT_EQ(Desktop.Clipboard, "J\xC3\xB6rg \xD0\x96\xD1\x83\xD0\xBA");
  Desktop.Clipboard = "Ann \"the\" <best>; & co";
  Type(u"\u0016");  // Ctrl+V over the selection
  // The pasted text has 22 characters and the filtered one 16: quotes, angle brackets, semicolon
  // and ampersand go, while the spaces around the ampersand both stay. Cutting to 16 before
  // filtering would lose the ending.
  EXPECT_EQ(edit.Caption(), u"Ann the best  co");
  // The caption already holds 16 characters, so none of these ten may be added.
  Type(u"xxxxxxxxxx");
  EXPECT_EQ(edit.Caption().size(), 16u) << "MaxLength";
}

TEST_F(TRealWindows, TheHighScoreGridFillsAndMoves) {
  Engine.ShowModal("WHighScores");
  auto& grid = dynamic_cast<bf::TZelGrid&>(*Engine.FindObject("WHighScores_GHighScores"));
  std::string cells;
  for (int i = 1; i <= 21; ++i) {
    // Three cells make a row: number, name and score.
    cells.append("Text=\"").append(std::to_string(i)).append("\";Text=\"Player\";Text=\"");
    cells.append(std::to_string(1234567 - i)).append("\";");
  }
  Engine.SetObjectProp("WHighScores_GHighScores", "AddCells", cells);
  EXPECT_EQ(grid.RowCount(), 21);
  // Index 2 is the score of the first row, 1234567 - 1, stored with its thousands separated.
  EXPECT_EQ(grid.CellList()[2].Text, u"1,234,566");
  ASSERT_GT(grid.VisibleRows(), 0);
  grid.SetFocused(true);
  Engine.KeyDown(bf::KeyEnd, {});
  EXPECT_EQ(grid.Position(), 20);
  // Positions count from 0, so the last of 21 rows is 20, and a view scrolled fully down ends
  // exactly at 21.
  EXPECT_EQ(grid.FirstVisibleRow() + grid.VisibleRows(), 21);
}

}  // namespace
