// art_living.cpp: adds the cat, its signs, the map and the title's pictures to the pack.
#include "tools/forge/art_living.h"

#include <algorithm>
#include <stdexcept>

#include "tools/forge/art_cat.h"
#include "tools/forge/art_map.h"
#include "tools/forge/art_signs.h"
#include "tools/forge/art_title_anim.h"

namespace forge {

namespace {

// Draws the cat sheets, thought signs, map, markers and title effects into a content pack, lists
// the file names expected of them, and checks the cat sheets' sizes in a folder handed in later.
// Adding and listing both walk CatSheets, MindSignName and MapPointNames, so an entry added there
// is picked up twice, while names written out by hand must be kept in step in both methods.
constexpr int MapJpegQuality = 90;
// The index is the state passed to DrawMapPoint, so reordering these would store a marker under
// another's name.
const char* const MapPointNames[3] = {"MapPoint", "MapPointDone", "MapPointNow"};

// Width and height from a PNG's header, without decoding the picture.
bool PngSize(const std::vector<uint8_t>& png, int& width, int& height) {
  static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes hold the signature, the first chunk's length and type, and the two sizes. The length
  // test comes first so that no later read leaves the vector.
  if (png.size() < 24 || !std::equal(Signature, Signature + 8, png.begin())) return false;
  // PNG stores numbers high byte first: bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
  auto word = [&](size_t at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | int(png[at + 3]); };
  width = word(16);
  height = word(20);
  return true;
}

}  // namespace

void AddLivingArt(TContentPack& pack, const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirsts) {
  // The loop index doubles as the motion, so TCatMotion must count from 0 without gaps.
  for (int m = 0; m < static_cast<int>(CatSheets().size()); ++m) {
    const auto motion = static_cast<TCatMotion>(m);
    pack.AddPicture(CatSheetOf(motion).Name, DrawCatSheet(motion));
  }
  pack.AddPicture("CatMind", DrawThoughtBubble());
  for (int mind = 0; mind < MagicCount; ++mind) pack.AddPicture(MindSignName(mind), DrawMindSign(mind));
  pack.AddJpeg("map", DrawMap(points, sceneFirsts), MapJpegQuality);
  for (int state = 0; state < 3; ++state) pack.AddPicture(MapPointNames[state], DrawMapPoint(state));
  pack.AddPicture("MapCat", DrawMapCat());
  pack.AddPicture("MapCatThink", DrawMapCatThinking());
  pack.AddPicture("TitleWave", DrawTitleWave());
  pack.AddPicture("TitleGlint", DrawTitleGlint());
}

std::vector<std::string> LivingArtNames() {
  std::vector<std::string> names;
  for (const TCatSheet& sheet : CatSheets()) names.push_back(std::string(sheet.Name) + ".png");
  names.push_back("CatMind.png");
  for (int mind = 0; mind < MagicCount; ++mind) names.push_back(MindSignName(mind) + ".png");
  names.push_back("map.jpg");
  for (const char* name : MapPointNames) names.push_back(std::string(name) + ".png");
  // AddLivingArt does not add the four BonusSign pictures; they must reach the game's files by
  // another route.
  for (const char* name : {"MapCat.png", "MapCatThink.png", "TitleWave.png", "TitleGlint.png", "BonusSignFlake.png",
                           "BonusSignSun.png", "BonusSignWater.png", "BonusSignBoom.png"})
    names.push_back(name);
  return names;
}

void CheckCatSheetSizes(bf::TFileFolder& derived) {
  for (const TCatSheet& sheet : CatSheets()) {
    const std::string name = std::string(sheet.Name) + ".png";
    const int index = derived.FileIndex(name);
    if (index < 0) throw std::runtime_error("the first start would not find " + name);
    int width = 0, height = 0;
    if (!PngSize(derived.ReadMember(index).Vector(), width, height)) throw std::runtime_error(name + " is no PNG after the first start");
    if (width != sheet.Width || height != sheet.Height)
      throw std::runtime_error(name + " is " + std::to_string(width) + " x " + std::to_string(height) + ", the game's cache makes it " +
                               std::to_string(sheet.Width) + " x " + std::to_string(sheet.Height));
  }
}

}  // namespace forge
