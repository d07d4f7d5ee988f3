// interface_source.cpp: parses the compact interface source and writes the ZelInterface document.
#include "tools/forge/interface_source.h"

#include <map>
#include <set>

#include "base/helpers.h"
#include "tools/forge/text_out.h"

namespace forge {

namespace {

// One source line kept with its number, so that errors found later, while a block is being
// expanded, can still name the place in the file.
struct TLine {
  int Number = 0;
  bool Indented = false;
  std::string Text;  // trimmed
};

// Body holds the indented lines up to the next header line; blank lines and comments between them
// do not end the block.
struct TBlock {
  TLine Head;
  std::vector<TLine> Body;
};

struct TProperty {
  std::string Name, Value;
};

struct TKind {
  std::string Class;
  std::vector<TProperty> Properties;
};

struct TObject {
  std::string Class, Name, Parent;
  std::vector<TProperty> Properties;
};

bool IsForm(const std::string& cls) { return cls == "TZelForm" || cls == "TZelTabForm"; }

// A label under the mouse draws its caption in MouseOverColor, which is black unless set: a text
// that does not answer the mouse keeps its own colour there.
void KeepColourUnderTheMouse(TObject& o) {
  // Only these three classes get the extra property; objects of other classes leave unchanged.
  if (o.Class != "TZelLabel" && o.Class != "TZelRichLabel" && o.Class != "TZelHint") return;
  const TProperty* colour = nullptr;
  for (const TProperty& p : o.Properties) {
    if (p.Name == "MouseOverColor") return;
    if (p.Name == "Color") colour = &p;
  }
  // The last Color in the list wins. The braces copy its value before the vector grows, so
  // pointing into that same vector does no harm here.
  if (colour != nullptr) o.Properties.push_back({"MouseOverColor", colour->Value});
}

std::vector<TBlock> Blocks(const TInterfaceSourceFile& file) {
  std::vector<TBlock> blocks;
  int number = 0;
  for (const std::string& raw : bf::SplitLines(file.Text)) {
    ++number;
    const std::string text = bf::Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    // The indent is read from the raw line, because text is already trimmed. raw[0] exists, since
    // a line with no text was skipped above.
    const TLine line{number, raw[0] == ' ' || raw[0] == '\t', text};
    if (!line.Indented) {
      blocks.push_back({line, {}});
    } else {
      if (blocks.empty()) throw std::runtime_error(file.Path + ":" + std::to_string(number) + ": an indented line needs a block above it");
      blocks.back().Body.push_back(line);
    }
  }
  return blocks;
}

// "Name value...": the first word and the rest of the line as it stands.
TProperty SplitProperty(const std::string& text) {
  const size_t blank = text.find_first_of(" \t");
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank), bf::Trim(text.substr(blank + 1))};
}

// Returns -1 for a character that is no hex digit; DecimalColour takes that as the sign to hand
// its text back unchanged.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every Color="#rrggbb" inside a cell list becomes Color="decimal".
std::string DecimalCellColours(const std::string& value) {
  static const std::string Key = "Color=\"#";
  std::string out;
  size_t from = 0;
  for (size_t at; (at = value.find(Key, from)) != std::string::npos;) {
    // start is the place of the '#', so the copy below runs through the opening quote. In
    // Color="#ff0000" the seven characters from there become 255, and the closing quote follows
    // with the next copy.
    const size_t start = at + Key.size() - 1;
    out += value.substr(from, start - from);
    const std::string hex = value.substr(start, 7);
    const std::string decimal = DecimalColour(hex);
    out += decimal;
    from = start + (decimal == hex ? 1 : 7);
    if (decimal == hex) out += '#';
  }
  return out + value.substr(from);
}

// Keys are replaced in map order, and text put in for one key is searched for the later ones: a
// thought that holds {Tip} would have the tip filled in too.
std::string Substitute(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values)
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

// Collects defaults, kinds and objects over all files, then writes them in one go with Document.
// Order matters: a kind must be made before the objects that use it, and a window before the
// objects whose names start with its own.
class TExpander {
 public:
  void File(const TInterfaceSourceFile& file, const std::vector<TLevelThought>& levels) {
    std::vector<TBlock> blocks = Blocks(file);
    if (!blocks.empty() && blocks.front().Head.Text == "per-level") {
      // The marker block is dropped together with any lines under it; the blocks that remain are
      // the template.
      blocks.erase(blocks.begin());
      for (const TLevelThought& level : levels) {
        const std::map<std::string, std::string> values = {{"{S}", std::to_string(level.Scene)},
                                                           {"{L}", std::to_string(level.Level)},
                                                           {"{Think}", level.Think},
                                                           {"{Tip}", level.Tip}};
        // The whole template runs once per level into the same Names and Kinds, so its object and
        // kind names must carry {S} and {L}, or the second level fails as made twice.
        for (const TBlock& block : blocks) Block(file, block, values);
      }
      return;
    }
    for (const TBlock& block : blocks) Block(file, block, {});
  }

  std::string Document() const {
    TTextOut out;
    out.Line("<ZelInterface Version=\"1.0\">");
    out.Line("\t<o c=\"TZelDefaults\">");
    for (const std::string& line : DefLines) out.Line("\t\t<p n=\"DefLine\">" + EncodeText(line) + "</p>");
    out.Line("\t</o>");
    for (const TObject& o : Objects) {
      out.Line("\t<o c=\"" + o.Class + "\">");
      out.Line("\t\t<p n=\"ParentName\">" + EncodeText(o.Parent) + "</p>");
      out.Line("\t\t<p n=\"Name\">" + EncodeText(o.Name) + "</p>");
      // The property name goes into the attribute unescaped, which is why Property refuses names
      // with mark-up characters; the value is encoded.
      for (const TProperty& p : o.Properties) out.Line("\t\t<p n=\"" + p.Name + "\">" + EncodeText(p.Value) + "</p>");
      out.Line("\t</o>");
    }
    out.Line("</ZelInterface>");
    return out.Text();
  }

 private:
  [[noreturn]] static void Fail(const TInterfaceSourceFile& file, const TLine& line, const std::string& why) {
    throw std::runtime_error(file.Path + ":" + std::to_string(line.Number) + ": " + why);
  }

  TProperty Property(const TInterfaceSourceFile& file, const TLine& line, const std::map<std::string, std::string>& values) {
    // Placeholders are filled before the line is split, so they work in the property's name as
    // well as in its value.
    TProperty p = SplitProperty(Substitute(line.Text, values));
    if (p.Name.find_first_of("<>\"&") != std::string::npos) Fail(file, line, "'" + p.Name + "' is no property name");
    // The length test keeps size() - 5 from wrapping below zero for short names. Both "Color" and
    // "MouseOverColor" pass.
    if (p.Name.size() >= 5 && p.Name.compare(p.Name.size() - 5, 5, "Color") == 0) p.Value = DecimalColour(p.Value);
    p.Value = DecimalCellColours(p.Value);
    return p;
  }

  // The header's first word decides: "defaults" and "kind" are reserved, and other words start an
  // object.
  void Block(const TInterfaceSourceFile& file, const TBlock& block, const std::map<std::string, std::string>& values) {
    const std::string head = Substitute(block.Head.Text, values);
    const std::string word = bf::WordAt(head, 1);
    if (word == "defaults") {
      for (const TLine& line : block.Body) {
        if (bf::WordCount(line.Text) < 3) Fail(file, line, "a default is 'Class Property Value'");
        const TProperty cls = SplitProperty(line.Text);
        // Splitting twice leaves the rest of the line whole, so a default's value may contain
        // blanks: "TZelLabel FontName ZelUnicode" becomes "TZelLabel;FontName;ZelUnicode".
        const TProperty prop = SplitProperty(cls.Value);
        DefLines.push_back(cls.Name + ";" + prop.Name + ";" + prop.Value);
      }
      return;
    }
    if (word == "kind") {
      if (bf::WordCount(head) != 3) Fail(file, block.Head, "a kind is 'kind <name> <class>'");
      // The third word is taken as a class as it stands and is not looked up among the kinds, so
      // one kind cannot build on another.
      TKind kind{bf::WordAt(head, 3), {}};
      for (const TLine& line : block.Body) kind.Properties.push_back(Property(file, line, values));
      if (!Kinds.emplace(bf::WordAt(head, 2), std::move(kind)).second) Fail(file, block.Head, "kind " + bf::WordAt(head, 2) + " is made twice");
      return;
    }
    const int words = bf::WordCount(head);
    // Positions and sizes come in pairs: three or five words would leave a Left without a Top, or
    // a Width without a Height.
    if (words != 2 && words != 4 && words != 6) Fail(file, block.Head, "an object is '<kind> <name> [left top [width height]]'");
    TObject o;
    o.Name = bf::WordAt(head, 2);
    const auto kind = Kinds.find(word);
    // A word that names no kind is itself the class, and the object then starts without
    // properties.
    o.Class = kind != Kinds.end() ? kind->second.Class : word;
    if (kind != Kinds.end()) o.Properties = kind->second.Properties;
    static const char* Geometry[] = {"Left", "Top", "Width", "Height"};
    // Word 3 is Left, word 4 Top, and so on. Properties are only appended: the kind's come first,
    // then these, then the body's, and a property given twice is written twice.
    for (int k = 3; k <= words; ++k) o.Properties.push_back({Geometry[k - 3], bf::WordAt(head, k)});
    for (const TLine& line : block.Body) o.Properties.push_back(Property(file, line, values));
    // Runs once the list is complete, so that a Color from the kind or from the body is seen.
    KeepColourUnderTheMouse(o);
    if (!Names.insert(o.Name).second) Fail(file, block.Head, o.Name + " is made twice");
    // The parent: the window whose name and "_" start this name, the longest such.
    for (const TObject& other : Objects)
      if (IsForm(other.Class) && o.Name.size() > other.Name.size() + 1 && o.Name.compare(0, other.Name.size() + 1, other.Name + "_") == 0 &&
          other.Name.size() > o.Parent.size())
        o.Parent = other.Name;
    // With WMap and WMap_Frame made earlier, WMap_Frame_LTip belongs to WMap_Frame. An object
    // without such a window must be a TZelForm; a TZelTabForm cannot stand at the top.
    if (o.Parent.empty()) {
      if (o.Class != "TZelForm") Fail(file, block.Head, o.Name + " is no window, and no window made before it starts its name");
      o.Parent = ScreenParentName;
    }
    Objects.push_back(std::move(o));
  }

  std::map<std::string, TKind> Kinds;
  // Object names of all files together, since the uniqueness rule spans the whole document.
  std::set<std::string> Names;
  std::vector<std::string> DefLines;
  std::vector<TObject> Objects;
};

}  // namespace

std::string DecimalColour(const std::string& value) {
  if (value.size() != 7 || value[0] != '#') return value;
  int rgb[3];
  for (int k = 0; k < 3; ++k) {
    const int hi = HexDigit(value[1 + 2 * k]), lo = HexDigit(value[2 + 2 * k]);
    if (hi < 0 || lo < 0) return value;
    rgb[k] = hi * 16 + lo;
  }
  // "#ff8000" gives 255, 128 and 0, so 255 + 128 * 256 = 33023.
  return std::to_string(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}

std::vector<TLevelThought> ParseThoughts(const std::string& text, const std::string& path) {
  std::vector<TLevelThought> thoughts;
  int number = 0;
  for (const std::string& raw : bf::SplitLines(text)) {
    ++number;
    const std::string line = bf::Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Without a first bar the second counts as missing too, so one test below covers both. Bars
    // after the second stay in the tip as text.
    const size_t bar1 = line.find('|'), bar2 = bar1 == std::string::npos ? bar1 : line.find('|', bar1 + 1);
    const std::string where = path + ":" + std::to_string(number);
    if (bar2 == std::string::npos) throw std::runtime_error(where + ": a thought is 'scene.level | thought | tip'");
    const std::string level = bf::Trim(line.substr(0, bar1));
    const size_t dot = level.find('.');
    TLevelThought t;
    // A missing dot gives 0 for both numbers, which the range check below refuses with the level's
    // text in the message.
    t.Scene = dot == std::string::npos ? 0 : bf::StrToIntOrZero(level.substr(0, dot));
    t.Level = dot == std::string::npos ? 0 : bf::StrToIntOrZero(level.substr(dot + 1));
    t.Think = bf::Trim(line.substr(bar1 + 1, bar2 - bar1 - 1));
    t.Tip = bf::Trim(line.substr(bar2 + 1));
    if (t.Scene < 1 || t.Level < 1) throw std::runtime_error(where + ": '" + level + "' is no scene.level");
    if (t.Think.empty() || t.Tip.empty()) throw std::runtime_error(where + ": level " + level + " needs a thought and a tip");
    thoughts.push_back(std::move(t));
  }
  return thoughts;
}

// Works character by character, so text that is already encoded is encoded again: "&amp;" becomes
// "&amp;amp;".
std::string EncodeText(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

std::string ExpandInterface(const std::vector<TInterfaceSourceFile>& files, const std::vector<TLevelThought>& levels) {
  // One expander serves all files, so kinds and windows of an earlier file can be used in later
  // ones.
  TExpander expander;
  for (const TInterfaceSourceFile& file : files) expander.File(file, levels);
  return expander.Document();
}

}  // namespace forge
