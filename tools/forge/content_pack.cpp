// content_pack.cpp: member naming checks and the archive writer.
#include "tools/forge/content_pack.h"

#include <stdexcept>

#include "app/shared/helpers.h"
#include "storage/file_folder.h"

namespace forge {

namespace {

// Packing adds up to five characters ("._JPG") to a picture's or a script's base name.
constexpr size_t MaxPackedBase = bf::FileFolderMaxName - 5;

void CheckBase(const std::string& base) {
  if (base.empty() || base.size() > MaxPackedBase) throw std::runtime_error("member base name '" + base + "' must have 1 to 27 characters");
  if (base.find('.') != std::string::npos) throw std::runtime_error("member base name '" + base + "' must not contain a dot");
}

std::string BaseOf(const std::string& name) { return bf::LowerCase(name.substr(0, name.find('.'))); }

}  // namespace

void TContentPack::Add(TMember member, bool picture) {
  if (member.Name.size() > bf::FileFolderMaxName) throw std::runtime_error("member name '" + member.Name + "' is longer than 32 characters");
  // The game finds members ignoring case, and packing splits a picture's name at its first dot:
  // two pictures or scripts of one base would shadow each other or fail the first start.
  const std::string key = picture ? BaseOf(member.Name) : bf::LowerCase(member.Name);
  if (!(picture ? PictureBases : DataNames).insert(key).second) throw std::runtime_error("member '" + member.Name + "' is made twice");
  List.push_back(std::move(member));
}

void TContentPack::AddData(const std::string& name, const std::vector<uint8_t>& bytes) { Add({name, KindData, bytes}, false); }

void TContentPack::AddText(const std::string& name, const std::string& text) {
  AddData(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void TContentPack::AddPicture(const std::string& base, const bf::TPicture& picture) {
  CheckBase(base);
  Add({base + ".PNG", KindPicture, bf::EncodePng(picture)}, true);
  Drawn[base + ".png"] = picture;
}

void TContentPack::AddJpeg(const std::string& base, const bf::TPicture& picture, int quality) {
  CheckBase(base);
  Add({base + ".jpg", KindPicture, bf::EncodeJpeg(picture, quality)}, true);
  Drawn[base + ".jpg"] = picture;
}

void TContentPack::AddScript(const std::string& base, const std::string& text) {
  CheckBase(base);
  Add({base + ".aim", KindScript, std::vector<uint8_t>(text.begin(), text.end())}, true);
}

bool TContentPack::HasPictureName(const std::string& gameName) const { return PictureBases.count(BaseOf(gameName)) > 0; }

void TContentPack::SaveArchive(const std::string& path) const {
  auto folder = bf::TFileFolder::NewFolder(path);
  for (const TMember& m : List) folder->AddFile(m.Name, m.Kind, bf::TMemoryStream(m.Bytes));
  folder->SaveFolder();
}

}  // namespace forge
