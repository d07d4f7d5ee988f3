// jpeg_codec.cpp: JPEG decoding and encoding over libjpeg-turbo.
//
// libjpeg reports errors through error_exit, which jumps back here by longjmp. As in the PNG
// codec, every libjpeg call that can fail runs inside a small step function that sets the jump
// target and holds no C++ object with a destructor.
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "graphics/picture_codec.h"

namespace bf {

namespace {

// A crafted progressive file can repeat scans without end; real pictures use a handful.
constexpr int MaxJpegScans = 256;
// Working memory libjpeg may take for one picture (a progressive picture of the largest allowed
// size keeps all its coefficients).
constexpr long MaxJpegMemory = 512L * 1024 * 1024;
constexpr size_t JpegChunkSize = 16384;

struct TJpegFailure {
  jpeg_error_mgr Manager;  // first, so libjpeg's pointer to it is a pointer to the whole
  jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  auto* failure = reinterpret_cast<TJpegFailure*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, failure->Message);
  std::longjmp(failure->Jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

void InitFailure(TJpegFailure& failure) {
  jpeg_std_error(&failure.Manager);
  failure.Manager.error_exit = OnJpegError;
  failure.Manager.output_message = IgnoreJpegMessage;
  failure.Message[0] = 0;
}

void CheckScanCount(j_common_ptr cinfo) {
  auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decoder->input_scan_number > MaxJpegScans) {
    auto* failure = reinterpret_cast<TJpegFailure*>(cinfo->err);
    std::snprintf(failure->Message, sizeof failure->Message, "too many scans");
    std::longjmp(failure->Jump, 1);
  }
}

struct TJpegSink {
  jpeg_destination_mgr Manager;  // first, as above
  std::vector<uint8_t>* Out;
  JOCTET Chunk[JpegChunkSize];
};

// Appends `count` bytes of the chunk to the output; false when memory ran out.
bool FlushChunk(TJpegSink* sink, size_t count) {
  try {
    sink->Out->insert(sink->Out->end(), sink->Chunk, sink->Chunk + count);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void StartSink(j_compress_ptr cinfo) {
  auto* sink = reinterpret_cast<TJpegSink*>(cinfo->dest);
  sink->Manager.next_output_byte = sink->Chunk;
  sink->Manager.free_in_buffer = JpegChunkSize;
}

boolean EmptySink(j_compress_ptr cinfo) {
  auto* sink = reinterpret_cast<TJpegSink*>(cinfo->dest);
  if (!FlushChunk(sink, JpegChunkSize)) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  StartSink(cinfo);
  return TRUE;
}

void EndSink(j_compress_ptr cinfo) {
  auto* sink = reinterpret_cast<TJpegSink*>(cinfo->dest);
  if (!FlushChunk(sink, JpegChunkSize - sink->Manager.free_in_buffer)) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
}

int CreateDecoder(jpeg_decompress_struct* cinfo, TJpegFailure* failure, jpeg_progress_mgr* progress) {
  if (setjmp(failure->Jump)) return 1;
  jpeg_create_decompress(cinfo);
  cinfo->mem->max_memory_to_use = MaxJpegMemory;
  progress->progress_monitor = CheckScanCount;
  cinfo->progress = progress;
  return 0;
}

constexpr int JpegUnsupportedColourSpace = 2;

// Reads the header and asks for rows at full size: blue, green, red, or the four inks of a
// CMYK or YCCK picture, which libjpeg does not turn into RGB itself.
int ReadJpegHeader(jpeg_decompress_struct* cinfo, TJpegFailure* failure, const uint8_t* data, size_t size) {
  if (setjmp(failure->Jump)) return 1;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr: cinfo->out_color_space = JCS_EXT_BGR; break;
    case JCS_CMYK:
    case JCS_YCCK: cinfo->out_color_space = JCS_CMYK; break;
    default: return JpegUnsupportedColourSpace;
  }
  jpeg_calc_output_dimensions(cinfo);
  return 0;
}

// Blue, green, red from one row of inks. Files with an Adobe marker store the inks inverted
// (255 is no ink), others as they are.
void InksToBgr(const uint8_t* inks, uint8_t* bgr, size_t width, bool inverted) {
  for (size_t x = 0; x < width; ++x, inks += 4, bgr += 3) {
    const int white = inverted ? inks[3] : 255 - inks[3];
    for (int i = 0; i < 3; ++i) {
      const int light = inverted ? inks[i] : 255 - inks[i];
      bgr[2 - i] = static_cast<uint8_t>((light * white + 127) / 255);
    }
  }
}

// `inks`: a row of width * 4 bytes for a CMYK picture, empty otherwise.
int ReadJpegRows(jpeg_decompress_struct* cinfo, TJpegFailure* failure, uint8_t* out, size_t rowBytes,
                 uint8_t* inks) {
  if (setjmp(failure->Jump)) return 1;
  jpeg_start_decompress(cinfo);
  while (cinfo->output_scanline < cinfo->output_height) {
    uint8_t* target = out + static_cast<size_t>(cinfo->output_scanline) * rowBytes;
    JSAMPROW row = inks != nullptr ? inks : target;
    jpeg_read_scanlines(cinfo, &row, 1);
    if (inks != nullptr) InksToBgr(inks, target, cinfo->output_width, cinfo->saw_Adobe_marker != 0);
  }
  jpeg_finish_decompress(cinfo);
  return 0;
}

int CreateEncoder(jpeg_compress_struct* cinfo, TJpegFailure* failure) {
  if (setjmp(failure->Jump)) return 1;
  jpeg_create_compress(cinfo);
  return 0;
}

int WriteJpegRows(jpeg_compress_struct* cinfo, TJpegFailure* failure, TJpegSink* sink, int width, int height,
                  int quality, const uint8_t* pixels) {
  if (setjmp(failure->Jump)) return 1;
  sink->Manager.init_destination = StartSink;
  sink->Manager.empty_output_buffer = EmptySink;
  sink->Manager.term_destination = EndSink;
  cinfo->dest = &sink->Manager;
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo->next_scanline) * width * 3);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return 0;
}

struct TJpegDecoder {
  jpeg_decompress_struct Info{};
  ~TJpegDecoder() { jpeg_destroy_decompress(&Info); }
};

struct TJpegEncoder {
  jpeg_compress_struct Info{};
  ~TJpegEncoder() { jpeg_destroy_compress(&Info); }
};

}  // namespace

TPicture DecodeJpeg(const uint8_t* data, size_t size) {
  TJpegFailure failure;
  InitFailure(failure);
  TJpegDecoder decoder;
  decoder.Info.err = &failure.Manager;
  jpeg_progress_mgr progress{};
  if (CreateDecoder(&decoder.Info, &failure, &progress) != 0)
    throw TPictureError(std::string("JPEG decoder cannot be created (") + failure.Message + ")");
  switch (ReadJpegHeader(&decoder.Info, &failure, data, size)) {
    case 0: break;
    case JpegUnsupportedColourSpace:
      throw TPictureError("JPEG picture in an unsupported colour space (" +
                          std::to_string(decoder.Info.num_components) + " components)");
    default: throw TPictureError(std::string("Damaged JPEG picture (") + failure.Message + ")");
  }
  CheckPictureSize(decoder.Info.output_width, decoder.Info.output_height);
  const bool cmyk = decoder.Info.out_color_space == JCS_CMYK;
  if (decoder.Info.output_components != (cmyk ? 4 : 3))
    throw TPictureError("Damaged JPEG picture (unexpected colour layout)");

  TPicture picture = MakePicture(static_cast<int>(decoder.Info.output_width),
                                 static_cast<int>(decoder.Info.output_height), false);
  std::vector<uint8_t> inks(cmyk ? static_cast<size_t>(picture.Width) * 4 : 0);
  if (ReadJpegRows(&decoder.Info, &failure, picture.Colour.data(), static_cast<size_t>(picture.Width) * 3,
                   cmyk ? inks.data() : nullptr) != 0)
    throw TPictureError(std::string("Damaged JPEG picture (") + failure.Message + ")");
  return picture;
}

TPicture DecodeJpeg(const std::vector<uint8_t>& bytes) { return DecodeJpeg(bytes.data(), bytes.size()); }

std::vector<uint8_t> EncodeJpeg(const TPicture& picture, int quality) {
  CheckPicture(picture);
  if (picture.Width == 0 || picture.Height == 0) throw TPictureError("An empty picture cannot be a JPEG");
  const int clamped = quality < 0 ? 0 : quality > 100 ? 100 : quality;
  TJpegFailure failure;
  InitFailure(failure);
  TJpegEncoder encoder;
  encoder.Info.err = &failure.Manager;
  if (CreateEncoder(&encoder.Info, &failure) != 0)
    throw TPictureError(std::string("JPEG encoder cannot be created (") + failure.Message + ")");
  std::vector<uint8_t> out;
  auto sink = std::make_unique<TJpegSink>();
  sink->Out = &out;
  if (WriteJpegRows(&encoder.Info, &failure, sink.get(), picture.Width, picture.Height, clamped,
                    picture.Colour.data()) != 0)
    throw TPictureError(std::string("JPEG picture cannot be encoded (") + failure.Message + ")");
  return out;
}

}  // namespace bf
