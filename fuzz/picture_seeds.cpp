// picture_seeds.cpp: seed pictures for the PNG and JPEG fuzz targets, all made by our encoder
// or by libpng's and libjpeg's own writers for the kinds our encoders do not make. The corpus
// folder gets both formats; each target finds its own among them.
#include <png.h>

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>

#include <jpeglib.h>

#include <string>
#include <vector>

#include "fuzz/seed_writer.h"
#include "graphics/picture_codec.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Fills the planes by a fixed formula, so each run gives the same seeds. The cast keeps the low
// byte: at i = 9 the colour is 261 + 3 = 264, stored as 8. Without alpha the second loop has
// nothing to fill.
bf::TPicture Pattern(int width, int height, bool withAlpha) {
  bf::TPicture p = bf::MakePicture(width, height, withAlpha);
  for (size_t i = 0; i < p.Colour.size(); ++i) p.Colour[i] = static_cast<uint8_t>(i * 29 + (i / 7) * 3);
  for (size_t i = 0; i < p.Alpha.size(); ++i) p.Alpha[i] = static_cast<uint8_t>(i * 41);
  return p;
}

// Writes pixel layouts through libpng's simplified API. Pixels must be tightly packed, as the row
// stride is passed as 0, and a colour map needs its entry count. A failed write returns an empty
// string.
std::string ForeignPng(png_uint_32 format, int width, int height, const void* pixels, const void* colormap = nullptr,
                       int entries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(entries);
  std::vector<uint8_t> out(1 << 16);
  // Carries the buffer's capacity into the call and the number of bytes written out of it, hence
  // the resize afterwards.
  png_alloc_size_t size = out.size();
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap)) return {};
  out.resize(size);
  return Text(out);
}

// A small JPEG of four inks a pixel (CMYK, or stored as YCCK), through libjpeg's writer.
std::string InkJpeg(J_COLOR_SPACE stored, int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be set before jpeg_create_compress, which may already report through
  // it. The standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the output itself and the caller must free
  // it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  // The defaults depend on in_color_space, so that is set first. They also choose the stored
  // colour space, so jpeg_set_colorspace has to follow or its choice would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and varies the rows.
  while (info.next_scanline < info.image_height) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 23 + info.next_scanline * 51);
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&info, &rowPointer, 1);
  }
  jpeg_finish_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress, and the copy must come before the
  // free.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  bffuzz::WriteSeed(dir, "rgb.png", Text(bf::EncodePng(Pattern(9, 7, false))));
  bffuzz::WriteSeed(dir, "rgba.png", Text(bf::EncodePng(Pattern(5, 6, true))));
  const bf::TPicture grey = Pattern(8, 3, false);
  bffuzz::WriteSeed(dir, "grey.png", Text(bf::EncodeGreyPng(8, 3, grey.Colour.data())));
  // Grey and alpha take two bytes a pixel, so 2 by 2 pixels need these eight.
  const uint8_t greyAlpha[] = {1, 2, 3, 4, 5, 6, 7, 8};
  bffuzz::WriteSeed(dir, "grey_alpha.png", ForeignPng(PNG_FORMAT_GA, 2, 2, greyAlpha));
  // The linear format takes three 16-bit values a pixel, six for two pixels.
  const uint16_t wide[] = {0xFFFF, 0x1234, 0x8080, 0, 1, 2};
  bffuzz::WriteSeed(dir, "wide.png", ForeignPng(PNG_FORMAT_LINEAR_RGB, 2, 1, wide));
  // Three RGBA entries: one opaque, one at alpha 64 and one fully transparent. Every index must
  // stay below 3.
  const uint8_t palette[] = {255, 0, 0, 255, 0, 0, 255, 64, 9, 9, 9, 0};
  const uint8_t indices[] = {0, 1, 2, 1, 0, 2};
  bffuzz::WriteSeed(dir, "palette.png", ForeignPng(PNG_FORMAT_RGBA_COLORMAP, 3, 2, indices, palette, 3));
  // 17 by 9 is one more than a multiple of 8 each way, so the edge blocks are partly filled.
  for (int quality : {10, 75, 100})
    bffuzz::WriteSeed(dir, "q" + std::to_string(quality) + ".jpg", Text(bf::EncodeJpeg(Pattern(17, 9, false), quality)));
  bffuzz::WriteSeed(dir, "cmyk.jpg", InkJpeg(JCS_CMYK, 11, 5));
  bffuzz::WriteSeed(dir, "ycck.jpg", InkJpeg(JCS_YCCK, 6, 9));
  return 0;
}
