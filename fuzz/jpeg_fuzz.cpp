// jpeg_fuzz.cpp: any bytes as a JPEG picture. A picture that decodes must encode, and decode
// again to a picture of the same size.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "graphics/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bf::TPicture picture;
  try {
    picture = bf::DecodeJpeg(data, size);
  } catch (const bf::TPictureError&) {
    return 0;
  }
  bf::CheckPicture(picture);
  FUZZ_CHECK(!picture.HasAlpha);
  const bf::TPicture again = bf::DecodeJpeg(bf::EncodeJpeg(picture, 75));
  FUZZ_CHECK(again.Width == picture.Width && again.Height == picture.Height);
  return 0;
}
