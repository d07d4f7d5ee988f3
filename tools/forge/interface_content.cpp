// interface_content.cpp: reads content/interface/, expands and checks the document, packs it.
#include "tools/forge/interface_content.h"

#include <map>
#include <set>
#include <stdexcept>

#include "base/helpers.h"
#include "platform/file_system.h"
#include "tools/forge/interface_manifest.h"
#include "tools/forge/interface_source.h"

namespace forge {

namespace {

// Turns the sources of a content directory into a checked document inside the pack.
// AddInterfaceDocument drives the work: it pairs each level with its thought, expands the sources
// with those thoughts, checks the result against facts gathered from the pack, and only then adds
// it. The thoughts are read first because both the expansion and the list of required objects are
// built from them. An unreadable file, a missing or surplus thought or a refused document leaves
// by an exception before the pack is changed.
std::string ReadSource(const std::string& path) {
  std::optional<std::string> text = platform::ReadFileText(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  return *text;
}

}  // namespace

std::vector<TInterfaceSourceFile> ReadInterfaceSources(const std::string& contentDir) {
  const std::string dir = platform::JoinPath(contentDir, "interface");
  std::vector<TInterfaceSourceFile> files;
  for (const std::string& name : platform::ListFiles(dir)) {
    // At least one character must stand before the extension; the size test also keeps the
    // subtraction from wrapping round on very short names.
    if (name.size() < 4 || name.compare(name.size() - 3, 3, ".ui") != 0) continue;
    const std::string path = platform::JoinPath(dir, name);
    files.push_back({"interface/" + name, ReadSource(path)});
  }
  if (files.empty()) throw std::runtime_error(dir + ": no interface sources (*.ui)");
  return files;
}

std::vector<TLevelThought> ReadLevelThoughts(const std::string& contentDir, const std::vector<TScene>& scenes) {
  const std::string path = platform::JoinPath(contentDir, "interface/thoughts.txt");
  std::map<std::pair<int, int>, TLevelThought> byLevel;
  for (TLevelThought& t : ParseThoughts(ReadSource(path), path)) {
    // The key is copied out before the move, so the message can still name the level when emplace
    // refuses a second thought for it.
    const std::pair<int, int> key{t.Scene, t.Level};
    if (!byLevel.emplace(key, std::move(t)).second)
      throw std::runtime_error(path + ": level " + std::to_string(key.first) + "." + std::to_string(key.second) + " has two thoughts");
  }
  std::vector<TLevelThought> levels;
  for (const TScene& scene : scenes)
    for (size_t k = 1; k <= scene.Levels.size(); ++k) {
      // Levels are numbered from 1 by their place in the scene: scene 2 with three levels asks for
      // 2.1, 2.2 and 2.3.
      const auto it = byLevel.find({scene.Number, static_cast<int>(k)});
      if (it == byLevel.end())
        throw std::runtime_error(path + ": level " + std::to_string(scene.Number) + "." + std::to_string(k) + " has no thought for the map");
      levels.push_back(it->second);
      // Used thoughts are taken out, so whatever is left after the loops names no level.
      byLevel.erase(it);
    }
  if (!byLevel.empty())
    throw std::runtime_error(path + ": " + std::to_string(byLevel.begin()->first.first) + "." +
                             std::to_string(byLevel.begin()->first.second) + " is no level of the game");
  return levels;
}

TPackFonts::TPackFonts(const std::vector<TFontSheet>& fonts) {
  // Each measure refers to its sheet instead of copying it, so the sheets must stay where they are
  // while this object is in use.
  for (const TFontSheet& sheet : fonts) Measures.emplace_back(sheet);
}

const bf::ITextMeasure* TPackFonts::Measure(const std::string& font) const {
  for (const TSheetMeasure& m : Measures)
    if (m.Sheet.Name == font) return &m;
  return nullptr;
}

bool TPackFonts::HasGlyph(const std::string& font, char16_t c) const {
  for (const TSheetMeasure& m : Measures)
    if (m.Sheet.Name == font) return m.Sheet.HasGlyph(c);
  return false;
}

TInterfaceFacts PackInterfaceFacts(const TContentPack& pack, const std::vector<TLevelThought>& levels, const TPackFonts* fonts) {
  std::set<std::string> members;
  for (const TMember& m : pack.Members()) members.insert(bf::LowerCase(m.Name));
  TInterfaceFacts facts;
  facts.HasPicture = [&pack](const std::string& name) { return pack.HasPictureName(name); };
  // The set is copied into the function, so members packed later are not seen; the picture lookups
  // ask the pack itself at each call.
  facts.HasMember = [members](const std::string& name) { return members.count(bf::LowerCase(name)) > 0; };
  facts.PictureSize = [&pack](const std::string& name) {
    const auto it = pack.Pictures().find(name);
    return it == pack.Pictures().end() ? std::pair{0, 0} : std::pair{it->second.Width, it->second.Height};
  };
  facts.Fonts = fonts;
  facts.Required = RequiredInterfaceObjects(levels);
  facts.Handlers = InterfaceHandlers();
  return facts;
}

void AddInterfaceDocument(TContentPack& pack, const std::string& contentDir, const std::vector<TScene>& scenes,
                          const std::vector<TFontSheet>& fonts) {
  const std::vector<TLevelThought> levels = ReadLevelThoughts(contentDir, scenes);
  const std::string document = ExpandInterface(ReadInterfaceSources(contentDir), levels);
  const TPackFonts packFonts(fonts);
  CheckInterface(document, PackInterfaceFacts(pack, levels, &packFonts));
  pack.AddText(InterfaceDocumentName, document);
}

}  // namespace forge
