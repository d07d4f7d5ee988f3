// audio_mixer.cpp: voices, music slides and the sum of one buffer.
#include "audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/audio_format.h"

namespace bf {

namespace {

// Five plays of one sample at once, over the music, pass full scale: above the knee the sum bends
// smoothly towards 1 instead of clipping. A module may hand over NaN from damaged data; the
// device gets silence for it.
constexpr float Knee = 0.75f;

// Up to the knee a value passes unchanged; above it tanh squeezes the excess into the remaining
// 0.25. A sum of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94. The curve leaves the knee with slope
// 1, so there is no audible corner.
float Limit(float v) {
  const float a = std::fabs(v);
  if (a <= Knee) return v;
  // The negated test catches NaN as well as huge and infinite values, since any comparison with
  // NaN is false. Only NaN differs from itself, so it becomes 0 and the others become 1 with their
  // sign.
  if (!(a < 1e30f)) return a == a ? std::copysign(1.f, v) : 0.f;
  return std::copysign(Knee + (1 - Knee) * std::tanh((a - Knee) / (1 - Knee)), v);
}

}  // namespace

int TAudioMixer::AddSample(TDecodedSample sample) {
  auto slot = std::make_unique<TSampleSlot>();
  slot->Sample = std::move(sample);
  const std::lock_guard<std::mutex> guard(Lock);
  Samples.push_back(std::move(slot));
  // The id is the index in Samples. Entries are never removed singly, so it holds until Clear.
  return static_cast<int>(Samples.size()) - 1;
}

int TAudioMixer::AddMusic(std::unique_ptr<IMusicSource> music) {
  TMusicSlot slot;
  slot.Source = std::move(music);
  const std::lock_guard<std::mutex> guard(Lock);
  Musics.push_back(std::move(slot));
  return static_cast<int>(Musics.size()) - 1;
}

void TAudioMixer::Clear() {
  std::vector<std::unique_ptr<TSampleSlot>> samples;
  std::vector<TMusicSlot> musics;
  {
    const std::lock_guard<std::mutex> guard(Lock);
    // A swap takes the same short time however much is held, and it leaves the members empty, so
    // old ids fail the range checks until new entries are added.
    samples.swap(Samples);
    musics.swap(Musics);
  }
  // Freed here, outside the lock, so the audio thread never waits for it.
}

void TAudioMixer::PlaySample(int id, float volume) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Samples.size())) return;
  auto& voices = Samples[static_cast<size_t>(id)]->Voices;
  TVoice* pick = nullptr;
  for (TVoice& v : voices)
    if (!v.Active) {
      pick = &v;
      break;
    }
  // With all voices busy the one furthest along is restarted. Active voices of a sample advance
  // together in Render, so the largest position belongs to the earliest start: of 400, 9000 and
  // 1200 it is 9000.
  if (!pick)
    pick = &*std::max_element(voices.begin(), voices.end(),
                              [](const TVoice& a, const TVoice& b) { return a.Position < b.Position; });
  *pick = {true, 0, volume};
}

void TAudioMixer::StopSample(int id) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Samples.size())) return;
  for (TVoice& v : Samples[static_cast<size_t>(id)]->Voices) v.Active = false;
}

void TAudioMixer::StopAllSamples() {
  const std::lock_guard<std::mutex> guard(Lock);
  for (auto& slot : Samples)
    for (TVoice& v : slot->Voices) v.Active = false;
}

void TAudioMixer::PlayMusic(int id, int order) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Musics.size())) return;
  TMusicSlot& m = Musics[static_cast<size_t>(id)];
  // libopenmpt would keep its old position for an order it does not have.
  m.Source->SeekOrder(order >= 0 && order < m.Source->OrderCount() ? order : 0);
  // The gain is left alone: a music that a slide took to 0 plays unheard until its volume is
  // raised again.
  m.Playing = true;
}

void TAudioMixer::StopMusic(int id) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Musics.size())) return;
  TMusicSlot& m = Musics[static_cast<size_t>(id)];
  m.Playing = false;
  // Without its slide the gain stays where the slide had brought it, and a later PlayMusic starts
  // from there.
  m.SlideFrames = 0;
}

void TAudioMixer::SetMusicVolume(int id, float gain) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Musics.size())) return;
  TMusicSlot& m = Musics[static_cast<size_t>(id)];
  m.Gain = m.Target = gain;
  m.SlideFrames = 0;
}

void TAudioMixer::SlideMusicVolume(int id, float target, int ms) {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Musics.size())) return;
  TMusicSlot& m = Musics[static_cast<size_t>(id)];
  // A negative time counts as 0 and so sets the gain at once; 100 ms gives 4410 frames.
  const int frames = FramesForMs(ms > 0 ? ms : 0);
  m.Target = target;
  if (frames <= 0) {
    m.Gain = target;
    m.SlideFrames = 0;
    return;
  }
  // The step is reckoned from the present gain, so replacing a running slide makes no jump. From 1
  // to 0 over 4410 frames it is about -0.000227 a frame.
  m.Step = (target - m.Gain) / static_cast<float>(frames);
  // MixMusic counts these down, so a slide given to a music that is not playing waits until it
  // plays.
  m.SlideFrames = frames;
}

void TAudioMixer::SetGlobalVolumes(float music, float samples) {
  const std::lock_guard<std::mutex> guard(Lock);
  MusicGlobal = music;
  SampleGlobal = samples;
}

// Adds to the buffer rather than overwriting it. Chunk is one scratch buffer shared by all musics,
// so the caller must hold Lock. A request for 2500 frames is rendered as 1024, 1024 and 452.
void TAudioMixer::MixMusic(TMusicSlot& m, float* stereo, int frames) {
  for (int done = 0; done < frames;) {
    const int n = std::min(MusicChunkFrames, frames - done);
    m.Source->Render(Chunk.data(), n);
    float* out = stereo + 2 * done;
    for (int f = 0; f < n; ++f) {
      if (m.SlideFrames > 0) {
        m.Gain += m.Step;
        // Repeated float steps gather rounding errors, so the last frame lands exactly on the
        // target.
        if (--m.SlideFrames == 0) m.Gain = m.Target;
      }
      const float g = m.Gain * MusicGlobal;
      out[2 * f] += Chunk[static_cast<size_t>(2 * f)] * g;
      out[2 * f + 1] += Chunk[static_cast<size_t>(2 * f + 1)] * g;
    }
    done += n;
  }
}

void TAudioMixer::MixVoice(const TDecodedSample& sample, TVoice& voice, float* stereo, int frames) const {
  const size_t total = sample.Frames();
  // The inner min keeps the unsigned subtraction from wrapping if the position is past the end.
  // With 1000 frames in total, 900 played and 512 wanted, 100 are mixed and the rest of the buffer
  // is left as it was.
  const size_t n = std::min(static_cast<size_t>(frames), total - std::min(total, voice.Position));
  const float g = voice.Volume * SampleGlobal;
  const float* in = sample.Data.data();
  // A mono frame goes to both sides at full gain; anything else is read as interleaved stereo.
  if (sample.Channels == 1) {
    for (size_t f = 0; f < n; ++f) {
      const float v = in[voice.Position + f] * g;
      stereo[2 * f] += v;
      stereo[2 * f + 1] += v;
    }
  } else {
    for (size_t f = 0; f < n; ++f) {
      stereo[2 * f] += in[2 * (voice.Position + f)] * g;
      stereo[2 * f + 1] += in[2 * (voice.Position + f) + 1] * g;
    }
  }
  voice.Position += n;
  // The voice is freed in the same buffer that uses its last frame, so PlaySample can take it
  // again at once.
  if (voice.Position >= total) voice.Active = false;
}

void TAudioMixer::Render(float* stereo, int frames) {
  if (frames <= 0) return;
  // The buffer must start at zero because MixMusic and MixVoice only add to it.
  std::memset(stereo, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
  // Held for the whole mix, so a change from the game thread falls between two buffers and never
  // inside one.
  const std::lock_guard<std::mutex> guard(Lock);
  // A music at gain 0 still renders, so that its time goes on as it would be heard.
  for (TMusicSlot& m : Musics)
    if (m.Playing) MixMusic(m, stereo, frames);
  for (auto& slot : Samples)
    for (TVoice& v : slot->Voices)
      if (v.Active) MixVoice(slot->Sample, v, stereo, frames);
  // The limit acts on the finished sum, since voices that each stay below the knee can pass it
  // together: three at 0.5 make 1.5.
  for (int k = 0; k < 2 * frames; ++k) stereo[k] = Limit(stereo[k]);
}

int TAudioMixer::ActiveVoices(int id) const {
  const std::lock_guard<std::mutex> guard(Lock);
  if (id < 0 || id >= static_cast<int>(Samples.size())) return 0;
  const auto& voices = Samples[static_cast<size_t>(id)]->Voices;
  return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const TVoice& v) { return v.Active; }));
}

float TAudioMixer::MusicGain(int id) const {
  const std::lock_guard<std::mutex> guard(Lock);
  // During a slide this is the momentary gain, without MusicGlobal; an unknown id gives 0.
  return id >= 0 && id < static_cast<int>(Musics.size()) ? Musics[static_cast<size_t>(id)].Gain : 0.f;
}

bool TAudioMixer::MusicPlaying(int id) const {
  const std::lock_guard<std::mutex> guard(Lock);
  return id >= 0 && id < static_cast<int>(Musics.size()) && Musics[static_cast<size_t>(id)].Playing;
}

}  // namespace bf
