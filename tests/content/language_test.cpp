// The language overlays: a translation source reads as written and refuses what it cannot
// place; the real sources give an overlay per language that passes the builder's checks and that
// the game's engine takes whole and can undo; and a copy broken in each checked way is refused
// naming the widget at fault.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/utf_text.h"
#include "platform/file_system.h"
#include "tools/forge/art_interface.h"
#include "tools/forge/font_content.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_content.h"
#include "tools/forge/language_check.h"
#include "tools/forge/language_content.h"
#include "tools/forge/language_source.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_label.h"

namespace {

// Builds the language overlays from the real content once, then tests the source parser, the
// engine and the checks against them. RealLevels feeds both the interface document and the scene
// list; TPackFixture turns these into a pack and a map from file name to overlay text. Tests that
// need a faulty overlay or document edit a copy of that text and hand it to CheckOverlay together
// with Facts(). The shared fixture is const, so no test's edits reach another.
std::vector<forge::TLevelThought> RealLevels() {
  const std::string path = std::string(BF_CONTENT_DIR) + "/interface/thoughts.txt";
  return forge::ParseThoughts(*platform::ReadFileText(path), path);
}

// The pack as far as the languages need it: the interface's pictures, its document and the
// fonts; made once, the fonts take a while to draw.
struct TPackFixture {
  // The fonts are made before the body runs. In the body the pictures and the document must enter
  // the pack before MakeLanguageFiles, which is given that pack.
  TPackFixture() : Fonts(forge::MakeFonts({BF_FONT_UI, BF_FONT_DISPLAY})) {
    forge::AddInterfacePictures(Pack);
    Document = forge::ExpandInterface(forge::ReadInterfaceSources(BF_CONTENT_DIR), RealLevels());
    Pack.AddText(forge::InterfaceDocumentName, Document);
    for (const forge::TLevelThought& t : RealLevels()) {
      // Scene and level numbers count from 1, so a thought for 2.5 needs two scenes and five
      // levels in the second. Only the scene number and the level count are filled in; the levels
      // themselves stay default-made.
      if (Scenes.size() < static_cast<size_t>(t.Scene)) Scenes.resize(t.Scene);
      Scenes[t.Scene - 1].Number = t.Scene;
      // The maximum keeps an earlier, higher level from being cut off when the thoughts are not in
      // ascending order.
      Scenes[t.Scene - 1].Levels.resize(std::max<size_t>(Scenes[t.Scene - 1].Levels.size(), t.Level));
    }
    for (const forge::TLanguageFile& f : forge::MakeLanguageFiles(Pack, BF_CONTENT_DIR, Scenes, Fonts)) Files[f.Name] = f.Text;
  }
  // The result points into this object's fonts and pictures, so it must not outlive the fixture.
  // It is returned by value, which lets a test change its own copy.
  forge::TLanguageFacts Facts() const { return {Document, &Fonts, &Pack.Pictures(), {"enu", "deu", "fra", "rus"}}; }

  std::vector<forge::TFontSheet> Fonts;
  forge::TContentPack Pack;
  std::string Document;
  std::vector<forge::TScene> Scenes;
  std::map<std::string, std::string> Files;
};

const TPackFixture& Fixture() {
  // Built at the first call and kept until the program ends, which keeps the pointers from Facts()
  // valid in every test.
  static const TPackFixture fixture;
  return fixture;
}

// Changes only the first occurrence. A missing `from` is reported as a failure, because an
// unchanged copy would make a broken case test nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(LanguageSource, ReadsCaptionsPropertiesLevelTemplatesAndThoughts) {
  // Two levels of one scene: the {S}.{L} template below must therefore give exactly two entries,
  // WB1.1 and WB1.2.
  const std::vector<forge::TLevelThought> levels = {{1, 1, "a", "b"}, {1, 2, "c", "d"}};
  const forge::TLanguageSource s = forge::ParseLanguageSource(
      "# c\nlanguage 2 Français\nWA_LText = Bonjour  le monde \nWA_LText:Hint = astuce\nWB{S}.{L}_LRead = Lire\n1.2 | pensée | conseil\n", "fra",
      "lng/fra.txt", levels);
  EXPECT_EQ(s.Code, "fra");
  EXPECT_EQ(s.Order, 2);
  EXPECT_EQ(s.Endonym, "Français");
  std::vector<std::string> made;
  for (const forge::TTranslation& t : s.Entries) made.push_back(t.Object + "|" + t.Prop + "|" + t.Text);
  // Entries keep the order of the source. The double space inside a text survives while the one at
  // its end is dropped, and a thought line gives two entries, LThink and LTip.
  EXPECT_EQ(made, (std::vector<std::string>{"WA_LText|Caption|Bonjour  le monde", "WA_LText|Hint|astuce", "WB1.1_LRead|Caption|Lire",
                                            "WB1.2_LRead|Caption|Lire", "WBetweenLevel_TFThink1.2_LThink|Caption|pensée",
                                            "WBetweenLevel_TFThink1.2_LTip|Caption|conseil"}));
  EXPECT_EQ(s.Entries[0].Where, "lng/fra.txt:3");
  EXPECT_EQ(forge::OverlayFileName("fra", 2), "fra_2.lng");

  struct TBad {
    const char* Source;
    const char* Message;
  };
  // Each source has a single fault, and the message must contain the given part. Among them are an
  // equals sign without spaces, an empty text, a thought for a level not in `levels`, and a
  // thought line that lacks its tip.
  const TBad bad[] = {
      {"WA_LText = a\n", "no 'language"},
      {"language 0 X\n", "order from 1"},
      {"language 1 X\nlanguage 2 Y\n", "second 'language'"},
      {"language 1 X\nWA_LText = a\nWA_LText = b\n", "x.txt:3: WA_LText Caption is given twice"},
      {"language 1 X\nWA_LText=a\n", "x.txt:2: a translation is"},
      {"language 1 X\nWA_LText = \n", "x.txt:2"},
      {"language 1 X\n3.1 | a | b\n", "the thought of 3.1 is for no level"},
      {"language 1 X\n1.1 | a\n", "x.txt:2"},
  };
  for (const TBad& b : bad) {
    try {
      forge::ParseLanguageSource(b.Source, "xyz", "x.txt", levels);
      ADD_FAILURE() << b.Source << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(b.Message), std::string::npos) << e.what();
    }
  }
}

TEST(LanguageOverlays, EveryLanguageShipsAndTheEngineTakesItWholeAndUndoesIt) {
  const TPackFixture& f = Fixture();
  std::vector<std::string> names;
  for (const auto& [name, text] : f.Files) names.push_back(name);
  // The map sorts by name, so deu comes before enu although its order number is higher.
  EXPECT_EQ(names, (std::vector<std::string>{"deu_1.lng", "enu_0.lng", "fra_2.lng", "rus_3.lng"}));
  // The English overlay carries the languages' own names, such as the Russian one, but leaves out
  // the title's start button, whose English caption is already in the document.
  EXPECT_NE(f.Files.at("enu_0.lng").find("<p n=\"Caption\">Русский</p>"), std::string::npos);
  EXPECT_EQ(f.Files.at("enu_0.lng").find("WTitle_BStartGame"), std::string::npos);

  for (const char* name : {"deu_1.lng", "fra_2.lng", "rus_3.lng"}) {
    SCOPED_TRACE(name);
    // A fresh engine per language, so that nothing left by the previous overlay can hide a fault.
    bf::TZelInterfaceEngine ui;
    ui.LoadInterface(Bytes(f.Document));
    std::map<std::string, std::string> english;
    // Records the caption of every label, derived classes included, before the overlay is loaded;
    // this is the state the undo is compared with.
    for (int k = 0; k < ui.Count(); ++k)
      if (dynamic_cast<const bf::TZelLabel*>(ui.Object(k))) english[ui.Object(k)->Name()] = *ui.GetProp(ui.Object(k)->Name(), "Caption");
    ASSERT_TRUE(ui.LoadOverlay(Bytes(f.Files.at(name))));
    EXPECT_NE(ui.GetProp("WTitle_BStartGame", "Caption"), english["WTitle_BStartGame"]);
    EXPECT_NE(ui.GetProp("WBetweenLevel_TFThink2.5_LTip", "Caption"), english["WBetweenLevel_TFThink2.5_LTip"]);
    // Every translated caption the game makes took; the last object of the file too.
    int changed = 0;
    // Each comparison adds 0 or 1, which counts the labels whose caption differs from the English
    // one.
    for (const auto& [object, caption] : english) changed += ui.GetProp(object, "Caption") != caption;
    // A lower bound rather than an exact count, so that single captions may come and go in the
    // content.
    EXPECT_GT(changed, 100);
    ui.RestoreOverlay();
    // Goes through all recorded labels, so a caption the overlay never touched must also be
    // unharmed.
    for (const auto& [object, caption] : english) EXPECT_EQ(ui.GetProp(object, "Caption"), caption) << object;
  }
}

TEST(LanguageOverlays, ACopyBrokenInEachCheckedWayIsRefusedNamingTheWidget) {
  const TPackFixture& f = Fixture();
  const std::string deu = f.Files.at("deu_1.lng");
  // Line ends and tabs are part of the match: the overlay is written with CRLF and two tabs before
  // a property. If that layout changes, these search strings must change with it.
  const std::string play = "<p n=\"Name\">WTitle_BStartGame</p>\r\n\t\t<p n=\"Caption\">Spielen</p>";
  // Gives a copy of the German overlay with one caption exchanged. Caption must follow directly
  // after Name; the text replaced runs up to the next closing tag, for the start button the seven
  // letters of Spielen.
  auto caption = [&](const char* object, const std::string& text) {
    const std::string name = std::string("<p n=\"Name\">") + object + "</p>\r\n\t\t<p n=\"Caption\">";
    const size_t at = deu.find(name);
    EXPECT_NE(at, std::string::npos) << object;
    std::string out = deu;
    const size_t from = at + name.size();
    return out.replace(from, out.find("</p>", from) - from, text);
  };
  // Has no space to wrap at, so a width too small for it can only cut it.
  const std::string longWord(60, 'x');
  struct TCase {
    const char* Fault;
    std::string Overlay;
    std::vector<const char*> Message;
  };
  // Every overlay starts from the valid German one and gets one kind of fault, so the refusal can
  // be traced to it. All parts listed for a case must occur in the message. The bytes E4 B8 AD are
  // the UTF-8 form of U+4E2D, which is why that case expects this code point.
  const TCase cases[] = {
      {"root", Replaced(Replaced(deu, "<ZelInterface ", "<Zel "), "</ZelInterface>", "</Zel>"), {"no ZelInterface"}},
      {"two attributes", Replaced(deu, "<p n=\"Caption\">Spielen", "<p n=\"Caption\" x=\"1\">Spielen"), {"exactly one attribute, n"}},
      {"name not first", Replaced(deu, play, "<p n=\"Caption\">Spielen</p>\r\n\t\t<p n=\"Name\">WTitle_BStartGame</p>"), {"first property must be the Name"}},
      {"unknown object", Replaced(deu, "WTitle_BStartGame<", "WTitle_BStartGames<"), {"WTitle_BStartGames is no object"}},
      {"wrong class", Replaced(deu, "<o c=\"TZelLabel\">\r\n\t\t<p n=\"Name\">WTitle_BStartGame", "<o c=\"TZelCheckBox\">\r\n\t\t<p n=\"Name\">WTitle_BStartGame"),
       {"WTitle_BStartGame", "class TZelCheckBox"}},
      {"unknown property", Replaced(deu, "<p n=\"Caption\">Spielen", "<p n=\"Captoin\">Spielen"), {"WTitle_BStartGame", "Captoin is no property"}},
      {"renaming", Replaced(deu, "<p n=\"Caption\">Spielen", "<p n=\"Name\">Spielen"), {"must not change Name"}},
      {"value the game refuses", Replaced(deu, "<p n=\"Caption\">Spielen", "<p n=\"Alpha\">viel"), {"WTitle_BStartGame", "does not take Alpha"}},
      {"no glyph", caption("WTitle_BQuit", "Beenden \xE4\xB8\xAD"), {"window WTitle, widget WTitle_BQuit", "U+4E2D", "Artistik"}},
      {"two lines on a button", caption("WTitle_BStartGame", "Jetzt sofort los und spielen"), {"WTitle_BStartGame", "needs 2 lines"}},
      {"a word cut", caption("WQuit_LText", longWord), {"window WQuit, widget WQuit_LText", "cut inside a word"}},
      {"too many lines", caption("WDelete_LText", "Der ganze Fortschritt dieses Spielers geht verloren, für immer. Der ganze Fortschritt dieses Spielers geht verloren, für immer. Der ganze Fortschritt geht verloren."),
       {"WDelete_LText", "lines, more than its height"}},
      {"mark-up in a label", caption("WTitle_BStartGame", "Spie{BR/}len"), {"WTitle_BStartGame", "shows mark-up"}},
      {"a rich text too long", caption("WHint10_LText", "a{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}{BR/}b"),
       {"window WHint10, widget WHint10_LText", "lines, more than its height"}},
      {"a hint's word too wide", caption("WGame_Hint1", longWord), {"WGame_Hint1", "wider than the widget"}},
      {"a brace left open", caption("WGame_Hint1", "Nimm {BR/ diesen"), {"WGame_Hint1", "left open"}},
      {"other mark-up", caption("WGame_Hint1", "Nimm {$255}diesen"), {"WGame_Hint1", "mark-up differs"}},
      // The hidden label is wide enough; the map's heading it is joined into is not.
      {"a composed caption too long", caption("WResource_LLevel", "Abschnitt der langen Reise"), {"WBetweenLevel_LLevel", "Abschnitt der langen Reise 12 - 10"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fault);
    try {
      forge::CheckOverlay("lng/deu_1.lng", c.Overlay, f.Facts());
      ADD_FAILURE() << "taken";
    } catch (const forge::TLanguageError& e) {
      // Searching backwards from position 0 can match only there, so this demands that the message
      // begins with the file name.
      EXPECT_EQ(std::string(e.what()).rfind("lng/deu_1.lng: ", 0), 0u) << e.what();
      for (const char* part : c.Message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
  // The unchanged overlay must pass; otherwise the refusals above could come from a fault already
  // in it.
  EXPECT_NO_THROW(forge::CheckOverlay("lng/deu_1.lng", deu, f.Facts()));
}

// The caption of `object` in an interface document or overlay replaced by `text`.
std::string WithCaption(const std::string& xml, const std::string& object, const std::string& text) {
  const size_t at = xml.find("<p n=\"Name\">" + object + "</p>");
  const std::string tag = "<p n=\"Caption\">";
  // Looks for the first Caption after the name, so other properties may stand between them, unlike
  // in the lambda above. The object must have a Caption of its own, or that of a later object
  // would be taken.
  const size_t from = at == std::string::npos ? at : xml.find(tag, at);
  EXPECT_NE(from, std::string::npos) << object;
  if (from == std::string::npos) return xml;
  std::string out = xml;
  // The length is counted from the start of the tag, hence the tag's own size is subtracted. With
  // the tag at 100 and its 15 characters, a text ending at 122 has 122 - 100 - 15 = 7.
  return out.replace(from + tag.size(), out.find("</p>", from) - from - tag.size(), text);
}

// A table cell anchored near the right edge pushes its words past it, which only the widget's
// own layout shows; the same cell near the left edge fits.
TEST(LanguageOverlays, ARichTextIsMeasuredAsTheWidgetLaysItOut) {
  const TPackFixture& f = Fixture();
  // The anchor is the only thing that differs between the two rounds, so the verdict depends on
  // the cell's place and not on its words.
  for (const auto& [anchor, fits] : {std::pair{"360", false}, std::pair{"10", true}}) {
    SCOPED_TRACE(anchor);
    forge::TLanguageFacts facts = f.Facts();
    const std::string cell = std::string("{Table}{TLeft ") + anchor + "/}";
    // Document and overlay get the same mark-up, since a difference there is refused on its own
    // and would hide the width check.
    facts.Document = WithCaption(f.Document, "WHint10_LText", cell + "Far away{/Table}");
    const std::string overlay = WithCaption(f.Files.at("deu_1.lng"), "WHint10_LText", cell + "Weit weg{/Table}");
    try {
      forge::CheckOverlay("lng/deu_1.lng", overlay, facts);
      // Reached only when the overlay was accepted, which is right for the near anchor alone.
      EXPECT_TRUE(fits);
    } catch (const forge::TLanguageError& e) {
      EXPECT_FALSE(fits) << e.what();
      EXPECT_NE(std::string(e.what()).find("widget WHint10_LText"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("past the widget"), std::string::npos) << e.what();
    }
  }
}

TEST(LanguageOverlays, ACaptionWithoutTranslationIsRefused) {
  const TPackFixture& f = Fixture();
  const std::vector<forge::TLevelThought> levels = RealLevels();
  const std::string path = std::string(BF_CONTENT_DIR) + "/lng/deu.txt";
  const forge::TLanguageSource deu = forge::ParseLanguageSource(*platform::ReadFileText(path), "deu", "lng/deu.txt", levels);
  std::vector<forge::TTranslation> entries = deu.Entries;
  // Coverage asks for this caption as well, as the last dropped name below shows, so it is added
  // to the parsed entries by hand.
  entries.push_back({"WLanguage_RBENU", "Caption", "English", ""});
  // The full list has to pass first, so that each refusal in the loop is due to the one object
  // left out.
  EXPECT_NO_THROW(forge::CheckCoverage("lng/deu.txt", entries, f.Document));
  // A check box, a game hint, a level's tip and a language button, so that captions of different
  // origin are each missed once.
  for (const char* dropped : {"WOptions_CBTurnOffHints", "WGame_HWarning4", "WBetweenLevel_TFThink1.3_LTip", "WLanguage_RBENU"}) {
    std::vector<forge::TTranslation> fewer;
    for (const forge::TTranslation& t : entries)
      if (t.Object != dropped) fewer.push_back(t);
    try {
      forge::CheckCoverage("lng/deu.txt", fewer, f.Document);
      ADD_FAILURE() << dropped << " was not missed";
    } catch (const forge::TLanguageError& e) {
      // The colon ends the name, so a message about a widget whose name merely begins the same way
      // does not count.
      EXPECT_NE(std::string(e.what()).find(std::string("widget ") + dropped + ":"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
