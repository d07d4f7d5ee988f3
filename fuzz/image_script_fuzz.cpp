// image_script_fuzz.cpp: any text as an image script, run against a small archive of pictures.
// Numbers are kept below 100 so that every run stays quick; the size limits of the pictures are
// covered by the unit tests.
#include <cctype>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/script_fixture.h"
#include "graphics/picture_codec.h"
#include "imagegen/png_morf.h"

namespace {

bool NumbersAreSmall(std::string_view text) {
  int digits = 0;
  for (const char c : text) {
    digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
    if (digits > 2) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (size > 4096 || !NumbersAreSmall(text)) return 0;
  auto archive = bffuzz::ScriptFixtureArchive();
  bf::TPNGMorf morf(90);
  bf::TMemoryStream canvas;
  const int before = archive->Count();
  try {
    morf.RunImageScript(bf::TMemoryStream(text), *archive, canvas);
  } catch (const std::exception&) {
    return 0;
  }
  // The script's picture is its one new member, and the canvas it leaves is a readable picture.
  FUZZ_CHECK(archive->Count() == before + 1);
  const bf::TMemberBytes made = archive->Bytes(archive->Count() - 1);
  if (made.Size() > 0) bf::CheckPicture(bf::DecodePng(made.Vector()));
  if (canvas.Size() > 0) bf::CheckPicture(bf::DecodePng(canvas.Bytes()));
  return 0;
}
