// music_source.h: what the mixer asks of a piece of music: its orders, a jump to one, and frames.
#pragma once

namespace bf {

class IMusicSource {
 public:
  virtual ~IMusicSource() = default;
  virtual int OrderCount() const = 0;
  // Continues from the first row of `order` (0 <= order < OrderCount()).
  virtual void SeekOrder(int order) = 0;
  // Fills `frames` interleaved stereo frames at MixRate. Runs on the audio thread: it must not
  // allocate, touch files or log.
  virtual void Render(float* stereo, int frames) = 0;
};

}  // namespace bf
