// audio_ogg_writer.h: float PCM encoded as OGG Vorbis with a stream serial of our choosing, so the
// same samples give the same bytes on every build.
#pragma once

#include <cstdint>
#include <vector>

namespace forge {

// `pcm` interleaved, `channels` 1 or 2, at `rate` Hz; `quality` is libvorbisenc's VBR quality.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& pcm, int channels, int rate, uint32_t serial,
                                     float quality = 0.4f);

}  // namespace forge
