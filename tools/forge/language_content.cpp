// language_content.cpp: reads content/lng/, makes and checks the overlays, writes them.
#include "tools/forge/language_content.h"

#include <map>
#include <set>
#include <stdexcept>

#include "base/helpers.h"
#include "platform/file_system.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_content.h"
#include "tools/forge/language_check.h"
#include "tools/forge/language_source.h"

namespace forge {

namespace {

// Turns the translation sources into overlay documents, then puts them on disk. MakeLanguageFiles
// parses every source first, because each overlay lists the names of all the languages; only then
// does it group the entries by object, write each overlay's text and have it checked. The map from
// object to class is shared by the overlays and must already hold the language buttons, or
// grouping would refuse them. Making the files writes nothing, so a fault in one language is
// thrown before WriteLanguageFiles has a list to write.
bool IsSourceName(const std::string& name) {
  if (name.size() != 7 || name.compare(3, 4, ".txt") != 0) return false;
  for (int k = 0; k < 3; ++k)
    if (name[k] < 'a' || name[k] > 'z') return false;
  return true;
}

std::string DocumentOf(const TContentPack& pack) {
  for (const TMember& m : pack.Members())
    if (m.Name == InterfaceDocumentName) return std::string(m.Bytes.begin(), m.Bytes.end());
  throw std::runtime_error(std::string("the languages need the interface document ") + InterfaceDocumentName + " packed first");
}

// The overlay's objects, each with its class from the document, in the order of first mention.
std::vector<TOverlayObject> Group(const std::vector<TTranslation>& entries, const std::map<std::string, std::string>& classes) {
  std::vector<TOverlayObject> objects;
  // Maps an object to its position in the list, so a later entry for it joins the same overlay
  // object: a Caption and a Hint for one label, even far apart in the source, give one object with
  // two properties.
  std::map<std::string, size_t> index;
  for (const TTranslation& t : entries) {
    const auto cls = classes.find(t.Object);
    if (cls == classes.end()) throw TLanguageError(t.Where + ": " + t.Object + " is no object of the interface");
    auto [it, made] = index.emplace(t.Object, objects.size());
    if (made) objects.push_back({cls->second, t.Object, {}});
    objects[it->second].Properties.emplace_back(t.Prop, t.Text);
  }
  return objects;
}

}  // namespace

std::vector<TLanguageFile> MakeLanguageFiles(const TContentPack& pack, const std::string& contentDir,
                                             const std::vector<TScene>& scenes, const std::vector<TFontSheet>& fonts) {
  const std::string document = DocumentOf(pack);
  const std::vector<TLevelThought> levels = ReadLevelThoughts(contentDir, scenes);
  const std::string dir = platform::JoinPath(contentDir, LanguageFolder);
  std::vector<TLanguageSource> sources;
  std::set<int> orders;
  for (const std::string& name : platform::ListFiles(dir)) {
    const std::string path = std::string(LanguageFolder) + "/" + name;
    if (!IsSourceName(name)) throw std::runtime_error(path + ": a translation is named by its three-letter code, such as deu.txt");
    const std::optional<std::string> text = platform::ReadFileText(platform::JoinPath(dir, name));
    if (!text) throw std::runtime_error("cannot read " + path);
    sources.push_back(ParseLanguageSource(*text, name.substr(0, 3), path, levels));
    if (sources.back().Code == "enu") throw std::runtime_error(path + ": English is the interface document's own language");
    if (!orders.insert(sources.back().Order).second) throw std::runtime_error(path + ": another language has the order " + std::to_string(sources.back().Order));
  }

  std::map<std::string, std::string> classes;
  std::string englishName;
  for (const TInterfaceObject& o : ReadInterfaceObjects(document)) {
    classes[o.Name] = o.Class;
    if (o.Name == LanguageTemplateButton) englishName = o.Get("Caption");
  }
  // A template without a caption is refused like a missing one; past this line its class is sure
  // to be in the map and can be copied to the other buttons.
  if (englishName.empty()) throw std::runtime_error(std::string("the interface document has no captioned ") + LanguageTemplateButton);
  TLanguageFacts facts{document, &fonts, &pack.Pictures(), {"enu"}};
  // Every overlay names every language in its own words, so the window reads the same in all.
  std::vector<TTranslation> names = {{LanguageTemplateButton, "Caption", englishName, "the interface document"}};
  for (const TLanguageSource& s : sources) {
    facts.Codes.push_back(s.Code);
    names.push_back({LanguageButtonName(s.Code), "Caption", s.Endonym, "lng/" + s.Code + ".txt"});
    // These buttons are not read from the document, so without this Group would find no class for
    // them and throw.
    classes[LanguageButtonName(s.Code)] = classes[LanguageTemplateButton];
  }

  std::vector<TLanguageFile> files;
  auto add = [&](const std::string& name, const std::vector<TTranslation>& entries) {
    const std::string fileName = std::string(LanguageFolder) + "/" + name;
    const std::string text = OverlayDocument(Group(entries, classes));
    CheckOverlay(fileName, text, facts);
    files.push_back({name, text});
  };
  // The first name is that of the template, which the interface document already captions in
  // English, so the English overlay starts with the second. With no sources it names no object.
  add(OverlayFileName("enu", 0), std::vector<TTranslation>(names.begin() + 1, names.end()));
  for (const TLanguageSource& s : sources) {
    std::vector<TTranslation> entries = s.Entries;
    entries.insert(entries.end(), names.begin(), names.end());
    // The names are among the entries by now, so the template button's caption counts as
    // translated. This check reports the source's name, the one in add the overlay's.
    CheckCoverage(std::string(LanguageFolder) + "/" + s.Code + ".txt", entries, document);
    add(OverlayFileName(s.Code, s.Order), entries);
  }
  return files;
}

void WriteLanguageFiles(const std::vector<TLanguageFile>& files, const std::string& binDir) {
  const std::string dir = platform::JoinPath(binDir, LanguageFolder);
  if (!platform::CreateDirectories(dir)) throw std::runtime_error("cannot create " + dir);
  // The clean-up below runs only after every write has succeeded. If a language's order changes
  // from 1 to 2, deu_2.lng is written and deu_1.lng, absent from this set, is removed; files with
  // another extension stay.
  std::set<std::string> written;
  for (const TLanguageFile& f : files) {
    std::string error;
    if (!platform::ReplaceFile(platform::JoinPath(dir, f.Name), f.Text, false, error)) throw std::runtime_error(error);
    written.insert(f.Name);
  }
  // An overlay of a language since removed would still be offered.
  for (const std::string& name : platform::ListFiles(dir))
    if (!written.count(name) && bf::LowerCase(name).ends_with(".lng")) platform::RemoveFile(platform::JoinPath(dir, name));
}

}  // namespace forge
