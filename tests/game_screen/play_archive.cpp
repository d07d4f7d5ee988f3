// play_archive.cpp: the archive of a level the engine can play.
#include "tests/game_screen/play_archive.h"

#include <string>
#include <vector>

#include "graphics/picture_codec.h"

namespace bftest {

// Builds in memory the archive members of a level that the engine can start. GreyPng makes
// one-colour pictures, and AddPlayLevel adds the board tables, the types, two scenes naming the
// same level, and that level with its pictures. The caller saves the folder afterwards.
std::string GreyPng(int width, int height, uint8_t grey) {
  const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, grey);
  const std::vector<uint8_t> png = bf::EncodeGreyPng(width, height, pixels.data());
  return std::string(png.begin(), png.end());
}

void AddPlayLevel(bf::TFileFolder& folder, const TLattice& lattice) {
  const auto add = [&](const std::string& name, const std::string& bytes) {
    folder.AddFile(name, 0, bf::TMemoryStream(bytes));
  };
  for (const auto& [name, bytes] : BoardMembers(lattice)) add(name, bytes);
  add("ComplexFishkaTypes.xml", ComplexTypesXml());
  add("FishCombinations.dat", FishCombinationsText());
  add("Scene1.xml", "<Tidewalk_Scene><Levels><Level Name=\"T1.xml\"/></Levels></Tidewalk_Scene>");
  // The same level outside the lessons of scene 1's first levels, for free play.
  add("Scene2.xml", "<Tidewalk_Scene><Levels><Level Name=\"T1.xml\"/></Levels></Tidewalk_Scene>");
  // The level names its frags by number, so these are taken from the lattice that also made the
  // board tables. The first one carries the layer's picture as well.
  const std::string first = std::to_string(lattice.Frag(2, 2)), second = std::to_string(lattice.Frag(3, 3));
  add("T1.xml", "<Tidewalk_Level NewFishkaPeriod=\"5000\"><BackPicture x=\"0\">Back.png</BackPicture>"
                "<PictureMap><Picture dx=\"0\" dy=\"0\">Block.png</Picture></PictureMap>"
                "<FishkaWeights><Fish Name=\"1\" Weight=\"1\"/></FishkaWeights><Layers><Layer Altitude=\"0\"><Frags>" +
                    first + " " + second + "</Frags><PictureMap><Pic frag=\"" + first +
                    "\" type=\"0\"/></PictureMap></Layer></Layers></Tidewalk_Level>");
  // Each picture has its own grey, so one pixel read from a frame tells which of them is on top
  // there.
  add("Back.png", GreyPng(1000, 600, 0x40));
  add("Block.png", GreyPng(54, 46, 0x60));
  add("3.png", GreyPng(54, 46, 0x80));
}

}  // namespace bftest
