// picture_codec_test.cpp: PNG and JPEG decoding and encoding, the PNG kinds the game meets, and
// the errors for foreign, damaged and oversized pictures.
#include "graphics/picture_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>

#include <jpeglib.h>

namespace bf {
namespace {

// A picture whose every byte differs from its neighbours', so swapped channels or rows show.
TPicture Pattern(int width, int height, bool withAlpha) {
  TPicture p = MakePicture(width, height, withAlpha);
  // The factor 37 is odd, so values repeat only after 256 bytes: 11, 48, 85 and so on. Alpha uses
  // other constants, which keeps a mix-up of the two arrays visible.
  for (size_t i = 0; i < p.Colour.size(); ++i) p.Colour[i] = static_cast<uint8_t>(i * 37 + 11);
  for (size_t i = 0; i < p.Alpha.size(); ++i) p.Alpha[i] = static_cast<uint8_t>(i * 53 + 7);
  return p;
}

// A smooth picture, the kind JPEG keeps close.
TPicture Gradient(int width, int height) {
  TPicture p = MakePicture(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* c = p.ColourAt(x, y);
      // The product would wrap from 255 to 0 at x = 64 and put a hard edge into the picture. The
      // tests stay at 32 x 24 or less, where it reaches 124.
      c[0] = static_cast<uint8_t>(x * 4);
      c[1] = static_cast<uint8_t>(y * 4);
      c[2] = static_cast<uint8_t>(128 + x - y);
    }
  return p;
}

// Writes a PNG of another kind than our encoder makes, through libpng's simplified interface.
std::vector<uint8_t> ForeignPng(png_uint_32 format, int width, int height, const void* pixels,
                                const void* colormap = nullptr, int colormapEntries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
  png_alloc_size_t size = 0;
  // With no memory given, libpng only reports the size needed; the second call writes into a
  // buffer of that size. The 0 before the pixels keeps 16-bit input at 16 bits, and the 0 after
  // them lets libpng work out the row stride.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
  out.resize(size);
  return out;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  // Highest byte first, as PNG stores its numbers: 20000 is 0x4E20 and gives 00 00 4E 20.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The signature and a valid IHDR chunk claiming the given size; nothing follows.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
  PutBigEndian(chunk, width);
  PutBigEndian(chunk, height);
  // Bit depth 8, colour type 2 (red, green, blue), then compression, filter and interlace methods,
  // all 0.
  chunk.insert(chunk.end(), {8, 2, 0, 0, 0});
  // The length counts the data alone, 4 + 4 + 5 = 13, while the CRC below also covers the chunk
  // type. That is why the type sits in `chunk` and the length does not. With a wrong CRC the
  // decoder could fail for that reason and the claimed size would go untested.
  PutBigEndian(out, 13);
  out.insert(out.end(), chunk.begin(), chunk.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
  return out;
}

TEST(PictureCodec, PngRoundTripKeepsColourAndAlphaExactly) {
  for (bool withAlpha : {false, true}) {
    SCOPED_TRACE(withAlpha);
    const TPicture original = Pattern(7, 5, withAlpha);
    const std::vector<uint8_t> bytes = EncodePng(original);
    EXPECT_EQ(bytes, EncodePng(original)) << "the same picture gives the same bytes";
    const TPicture decoded = DecodePng(bytes);
    EXPECT_EQ(decoded.Width, 7);
    EXPECT_EQ(decoded.Height, 5);
    EXPECT_EQ(decoded.HasAlpha, withAlpha);
    EXPECT_EQ(decoded.Colour, original.Colour);
    EXPECT_EQ(decoded.Alpha, original.Alpha);
  }
}

TEST(PictureCodec, PngColourBytesAreBlueGreenRed) {
  const uint8_t rgba[] = {255, 0, 0, 200};  // red in the order PNG stores it
  // Red is first in the file and must come out last, as 0, 0, 255; the alpha goes to its own
  // array.
  const TPicture p = DecodePng(ForeignPng(PNG_FORMAT_RGBA, 1, 1, rgba));
  EXPECT_EQ(p.Colour, (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_EQ(p.Alpha, (std::vector<uint8_t>{200}));
}

TEST(PictureCodec, GreyPngFillsAllThreeColourBytes) {
  const uint8_t grey[] = {0, 128, 255, 7};
  // The same four pixels go through our grey encoder and through libpng, so the decoder is not
  // tested against our own files alone.
  for (const std::vector<uint8_t>& bytes : {EncodeGreyPng(2, 2, grey), ForeignPng(PNG_FORMAT_GRAY, 2, 2, grey)}) {
    const TPicture p = DecodePng(bytes);
    EXPECT_FALSE(p.HasAlpha);
    EXPECT_EQ(p.Colour, (std::vector<uint8_t>{0, 0, 0, 128, 128, 128, 255, 255, 255, 7, 7, 7}));
  }
}

TEST(PictureCodec, DecodesGreyAlphaSixteenBitAndPalettePictures) {
  // Two pixels as grey and alpha pairs: grey 10 with alpha 20, grey 30 with alpha 40.
  const uint8_t greyAlpha[] = {10, 20, 30, 40};
  TPicture p = DecodePng(ForeignPng(PNG_FORMAT_GA, 2, 1, greyAlpha));
  EXPECT_TRUE(p.HasAlpha);
  EXPECT_EQ(p.Colour, (std::vector<uint8_t>{10, 10, 10, 30, 30, 30}));
  EXPECT_EQ(p.Alpha, (std::vector<uint8_t>{20, 40}));

  // Blue 0x8080 must become 0x80. A conversion from linear light to sRGB would give about 0xBC
  // instead, so this also shows that no gamma is applied.
  const uint16_t wide[] = {0xFFFF, 0x0000, 0x8080};  // one 16-bit pixel: red, green, blue
  p = DecodePng(ForeignPng(PNG_FORMAT_LINEAR_RGB, 1, 1, wide));
  EXPECT_FALSE(p.HasAlpha);
  EXPECT_EQ(p.Colour, (std::vector<uint8_t>{0x80, 0x00, 0xFF})) << "cut to their high bytes";

  const uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 64};  // RGBA entries: opaque red, blue at 64
  // Pixel 0 takes the opaque red entry, pixels 1 and 2 the blue one, hence alpha 255, 64, 64.
  const uint8_t indices[] = {0, 1, 1};
  p = DecodePng(ForeignPng(PNG_FORMAT_RGBA_COLORMAP, 3, 1, indices, palette, 2));
  EXPECT_TRUE(p.HasAlpha) << "a tRNS chunk becomes alpha";
  EXPECT_EQ(p.Colour, (std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 0, 0}));
  EXPECT_EQ(p.Alpha, (std::vector<uint8_t>{255, 64, 64}));
}

// An 8 x 8 JPEG of one colour, written through libjpeg from `components` samples a pixel in
// `input` and stored as `stored`; `adobe` false leaves out the Adobe marker libjpeg writes for
// CMYK and YCCK.
std::vector<uint8_t> ForeignJpeg(J_COLOR_SPACE input, J_COLOR_SPACE stored, std::vector<uint8_t> pixel,
                                 bool adobe = true) {
  constexpr int side = 8;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before the compressor is created. The standard one ends the
  // process on a fatal error, so callers must pass combinations libjpeg accepts.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and leaves it to the caller, hence the std::free below. Pointer
  // and size are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = side;
  info.image_height = side;
  info.input_components = static_cast<int>(pixel.size());
  info.in_color_space = input;
  // The defaults depend on in_color_space, which must be set by now. jpeg_set_colorspace then
  // chooses the stored form and sets the Adobe flag itself, so the flag is overridden only after
  // it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  info.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row;
  // One row serves for the whole picture, since its pixels are all alike.
  for (int x = 0; x < side; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  JSAMPROW rowPointer = row.data();
  while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, &rowPointer, 1);
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Our own JPEG with its frame header patched to claim `rows` rows.
std::vector<uint8_t> JpegClaimingRows(int rows) {
  std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(8, 8), 90);
  // The bound keeps the whole header up to the width inside the data. From the marker at i, the
  // height is at i + 5 and i + 6: 20000 becomes 0x4E, 0x20. The width stays 8.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
      jpeg[i + 5] = static_cast<uint8_t>(rows >> 8), jpeg[i + 6] = static_cast<uint8_t>(rows);
      break;
    }
  return jpeg;
}

TEST(PictureCodec, NotAPngIsItsOwnErrorAndDamageIsAnother) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(8, 8), 90);
  // Neither a JPEG nor an empty buffer begins with the PNG signature, which is what sets
  // TNotPngError apart from damage.
  EXPECT_THROW(DecodePng(jpeg), TNotPngError);
  EXPECT_THROW(DecodePng(std::vector<uint8_t>{}), TNotPngError);

  std::vector<uint8_t> png = EncodePng(Pattern(16, 16, true));
  std::vector<std::vector<uint8_t>> damaged;
  damaged.emplace_back(png.begin(), png.begin() + static_cast<long>(png.size() / 2));  // cut short
  std::vector<uint8_t> flipped = png;
  // Byte 20 is the top byte of the height: 8 bytes of signature, 4 of length, 4 of type and 4 of
  // width come before it. The signature stays whole, so the file still counts as a PNG.
  flipped[20] ^= 0xFF;  // inside IHDR: its CRC no longer matches
  damaged.push_back(flipped);
  for (const auto& bytes : damaged) {
    try {
      // Reaching the next line is a failure, and so is TNotPngError, which has its own handler
      // ahead of the general one. Only another TPictureError passes.
      DecodePng(bytes);
      ADD_FAILURE() << "a damaged PNG decoded";
    } catch (const TNotPngError&) {
      ADD_FAILURE() << "a damaged PNG was taken for no PNG";
    } catch (const TPictureError&) {
    }
  }
}

TEST(PictureCodec, OversizedPicturesFailBeforeAllocating) {
  // The first size has few pixels but a long side; the second is about the product, 16384 * 8192 =
  // 134217728.
  EXPECT_THROW(DecodePng(PngHeaderClaiming(20000, 1)), TPictureError);
  EXPECT_THROW(DecodePng(PngHeaderClaiming(16384, 8192)), TPictureError);  // 128 M pixels

  EXPECT_THROW(DecodeJpeg(JpegClaimingRows(20000)), TPictureError);

  // An ancillary chunk that claims almost 2 GB in a file of a few bytes is skipped, not read into
  // memory.
  for (const char* type : {"zTXt", "tEXt", "iTXt", "sPLT", "iCCP", "eXIf", "abCd"}) {
    std::vector<uint8_t> text = PngHeaderClaiming(2, 1);
    // Length, type and 40 bytes of data follow the header, far short of the 1987475062 bytes
    // claimed. No image data comes either, so decoding has to end in TPictureError.
    PutBigEndian(text, 0x76767676);
    text.insert(text.end(), type, type + 4);
    text.insert(text.end(), 40, 'v');
    EXPECT_THROW(DecodePng(text), TPictureError) << type;
  }

  EXPECT_THROW(MakePicture(MaxPictureSide + 1, 1, false), TPictureError);
  EXPECT_THROW(MakePicture(-1, 1, false), TPictureError);
  // An empty picture may be made, though the encoders refuse one.
  EXPECT_NO_THROW(MakePicture(0, 0, false));
}

TEST(PictureCodec, JpegRoundTripStaysCloseAndQualityMatters) {
  const TPicture original = Gradient(32, 24);
  const TPicture decoded = DecodeJpeg(EncodeJpeg(original, 95));
  ASSERT_EQ(decoded.Width, 32);
  ASSERT_EQ(decoded.Height, 24);
  EXPECT_FALSE(decoded.HasAlpha);
  int worst = 0;
  // JPEG loses detail, so the largest difference of a single byte is measured instead of testing
  // for equality.
  for (size_t i = 0; i < original.Colour.size(); ++i)
    worst = std::max(worst, std::abs(original.Colour[i] - decoded.Colour[i]));
  EXPECT_LE(worst, 8);
  EXPECT_LT(EncodeJpeg(original, 5).size(), EncodeJpeg(original, 100).size());
  EXPECT_EQ(EncodeJpeg(original, -3), EncodeJpeg(original, 0)) << "quality is clamped";
}

TEST(PictureCodec, DamagedJpegIsAnError) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(8, 8), 90);
  // Forty bytes end before any image data, since a single quantisation table already takes 64.
  EXPECT_THROW(DecodeJpeg(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40)), TPictureError);
  EXPECT_THROW(DecodeJpeg(std::vector<uint8_t>{}), TPictureError);
  EXPECT_THROW(DecodeJpeg(EncodePng(Pattern(2, 2, false))), TPictureError);
}

TEST(PictureCodec, PicturesTooLargeSaySoAlikeInBothFormats) {
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    std::string Message;
  } cases[] = {
      {"PNG too wide", PngHeaderClaiming(20000, 1), "Picture size 20000 x 1 is out of range"},
      {"PNG too many pixels", PngHeaderClaiming(16384, 8192), "Picture size 16384 x 8192 is out of range"},
      {"JPEG too high", JpegClaimingRows(20000), "Picture size 8 x 20000 is out of range"},
  };
  for (const auto& c : cases) {
    try {
      // The leading bytes choose the decoder. The picture is dropped, as only the exception's text
      // matters, and that must have the same form for both formats, width before height.
      IsPng(c.Bytes.data(), c.Bytes.size()) ? DecodePng(c.Bytes) : DecodeJpeg(c.Bytes);
      ADD_FAILURE() << c.What << " decoded";
    } catch (const TPictureError& e) {
      EXPECT_EQ(e.what(), c.Message) << c.What;
    }
  }
}

TEST(PictureCodec, CmykAndYcckJpegsDecodeToColour) {
  // With the Adobe marker, inks are inverted and 255 means no ink; without it, 255 is full ink.
  // The second case gives red 0 * 127 / 255 = 0, green 255 * 127 / 255 = 127 and blue 127 * 127 /
  // 255 = 63. The last one has full cyan and magenta, which leaves blue.
  const struct {
    const char* What;
    J_COLOR_SPACE Stored;
    std::vector<uint8_t> Inks;  // cyan, magenta, yellow, black as the file holds them
    bool Adobe;
    uint8_t Blue, Green, Red;
  } cases[] = {
      {"inverted CMYK red", JCS_CMYK, {255, 0, 0, 255}, true, 0, 0, 255},
      {"inverted CMYK cyan and half yellow at half black", JCS_CMYK, {0, 255, 127, 127}, true, 63, 127, 0},
      {"inverted YCCK red", JCS_YCCK, {255, 0, 0, 255}, true, 0, 0, 255},
      {"plain CMYK blue", JCS_CMYK, {255, 255, 0, 0}, false, 255, 0, 0},
  };
  for (const auto& c : cases) {
    // The samples go in as CMYK in every case; for YCCK libjpeg converts them while writing.
    const TPicture picture = DecodeJpeg(ForeignJpeg(JCS_CMYK, c.Stored, c.Inks, c.Adobe));
    ASSERT_EQ(picture.Width, 8) << c.What;
    ASSERT_EQ(picture.Height, 8) << c.What;
    EXPECT_FALSE(picture.HasAlpha);
    int worst = 0;
    const uint8_t expected[3] = {c.Blue, c.Green, c.Red};
    // Colour holds blue, green, red triples, so i % 3 picks the matching expected byte. The small
    // tolerance below allows for JPEG loss.
    for (size_t i = 0; i < picture.Colour.size(); ++i)
      worst = std::max(worst, std::abs(picture.Colour[i] - expected[i % 3]));
    EXPECT_LE(worst, 4) << c.What;
  }
}

TEST(PictureCodec, JpegInAnotherColourSpaceSaysSo) {
  try {
    // Two samples a pixel give a file with two components, the count the message must name.
    DecodeJpeg(ForeignJpeg(JCS_UNKNOWN, JCS_UNKNOWN, {10, 200}));
    ADD_FAILURE() << "a two-component JPEG decoded";
  } catch (const TPictureError& e) {
    EXPECT_STREQ(e.what(), "JPEG picture in an unsupported colour space (2 components)");
  }
}

TEST(PictureCodec, EncodersRejectPicturesTheyCannotHold) {
  EXPECT_THROW(EncodePng(MakePicture(0, 3, false)), TPictureError);
  EXPECT_THROW(EncodeJpeg(MakePicture(0, 3, false), 90), TPictureError);
  TPicture broken = MakePicture(4, 4, false);
  // A 4 x 4 picture needs 4 * 4 * 3 = 48 colour bytes. With 5 the array no longer fits Width and
  // Height, and the encoder must refuse it.
  broken.Colour.resize(5);
  EXPECT_THROW(EncodePng(broken), TPictureError);
}

}  // namespace
}  // namespace bf
