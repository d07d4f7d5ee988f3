// interface_check.cpp: reads the written document back as the game's loader does and refuses it
// at the first fault, naming the window and the widget.
#include "tools/forge/interface_check.h"

#include <map>
#include <set>

#include "base/helpers.h"
#include "base/utf_text.h"
#include "storage/zel_xml.h"
#include "tools/forge/font_sheet.h"

namespace forge {

namespace {

// Refuses an interface document that breaks the rules the game's loader and code depend on.
// CheckInterface builds a checker, whose constructor has ReadInterfaceObjects turn the document
// into a flat list with windows resolved and defaults merged; Run then tests each object's
// pictures, scripts, numbers and captions, and last the rules that span objects. The checks share
// that list, an index by name into it and the caller's facts about the pack and the game. Faults
// go through Fail, which throws, so a run reports just the first one.
const std::set<std::string> Classes = {"TZelForm",       "TZelTabForm", "TZelLabel",       "TZelCheckBox",
                                       "TZelRadioButton", "TZelEdit",    "TZelSlider",      "TZelGrid",
                                       "TZelProgressBar", "TZelRichLabel", "TZelHint",      "TZelMoving"};
// Names are matched exactly, case included. A picture property that is not in this set is never
// looked up in the pack.
const std::set<std::string> PictureProperties = {
    "Picture",     "MouseOverPicture",     "MouseDownPicture",     "BarPicture", "MouseOverBarPicture",
    "CursorPicture", "UpPicture",          "UpMouseOverPicture",   "UpMouseDownPicture",
    "DownPicture", "DownMouseOverPicture", "DownMouseDownPicture"};
const std::set<std::string> ScriptProperties = {"OnDblClick", "OnKeyDown",   "OnKeyPress", "OnKeyUp", "OnMouseDown",
                                                "OnMouseMove", "OnMouseUp",  "OnMouseWheel", "OnChange"};
const std::set<std::string> SoundProperties = {"SoundKeyDown",   "SoundKeyPress", "SoundKeyUp",     "SoundMouseDown",
                                               "SoundMouseMove", "SoundMouseUp",  "SoundMouseWheel"};

bool IsForm(const std::string& cls) { return cls == "TZelForm" || cls == "TZelTabForm"; }

// Empty parts are kept and the result has at least one part: "a;;b" gives "a", "" and "b", and an
// empty text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}


using TObject = TInterfaceObject;

[[noreturn]] void Fail(const std::string& why) { throw TInterfaceError("Brackenfold.li: " + why); }

// A window of the screen has its own name in Window and is named once. Name and Window must be set
// before this overload is called, or the message cannot say where the fault lies.
[[noreturn]] void Fail(const TObject& o, const std::string& why) {
  if (o.Window.empty() || o.Window == o.Name) Fail("window " + o.Name + ": " + why);
  Fail("window " + o.Window + ", widget " + o.Name + ": " + why);
}

// Attributes in XML attribute form: Name="value" separated by blanks. False on anything else.
bool ParseAttributes(const std::string& text, std::map<std::string, std::string>& out) {
  size_t k = 0;
  while (true) {
    while (k < text.size() && text[k] == ' ') ++k;
    if (k >= text.size()) return true;
    const size_t eq = text.find('=', k);
    // The bounds test comes before text[eq + 1] is read, so a text ending in '=' is refused
    // instead of read past its end.
    if (eq == std::string::npos || eq + 1 >= text.size() || text[eq + 1] != '"') return false;
    const std::string name = text.substr(k, eq - k);
    // The name runs up to the '=', so a blank before that sign ends up in the name and is refused
    // here.
    if (name.empty() || name.find_first_of(" \"") != std::string::npos) return false;
    const size_t close = text.find('"', eq + 2);
    if (close == std::string::npos) return false;
    // A value ends at the next quote, as there is no escape for one inside it. A repeated
    // attribute keeps its last value.
    out[name] = text.substr(eq + 2, close - eq - 2);
    k = close + 1;
    // Attributes need a blank between them: A="1"B="2" stops here at the B.
    if (k < text.size() && text[k] != ' ') return false;
  }
}

// Keeps a reference to the facts, which must outlive it, and positions into Objects, which must
// not be reordered or resized once the constructor has filled Index.
class TChecker {
 public:
  TChecker(const std::string& document, const TInterfaceFacts& facts) : Facts(facts), Objects(ReadInterfaceObjects(document)) {
    for (size_t k = 0; k < Objects.size(); ++k) Index[Objects[k].Name] = k;
  }

  // No check uses the result of an earlier one, so their order decides only which fault is
  // reported first.
  void Run() {
    for (const TObject& o : Objects) {
      Pictures(o);
      Scripts(o);
      Ranges(o);
      Captions(o);
    }
    TabOrders();
    LoadingScreen();
    Required();
  }

 private:
  const TObject* Find(const std::string& name) const {
    const auto it = Index.find(name);
    return it == Index.end() ? nullptr : &Objects[it->second];
  }

  void Picture(const TObject& o, const std::string& prop, const std::string& name) {
    if (name.find(' ') != std::string::npos) Fail(o, prop + " '" + name + "' has a blank in its name");
    if (!Facts.HasPicture(name)) Fail(o, prop + " names " + name + ", which the pack does not hold");
  }

  void Pictures(const TObject& o) {
    for (const auto& [prop, value] : o.Values) {
      if (!PictureProperties.count(prop) || value.empty()) continue;
      // An animated widget's Picture is a list, of which only the part before the first ':' in an
      // entry is a name. "a.png:4:50:0;b.png" looks up a.png and b.png; without a colon, find
      // gives npos and substr takes the whole entry.
      if (o.Class == "TZelMoving" && prop == "Picture") {
        // "picture:frames:frameMs:pauseMs;..."
        for (const std::string& entry : SplitAt(value, ';'))
          if (!bf::Trim(entry).empty()) Picture(o, prop, bf::Trim(entry.substr(0, entry.find(':'))));
        continue;
      }
      Picture(o, prop, value);
    }
    // Grid cells may name pictures too.
    for (const char* prop : {"AddCells", "Cells"}) {
      std::string rest;
      // SplitScript is used here instead of SplitAt because a ';' inside a quoted cell value must
      // not end the cell.
      for (const std::string& cell : SplitScript(o.Get(prop), rest)) {
        std::map<std::string, std::string> attributes;
        if (!ParseAttributes(bf::Trim(cell), attributes)) Fail(o, std::string(prop) + ": '" + cell + "' is no cell description");
        if (attributes.count("Picture")) Picture(o, prop, attributes["Picture"]);
      }
    }
    // Sounds are looked up as plain members of the pack, without the blank test that picture names
    // get.
    for (const auto& [prop, value] : o.Values)
      if (SoundProperties.count(prop) && !value.empty() && !Facts.HasMember(value)) Fail(o, prop + " names " + value + ", which the pack does not hold");
  }

  // A window qualifies only if it is a TZelForm and its Window is its own name, meaning its parent
  // is no object of the document. Tab forms and forms nested in another window are refused.
  void Form(const TObject& o, const std::string& prop, const std::string& command, const std::string& name) {
    const TObject* form = Find(name);
    if (form == nullptr || form->Class != "TZelForm" || form->Window != form->Name)
      Fail(o, prop + ": " + command + " names " + name + ", which is no window of the screen");
  }

  void Scripts(const TObject& o) {
    for (const auto& [prop, script] : o.Values) {
      if (!ScriptProperties.count(prop) || script.empty()) continue;
      std::string rest;
      for (const std::string& command : SplitScript(script, rest)) {
        // This comes first because the steps below take the command's first word. In a script such
        // as HideModalList; HideModal; the blank after the first ';' belongs to the second command
        // and is refused.
        if (command.empty() || command[0] == ' ') Fail(o, prop + ": a command starts with a blank or is empty, so the game skips it");
        const size_t blank = command.find(' ');
        // For a command without attributes blank is npos, so substr returns the whole command as
        // the word.
        const std::string word = command.substr(0, blank);
        std::map<std::string, std::string> a;
        if (!ParseAttributes(blank == std::string::npos ? "" : command.substr(blank + 1), a)) Fail(o, prop + ": '" + command + "' does not parse");
        // Checks presence only and returns a copy of the value, so an attribute given as ""
        // passes. Callers that need content test for it themselves, as SetProp does for Prop.
        auto need = [&](const char* attribute) {
          if (!a.count(attribute)) Fail(o, prop + ": " + word + " needs " + attribute);
          return a[attribute];
        };
        if (word == "ShowModal") {
          Form(o, prop, word, need("Form"));
        } else if (word == "HideModal") {
          // Form is optional here, but when given it must still name a window of the screen.
          if (a.count("Form")) Form(o, prop, word, a["Form"]);
        } else if (word == "HideModalList") {
        } else if (word == "ChangeModal") {
          Form(o, prop, word, need("ShowForm"));
          if (a.count("HideForm")) Form(o, prop, word, a["HideForm"]);
        } else if (word == "ExecMethod") {
          // Both sides are lower-cased, so a handler's name matches in any case, unlike the
          // command words, which must match exactly.
          const std::string method = bf::LowerCase(need("Method"));
          bool known = false;
          for (const std::string& h : Facts.Handlers) known = known || bf::LowerCase(h) == method;
          if (!known) Fail(o, prop + ": ExecMethod names " + a["Method"] + ", which is no handler of the game");
        } else if (word == "SetProp") {
          if (Find(need("Object")) == nullptr) Fail(o, prop + ": SetProp names " + a["Object"] + ", which is no object");
          if (need("Prop").empty()) Fail(o, prop + ": SetProp names no property");
          // The value only has to be present; an empty one is accepted, so a script can clear a
          // property.
          need("Value");
        } else if (word == "PlaySound") {
          if (!Facts.HasMember(need("Sound"))) Fail(o, prop + ": PlaySound names " + a["Sound"] + ", which the pack does not hold");
        } else {
          Fail(o, prop + ": '" + word + "' is no script command");
        }
      }
      // A ';' ends a command instead of separating two, so a last command without one is left in
      // rest and refused here.
      if (!bf::Trim(rest).empty()) Fail(o, prop + ": '" + rest + "' after the last ';' would be dropped");
    }
  }

  // The fallback applies only when the property is absent; a property that is present goes through
  // StrToIntOrZero whatever its text.
  int Number(const TObject& o, const std::string& prop, int otherwise) const {
    return o.Has(prop) ? bf::StrToIntOrZero(o.Get(prop)) : otherwise;
  }

  void Ranges(const TObject& o) {
    // Colours are decimal numbers, red in the low byte; anything else reads as black.
    for (const auto& [prop, value] : o.Values)
      if (EndsWith(prop, "Color") && (value.empty() || value.find_first_not_of("0123456789") != std::string::npos))
        Fail(o, prop + " '" + value + "' is no decimal colour");
    // Missing numbers count as 0. A slider with neither Min nor Max fails because 0 is not above
    // 0, while Max 10 without Min passes.
    if (o.Class == "TZelSlider") {
      if (Number(o, "Step", 0) < 1) Fail(o, "a slider needs a Step of at least 1");
      if (Number(o, "Max", 0) <= Number(o, "Min", 0)) Fail(o, "a slider needs Max above Min");
    }
    if (o.Class == "TZelProgressBar") {
      if (Number(o, "StepWidth", 0) < 1) Fail(o, "a progress bar needs a StepWidth of at least 1");
      if (Number(o, "Max", 0) <= Number(o, "Min", 0)) Fail(o, "a progress bar needs Max above Min");
    }
    if (o.Class == "TZelGrid") {
      if (Number(o, "RowsHeight", 0) < 1) Fail(o, "a grid needs a RowsHeight of at least 1");
      if (o.Get("AddColumns").empty()) Fail(o, "a grid without AddColumns ignores every row");
    }
    if (o.Class == "TZelEdit" && (Number(o, "MaxLength", 0) < 1 || Number(o, "MaxWidth", 0) < 1))
      Fail(o, "an edit needs MaxLength and MaxWidth above 0, or it takes no typing");
  }

  void Captions(const TObject& o) {
    // Without fonts in the facts, neither glyphs nor layout are checked and the caption passes.
    if (Facts.Fonts == nullptr || !o.Has("Caption")) return;
    const std::string font = o.Has("FontName") ? o.Get("FontName") : "ZelUnicode";
    const bf::ITextMeasure* measure = Facts.Fonts->Measure(font);
    if (measure == nullptr) Fail(o, "its font " + font + " is not in the pack");
    const std::u16string caption = bf::Utf8ToUtf16(o.Get("Caption"));
    // Characters up to 32, such as blanks and line breaks, need no glyph and are passed over.
    for (char16_t c : caption)
      if (c > 32 && !Facts.Fonts->HasGlyph(font, c))
        Fail(o, "its caption has the character " + CodeName(c) + ", which the font " + font + " lacks");
    if (o.Class == "TZelLabel" || o.Class == "TZelCheckBox" || o.Class == "TZelRadioButton") Fit(o, *measure, caption);
  }

  // The picture's size counts only if AutoSize is "aspicture", in any case, and both its sides are
  // above 0; otherwise Width and Height apply. PictureSize may be unset, so it is tested before
  // the call.
  std::pair<int, int> Size(const TObject& o, const std::string& picture) const {
    const std::pair<int, int> size = picture.empty() || !Facts.PictureSize ? std::pair{0, 0} : Facts.PictureSize(picture);
    if (bf::LowerCase(o.Get("AutoSize")) == "aspicture" && size.first > 0 && size.second > 0) return size;
    return {Number(o, "Width", 0), Number(o, "Height", 0)};
  }

  // The caption wrapped and placed as the label does it must lie inside the widget, every word whole.
  void Fit(const TObject& o, const bf::ITextMeasure& measure, const std::u16string& caption) {
    // A caption of blanks draws nothing, so it is let through even on a widget without a size.
    if (bf::Trim(o.Get("Caption")).empty()) return;
    const auto [width, height] = Size(o, o.Get("Picture"));
    if (width <= 0 || height <= 0) Fail(o, "it has a caption but no size, so the caption is never laid out");
    const bool boxed = o.Class != "TZelLabel";
    // Check boxes and radio buttons give the width of their picture to the box. A widget 200 wide
    // with a picture 24 wide leaves 176 for text; a label keeps its full width.
    const int box = boxed && Facts.PictureSize ? Facts.PictureSize(o.Get("Picture")).first : 0;
    bf::TWrapArea area;
    area.Width = width;
    area.Height = height;
    area.TextAreaWidth = width - box;
    bf::TTextBlocks lines = bf::BuildTextBlocks(caption, measure, area);
    // Keys are lower case because the values are lower-cased before the lookup. An absent or
    // unknown value leaves the placement's own default in force.
    static const std::map<std::string, bf::TTextAlignment> Alignments = {
        {"taleft", bf::TTextAlignment::taLeft}, {"tacenter", bf::TTextAlignment::taCenter},
        {"taright", bf::TTextAlignment::taRight}, {"tajustify", bf::TTextAlignment::taJustify}};
    static const std::map<std::string, bf::TTextLayout> Layouts = {
        {"tltop", bf::TTextLayout::tlTop}, {"tlcenter", bf::TTextLayout::tlCenter}, {"tlbottom", bf::TTextLayout::tlBottom}};
    bf::TTextPlacement placement;
    const auto alignment = Alignments.find(bf::LowerCase(o.Get("Alignment")));
    const auto layout = Layouts.find(bf::LowerCase(o.Get("Layout")));
    if (alignment != Alignments.end()) placement.Alignment = alignment->second;
    if (layout != Layouts.end()) placement.Layout = layout->second;
    // Lines must be aligned in the same width they were wrapped to, or the positions tested below
    // would not belong to these lines.
    placement.TextAreaWidth = area.TextAreaWidth;
    placement.Height = height;
    placement.TextShiftLeft = Number(o, "TextShiftLeft", 0);
    placement.TextShiftTop = Number(o, "TextShiftTop", 0);
    placement.LineSpace = Number(o, "LineSpace", 0);
    bf::LayoutTextBlocks(lines, measure.FontHeight(), placement);
    std::u16string words;
    for (const bf::TTextBlock& line : lines) {
      // X counts from the start of the text area, so the box is added for the right edge: box 24,
      // X 0 and a line of 180 reach 204 and fail in a width of 200.
      if (line.X < 0 || box + line.X + line.Width > width || line.Y < 0 || line.Y + measure.FontHeight() > height)
        Fail(o, "its caption is cut: the line '" + bf::Utf16ToUtf8(line.Text) + "' does not fit its " + std::to_string(width) + " x " +
                    std::to_string(height) + " in the font " + o.Get("FontName"));
      words += (words.empty() ? u"" : u" ") + line.Text;
    }
    // The lines were joined with blanks, so a word split over two lines counts twice and a dropped
    // one not at all. Either way the count differs from the caption's, even when each line fits.
    if (bf::WordCount(bf::Utf16ToUtf8(words)) != bf::WordCount(o.Get("Caption")))
      Fail(o, "its caption is cut: a word is wider than its " + std::to_string(area.TextAreaWidth) + " pixels");
  }

  void TabOrders() {
    std::map<std::string, std::map<int, std::string>> orders;  // parent form, tab order, widget
    for (const TObject& o : Objects) {
      if (o.Class != "TZelEdit" && o.Class != "TZelGrid") continue;
      // A missing TabOrder counts as 0, so two edits or grids without one under the same parent
      // collide.
      const int order = Number(o, "TabOrder", 0);
      auto& form = orders[o.Parent];
      // emplace leaves an existing entry alone, so form[order] still names the first widget with
      // that number when the message is built.
      if (!form.emplace(order, o.Name).second) Fail(o, "its TabOrder " + std::to_string(order) + " is also " + form[order] + "'s");
    }
    for (const auto& [form, order] : orders) {
      // The map runs in ascending order without duplicates, so a plain counter finds any gap: 0,
      // 1, 3 fails at 3, where 2 was expected. Negative orders fail at once.
      int expected = 0;
      for (const auto& [k, name] : order)
        if (k != expected++) Fail(*Find(name), "the tab orders of " + form + " must run from 0 without gaps");
    }
  }

  // The loading screen is drawn before the other pictures load, and its picture's name is
  // lower-cased and read as a PNG.
  void LoadingScreen() {
    const TObject* form = Find("WGameLoading");
    // A document without this window passes here; if the game needs it, it has to be listed in
    // Facts.Required.
    if (form == nullptr) return;
    const std::string picture = form->Get("Picture");
    if (picture != bf::LowerCase(picture) || !EndsWith(picture, ".png")) Fail(*form, "its Picture must be a lower-case .png name");
    // The bar's picture names may contain capitals, as only their ending is tested, and that after
    // lower-casing.
    if (const TObject* bar = Find("WGameLoading_PBGameLoading"))
      for (const char* prop : {"Picture", "BarPicture"})
        if (!EndsWith(bf::LowerCase(bar->Get(prop)), ".png")) Fail(*bar, std::string(prop) + " must be a PNG");
  }

  void Required() {
    for (const TRequiredObject& r : Facts.Required) {
      const TObject* o = Find(r.Name);
      if (o == nullptr) Fail("the game's code needs " + r.Name + " (" + r.Class + "), which the document lacks");
      if (o->Class != r.Class) Fail(*o, "the game's code needs a " + r.Class + ", not a " + o->Class);
      // Values are compared without regard to case, but the class above must match exactly. Get
      // returns "" for an absent property, so a required empty value is met by leaving the
      // property out.
      for (const auto& [prop, value] : r.Values)
        if (bf::LowerCase(o->Get(prop)) != bf::LowerCase(value)) Fail(*o, "the game's code needs " + prop + " " + value);
    }
  }

  const TInterfaceFacts& Facts;
  std::vector<TObject> Objects;
  std::map<std::string, size_t> Index;
};

}  // namespace

// An absent property and an empty one look alike here; code that must tell them apart asks Has
// first.
std::string TInterfaceObject::Get(const std::string& property) const {
  const auto it = Values.find(property);
  return it == Values.end() ? "" : it->second;
}

// Returns the objects in document order without the defaults object. Each object's parent is
// looked up among those already read, so a window must precede its contents.
std::vector<TInterfaceObject> ReadInterfaceObjects(const std::string& document) {
  std::vector<TObject> Objects;
  std::map<std::string, size_t> Index;
  // A line break inside a property's text would reach the game as a blank: one property a line.
  for (const std::string& line : bf::SplitLines(document))
    if (line.find("<p ") != std::string::npos && line.find("</p>") == std::string::npos) Fail("a property runs over more than one line: " + bf::Trim(line));
  bf::TZelParser doc;
  doc.LoadFromText(document);
  if (doc.Children.empty()) Fail("the document does not parse");
  const bf::TZelXMLTag& root = *doc.Children.front();
  if (root.Name != "ZelInterface") Fail("the root is " + root.Name + ", not ZelInterface");
  // Testing for an empty root first keeps front() valid, and the attribute is tested for null
  // before its Value is read.
  if (root.Children.empty() || root.Children.front()->Name != "o" || root.Children.front()->FindAttribute("c") == nullptr ||
      root.Children.front()->FindAttribute("c")->Value != "TZelDefaults")
    Fail("the defaults (o c=\"TZelDefaults\") must be the first object");
  std::vector<std::pair<std::string, std::string>> defLines;  // class, "property;value"
  for (size_t k = 0; k < root.Children.size(); ++k) {
    const bf::TZelXMLTag& tag = *root.Children[k];
    const std::string where = "object " + std::to_string(k);
    if (tag.Name != "o") Fail(where + ": <" + tag.Name + "> where an <o> belongs");
    if (tag.AttributeCount() != 1 || tag.Attributes.front()->Name != "c") Fail(where + ": <o> needs exactly one attribute, c");
    if (tag.Children.empty()) Fail(where + ": <o> has no properties");
    TObject o;
    o.Class = tag.Attributes.front()->Value;
    for (const auto& p : tag.Children) {
      if (p->Name != "p" || p->AttributeCount() != 1 || p->Attributes.front()->Name != "n")
        Fail(where + " (" + o.Class + "): every child is <p> with exactly one attribute, n");
      // If an object gives a property twice, the later text wins.
      o.Values[p->Attributes.front()->Value] = p->Text;
    }
    if (o.Class == "TZelDefaults") {
      if (k != 0) Fail(where + ": a second defaults object");
      for (const auto& p : tag.Children) {
        if (p->Attributes.front()->Value != "DefLine") Fail("defaults: a property other than DefLine");
        const std::vector<std::string> parts = SplitAt(p->Text, ';');
        // More than three parts are allowed, because the value may itself contain ';'.
        if (parts.size() < 3) Fail("defaults: '" + p->Text + "' is not 'Class;Property;Value'");
        const std::string cls = bf::Trim(parts[0]), prop = bf::Trim(parts[1]);
        if (!Classes.count(cls)) Fail("defaults: '" + p->Text + "' names no class");
        // Forms start hidden and are shown by the code or a script; defaults would show them all.
        if (prop == "Visible" && (IsForm(cls) || cls == "TZelHint")) Fail("defaults: " + cls + " must not be visible by default");
        // The value is cut from the original text, past the first two untrimmed parts and their
        // two semicolons, so its own semicolons survive. "TZelLabel;Caption;a;b" skips 9 + 7 + 2 =
        // 18 characters and keeps "a;b".
        defLines.emplace_back(cls, p->Text.substr(parts[0].size() + parts[1].size() + 2));
        // The trimmed property name is put in front, giving the "property;value" form that the
        // merge at the end splits again.
        defLines.back().second = prop + ";" + defLines.back().second;
      }
      continue;
    }
    o.Name = o.Get("Name");
    o.Parent = o.Get("ParentName");
    if (o.Name.empty() || o.Parent.empty()) Fail(where + " (" + o.Class + "): needs a ParentName and a Name");
    const auto parent = Index.find(o.Parent);
    // The window is inherited from the parent, so a widget nested several levels deep carries the
    // name of the outermost one. It is set before the checks below so that their messages can name
    // it.
    o.Window = parent == Index.end() ? o.Name : Objects[parent->second].Window;
    if (!Classes.count(o.Class)) Fail(o, "class " + o.Class + " is not one of the interface's classes");
    if (Index.count(o.Name)) Fail(o, "the name is used twice");
    // Only a TZelForm may have a parent outside the document; a tab form or widget must sit on
    // something read earlier.
    if (parent == Index.end() && o.Class != "TZelForm") Fail(o, "its parent " + o.Parent + " is no window made before it");
    if (parent != Index.end() && !IsForm(Objects[parent->second].Class))
      Fail(o, "its parent " + o.Parent + " is a " + Objects[parent->second].Class + ", not a window");
    // The position is recorded before the push, when size() is still the new object's index, and
    // before the move, after which o.Name can no longer be relied on.
    Index[o.Name] = Objects.size();
    Objects.push_back(std::move(o));
  }
  // Defaults are merged after the names and parents were read, so they cannot supply a missing
  // Name or ParentName.
  for (const auto& [cls, line] : defLines)
    for (TObject& o : Objects)
      if (o.Class == cls) {
        const size_t semicolon = line.find(';');
        // emplace does not overwrite, so an object's own value, even an empty one, beats the
        // default, and the first of two defaults for the same property wins.
        o.Values.emplace(line.substr(0, semicolon), line.substr(semicolon + 1));
      }
  return Objects;
}

// Quotes stay in the commands because ParseAttributes needs them. PlaySound Sound="a;b";HideModal
// gives one command, PlaySound Sound="a;b", and leaves HideModal in rest. After an unclosed quote
// no ';' splits any more, so everything from that command on ends up in rest.
std::vector<std::string> SplitScript(const std::string& script, std::string& rest) {
  std::vector<std::string> commands;
  std::string current;
  bool quoted = false;
  for (char c : script) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      commands.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  rest = current;
  return commands;
}

// Returns normally only if every check passed. The checker is a temporary that ends with this
// statement, so its reference to facts cannot outlast the caller's object.
void CheckInterface(const std::string& document, const TInterfaceFacts& facts) { TChecker(document, facts).Run(); }

}  // namespace forge
