// content_pack.h: the members of the data archive in the order they are written, with the
// naming rules of the packed form checked as they are added.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/picture_codec.h"

namespace forge {

constexpr int16_t KindData = 0;
constexpr int16_t KindScript = 1;
constexpr int16_t KindPicture = 2;

struct TMember {
  std::string Name;
  int16_t Kind = KindData;
  std::vector<uint8_t> Bytes;
};

class TContentPack {
 public:
  void AddData(const std::string& name, const std::vector<uint8_t>& bytes);
  void AddText(const std::string& name, const std::string& text);
  // A picture with alpha, stored for packing as base + ".PNG" (JPEG colours + grey alpha later).
  void AddPicture(const std::string& base, const bf::TPicture& picture);
  // A picture shipped and unpacked unchanged as base + ".png" (lower case), for pictures whose
  // exact colours or alpha matter, such as font sheets.
  void AddLosslessPicture(const std::string& base, const bf::TPicture& picture);
  // An opaque picture shipped as base + ".jpg".
  void AddJpeg(const std::string& base, const bf::TPicture& picture, int quality);
  // An image script base + ".aim"; the first start adds its picture as base + ".pNg".
  void AddScript(const std::string& base, const std::string& text);

  const std::vector<TMember>& Members() const { return List; }
  // Drawn pictures by the name the game asks for ("CubicPlate0.png"), for previews and tests.
  const std::map<std::string, bf::TPicture>& Pictures() const { return Drawn; }
  // Whether a picture the game asks for ("13_1.png") is drawn here or made by a script.
  bool HasPictureName(const std::string& gameName) const;
  // Writes the members in order as an archive at `path`.
  void SaveArchive(const std::string& path) const;

 private:
  void Add(TMember member, bool picture);
  std::vector<TMember> List;
  std::map<std::string, bf::TPicture> Drawn;
  std::set<std::string> PictureBases;  // lower case, pictures and scripts
  std::set<std::string> DataNames;     // lower case
};

}  // namespace forge
