// png_codec.cpp: PNG decoding and encoding over libpng.
//
// libpng reports errors by longjmp. Every libpng call that can fail runs inside one of the small
// step functions below, each of which sets its own jump target and holds no C++ object with a
// destructor; the callers own all memory through ordinary C++ objects and never call setjmp.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "graphics/picture_codec.h"

namespace bf {

namespace {

struct TPngFailure {
  char Message[256] = "";
};

struct TPngSource {
  const uint8_t* Data;
  size_t Size;
  size_t Pos;
};

struct TPngSink {
  std::vector<uint8_t>* Out;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<TPngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->Message, sizeof failure->Message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
  if (count > source->Size - source->Pos) png_error(png, "unexpected end of data");
  std::memcpy(out, source->Data + source->Pos, count);
  source->Pos += count;
}

void WritePngBytes(png_structp png, png_bytep data, size_t count) {
  auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    sink->Out->insert(sink->Out->end(), data, data + count);
  } catch (const std::exception&) {
    grown = false;
  }
  // Jumping out of a handler would skip the exception's destruction, so this waits for its end.
  if (!grown) png_error(png, "out of memory");
}

void FlushPng(png_structp) {}

struct TPngHeader {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  bool HasAlpha = false;
  size_t RowBytes = 0;
};

// Reads the chunks up to the image data and asks for 8-bit blue, green, red (and alpha) rows.
int ReadPngHeader(png_structp png, png_infop info, TPngHeader* header) {
  if (setjmp(png_jmpbuf(png))) return 1;
  png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
  // Of the ancillary chunks only tRNS matters to a picture here. The others are skipped unread:
  // some (text, palettes, profiles) are read into a buffer of the size their header claims, so a
  // file of a hundred bytes could ask for gigabytes.
  static const png_byte skipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped, 17);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header->Width = png_get_image_width(png, info);
  header->Height = png_get_image_height(png, info);
  header->HasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
  header->RowBytes = png_get_rowbytes(png, info);
  return 0;
}

int ReadPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return 1;
  png_read_image(png, rows);
  return 0;
}

int WritePngRows(png_structp png, png_infop info, int width, int height, int colorType, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return 1;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (colorType != PNG_COLOR_TYPE_GRAY) png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return 0;
}

struct TPngReader {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TPngReader() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

struct TPngWriter {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TPngWriter() { png_destroy_write_struct(&Png, Info ? &Info : nullptr); }
};

[[noreturn]] void ThrowDamaged(const TPngFailure& failure) {
  throw TPictureError(std::string("Damaged PNG picture (") + failure.Message + ")");
}

// libpng only reads from rows it is given, so the encoder may pass rows of a const picture.
png_bytep RowPointer(const uint8_t* row) { return const_cast<png_bytep>(row); }

std::vector<uint8_t> EncodeRows(int width, int height, int colorType, const uint8_t* pixels, size_t rowBytes) {
  CheckPictureSize(width, height);
  TPngFailure failure;
  TPngWriter writer;
  writer.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (writer.Png) writer.Info = png_create_info_struct(writer.Png);
  if (!writer.Png || !writer.Info) throw TPictureError("PNG encoder cannot be created");
  std::vector<uint8_t> out;
  TPngSink sink{&out};
  png_set_write_fn(writer.Png, &sink, WritePngBytes, FlushPng);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = RowPointer(pixels + static_cast<size_t>(y) * rowBytes);
  if (WritePngRows(writer.Png, writer.Info, width, height, colorType, rows.data()) != 0)
    throw TPictureError(std::string("PNG picture cannot be encoded (") + failure.Message + ")");
  return out;
}

// The size the leading IHDR chunk claims is checked before libpng reads it, so that a picture too
// large is reported in the same words as a JPEG's, not as damage.
void CheckClaimedPngSize(const uint8_t* data, size_t size) {
  constexpr size_t ihdrEnd = 8 + 8 + 8;  // signature, length and type, width and height
  if (size < ihdrEnd || std::memcmp(data + 12, "IHDR", 4) != 0) return;
  auto bigEndian = [data](size_t at) {
    return int64_t{data[at]} << 24 | int64_t{data[at + 1]} << 16 | int64_t{data[at + 2]} << 8 | data[at + 3];
  };
  CheckPictureSize(bigEndian(16), bigEndian(20));
}

}  // namespace

bool IsPng(const uint8_t* data, size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

TPicture DecodePng(const uint8_t* data, size_t size) {
  if (!IsPng(data, size)) throw TNotPngError("The data is not a PNG picture");
  CheckClaimedPngSize(data, size);
  TPngFailure failure;
  TPngReader reader;
  reader.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (reader.Png) reader.Info = png_create_info_struct(reader.Png);
  if (!reader.Png || !reader.Info) throw TPictureError("PNG decoder cannot be created");
  TPngSource source{data, size, 0};
  png_set_read_fn(reader.Png, &source, ReadPngBytes);

  TPngHeader header;
  if (ReadPngHeader(reader.Png, reader.Info, &header) != 0) ThrowDamaged(failure);
  CheckPictureSize(header.Width, header.Height);
  const size_t channels = header.HasAlpha ? 4 : 3;
  if (header.RowBytes != header.Width * channels) throw TPictureError("Damaged PNG picture (unexpected row layout)");

  TPicture picture;
  picture.Width = static_cast<int>(header.Width);
  picture.Height = static_cast<int>(header.Height);
  picture.HasAlpha = header.HasAlpha;
  picture.Colour.resize(picture.PixelCount() * 3);
  std::vector<uint8_t> interleaved;
  uint8_t* target = picture.Colour.data();
  if (header.HasAlpha) {
    interleaved.resize(picture.PixelCount() * 4);
    target = interleaved.data();
  }
  std::vector<png_bytep> rows(header.Height);
  for (size_t y = 0; y < header.Height; ++y) rows[y] = target + y * header.RowBytes;
  if (ReadPngRows(reader.Png, rows.data()) != 0) ThrowDamaged(failure);

  if (header.HasAlpha) {
    picture.Alpha.resize(picture.PixelCount());
    for (size_t i = 0; i < picture.PixelCount(); ++i) {
      std::memcpy(&picture.Colour[i * 3], &interleaved[i * 4], 3);
      picture.Alpha[i] = interleaved[i * 4 + 3];
    }
  }
  return picture;
}

TPicture DecodePng(const std::vector<uint8_t>& bytes) { return DecodePng(bytes.data(), bytes.size()); }

std::vector<uint8_t> EncodePng(const TPicture& picture) {
  CheckPicture(picture);
  if (!picture.HasAlpha)
    return EncodeRows(picture.Width, picture.Height, PNG_COLOR_TYPE_RGB, picture.Colour.data(),
                      static_cast<size_t>(picture.Width) * 3);
  std::vector<uint8_t> interleaved(picture.PixelCount() * 4);
  for (size_t i = 0; i < picture.PixelCount(); ++i) {
    std::memcpy(&interleaved[i * 4], &picture.Colour[i * 3], 3);
    interleaved[i * 4 + 3] = picture.Alpha[i];
  }
  return EncodeRows(picture.Width, picture.Height, PNG_COLOR_TYPE_RGB_ALPHA, interleaved.data(),
                    static_cast<size_t>(picture.Width) * 4);
}

std::vector<uint8_t> EncodeGreyPng(int width, int height, const uint8_t* grey) {
  return EncodeRows(width, height, PNG_COLOR_TYPE_GRAY, grey, static_cast<size_t>(width));
}

}  // namespace bf
