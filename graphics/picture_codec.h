// picture_codec.h: decodes and encodes PNG and JPEG pictures to and from rows of blue, green, red
// bytes with an optional separate 8-bit alpha channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bf {

// Largest picture the codec accepts: a side of 16384 pixels and 64 M pixels in all. Sizes read
// from a file are checked against these before anything is allocated.
constexpr int MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t{64} * 1024 * 1024;

// A decoded picture. Colour holds Width * 3 bytes a row (blue, green, red), rows top to bottom
// without padding; Alpha holds Width bytes a row when HasAlpha and is empty otherwise.
struct TPicture {
  int Width = 0;
  int Height = 0;
  bool HasAlpha = false;
  std::vector<uint8_t> Colour;
  std::vector<uint8_t> Alpha;

  size_t PixelCount() const { return static_cast<size_t>(Width) * static_cast<size_t>(Height); }
  uint8_t* ColourAt(int x, int y) { return Colour.data() + (static_cast<size_t>(y) * Width + x) * 3; }
  const uint8_t* ColourAt(int x, int y) const { return Colour.data() + (static_cast<size_t>(y) * Width + x) * 3; }
  uint8_t& AlphaAt(int x, int y) { return Alpha[static_cast<size_t>(y) * Width + x]; }
  uint8_t AlphaAt(int x, int y) const { return Alpha[static_cast<size_t>(y) * Width + x]; }
};

// Any failure to decode or encode a picture, and a size out of range.
class TPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes do not start with the PNG signature (loaders skip such members silently, while a
// damaged PNG is an error).
class TNotPngError : public TPictureError {
 public:
  using TPictureError::TPictureError;
};

// Raises TPictureError unless 0 <= width, height <= MaxPictureSide and width * height <=
// MaxPicturePixels.
void CheckPictureSize(int64_t width, int64_t height);

// Raises TPictureError unless the size is in range and the buffers match it.
void CheckPicture(const TPicture& picture);

// A black picture of the size; with `withAlpha` its alpha channel is filled with `alpha`.
// Raises TPictureError when the size is out of range.
TPicture MakePicture(int width, int height, bool withAlpha, uint8_t alpha = 255);

// Adds an alpha channel filled with `alpha` when the picture has none.
void EnsureAlpha(TPicture& picture, uint8_t alpha = 255);

bool IsPng(const uint8_t* data, size_t size);

// Decodes any PNG: truecolour and greyscale with or without alpha, palette pictures (a tRNS chunk
// becomes alpha), 1 to 16 bits a sample (16 bits are cut to 8), interlaced or not. Greyscale
// values fill all three colour bytes. HasAlpha is true when the PNG carries alpha (colour types 4
// and 6, or tRNS). Raises TNotPngError without the signature, TPictureError for anything else.
TPicture DecodePng(const uint8_t* data, size_t size);
TPicture DecodePng(const std::vector<uint8_t>& bytes);

// Encodes 8-bit truecolour, with alpha (colour type 6) when the picture has alpha, else type 2.
// The output is the same for the same picture on every run. Zero-sized pictures cannot be PNGs.
std::vector<uint8_t> EncodePng(const TPicture& picture);
// Encodes `grey` (width * height bytes, rows top to bottom) as an 8-bit greyscale PNG.
std::vector<uint8_t> EncodeGreyPng(int width, int height, const uint8_t* grey);

// Decodes a baseline or progressive JPEG (greyscale, colour, or CMYK and YCCK inks turned into
// colour) to 24-bit rows; HasAlpha is false. Other colour spaces raise TPictureError "JPEG picture
// in an unsupported colour space (N components)"; a size out of range raises the same error as for
// a PNG.
TPicture DecodeJpeg(const uint8_t* data, size_t size);
TPicture DecodeJpeg(const std::vector<uint8_t>& bytes);

// Encodes the colour of the picture as a JPEG at `quality` (clamped to 0..100).
std::vector<uint8_t> EncodeJpeg(const TPicture& picture, int quality);

}  // namespace bf
