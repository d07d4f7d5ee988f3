// content_pack.cpp: member naming checks and the archive writer.
#include "tools/forge/content_pack.h"

#include <stdexcept>

#include "base/helpers.h"
#include "storage/file_folder.h"

namespace forge {

namespace {

// Packing adds up to five characters ("._JPG") to a picture's or a script's base name.
constexpr size_t MaxPackedBase = bf::FileFolderMaxName - 5;

void CheckBase(const std::string& base) {
  if (base.empty() || base.size() > MaxPackedBase) throw std::runtime_error("member base name '" + base + "' must have 1 to 27 characters");
  if (base.find('.') != std::string::npos) throw std::runtime_error("member base name '" + base + "' must not contain a dot");
}

// Packing keeps a picture's colours as a JPEG, which smears the colour of fully transparent
// pixels into the visible edge. Spreading the edge colours outwards first keeps edges clean.
bf::TPicture WithColourUnderTransparency(bf::TPicture picture) {
  if (!picture.HasAlpha) return picture;
  const int w = picture.Width, h = picture.Height;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = picture.AlphaAt(x, y) > 0;
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (known[static_cast<size_t>(y) * w + x]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx]) continue;
            const uint8_t* c = picture.ColourAt(nx, ny);
            for (int k = 0; k < 3; ++k) sum[k] += c[k];
            ++count;
          }
        if (count == 0) continue;
        uint8_t* c = picture.ColourAt(x, y);
        for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>((sum[k] + count / 2) / count);
        next[static_cast<size_t>(y) * w + x] = 1;
      }
    known.swap(next);
  }
  return picture;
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
  Add({base + ".PNG", KindPicture, bf::EncodePng(WithColourUnderTransparency(picture))}, true);
  Drawn[base + ".png"] = picture;
}

void TContentPack::AddLosslessPicture(const std::string& base, const bf::TPicture& picture) {
  CheckBase(base);
  Add({base + ".png", KindPicture, bf::EncodePng(picture)}, true);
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
