// language_check.cpp: reads an overlay back as the game does, applies it to the interface made by
// the game's own engine and widgets in the pack's fonts, and refuses it at the first fault.
#include "graphics/null_graphic.h"
#include "tools/forge/language_check.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/helpers.h"
#include "base/utf_text.h"
#include "storage/zel_xml.h"
#include "tools/forge/font_content.h"
#include "tools/forge/interface_check.h"
#include "ui/text_blocks.h"
#include "ui/zel_class_reg.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_label.h"
#include "ui/zel_rich_label.h"

namespace forge {

namespace {

// A name as wide as the names players type: what the greeting must hold after the welcome.
constexpr const char* LongPlayerName = "Maximilian Wolke";
// The widest level the map's caption shows: scene 12, a level of two digits.
constexpr const char* WidestLevel = " 12 - 10";

// Widgets whose Caption CheckCoverage does not ask a translation for. Apply composes two of them,
// WTitle_LWelcome and WBetweenLevel_LLevel, from translated WResource captions and measures the
// result.
const std::set<std::string> CodeSetCaptions = {
    "WTitle_LWelcome",      "WTitle_LGameName",         "WBetweenLevel_LLevel",    "WGameComplete_LYourScoreCount",
    "WGame_LScoreCount",    "WGame_LLevelCount",        "WChangePlayer_LScoreCount", "WChangePlayer_LLevelCount"};

// Divides the captions between the two ways of measuring: these classes go through Rich, other
// labels through Label, where mark-up tags are refused.
bool IsRich(const std::string& cls) { return cls == "TZelRichLabel" || cls == "TZelHint"; }

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The mark-up tags of a text in order, "{{" and "}}" being literal braces. False when a brace
// is left open or a "}" closes nothing.
bool Tags(const std::string& text, std::vector<std::string>& tags) {
  for (size_t k = 0; k < text.size(); ++k) {
    // Pairs are tested before single braces, so "{{a}} {B}" yields the one tag "B".
    if (text.compare(k, 2, "{{") == 0 || text.compare(k, 2, "}}") == 0) {
      ++k;
    } else if (text[k] == '}') {
      return false;
    } else if (text[k] == '{') {
      const size_t close = text.find('}', k);
      if (close == std::string::npos) return false;
      tags.push_back(text.substr(k + 1, close - k - 1));
      // Continues behind the closing brace; what stands inside a tag is not examined further.
      k = close;
    }
  }
  return true;
}

// Line breaks are left out of the comparison, so a translation may break its lines elsewhere or
// not at all. The list is taken by value, and the caller's stays whole.
std::vector<std::string> WithoutBreaks(std::vector<std::string> tags) {
  std::erase(tags, "BR/");
  return tags;
}

// Answers the sizes of the pack's drawn pictures and the screen's; draws nothing.
class TPictureSizes : public bf::TNullGraphic {
 public:
  // Keeps a reference, so the picture map must outlive this object.
  explicit TPictureSizes(const std::map<std::string, bf::TPicture>& pictures) : Pictures(pictures) {}
  void GetPictureSize(int& w, int& h, const std::string& picture) override {
    const auto it = Pictures.find(picture);
    // A picture the pack lacks answers 0 by 0.
    w = it == Pictures.end() ? 0 : it->second.Width;
    h = it == Pictures.end() ? 0 : it->second.Height;
  }

 private:
  const std::map<std::string, bf::TPicture>& Pictures;
};

// Checks one overlay in stages. The constructor indexes the document's objects and the language
// buttons, Read turns the overlay into Entries, Entry judges each alone, and Apply loads fonts,
// document and overlay into a real interface engine and measures the captions. The first fault
// throws TLanguageError. Entries and the engine fill up during a run, so each overlay needs a
// checker of its own.
class TOverlayChecker {
 public:
  TOverlayChecker(const std::string& fileName, const TLanguageFacts& facts)
      : File(fileName), Facts(facts), Graphic(*facts.Pictures), Objects(ReadInterfaceObjects(facts.Document)) {
    for (const TInterfaceObject& o : Objects) Index[o.Name] = &o;
    const TInterfaceObject* button = Find(LanguageTemplateButton);
    if (button == nullptr) Fail("the document has no " + std::string(LanguageTemplateButton) + " to copy the languages' buttons from");
    for (const std::string& code : Facts.Codes) {
      if (code == "enu") continue;
      // The document holds only the template button. A copy under the language's own name, with
      // the same parent and class, lets an overlay name that button and still pass Find.
      TInterfaceObject copy = *button;
      copy.Name = LanguageButtonName(code);
      Buttons.push_back(copy);
    }
    // Indexed only after the loop above has ended, because a growing vector moves its elements and
    // would leave earlier pointers dangling.
    for (const TInterfaceObject& o : Buttons) Index[o.Name] = &o;
  }

  // The order is fixed: Entry needs the list Read fills, and Apply looks up the objects of entries
  // that have already been matched to the interface.
  void Run(const std::string& overlay) {
    Read(overlay);
    for (const TEntry& e : Entries) Entry(e);
    Apply(overlay);
  }

 private:
  // One property the overlay sets. Object points into Objects or Buttons and is not null, since
  // Read fails on an unknown name before it stores anything.
  struct TEntry {
    const TInterfaceObject* Object;
    std::string Prop, Text;
  };

  const TInterfaceObject* Find(const std::string& name) const {
    const auto it = Index.find(name);
    return it == Index.end() ? nullptr : it->second;
  }

  [[noreturn]] void Fail(const std::string& why) const { throw TLanguageError(File + ": " + why); }
  [[noreturn]] void Fail(const TInterfaceObject& o, const std::string& why) const {
    Fail("window " + o.Window + ", widget " + o.Name + ": " + why);
  }

  // The grammar the game's reader applies; a tag it does not take would end the whole overlay.
  void Read(const std::string& overlay) {
    bf::TZelParser doc;
    doc.LoadFromText(overlay);
    if (doc.Children.empty() || doc.Children.front()->Name != "ZelInterface") Fail("the overlay's root is no ZelInterface tag");
    int k = 0;
    for (const auto& o : doc.Children.front()->Children) {
      const std::string where = "object " + std::to_string(k++);
      // The count is tested before front() is used, so a tag without attributes ends in a message
      // and not in a read of an empty list.
      if (o->Name != "o" || o->AttributeCount() != 1 || o->Attributes.front()->Name != "c")
        Fail(where + ": every tag is <o> with exactly one attribute, c");
      if (o->Children.empty()) Fail(where + ": <o> has no properties");
      for (const auto& p : o->Children)
        if (p->Name != "p" || p->AttributeCount() != 1 || p->Attributes.front()->Name != "n")
          Fail(where + ": every child is <p> with exactly one attribute, n");
      const bf::TZelXMLTag& first = *o->Children.front();
      if (first.Attributes.front()->Value != "Name") Fail(where + ": the first property must be the Name");
      const TInterfaceObject* object = Find(first.Text);
      if (object == nullptr) Fail(where + ": " + first.Text + " is no object of the interface");
      if (o->Attributes.front()->Value != object->Class)
        Fail(*object, "the overlay says class " + o->Attributes.front()->Value + ", the interface " + object->Class);
      // Starts at 1 because the first property is the Name, already used for the lookup. A second
      // Name further down becomes an entry, and Entry refuses it.
      for (size_t j = 1; j < o->Children.size(); ++j) Entries.push_back({object, o->Children[j]->Attributes.front()->Value, o->Children[j]->Text});
    }
  }

  void Entry(const TEntry& e) {
    const TInterfaceObject& o = *e.Object;
    if (e.Prop == "Name" || e.Prop == "ParentName") Fail(o, "an overlay must not change " + e.Prop);
    // A class the game makes knows its properties; the others must be set by the document.
    if (const bf::TClassInfo* cls = bf::TZelClassReg::Instance().FindClass(o.Class)) {
      if (bf::FindProp(*cls, e.Prop) == nullptr) Fail(o, e.Prop + " is no property of a " + o.Class);
    } else if (!o.Has(e.Prop)) {
      // For a class the engine does not know, the document is the only evidence: the property must
      // already be set on that object.
      Fail(o, e.Prop + " is no property the interface gives it");
    }
    std::vector<std::string> english, translated;
    if (!Tags(e.Text, translated)) Fail(o, "a brace of the mark-up is left open in '" + e.Text + "'");
    Tags(o.Get(e.Prop), english);
    // Doubled braces yield no tags, so they pass this test in a plain label too.
    if (!IsRich(o.Class) && !translated.empty()) Fail(o, "a " + o.Class + " shows mark-up as text: '" + e.Text + "'");
    // Tags must agree in order and spelling. For an English "{B}Go{BR/}on{/B}" a translation may
    // drop {BR/}, but not {/B}, nor put it before {B}.
    if (WithoutBreaks(english) != WithoutBreaks(translated)) Fail(o, "the mark-up differs from the English '" + o.Get(e.Prop) + "'");
  }

  // Usable only after Apply has loaded the fonts; before that no name would be found.
  bf::TZelFont& FontOf(const TInterfaceObject& o, const std::string& name) {
    bf::TZelFont* font = FontEngine.FindFont(name);
    if (font == nullptr) Fail(o, "its font " + name + " is not in the pack");
    return *font;
  }

  void Glyphs(const TInterfaceObject& o, const std::string& fontName, const std::string& text) {
    // Blanks and control characters need no glyph. Rich passes its text with the mark-up still in
    // it, so the characters of the tags are looked up as well.
    const bf::TZelFont& font = FontOf(o, fontName);
    for (char16_t c : bf::Utf8ToUtf16(text))
      if (c > 32 && !font.HasGlyph(c)) Fail(o, "'" + text + "' has " + CodeName(c) + ", which the font " + fontName + " lacks");
  }

  // The interface as the game makes it, in this language.
  void Apply(const std::string& overlay) {
    // Fonts and picture sizes are in place before the document is loaded, the copied buttons are
    // made next, and the overlay comes last, so that its entries for those buttons find an object.
    for (const TFontSheet& sheet : *Facts.Fonts) FontEngine.LoadFont(Bytes(FontDocument(sheet)));
    Ui.SetGraphic(&Graphic);
    Ui.SetFonts(&FontEngine);
    Ui.LoadInterface(Bytes(Facts.Document));
    if (bf::TZelObject* button = Ui.FindObject(LanguageTemplateButton))
      for (const TInterfaceObject& o : Buttons) {
        const int k = Ui.CreateObject(o.Name, o.Parent, o.Class);
        if (k >= 0) Ui.Object(k)->Assign(*button);
      }
    Ui.LoadOverlay(Bytes(overlay));

    for (const TEntry& e : Entries) {
      const TInterfaceObject& o = *e.Object;
      if (Ui.FindObject(o.Name) == nullptr) continue;  // of a class the game does not make yet
      // Reads each value back from the engine, so a text it drops or changes is a fault. An
      // overlay that sets one property twice to different texts fails here as well, since the
      // engine can hold only one of them.
      if (Ui.GetProp(o.Name, e.Prop) != e.Text) Fail(o, "the game does not take " + e.Prop + " '" + e.Text + "'");
    }
    std::map<std::string, std::string> rich;  // the captions of classes measured here
    for (const TInterfaceObject& o : Objects)
      if (IsRich(o.Class) && !o.Get("Caption").empty()) rich[o.Name] = o.Get("Caption");
    for (const TEntry& e : Entries)
      if (IsRich(e.Object->Class) && e.Prop == "Caption") rich[e.Object->Name] = e.Text;
    // The document's captions went into the map first and the overlay's replaced them, so each
    // widget is measured once, with the text this language shows; captions left untranslated are
    // measured in English.
    for (const auto& [name, text] : rich) Rich(*Find(name), text);

    // The captions the code composes from translated parts.
    auto caption = [&](const char* name) { return Ui.GetProp(name, "Caption").value_or(""); };
    // Set before the labels are measured below, so the greeting is tested with the long name:
    // "Welcome" becomes "Welcome Maximilian Wolke".
    if (Ui.FindObject("WTitle_LWelcome") && Ui.FindObject("WResource_LWelcome"))
      Ui.SetProp("WTitle_LWelcome", "Caption", caption("WResource_LWelcome") + " " + LongPlayerName);
    // No blank is added here, because WidestLevel begins with one: "Level" becomes "Level 12 -
    // 10".
    if (Ui.FindObject("WBetweenLevel_LLevel") && Ui.FindObject("WResource_LLevel"))
      Ui.SetProp("WBetweenLevel_LLevel", "Caption", caption("WResource_LLevel") + WidestLevel);

    // Rich labels and hints are labels too, but their mark-up is measured above.
    for (int k = 0; k < Ui.Count(); ++k)
      if (auto* label = dynamic_cast<bf::TZelLabel*>(Ui.Object(k));
          label && !label->Caption().empty() && !IsRich(label->ClassName()))
        Label(*label);
  }

  void Label(const bf::TZelLabel& label) {
    const TInterfaceObject& o = *Find(label.Name());
    const std::string text = bf::Utf16ToUtf8(label.Caption());
    Glyphs(o, label.FontName(), text);
    const int height = FontOf(o, label.FontName()).Height;
    const bf::TTextBlocks& lines = label.Lines();
    if (lines.empty()) Fail(o, "'" + text + "' has no room: the widget has no size");
    const std::u16string wrapped = bf::WrapText(label.Caption());
    // Position in the whole text, moved on by each line's length and then over the blanks between
    // lines.
    size_t at = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      const bf::TTextBlock& line = lines[k];
      // With a font 20 high in a widget 50 high, a line at Y 40 would end at 60 and is refused.
      if (line.Y < 0 || line.Y + height > label.Height())
        Fail(o, "'" + text + "' needs " + std::to_string(lines.size()) + " lines, more than its height " + std::to_string(label.Height()) +
                    " holds");
      if (line.Width > label.TextAreaWidth()) Fail(o, "'" + text + "' is wider than the widget");
      at += line.Text.size();
      // A line that is not the last must be followed by a blank. "Play again" split after "Play"
      // stands at 4, a blank; "Playagain" split after "Playa" stands at 5, a "g", and fails.
      if (k + 1 < lines.size() && (at >= wrapped.size() || wrapped[at] != u' ')) Fail(o, "'" + text + "' is cut inside a word");
      while (at < wrapped.size() && wrapped[at] == u' ') ++at;
    }
  }

  // A rich label or hint laid out by the game's own widget: every word it places must lie inside
  // the text area, and no word may be wider than a line, which the layout would cut.
  void Rich(const TInterfaceObject& o, const std::string& text) {
    const std::string fontName = o.Has("FontName") ? o.Get("FontName") : "ZelUnicode";
    Glyphs(o, fontName, text);
    const bf::TZelFont& font = FontOf(o, fontName);
    // The text area is what the shift leaves over: a Width of 200 with a TextShiftLeft of 10 gives
    // 190 pixels.
    const int width = bf::StrToIntOrZero(o.Get("Width")) - bf::StrToIntOrZero(o.Get("TextShiftLeft"));
    const int room = bf::StrToIntOrZero(o.Get("Height")) - bf::StrToIntOrZero(o.Get("TextShiftTop"));
    // Tested before the layout is read, because the pieces of a cut word would each fit and pass
    // the position check below.
    for (const std::u16string& word : CaptionWords(text))
      if (font.TextWidth(word) > width) Fail(o, "the word '" + bf::Utf16ToUtf8(word) + "' is wider than the widget and would be cut");

    const auto* label = dynamic_cast<const bf::TZelRichLabel*>(Ui.FindObject(o.Name));
    if (label == nullptr) Fail(o, "the game makes no rich label of it");
    std::set<int> lines;
    int bottom = 0;
    for (const bf::TRichWord& word : label->Words().Words) {
      const bf::TZelFont* wordFont = FontEngine.FindFont(word.FontName);
      // Mark-up can give a word a font of its own, so its height comes from that font, or from the
      // widget's when that one is not found.
      const int height = wordFont != nullptr ? wordFont->Height : font.Height;
      if (word.X < 0 || word.X + word.Width > width)
        Fail(o, "'" + text + "' places the word '" + bf::Utf16ToUtf8(word.Text) + "' past the widget's " + std::to_string(width) +
                    " pixels of text");
      // Words on one line share their Y, so the set's size is the number of lines. It serves only
      // the message; the decision rests on bottom.
      lines.insert(word.Y);
      bottom = std::max(bottom, word.Y + height);
    }
    if (bottom > room)
      Fail(o, "'" + text + "' needs " + std::to_string(lines.size()) + " lines, more than its height holds (" + std::to_string(bottom) +
                  " of " + std::to_string(room) + " pixels)");
  }

  // The words of a caption: its text cut at blanks and at tags, "{{" and "}}" one brace each.
  static std::vector<std::u16string> CaptionWords(const std::string& text) {
    // Starts with one empty word so that back() is valid. The last word may stay empty, which does
    // no harm to the width test.
    std::vector<std::u16string> words(1);
    const std::u16string t = bf::WrapText(bf::Utf8ToUtf16(text));
    for (size_t k = 0; k < t.size(); ++k) {
      const bool brace = t.compare(k, 2, u"{{") == 0 || t.compare(k, 2, u"}}") == 0;
      if (t[k] == u' ' || (t[k] == u'{' && !brace)) {
        if (!words.back().empty()) words.emplace_back();
        // Jumps to the tag's closing brace, or to the end of the text if there is none.
        // "Go{BR/}{{now}}" gives "Go" and "{now}", and a tag inside a word splits it too.
        if (t[k] == u'{') k = std::min(t.find(u'}', k), t.size());
      } else {
        words.back() += t[k];
        if (brace) ++k;
      }
    }
    return words;
  }

  std::string File;
  // A reference: the caller's facts must live as long as the checker.
  const TLanguageFacts& Facts;
  TPictureSizes Graphic;
  bf::TZelFontEngine FontEngine;
  // Declared after Graphic and FontEngine, whose addresses it is given, so it is destroyed before
  // them.
  bf::TZelInterfaceEngine Ui;
  std::vector<TInterfaceObject> Objects;
  std::vector<TInterfaceObject> Buttons;
  // Points into Objects and Buttons, so neither vector may change size once the constructor is
  // done.
  std::map<std::string, const TInterfaceObject*> Index;
  std::vector<TEntry> Entries;
};

}  // namespace

bool CaptionNeedsNoTranslation(const std::string& object) { return CodeSetCaptions.count(object) > 0; }

// The code is put in capitals: "deu" gives "WLanguage_RBDEU".
std::string LanguageButtonName(const std::string& code) { return "WLanguage_RB" + bf::UpperCase(code); }

// Asks only that an entry for the Caption exists, not what it says; whether the text fits is left
// to CheckOverlay. Widgets with an empty caption need no entry.
void CheckCoverage(const std::string& fileName, const std::vector<TTranslation>& entries, const std::string& document) {
  std::set<std::string> given;
  for (const TTranslation& t : entries)
    if (t.Prop == "Caption") given.insert(t.Object);
  for (const TInterfaceObject& o : ReadInterfaceObjects(document))
    if (!o.Get("Caption").empty() && !CaptionNeedsNoTranslation(o.Name) && !given.count(o.Name))
      throw TLanguageError(fileName + ": window " + o.Window + ", widget " + o.Name + ": '" + o.Get("Caption") + "' has no translation");
}

void CheckOverlay(const std::string& fileName, const std::string& overlay, const TLanguageFacts& facts) {
  TOverlayChecker(fileName, facts).Run(overlay);
}

}  // namespace forge
