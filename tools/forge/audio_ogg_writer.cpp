// audio_ogg_writer.cpp: libvorbisenc's analysis loop, pages appended as they come out.
#include "tools/forge/audio_ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace forge {

namespace {

// Encodes interleaved float samples into a complete OGG Vorbis stream held in memory.
// EncodeOggVorbis sends the three headers first, then feeds the samples in small steps; each
// step's blocks become packets, packets become pages, and Append copies each finished page, header
// before body, to the output. Once the samples run out, an end signal and a last flush bring out
// what the library still holds.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& pcm, int channels, int rate, uint32_t serial,
                                     float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
                             std::to_string(rate) + " Hz");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The cast keeps the 32 bits of the serial; libogg merely takes them as a signed int.
  ogg_stream_init(&stream, static_cast<int>(serial));

  std::vector<uint8_t> out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Vorbis fixes this order: identification, comment, setup.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // Counted per channel; a trailing incomplete frame is dropped.
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  constexpr size_t Step = 1024;
  bool ended = false;
  for (size_t at = 0; !ended;) {
    // 2500 frames go in as 1024, 1024, 452 and then 0, which ends the loop.
    const size_t n = frames - at < Step ? frames - at : Step;
    if (n == 0) {
      // Writing 0 frames marks the end of the stream. `ended` is tested only after the loop below
      // has drained the last blocks.
      vorbis_analysis_wrote(&dsp, 0);
      ended = true;
    } else {
      // The library wants one array per channel, so the interleaved samples are split here.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t f = 0; f < n; ++f)
        for (int c = 0; c < channels; ++c)
          buffer[c][f] = pcm[(at + f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here, as the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // The block goes before the dsp state it was made from, and the info last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace forge
