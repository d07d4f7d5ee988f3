// language_source.cpp: reads a translation source and writes an overlay document.
#include "tools/forge/language_source.h"

#include <map>
#include <set>
#include <stdexcept>

#include "base/helpers.h"
#include "tools/forge/text_out.h"

namespace forge {

namespace {

// Turns one translation text into a flat list of entries, and a list of grouped objects into
// overlay text. ParseLanguageSource sorts each trimmed line by its form, expands a {S} line over
// the levels at once and collects the thought lines for a second pass through ParseThoughts.
// Entries from both passes go through one duplicate check, so a thought and a caption line cannot
// both set the same label. OverlayDocument neither groups nor checks, so its caller hands over
// each object once, with its class.
bool IsThoughtLine(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

// Searches again from the start after each replacement, so `to` must not contain `from` or the
// loop would never end; the level numbers passed in cannot.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string ThoughtFrameName(int scene, int level) {
  return "WBetweenLevel_TFThink" + std::to_string(scene) + "." + std::to_string(level);
}

TLanguageSource ParseLanguageSource(const std::string& text, const std::string& code, const std::string& path,
                                    const std::vector<TLevelThought>& levels) {
  TLanguageSource source;
  source.Code = code;
  std::set<std::pair<std::string, std::string>> given;  // object, property
  auto add = [&](TTranslation t) {
    if (!given.emplace(t.Object, t.Prop).second) throw std::runtime_error(t.Where + ": " + t.Object + " " + t.Prop + " is given twice");
    source.Entries.push_back(std::move(t));
  };
  std::string thoughtLines;  // only the thought lines, the others blank, so line numbers stay
  int number = 0;
  for (const std::string& raw : bf::SplitLines(text)) {
    ++number;
    const std::string line = bf::Trim(raw);
    const std::string where = path + ":" + std::to_string(number);
    if (IsThoughtLine(line)) {
      thoughtLines += line;
    } else if (line.empty() || line[0] == '#') {
    } else if (line.rfind("language ", 0) == 0) {
      // An empty endonym stands for "no language line yet", which works because a line without a
      // name is refused below.
      if (!source.Endonym.empty()) throw std::runtime_error(where + ": a second 'language' line");
      const std::string rest = bf::Trim(line.substr(9));
      const size_t blank = rest.find(' ');
      source.Order = bf::StrToIntOrZero(rest.substr(0, blank));
      // Only the first blank splits, so a name may have several words: "3 Foo Bar" gives the order
      // 3 and the name "Foo Bar".
      source.Endonym = blank == std::string::npos ? "" : bf::Trim(rest.substr(blank + 1));
      if (source.Order < 1 || source.Endonym.empty()) throw std::runtime_error(where + ": the line is 'language <order from 1> <the language's own name>'");
    } else {
      // The first " = " splits, so the text may contain others. A line with no text has lost its
      // last blank in the trim and is refused here.
      const size_t eq = line.find(" = ");
      if (eq == std::string::npos || eq == 0) throw std::runtime_error(where + ": a translation is 'Object = text' or 'Object:Property = text'");
      TTranslation t;
      t.Object = bf::Trim(line.substr(0, eq));
      t.Text = bf::Trim(line.substr(eq + 3));
      t.Where = where;
      if (const size_t colon = t.Object.find(':'); colon != std::string::npos) {
        t.Prop = t.Object.substr(colon + 1);
        t.Object.resize(colon);
      }
      if (t.Object.empty() || t.Prop.empty() || t.Object.find(' ') != std::string::npos || t.Text.empty())
        throw std::runtime_error(where + ": a translation needs an object, a property and a text");
      // Only the object is filled in; the text is shared by the levels. For scene 2, level 3,
      // TFThink{S}.{L} becomes TFThink2.3. Without {L}, two levels of one scene would make the
      // same name and add would refuse the second.
      if (t.Object.find("{S}") == std::string::npos) {
        add(std::move(t));
      } else {
        for (const TLevelThought& level : levels) {
          TTranslation made = t;
          made.Object = Replaced(Replaced(t.Object, "{S}", std::to_string(level.Scene)), "{L}", std::to_string(level.Level));
          add(std::move(made));
        }
      }
    }
    thoughtLines += "\n";
  }
  if (source.Endonym.empty()) throw std::runtime_error(path + ": no 'language <order> <name>' line");

  std::set<std::pair<int, int>> known;
  for (const TLevelThought& level : levels) known.insert({level.Scene, level.Level});
  const std::vector<TLevelThought> thoughts = ParseThoughts(thoughtLines, path);
  // Each thought becomes the captions of two labels in its level's frame. A level that has no
  // thought is not reported here.
  for (const TLevelThought& t : thoughts) {
    const std::string level = std::to_string(t.Scene) + "." + std::to_string(t.Level);
    if (!known.count({t.Scene, t.Level})) throw std::runtime_error(path + ": the thought of " + level + " is for no level of the game");
    const std::string frame = ThoughtFrameName(t.Scene, t.Level);
    add({frame + "_LThink", "Caption", t.Think, path + " (thought " + level + ")"});
    add({frame + "_LTip", "Caption", t.Tip, path + " (tip " + level + ")"});
  }
  return source;
}

std::string OverlayFileName(const std::string& code, int order) { return code + "_" + std::to_string(order) + ".lng"; }

std::string OverlayDocument(const std::vector<TOverlayObject>& objects) {
  TTextOut out;
  out.Line("<ZelInterface Version=\"1.0\">");
  for (const TOverlayObject& o : objects) {
    out.Line("\t<o c=\"" + o.Class + "\">");
    out.Line("\t\t<p n=\"Name\">" + EncodeText(o.Name) + "</p>");
    for (const auto& [prop, value] : o.Properties) out.Line("\t\t<p n=\"" + prop + "\">" + EncodeText(value) + "</p>");
    out.Line("\t</o>");
  }
  out.Line("</ZelInterface>");
  return out.Text();
}

}  // namespace forge
