// audio_decode_test.cpp: OGG samples and tracker modules from bytes in memory, good and bad.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_format.h"
#include "audio/audio_mixer.h"
#include "audio/ogg_sample.h"
#include "audio/openmpt_music.h"
#include "tests/audio/audio_fixture.h"
#include "tools/forge/audio_ogg_writer.h"

namespace {

// Test signals are synthesised and encoded in memory, then handed to the decoders as plain bytes,
// so the expected length, level and pitch are known from the arithmetic. Where sound matters, the
// decoded sample or module is given to a mixer, rendered to stereo and measured with the fixture's
// helpers. Broken input is made by cutting, altering or joining good streams, and a refusal must
// come with an error text. The batch test runs the same kind of jobs under a generous and a tight
// memory budget.
TEST(OggSample, DecodesMonoAndStereoToTheMixRate) {
  struct TCase {
    int Channels;
    int Rate;
  };
  for (const TCase c : {TCase{1, 44100}, {2, 44100}, {1, 22050}, {2, 48000}}) {
    const std::vector<float> mono = bftest::Sine(500, 0.5, 500, c.Rate);
    std::vector<float> pcm;
    for (float v : mono)
      for (int ch = 0; ch < c.Channels; ++ch) pcm.push_back(v);
    const std::vector<uint8_t> bytes = bftest::OggOf(pcm, c.Channels, c.Rate);
    bf::TDecodedSample sample;
    std::string error;
    ASSERT_TRUE(bf::DecodeOggSample(bytes.data(), bytes.size(), sample, error)) << error;
    EXPECT_EQ(sample.Channels, c.Channels);
    // Half a second is 22050 frames at the mix rate whatever the source rate was; the margin of 30
    // allows for rounding at the ends of the resampling.
    EXPECT_NEAR(static_cast<double>(sample.Frames()), 22050, 30) << c.Rate;
    // Level and pitch survive the codec and the resampling (measured through the mixer).
    bf::TAudioMixer mixer;
    // The sample is moved into the mixer, so its channel and frame checks have to come before
    // this.
    mixer.PlaySample(mixer.AddSample(std::move(sample)), 1);
    const std::vector<float> out = bftest::RenderMs(mixer, 500);
    // A sine of amplitude 0.5 has an RMS of about 0.354. The window runs from 100 to 400 ms, away
    // from both ends of the sound.
    EXPECT_NEAR(bftest::RmsAt(out, 100, 300), 0.5 / std::sqrt(2.0), 0.02) << c.Rate;
    EXPECT_NEAR(bftest::FrequencyAt(out, 100, 300), 500, 5) << c.Rate;
  }
}

TEST(OggSample, BadBytesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = bftest::OggOf(bftest::Sine(500, 0.5, 200));
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 3));
  std::vector<uint8_t> damaged = good;
  for (size_t k = good.size() / 2; k < good.size(); k += 7) damaged[k] ^= 0x5A;
  const std::vector<uint8_t> text = {'O', 'g', 'g', 'S', 0, 1, 2, 3};
  for (const std::vector<uint8_t>* bytes : std::vector<const std::vector<uint8_t>*>{&text, &cut, &damaged}) {
    bf::TDecodedSample sample;
    std::string error;
    // A cut or damaged stream may still give its readable start; it never gives garbage levels.
    if (bf::DecodeOggSample(bytes->data(), bytes->size(), sample, error)) {
      for (float v : sample.Data) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  bf::TDecodedSample sample;
  std::string error;
  // The loop above accepts either outcome, so the inputs that must fail outright are checked again
  // here: eight bytes are too short for an Ogg page header, and the null pointer comes with length
  // zero.
  EXPECT_FALSE(bf::DecodeOggSample(text.data(), text.size(), sample, error));
  EXPECT_FALSE(bf::DecodeOggSample(nullptr, 0, sample, error));
}

// Three links one after another, the last ending inside its headers. The sanitizer build checks
// at exit that nothing read of the earlier links' headers is lost.
TEST(OggSample, ChainedStreamWithADamagedLastLinkLosesNoMemory) {
  const std::vector<float> pcm = bftest::Sine(500, 0.5, 100);
  std::vector<uint8_t> bytes;
  // Links of a chained Ogg stream need serial numbers of their own, hence 1 and 2 here and 3 for
  // the cut link.
  for (uint32_t serial : {1u, 2u}) {
    const std::vector<uint8_t> link = forge::EncodeOggVorbis(pcm, 1, 44100, serial);
    bytes.insert(bytes.end(), link.begin(), link.end());
  }
  const std::vector<uint8_t> last = forge::EncodeOggVorbis(pcm, 1, 44100, 3);
  bytes.insert(bytes.end(), last.begin(), last.begin() + 300);
  bf::TDecodedSample sample;
  std::string error;
  if (bf::DecodeOggSample(bytes.data(), bytes.size(), sample, error)) {
    // One link of 100 ms is 4410 frames, so success requires at least one whole link, not both.
    EXPECT_GE(sample.Frames(), 4410u);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

TEST(OpenMptMusic, OrderJumpPlaysThatOrdersPitch) {
  const std::vector<uint8_t> xm = bftest::ToneXm(24);
  std::string error;
  auto music = bf::TOpenMptMusic::Load(xm.data(), xm.size(), error);
  ASSERT_TRUE(music) << error;
  EXPECT_EQ(music->OrderCount(), 24);
  // Ownership moves to the mixer below; this pointer stays for asking the current order while the
  // mixer holds the music.
  bf::TOpenMptMusic* raw = music.get();
  bf::TAudioMixer mixer;
  const int id = mixer.AddMusic(std::move(music));
  for (int order : {7, 0, 30, 23}) {
    // Order 30 lies past the 24 orders and is expected to play order 0.
    const int heard = order < 24 ? order : 0;
    mixer.PlayMusic(id, order);
    EXPECT_EQ(raw->CurrentOrder(), heard);
    // Each order is a semitone higher: order 7 gives 261.6256 * 2^(7/12), about 392 Hz. The 2%
    // tolerance is well under the 6% between semitones, so a neighbouring order would fail.
    const double expected = 261.6256 * std::pow(2.0, heard / 12.0);
    EXPECT_NEAR(bftest::FrequencyAt(bftest::RenderMs(mixer, 300), 50, 200), expected, 0.02 * expected) << order;
  }
}

TEST(OpenMptMusic, NoModuleIsRefused) {
  const std::vector<uint8_t> ogg = bftest::OggOf(bftest::Sine(500, 0.5, 100));
  const std::vector<uint8_t> xm = bftest::ToneXm(4);
  // Sixty bytes keep the module's signature and names but stop before the rest of its header.
  const std::vector<uint8_t> header(xm.begin(), xm.begin() + 60);
  for (const std::vector<uint8_t>* bytes : {&ogg, &header}) {
    std::string error;
    EXPECT_FALSE(bf::TOpenMptMusic::Load(bytes->data(), bytes->size(), error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

namespace {

TEST(OggSample, BatchDecodesEveryJobAndKeepsToItsBudget) {
  std::vector<bf::TOggJob> jobs(6);
  for (size_t k = 0; k < jobs.size(); ++k) jobs[k].Bytes = bftest::OggOf(bftest::Sine(300 + 100 * k, 0.5, 100));
  jobs[3].Bytes = {1, 2, 3};
  // The copy is taken before decoding fills in the jobs, so the second run starts from untouched
  // ones.
  std::vector<bf::TOggJob> copy = jobs;
  bf::DecodeOggSamples(jobs, bf::MaxDecodedSampleBytes);
  for (size_t k = 0; k < jobs.size(); ++k) {
    // The bad job in the middle must fail alone, with no frames, and leave the jobs after it
    // unaffected.
    EXPECT_EQ(jobs[k].Ok, k != 3) << k;
    EXPECT_EQ(jobs[k].Sample.Frames(), k != 3 ? 4410u : 0u) << k;
  }
  // 4410 frames are 17640 bytes: a budget of two samples keeps no more than two.
  bf::DecodeOggSamples(copy, 2 * 17640);
  size_t kept = 0;
  for (const bf::TOggJob& job : copy) kept += job.Ok ? 1 : 0;
  // The bounds leave open which jobs are kept; the lower one fails a decoder that refuses them
  // all.
  EXPECT_LE(kept, 2u);
  EXPECT_GE(kept, 1u);
}

}  // namespace
