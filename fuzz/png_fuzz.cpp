// png_fuzz.cpp: any bytes as a PNG picture. A picture that decodes must encode, and decode again
// to the same pixels.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "graphics/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bf::TPicture picture;
  try {
    picture = bf::DecodePng(data, size);
  } catch (const bf::TPictureError&) {
    return 0;
  }
  bf::CheckPicture(picture);
  const bf::TPicture again = bf::DecodePng(bf::EncodePng(picture));
  FUZZ_CHECK(again.Width == picture.Width && again.Height == picture.Height);
  FUZZ_CHECK(again.HasAlpha == picture.HasAlpha);
  FUZZ_CHECK(again.Colour == picture.Colour && again.Alpha == picture.Alpha);
  return 0;
}
