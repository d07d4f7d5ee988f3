// picture_codec.cpp: the picture type's size rules and helpers shared by the PNG and JPEG codecs.
#include "graphics/picture_codec.h"

#include <algorithm>

namespace bf {

// Guards the size limits of pictures and keeps their buffers in step with width and height.
// MakePicture checks the size before it allocates, and CheckPicture checks it before it compares
// buffer lengths, so PixelCount is only used on a size in range. Zero sides pass.
void CheckPictureSize(int64_t width, int64_t height) {
  // The sides are tested first, so the product stays at or below 16384 * 16384. A full side allows
  // at most 4096 on the other.
  if (width < 0 || height < 0 || width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
    throw TPictureError("Picture size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range");
}

void CheckPicture(const TPicture& picture) {
  CheckPictureSize(picture.Width, picture.Height);
  const bool alphaFits = picture.HasAlpha ? picture.Alpha.size() == picture.PixelCount() : picture.Alpha.empty();
  if (picture.Colour.size() != picture.PixelCount() * 3 || !alphaFits)
    throw TPictureError("Picture buffers do not match its size");
}

TPicture MakePicture(int width, int height, bool withAlpha, uint8_t alpha) {
  CheckPictureSize(width, height);
  TPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Colour.assign(picture.PixelCount() * 3, 0);
  if (withAlpha) EnsureAlpha(picture, alpha);
  return picture;
}

void EnsureAlpha(TPicture& picture, uint8_t alpha) {
  // An existing channel keeps its values; `alpha` is then ignored.
  if (picture.HasAlpha) return;
  picture.Alpha.assign(picture.PixelCount(), alpha);
  picture.HasAlpha = true;
}

}  // namespace bf
