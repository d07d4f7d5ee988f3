// The edit driven by keys, characters, the clipboard and the mouse over a font whose characters
// all advance 10 pixels: the text, caret and selection after each sequence, the filters on typed
// and pasted text, the length and width limits, the caret blink and the drawing.
#include "ui/zel_edit.h"

#include <gtest/gtest.h>

#include "base/utf_text.h"
#include "tests/ui/widget_font_fixture.h"
#include "ui/widget_keys.h"

namespace {

using bf::TShift;
using bf::TShiftState;
using bf::TZelEdit;

// One input to the edit. Type and Clip use Text; Key and ShiftKey take a key code in Code, and
// Char takes a control character there.
struct TStep {
  enum TKind { Type, Key, ShiftKey, Char, Clip } Kind;
  std::u16string Text;
  int Code = 0;
};
TStep Type(std::u16string text) { return {TStep::Type, std::move(text)}; }
TStep Key(int key) { return {TStep::Key, {}, key}; }
TStep ShiftKey(int key) { return {TStep::ShiftKey, {}, key}; }
// Control letters reach the edit through KeyPress as characters 1 to 26: Ctrl('V') sends 22. The
// letter must be a capital, since 'a' would give 33, an ordinary '!'.
TStep Ctrl(char letter) { return {TStep::Char, {}, letter - 'A' + 1}; }
TStep Clip(std::u16string text) { return {TStep::Clip, std::move(text)}; }

struct TEditFixture : bf_test::TWidgetFontFixture {
  TZelEdit& MakeEdit(std::initializer_list<std::pair<const char*, const char*>> props) {
    TZelEdit& edit = Make<TZelEdit>("TZelEdit", {{"Left", "10"}, {"Top", "10"}, {"Width", "300"}, {"Height", "20"},
                                                 {"FontName", "ZelUnicode"}, {"MaxLength", "16"}, {"MaxWidth", "200"}});
    // Applied after the defaults above and in the order given, so a property such as MaxLength
    // named again by a case replaces its default.
    Engine.Apply(edit.Name(), props);
    return edit;
  }
  void Run(TZelEdit& edit, const std::vector<TStep>& steps) {
    for (const TStep& s : steps) {
      switch (s.Kind) {
        case TStep::Type:
          // One call for each UTF-16 unit, so a refused character does not stop the ones after it.
          for (char16_t c : s.Text) edit.KeyPress(c);
          break;
        case TStep::Key: edit.KeyDown(s.Code, {}); break;
        case TStep::ShiftKey: edit.KeyDown(s.Code, {TShift::Shift}); break;
        case TStep::Char: edit.KeyPress(static_cast<char16_t>(s.Code)); break;
        case TStep::Clip: Desktop.Clipboard = bf::Utf16ToUtf8(s.Text); break;
      }
    }
  }
};

// Positions count from 1: the caret is at 1 before the first character and at 4 after "abc". With
// nothing selected, SelStart and SelEnd equal the caret; 1 and 4 select all of "abc".
TEST_F(TEditFixture, KeySequencesGiveTextCaretAndSelection) {
  // Typing at MaxWidth 50 stops at "abcd", because e would bring the text to 50, while a paste may
  // fill the 50 exactly with "abcde". In the Backspace and Delete case the caret goes from 5 to 3,
  // Backspace takes b and moves it to 2, and Delete takes c without moving it.
  const struct {
    const char* Case;
    std::initializer_list<std::pair<const char*, const char*>> Props;
    std::vector<TStep> Steps;
    std::u16string Text;
    int Caret, SelStart, SelEnd;
  } cases[] = {
      {"typing", {}, {Type(u"abc")}, u"abc", 4, 4, 4},
      {"typing stops at MaxLength", {{"MaxLength", "3"}}, {Type(u"abcd")}, u"abc", 4, 4, 4},
      {"a character past MaxWidth is refused", {{"MaxWidth", "50"}}, {Type(u"abcdef")}, u"abcd", 5, 5, 5},
      {"the text shift counts against MaxWidth", {{"MaxWidth", "60"}, {"TextShiftLeft", "10"}}, {Type(u"abcdef")},
       u"abcd", 5, 5, 5},
      {"digits only refuses letters", {{"InputMode", "imNumbersOnly"}}, {Type(u"a1b2")}, u"12", 3, 3, 3},
      {"letters beyond Latin are one unit each", {}, {Type(u"J\u00f6rg \u0416\u0443\u043a")},
       u"J\u00f6rg \u0416\u0443\u043a", 9, 9, 9},
      {"a character without a glyph is refused", {}, {Type(u"a\u20acb")}, u"ab", 3, 3, 3},
      {"forbidden characters are refused", {{"ForbiddenChars", "\";"}}, {Type(u"a\"b;c")}, u"abc", 4, 4, 4},
      {"Shift+Left twice selects the last two, Backspace deletes them", {},
       {Type(u"abcde"), ShiftKey(bf::KeyLeft), ShiftKey(bf::KeyLeft), Key(bf::KeyBack)}, u"abc", 4, 4, 4},
      {"Backspace and Delete around the caret", {},
       {Type(u"abcd"), Key(bf::KeyLeft), Key(bf::KeyLeft), Key(bf::KeyBack), Key(bf::KeyDelete)}, u"ad", 2, 2, 2},
      {"Home, then Shift+End selects all", {}, {Type(u"abc"), Key(bf::KeyHome), ShiftKey(bf::KeyEnd)}, u"abc", 4, 1, 4},
      {"Right stops at the end", {}, {Type(u"ab"), Key(bf::KeyRight)}, u"ab", 3, 3, 3},
      {"paste at the end is cut to MaxLength", {{"Caption", "xyz"}, {"MaxLength", "5"}},
       {Key(bf::KeyEnd), Clip(u"abc"), Ctrl('V')}, u"xyzab", 6, 6, 6},
      {"paste after the focus replaces everything", {{"Caption", "xyz"}, {"Focused", "true"}},
       {Clip(u"abc"), Ctrl('V')}, u"abc", 4, 4, 4},
      {"a paste brings no forbidden character", {{"ForbiddenChars", "\"<>&;"}},
       {Clip(u"a\"b;c"), Ctrl('V')}, u"abc", 4, 4, 4},
      {"a paste keeps digits only", {{"InputMode", "imNumbersOnly"}}, {Clip(u"1a2"), Ctrl('V')}, u"12", 3, 3, 3},
      {"a paste turns breaks into blanks and drops what has no glyph", {},
       {Clip(u"a\r\nb\tc\u20ac\u0001"), Ctrl('V')}, u"a b c", 6, 6, 6},
      {"a paste takes the longest part that fits the width", {{"MaxWidth", "50"}},
       {Type(u"ab"), Clip(u"cdefg"), Ctrl('V')}, u"abcde", 6, 6, 6},
      {"a full-length selected text can be typed over", {{"Caption", "abc"}, {"MaxLength", "3"}, {"Focused", "true"}},
       {Type(u"x")}, u"x", 2, 2, 2},
      {"a full-length selected text can be pasted over", {{"Caption", "abc"}, {"MaxLength", "3"}, {"Focused", "true"}},
       {Clip(u"de"), Ctrl('V')}, u"de", 3, 3, 3},
      {"Ctrl+A then Ctrl+X cuts everything", {{"Caption", "abc"}}, {Ctrl('A'), Ctrl('X')}, u"", 1, 1, 1},
      {"read only takes nothing", {{"Caption", "abc"}, {"ReadOnly", "true"}},
       {Key(bf::KeyBack), Type(u"d"), Clip(u"e"), Ctrl('V')}, u"abc", 4, 1, 4},
  };
  // The clipboard outlives a case, so each case that pastes fills it with a Clip step first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelEdit& edit = MakeEdit(c.Props);
    // Taking the focus selects the whole caption. End drops that selection, or the first typed
    // character would replace the text. Cases that set Focused skip this because they type or
    // paste over the selection. When read only, End changes nothing, which is why 1 to 4 stays
    // selected there.
    if (!edit.Focused()) {
      edit.SetFocused(true);
      edit.KeyDown(bf::KeyEnd, {});
    }
    Run(edit, c.Steps);
    EXPECT_EQ(edit.Caption(), c.Text);
    EXPECT_EQ(edit.Caret(), c.Caret);
    EXPECT_EQ(edit.SelStart(), c.SelStart);
    EXPECT_EQ(edit.SelEnd(), c.SelEnd);
  }
}

TEST_F(TEditFixture, TheClipboardKeysCopyTheSelection) {
  TZelEdit& edit = MakeEdit({{"Caption", "J\xC3\xB6rg"}});
  edit.SetFocused(true);
  // Home drops the selection made by the focus, so the two steps right select just the first two
  // characters.
  edit.KeyDown(bf::KeyHome, {});
  edit.KeyDown(bf::KeyRight, {TShift::Shift});
  edit.KeyDown(bf::KeyRight, {TShift::Shift});
  edit.KeyPress(bf::CharCopy);
  EXPECT_EQ(Desktop.Clipboard, "J\xC3\xB6");
  // Copying must leave the selection in place, as this cut works on the same two characters.
  edit.KeyPress(bf::CharCut);
  EXPECT_EQ(Desktop.Clipboard, "J\xC3\xB6");
  EXPECT_EQ(edit.Caption(), u"rg");

  // A password is never put on the clipboard.
  TZelEdit& secret = MakeEdit({{"Caption", "abc"}, {"PasswordChar", "*"}});
  secret.SetFocused(true);
  Desktop.Clipboard = "kept";
  secret.KeyPress(bf::CharCopy);
  // The cut must be refused as a whole: deleting text that did not reach the clipboard would lose
  // it.
  secret.KeyPress(bf::CharCut);
  EXPECT_EQ(Desktop.Clipboard, "kept");
  EXPECT_EQ(secret.Caption(), u"abc");
}

TEST_F(TEditFixture, CaptionsAreFiltered) {
  // A document may list the two properties in either order, so a filter set after the caption must
  // still apply to it.
  EXPECT_EQ(MakeEdit({{"InputMode", "imNumbersOnly"}, {"Caption", "a1b2"}}).Caption(), u"12");
  EXPECT_EQ(MakeEdit({{"Caption", "a1b2"}, {"InputMode", "imNumbersOnly"}}).Caption(), u"12");
  EXPECT_EQ(MakeEdit({{"Caption", "a;b"}, {"ForbiddenChars", ";"}}).Caption(), u"ab");
  TZelEdit& name = MakeEdit({{"Caption", "J\xC3\xB6rg \xD0\x96"}});
  EXPECT_EQ(name.Caption(), u"J\u00f6rg \u0416");
  EXPECT_EQ(Engine.GetProp(name.Name(), "Caption"), "J\xC3\xB6rg \xD0\x96");
  // The expected size is MaxTextLength, not the MaxLength of 16 set by MakeEdit. The temporary
  // string lives to the end of the full expression, so its c_str() stays valid during the call.
  EXPECT_EQ(MakeEdit({{"Caption", std::string(5000, 'a').c_str()}}).Caption().size(), size_t{TZelEdit::MaxTextLength});
}

// The caret goes before the character hit: (140 - 115) / 10 = 2 characters lie to the left, so it
// is at 3. Past the end it stops at 4. The y of 65 is inside the edit, which covers 60 to 80.
TEST_F(TEditFixture, TheMousePlacesTheCaretAndSelects) {
  // The edit's text starts at 100 + 10 + 5 = 115 on the screen; characters are 10 pixels wide.
  const struct {
    const char* Case;
    std::vector<std::pair<int, TShiftState>> Presses;  // x of each left press at y 65
    int DragTo;                                          // x of a move with the button held; 0: none
    int Caret, SelStart, SelEnd;
  } cases[] = {
      {"a click just inside the text shift puts the caret first", {{116, {}}}, 0, 1, 1, 1},
      {"a click in the third character", {{140, {}}}, 0, 3, 3, 3},
      {"a click past the end", {{250, {}}}, 0, 4, 4, 4},
      {"Shift+click extends the selection", {{116, {}}, {140, {TShift::Shift}}}, 0, 3, 1, 3},
      {"a drag moves the selection's end", {{116, {}}}, 136, 3, 1, 3},
      {"a double-click selects all", {{116, {}}, {116, {TShift::Double}}}, 0, 4, 1, 4},
      {"a double-click selection is not dragged", {{116, {TShift::Double}}}, 125, 4, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelEdit& edit = MakeEdit({{"Caption", "abc"}, {"TextShiftLeft", "5"}});
    // SetFocused is not called: the press itself must bring the focus, and then place the caret
    // instead of leaving everything selected.
    for (const auto& [x, shift] : c.Presses) edit.MouseDown(bf::TMouseButton::Left, shift, x, 65);
    // The selection keeps its start from the press, and 136 lies in the third character, so it
    // runs from 1 to 3.
    if (c.DragTo) edit.MouseMove({TShift::Left}, c.DragTo, 65);
    edit.MouseUp(bf::TMouseButton::Left, {}, c.DragTo ? c.DragTo : 116, 65);
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.Caret(), c.Caret);
    EXPECT_EQ(edit.SelStart(), c.SelStart);
    EXPECT_EQ(edit.SelEnd(), c.SelEnd);
  }
}

TEST_F(TEditFixture, TheCaretBlinksAndRedrawsOnlyOnAChange) {
  TZelEdit& edit = MakeEdit({{"Caption", "ab"}, {"CursorPicture", "caret.png"}});
  edit.SetFocused(true);
  const struct {
    bf::TTick Now;
    bool Shown, Redrawn;
  } steps[] = {{0, true, true}, {499, true, false}, {500, false, true}, {999, false, false}, {1000, true, true}};
  // The steps share one edit and their times rise. The caret flips at 500 and 1000; 499 and 999
  // change nothing.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Now);
    // Forgets the change made by the focus or the step before, so Changed() speaks for this Step
    // alone.
    edit.ClearChanged();
    edit.Step(s.Now);
    EXPECT_EQ(edit.CaretShown(), s.Shown);
    EXPECT_EQ(edit.Changed(), s.Redrawn);
  }
}

TEST_F(TEditFixture, DrawsTheSelectionInItsColourAndTheCaretAfterIt) {
  Engine.Graphic.Sizes = {{"edit.png", {300, 20}}, {"caret.png", {4, 16}}};
  TZelEdit& edit = MakeEdit({{"Picture", "edit.png"}, {"CursorPicture", "caret.png"}, {"Caption", "abc"},
                             {"TextShiftLeft", "5"}, {"TextShiftTop", "2"}, {"Color", "1"}, {"SelectColor", "2"}});
  edit.SetFocused(true);
  edit.KeyDown(bf::KeyEnd, {});
  edit.KeyDown(bf::KeyLeft, {TShift::Shift});  // selects "c", the caret before it
  // At time 0 the caret is in its shown phase, so Draw includes it.
  edit.Step(0);
  edit.Draw();
  std::vector<uint32_t> colours;
  // Read before Glyphs() is called, which empties the record.
  for (const auto& g : Engine.Graphic.Glyphs) colours.push_back(g.Color);
  EXPECT_EQ(colours, (std::vector<uint32_t>{1, 1, 2}));
  // Relative to the form: 10 + 5 = 15 across and 10 + 2 = 12 down, then 10 more a character.
  EXPECT_EQ(Glyphs(), (std::vector<bf::TPoint>{{15, 12}, {25, 12}, {35, 12}}));
  ASSERT_EQ(Engine.Graphic.Draws.size(), 2u);
  EXPECT_EQ(Engine.Graphic.Draws[0].Picture, "edit.png");
  // text start 115, two characters, half the caret's width, one more to the left
  EXPECT_EQ(Engine.Graphic.Draws[1].X, 115 + 20 - 2 - 1);
  EXPECT_EQ(Engine.Graphic.Draws[1].Y, 62);
}

TEST_F(TEditFixture, APasswordShowsItsCharacterForEveryOne) {
  TZelEdit& edit = MakeEdit({{"Caption", "abc"}, {"PasswordChar", "*"}, {"MaxWidth", "45"}});
  edit.Draw();
  EXPECT_EQ(Glyphs().size(), 3u);
  // The width limit counts the shown characters.
  edit.SetFocused(true);
  // Without End, the d would replace the caption that the focus selected.
  edit.KeyDown(bf::KeyEnd, {});
  // MaxLength is 16, so only the width can stop the typing: four characters take 40 of the 45
  // pixels, a fifth would need 50.
  edit.KeyPress(u'd');
  EXPECT_EQ(edit.Caption(), u"abcd");
  edit.KeyPress(u'e');
  EXPECT_EQ(edit.Caption(), u"abcd");
}

}  // namespace
