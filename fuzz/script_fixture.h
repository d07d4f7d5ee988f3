// script_fixture.h: the small archive of pictures the image-script fuzz target runs against.
#pragma once

#include <memory>

#include "graphics/picture_codec.h"
#include "storage/file_folder.h"

namespace bffuzz {

// "a.png" 4 x 3 with alpha, "b.png" 2 x 2 without, "g.png" a 3 x 1 greyscale picture.
inline std::unique_ptr<bf::TFileFolder> ScriptFixtureArchive() {
  auto archive = bf::TFileFolder::NewFolder("fixture.zxc");
  bf::TPicture a = bf::MakePicture(4, 3, true);
  for (size_t i = 0; i < a.Colour.size(); ++i) a.Colour[i] = static_cast<uint8_t>(i * 23);
  for (size_t i = 0; i < a.Alpha.size(); ++i) a.Alpha[i] = static_cast<uint8_t>(i * 25);
  bf::TPicture b = bf::MakePicture(2, 2, false);
  for (size_t i = 0; i < b.Colour.size(); ++i) b.Colour[i] = static_cast<uint8_t>(255 - i * 20);
  const uint8_t grey[] = {0, 128, 255};
  archive->AddFile("a.png", 2, bf::TMemoryStream(bf::EncodePng(a)));
  archive->AddFile("b.png", 2, bf::TMemoryStream(bf::EncodePng(b)));
  archive->AddFile("g.png", 2, bf::TMemoryStream(bf::EncodeGreyPng(3, 1, grey)));
  return archive;
}

}  // namespace bffuzz
