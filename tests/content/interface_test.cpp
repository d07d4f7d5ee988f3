// The interface document: the compact source expands as written, the real document passes the
// builder's checks, and a copy broken in each checked way is refused naming window and widget.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "tools/forge/art_interface.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_content.h"
#include "tools/forge/interface_manifest.h"
#include "tools/forge/interface_source.h"

namespace {

std::vector<forge::TLevelThought> RealLevels() {
  const std::string path = std::string(BF_CONTENT_DIR) + "/interface/thoughts.txt";
  return forge::ParseThoughts(*platform::ReadFileText(path), path);
}

// Expanded afresh at each call from the shipped sources. Tests that break it keep one copy and
// derive every case from that.
std::string RealDocument() { return forge::ExpandInterface(forge::ReadInterfaceSources(BF_CONTENT_DIR), RealLevels()); }

// Every picture and sound counts as packed unless its name says it is missing.
forge::TInterfaceFacts Facts() {
  forge::TInterfaceFacts facts;
  facts.HasPicture = [](const std::string& name) { return name.find("Missing") == std::string::npos; };
  facts.HasMember = facts.HasPicture;
  // Built from the same levels as RealDocument, so the objects demanded for each level match those
  // that the per-level templates produce.
  facts.Required = forge::RequiredInterfaceObjects(RealLevels());
  facts.Handlers = forge::InterfaceHandlers();
  return facts;
}

// Only the first occurrence changes, so a case hits whichever object comes first in the document.
// If the text is absent, the failure is recorded and the document comes back unchanged, to be
// reported a second time as "was taken".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the document has no " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Turns the check's outcome into text: empty when the document is accepted, otherwise the message.
// Just TLevelError's counterpart TInterfaceError is caught; any other exception escapes and fails
// the test.
std::string Refusal(const std::string& document, const forge::TInterfaceFacts& facts) {
  try {
    forge::CheckInterface(document, facts);
  } catch (const forge::TInterfaceError& e) {
    return e.what();
  }
  return "";
}

TEST(InterfaceSource, ExpandsKindsParentsColoursAndLevelTemplates) {
  // The first source covers defaults, a kind with its own properties, and a window with a widget;
  // the second covers a per-level block. They are expanded together, as the real sources are.
  const std::vector<forge::TInterfaceSourceFile> files = {
      {"a.ui",
       "# comment\n"
       "defaults\n"
       "  TZelLabel Visible true\n"
       "kind button TZelLabel\n"
       "  Picture Btn.png\n"
       "  Color #ff0000\n"
       "TZelForm WMain\n"
       "  Picture Win.png\n"
       "button WMain_BOk 10 20\n"
       "  Caption A & <b>\n"
       "  AddColumns Width=\"5\" Color=\"#0000ff\";\n"},
      {"b.ui",
       "per-level\n"
       "TZelTabForm WMain_TF{S}.{L}\n"
       "TZelLabel WMain_TF{S}.{L}_LThink\n"
       "  Caption {Think}\n"}};
  // One level, scene 1 and level 2, fills the templates: {S} becomes 1, {L} becomes 2 and {Think}
  // becomes Hello, which gives the widget name WMain_TF1.2_LThink.
  const std::string doc = forge::ExpandInterface(files, {{1, 2, "Hello", "Tip"}});
  // Several parts span consecutive lines with their CR LF and tabs, so they fix the order of
  // properties too: parent, name, what the kind supplies, then position. The parent comes from the
  // name, WMain_BOk belonging to WMain, and a window's parent is Screen.
  for (const char* part : {"<p n=\"DefLine\">TZelLabel;Visible;true</p>\r\n",
                           "<p n=\"ParentName\">Screen</p>\r\n\t\t<p n=\"Name\">WMain</p>",
                           "<p n=\"ParentName\">WMain</p>\r\n\t\t<p n=\"Name\">WMain_BOk</p>\r\n\t\t<p n=\"Picture\">Btn.png</p>\r\n"
                           "\t\t<p n=\"Color\">255</p>\r\n\t\t<p n=\"Left\">10</p>\r\n\t\t<p n=\"Top\">20</p>",
                           "<p n=\"Caption\">A &amp; &lt;b&gt;</p>", "Color=\"16711680\";",
                           "<p n=\"ParentName\">WMain_TF1.2</p>\r\n\t\t<p n=\"Name\">WMain_TF1.2_LThink</p>\r\n\t\t<p n=\"Caption\">Hello</p>"})
    EXPECT_NE(doc.find(part), std::string::npos) << part << "\nin\n" << doc;

  struct TBad {
    const char* Source;
    const char* Message;
  };
  // Each source breaks one rule of the compact form. The first shows that order matters:
  // WLonely_LText needs the window WLonely to have been made earlier.
  const TBad bad[] = {
      {"TZelLabel WLonely_LText\n", "no window made before it"},
      {"TZelForm WA\nTZelForm WA\n", "WA is made twice"},
      {"TZelForm WA 1 2 3\n", "an object is"},
      {"  Caption indented first\n", "needs a block above it"},
      {"defaults\n  TZelLabel Visible\n", "Class Property Value"},
  };
  for (const TBad& b : bad) {
    try {
      // No levels are passed, since none of these sources has a per-level block.
      forge::ExpandInterface({{"x.ui", b.Source}}, {});
      ADD_FAILURE() << b.Source << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(b.Message), std::string::npos) << e.what();
      // The message must also name the source file, so that a fault can be traced to its place
      // among many.
      EXPECT_NE(std::string(e.what()).find("x.ui:"), std::string::npos) << e.what();
    }
  }
}

TEST(InterfaceSource, ColoursThoughtsAndScriptsSplitAsTheGameReadsThem) {
  // Red sits in the lowest byte and blue in the third: #ff0000 gives 255, and #0000ff gives 255 *
  // 65536 = 16711680. Text that is not # with six hex digits passes through unchanged, as the
  // five-digit and the gg cases show.
  EXPECT_EQ(forge::DecimalColour("#ff0000"), "255");
  EXPECT_EQ(forge::DecimalColour("#0000ff"), "16711680");
  EXPECT_EQ(forge::DecimalColour("#12345"), "#12345");
  EXPECT_EQ(forge::DecimalColour("#gg0000"), "#gg0000");
  EXPECT_EQ(forge::DecimalColour("12"), "12");

  std::string rest;
  // A semicolon inside quotes does not end a command, so Value="x;y" stays whole. Text after the
  // last semicolon is no command and comes back in rest, here "tail".
  const std::vector<std::string> commands = forge::SplitScript("SetProp Object=\"a\" Prop=\"Caption\" Value=\"x;y\";HideModal;tail", rest);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], "SetProp Object=\"a\" Prop=\"Caption\" Value=\"x;y\"");
  EXPECT_EQ(rest, "tail");

  // The line starting with # is skipped, the key 2.3 splits into scene 2 and level 3, and the
  // blanks around the bars are dropped.
  const auto thoughts = forge::ParseThoughts("# c\n2.3 | think | tip\n", "t");
  ASSERT_EQ(thoughts.size(), 1u);
  EXPECT_EQ(thoughts[0].Scene, 2);
  EXPECT_EQ(thoughts[0].Level, 3);
  EXPECT_EQ(thoughts[0].Tip, "tip");
  // In turn: a line without its third field, a key that is not two numbers, and an empty thought.
  for (const char* bad : {"2.3 | think\n", "x | a | b\n", "1.1 | | b\n"}) EXPECT_THROW(forge::ParseThoughts(bad, "t"), std::runtime_error) << bad;
}

TEST(InterfaceDocument, TheRealDocumentHoldsEveryWindowAndPassesTheChecks) {
  const std::string doc = RealDocument();
  // An empty refusal means the document was accepted; comparing with "" prints the full message if
  // it was not.
  EXPECT_EQ(Refusal(doc, Facts()), "");
  const std::vector<forge::TInterfaceObject> objects = forge::ReadInterfaceObjects(doc);
  std::set<std::string> windows;
  for (const forge::TInterfaceObject& o : objects)
    if (o.Parent == forge::ScreenParentName) windows.insert(o.Name);
  // A window is an object whose parent is the screen. The count is fixed on purpose, so adding or
  // removing a window means changing this number as well.
  EXPECT_EQ(windows.size(), 32u);
  EXPECT_EQ(forge::InterfaceHandlers().size(), 50u);
  // The set drops repeats, so a size equal to the list's own shows that no handler is listed
  // twice.
  EXPECT_EQ(std::set<std::string>(forge::InterfaceHandlers().begin(), forge::InterfaceHandlers().end()).size(), 50u);
  // Entities come back as the game's reader decodes them.
  for (const forge::TInterfaceObject& o : objects)
    if (o.Name == "WYourName_EYourName") {
      EXPECT_EQ(o.Get("ForbiddenChars"), "\"<>&;");
    }
}

TEST(InterfaceDocument, ACopyBrokenInEachCheckedWayIsRefusedNamingWindowAndWidget) {
  const std::string doc = RealDocument();
  // A second edit for WYourName, left without its closing tag so that each case can finish it
  // differently. Without a TabOrder it counts as 0 and clashes with the edit already there; with
  // TabOrder 2 it leaves 1 unused, which is the gap.
  const std::string extraEdit =
      "\t<o c=\"TZelEdit\">\r\n\t\t<p n=\"ParentName\">WYourName</p>\r\n\t\t<p n=\"Name\">WYourName_ESecond</p>\r\n"
      "\t\t<p n=\"MaxLength\">4</p>\r\n\t\t<p n=\"MaxWidth\">40</p>\r\n";
  struct TCase {
    const char* Fault;
    std::string Document;
    std::vector<const char*> Message;
  };
  // The searched texts are exact pieces of the expanded document, tabs and CR LF included. The
  // root case changes both the opening and the closing tag, as otherwise the XML itself would be
  // malformed and the check of the root's name would not be what refuses it.
  const TCase cases[] = {
      {"root", Replaced(Replaced(doc, "<ZelInterface ", "<ZelFace "), "</ZelInterface>", "</ZelFace>"), {"ZelInterface"}},
      {"defaults not first", Replaced(doc, "<o c=\"TZelDefaults\">", "<o c=\"TZelLabel\">"), {"defaults"}},
      {"two attributes on o", Replaced(doc, "<o c=\"TZelCheckBox\">", "<o c=\"TZelCheckBox\" x=\"1\">"), {"exactly one attribute, c"}},
      {"wrong attribute on p", Replaced(doc, "<p n=\"Caption\">", "<p m=\"Caption\">"), {"exactly one attribute, n"}},
      {"no Name", Replaced(doc, "<p n=\"Name\">WQuit_BOk</p>", "<p n=\"Title\">WQuit_BOk</p>"), {"needs a ParentName and a Name"}},
      {"unknown class", Replaced(doc, "<o c=\"TZelCheckBox\">", "<o c=\"TZelTickBox\">"), {"widget WOptions_CBFullScreen", "TZelTickBox"}},
      {"name twice", Replaced(doc, "<p n=\"Name\">WQuit_LText</p>", "<p n=\"Name\">WQuit_LTitle</p>"), {"WQuit_LTitle", "used twice"}},
      {"parent no window",
       Replaced(doc, "<p n=\"ParentName\">WQuit</p>\r\n\t\t<p n=\"Name\">WQuit_LText</p>",
                "<p n=\"ParentName\">WQuit_LTitle</p>\r\n\t\t<p n=\"Name\">WQuit_LText</p>"),
       {"widget WQuit_LText", "not a window"}},
      {"property over two lines", Replaced(doc, "<p n=\"Caption\">Quit the game?</p>", "<p n=\"Caption\">Quit the\r\ngame?</p>"), {"more than one line"}},
      {"visible hints by default", Replaced(doc, "TZelHint;FontName;ZelUnicode", "TZelHint;Visible;true"), {"TZelHint must not be visible"}},
      {"picture not packed", Replaced(doc, "<p n=\"Picture\">Check.png</p>", "<p n=\"Picture\">CheckMissing.png</p>"),
       {"window WOptions, widget WOptions_CBFullScreen", "CheckMissing.png"}},
      {"picture with a blank", Replaced(doc, "<p n=\"Picture\">Check.png</p>", "<p n=\"Picture\">Check box.png</p>"), {"WOptions_CBFullScreen", "blank"}},
      {"sound not packed", Replaced(doc, "<p n=\"SoundMouseUp\">Click.ogg</p>", "<p n=\"SoundMouseUp\">Missing.ogg</p>"), {"Missing.ogg"}},
      {"blank after a semicolon", Replaced(doc, "HideModal;ExecMethod Method=\"WQuit_BCancel_MouseUp\";", "HideModal; ExecMethod Method=\"WQuit_BCancel_MouseUp\";"),
       {"window WQuit, widget WQuit_BCancel", "blank"}},
      {"text after the last semicolon",
       Replaced(doc, "ExecMethod Method=\"WGameOver_BOk_MouseUp\";", "ExecMethod Method=\"WGameOver_BOk_MouseUp\""), {"WGameOver_BOk", "dropped"}},
      {"unknown handler", Replaced(doc, "Method=\"WDelete_BOk_MouseUp\"", "Method=\"WDelete_BOkay_MouseUp\""), {"widget WDelete_BOk", "WDelete_BOkay_MouseUp"}},
      {"unknown window", Replaced(doc, "ShowModal Form=\"WAbortLevel\";", "ShowModal Form=\"WAbortLevels\";"), {"widget WGameMenu_BAbort", "WAbortLevels"}},
      {"unknown command", Replaced(doc, "HideModalList;", "HideAllModals;"), {"WExitToMainMenu_BOk", "HideAllModals"}},
      {"command without its attribute", Replaced(doc, "ChangeModal HideForm=\"WHelp\" ShowForm=\"WType\";", "ChangeModal HideForm=\"WHelp\";"),
       {"WHelp_BTypes", "needs ShowForm"}},
      {"SetProp on no object", Replaced(doc, "SetProp Object=\"WBetweenLevel_TFThink1.1\" ", "SetProp Object=\"WBetweenLevel_TFThink9.9\" "),
       {"widget WBetweenLevel_TFThink1.1_BClose", "WBetweenLevel_TFThink9.9"}},
      {"tab orders clash", Replaced(doc, "</ZelInterface>", extraEdit + "\t</o>\r\n</ZelInterface>"), {"WYourName", "TabOrder 0"}},
      {"tab orders with a gap", Replaced(doc, "</ZelInterface>", extraEdit + "\t\t<p n=\"TabOrder\">2</p>\r\n\t</o>\r\n</ZelInterface>"),
       {"WYourName_ESecond", "without gaps"}},
      {"slider step", Replaced(doc, "<p n=\"Step\">1</p>", "<p n=\"Step\">0</p>"), {"WOptions_SMusicVolume", "Step"}},
      {"bar step width", Replaced(doc, "<p n=\"StepWidth\">6</p>", "<p n=\"StepWidth\">0</p>"), {"window WGameLoading, widget WGameLoading_PBGameLoading"}},
      {"grid rows", Replaced(doc, "<p n=\"RowsHeight\">24</p>", "<p n=\"RowsHeight\">0</p>"), {"WHighScores_GHighScores", "RowsHeight"}},
      {"edit width", Replaced(doc, "<p n=\"MaxWidth\">260</p>", "<p n=\"MaxWidth\">0</p>"), {"WGameComplete_EName", "MaxWidth"}},
      {"colour not decimal", Replaced(doc, "<p n=\"CheckedColor\">8047871</p>", "<p n=\"CheckedColor\">#ffcc7a</p>"), {"WLanguage_RBENU", "decimal"}},
      {"loading picture case", Replaced(doc, "<p n=\"Picture\">loading.png</p>", "<p n=\"Picture\">Loading.png</p>"), {"window WGameLoading", "lower-case"}},
      {"window of the code missing", Replaced(doc, "<p n=\"Name\">WGame_HWarning4</p>", "<p n=\"Name\">WGame_HWarning5</p>"), {"WGame_HWarning4"}},
      {"wrong class for the code", Replaced(doc, "<o c=\"TZelHint\">", "<o c=\"TZelRichLabel\">"), {"widget WGame_Hint1", "TZelHint"}},
      {"value the code relies on", Replaced(doc, "<p n=\"Focused\">true</p>", "<p n=\"Focused\">false</p>"), {"WGameComplete_EName", "Focused"}},
  };
  for (const TCase& c : cases) {
    // Every case has the same facts and differs in the document alone, so the refusal must come
    // from the one change.
    const std::string message = Refusal(c.Document, Facts());
    EXPECT_FALSE(message.empty()) << c.Fault << " was taken";
    // All fragments must appear, usually the window or widget together with the offending value,
    // so a refusal for some unrelated reason does not count.
    for (const char* part : c.Message) EXPECT_NE(message.find(part), std::string::npos) << c.Fault << ": " << message;
  }
}

// Fonts of 8 pixels a character and 16 a line that lack one character.
class TFixedFonts : public forge::IInterfaceFonts {
 public:
  // Null stands for a font that is not in the pack; the Gothic case depends on it.
  const bf::ITextMeasure* Measure(const std::string& name) const override {
    return name == "ZelUnicode" || name == "Artistik" ? &Fixed : nullptr;
  }
  // The tilde is missing from every font, which lets the "Quit~" caption be refused as U+007E.
  bool HasGlyph(const std::string&, char16_t c) const override { return c != u'~'; }

 private:
  // Fixed sizes make the fit checks independent of the real faces: a caption of 32 characters is
  // 32 * 8 = 256 px wide on one line.
  struct TFixed : bf::ITextMeasure {
    int CharWidth(char16_t) const override { return 8; }
    int TextWidth(std::u16string_view text) const override { return static_cast<int>(text.size()) * 8; }
    int FontHeight() const override { return 16; }
  } Fixed;
};

TEST(InterfaceDocument, WithFontsEveryCaptionHasItsGlyphsAndFitsItsWidget) {
  // The facts keep a pointer to this object, so it must live as long as they are in use.
  const TFixedFonts fonts;
  forge::TInterfaceFacts facts = Facts();
  // Facts() leaves Fonts and PictureSize unset; this test fills them in to bring the checks of
  // glyphs and caption sizes into play.
  facts.Fonts = &fonts;
  // Buttons and boxes take their size from their pictures.
  facts.PictureSize = [](const std::string& name) {
    // The longer prefix has to be tried first: BtnSmall also begins with Btn and would otherwise
    // be given 220 x 44. Names outside these families get 0 x 0.
    if (name.rfind("BtnSmall", 0) == 0) return std::pair{150, 40};
    if (name.rfind("Btn", 0) == 0) return std::pair{220, 44};
    if (name.rfind("Check", 0) == 0 || name.rfind("Radio", 0) == 0) return std::pair{24, 24};
    return std::pair{0, 0};
  };
  const std::string doc = RealDocument();
  // The unchanged document must pass with these fonts first; otherwise the refusals below could
  // stem from a caption that never fitted.
  EXPECT_EQ(Refusal(doc, facts), "");
  struct TCase {
    const char* Fault;
    std::string Document;
    std::vector<const char*> Message;
  };
  // The long captions are sized for the fixed fonts. "Play" repeated eight times is 256 px, wider
  // than either button size, and the 40 letters beside the check box take 320 px. Neither has a
  // blank at which it could be wrapped.
  const TCase cases[] = {
      {"character the font lacks", Replaced(doc, "<p n=\"Caption\">Quit the game?</p>", "<p n=\"Caption\">Quit~</p>"),
       {"widget WQuit_LTitle", "U+007E"}},
      {"font not in the pack", Replaced(doc, "<p n=\"FontName\">Artistik</p>", "<p n=\"FontName\">Gothic</p>"), {"Gothic"}},
      {"word wider than its button", Replaced(doc, "<p n=\"Caption\">Play</p>", "<p n=\"Caption\">Playplayplayplayplayplayplayplay</p>"),
       {"widget WTitle_BStartGame", "cut"}},
      {"lines below the widget",
       Replaced(doc, "<p n=\"Caption\">Your journey is kept up to the last level you finished.</p>",
                "<p n=\"Caption\">Your journey is kept up to the last level you finished, and so is every score you made on the way here. Come back soon: the cat waits for you by the sea.</p>"),
       {"widget WQuit_LText", "cut"}},
      {"box beside the text", Replaced(doc, "<p n=\"Caption\">Full screen</p>", "<p n=\"Caption\">Fullscreenfullscreenfullscreenfullscreen</p>"),
       {"widget WOptions_CBFullScreen", "cut"}},
      {"caption without a size", Replaced(doc, "<p n=\"Width\">340</p>", "<p n=\"Width\">0</p>"), {"no size"}},
  };
  for (const TCase& c : cases) {
    const std::string message = Refusal(c.Document, facts);
    EXPECT_FALSE(message.empty()) << c.Fault << " was taken";
    for (const char* part : c.Message) EXPECT_NE(message.find(part), std::string::npos) << c.Fault << ": " << message;
  }
}

TEST(InterfaceArt, PicturesHaveTheSizesTheWindowsAreLaidOutFor) {
  struct TCase {
    const char* Name;
    // Holds a function rather than a picture, so each drawing is made in the loop when its case
    // comes up and not while the table is built.
    std::function<bf::TPicture()> Draw;
    int Width, Height;
  };
  // These sizes are a contract with the window layouts: a drawing that changes size here would no
  // longer match the positions written in the interface sources.
  const TCase cases[] = {
      {"WinSmall", [] { return forge::DrawWindowFrame(380, 200); }, 380, 200},
      {"Btn", [] { return forge::DrawButton(220, 44, forge::TButtonState::Over); }, 220, 44},
      {"BtnMenu", [] { return forge::DrawHudIcon(0, forge::TButtonState::Down); }, 26, 26},
      {"Check", [] { return forge::DrawCheckBox(true); }, 24, 24},
      {"Slider", [] { return forge::DrawSliderTrack(); }, 260, 24},
      {"Knob", [] { return forge::DrawSliderKnob(false); }, 16, 24},
      {"Edit", [] { return forge::DrawEditField(); }, 280, 32},
      {"Progress", [] { return forge::DrawProgressTrack(); }, 300, 20},
      {"ProgressBar", [] { return forge::DrawProgressStep(); }, 6, 12},
      {"Think", [] { return forge::DrawThinkBubble(); }, 340, 170},
      {"HintWindowRight", [] { return forge::DrawHintBalloon(); }, 262, 166},
      {"Title", [] { return forge::DrawTitleScreen(); }, 800, 600},
  };
  for (const TCase& c : cases) {
    const bf::TPicture p = c.Draw();
    EXPECT_EQ(p.Width, c.Width) << c.Name;
    EXPECT_EQ(p.Height, c.Height) << c.Name;
  }
  // The balloon's tail ends where the hint code puts the point it shows.
  const bf::TPicture hint = forge::DrawHintBalloon();
  // The tip lies at (169,162), close to the bottom of the 166 px high picture. The two points
  // beside it at y 160 must be clear, so what is seen there is a narrow tail and not the balloon's
  // body reaching down.
  EXPECT_GT(hint.AlphaAt(169, 162), 0);
  EXPECT_EQ(hint.AlphaAt(120, 160), 0);
  EXPECT_EQ(hint.AlphaAt(220, 160), 0);
}

}  // namespace
