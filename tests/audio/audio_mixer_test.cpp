// audio_mixer_test.cpp: the mixer rendered to memory and measured: levels, pitch, voices, slides,
// orders and global volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_format.h"
#include "audio/audio_mixer.h"
#include "tests/audio/audio_fixture.h"

namespace {

using bftest::RenderMs;
using bftest::RmsAt;

// Renders bf::TAudioMixer into memory and measures the frames. Each test builds its own mixer,
// adds samples or tones, plays them and pulls frames with RenderMs, which is also what moves mixer
// time on: slides advance and voices end by rendered frames, with no device or wall clock.
// Expected levels are shares of the RMS of a sine of amplitude 0.5, about 0.354.
const double ToneRms = 0.5 / std::sqrt(2.0);

bf::TDecodedSample MonoSample(std::vector<float> pcm) {
  bf::TDecodedSample s;
  s.Channels = 1;
  s.Data = std::move(pcm);
  return s;
}

TEST(AudioMixer, SamplePlaysAtItsLevelAndPitchOnBothSides) {
  bf::TAudioMixer mixer;
  const int id = mixer.AddSample(MonoSample(bftest::Sine(1000, 0.5, 300)));
  mixer.PlaySample(id, 0.5f);
  const std::vector<float> out = RenderMs(mixer, 400);
  // Amplitude 0.5 at play volume 0.5 gives 0.25, an RMS of about 0.177. The window of 50 to 250 ms
  // lies inside the 300 ms sample.
  EXPECT_NEAR(RmsAt(out, 50, 200), 0.5 * ToneRms, 0.02 * 0.5 * ToneRms);
  EXPECT_NEAR(bftest::FrequencyAt(out, 50, 200), 1000, 20);
  EXPECT_FLOAT_EQ(out[2 * 1000], out[2 * 1000 + 1]);
  // It ends with its data and frees its voice.
  EXPECT_EQ(RmsAt(out, 305, 90), 0);
  EXPECT_EQ(mixer.ActiveVoices(id), 0);
}

TEST(AudioMixer, SixthPlayRestartsTheVoiceThatPlayedLongest) {
  bf::TAudioMixer mixer;
  // A constant level shows which voices sound: voice k plays at (k + 1) / 10.
  const int id = mixer.AddSample(MonoSample(std::vector<float>(44100, 0.1f)));
  for (int k = 0; k < 5; ++k) {
    mixer.PlaySample(id, static_cast<float>(k + 1) / 10);
    // Rendering between plays gives the voices different ages, so which one played longest is
    // settled.
    RenderMs(mixer, 10);
  }
  EXPECT_EQ(mixer.ActiveVoices(id), 5);
  mixer.PlaySample(id, 0.6f);
  EXPECT_EQ(mixer.ActiveVoices(id), 5);
  const std::vector<float> out = RenderMs(mixer, 10);
  // The first voice (0.1) gave way: 0.1 x (0.2 + 0.3 + 0.4 + 0.5 + 0.6).
  EXPECT_NEAR(out[0], 0.2, 1e-5);
}

TEST(AudioMixer, SlideFallsLinearly) {
  bf::TAudioMixer mixer;
  const int id = mixer.AddMusic(std::make_unique<bftest::TToneMusic>(1));
  mixer.SetMusicVolume(id, 1);
  mixer.PlayMusic(id, 0);
  mixer.SlideMusicVolume(id, 0, 1000);
  const std::vector<float> out = RenderMs(mixer, 1200);
  // Each 10 ms window is centred on its time, so the linear slope averages out: at 250 ms the gain
  // is 0.75 and the RMS about 0.265.
  for (double ms : {250.0, 500.0, 750.0}) {
    const double expected = ToneRms * (1 - ms / 1000);
    EXPECT_NEAR(RmsAt(out, ms - 5, 10), expected, 0.02 * expected) << ms << " ms";
  }
  // At 0 it stays silent but keeps playing.
  EXPECT_LT(RmsAt(out, 1010, 100), 1e-6);
  EXPECT_TRUE(mixer.MusicPlaying(id));
}

TEST(AudioMixer, NewSlideStartsFromWhereTheOldOneStands) {
  bf::TAudioMixer mixer;
  const int id = mixer.AddMusic(std::make_unique<bftest::TToneMusic>(1));
  mixer.SetMusicVolume(id, 0);
  mixer.PlayMusic(id, 0);
  mixer.SlideMusicVolume(id, 1, 1000);
  RenderMs(mixer, 500);
  EXPECT_NEAR(mixer.MusicGain(id), 0.5, 0.001);
  // The second slide begins at 0.5, not at the 1 the first was heading for, so half of its 500 ms
  // leaves 0.25; a start at 1 would leave 0.5.
  mixer.SlideMusicVolume(id, 0, 500);
  RenderMs(mixer, 250);
  EXPECT_NEAR(mixer.MusicGain(id), 0.25, 0.001);
  // A slide of 0 ms takes effect at once, before more frames are rendered.
  mixer.SlideMusicVolume(id, 1, 0);
  EXPECT_FLOAT_EQ(mixer.MusicGain(id), 1);
}

TEST(AudioMixer, OrderJumpPlaysThatOrderAndOrdersOutOfRangeStartAtZero) {
  struct TCase {
    int Order;
    int Heard;
  };
  for (const TCase c : {TCase{0, 0}, {7, 7}, {23, 23}, {24, 0}, {30, 0}, {-1, 0}}) {
    bf::TAudioMixer mixer;
    auto tone = std::make_unique<bftest::TToneMusic>(24);
    const int id = mixer.AddMusic(std::move(tone));
    // Starting at order 5 first shows that an order out of range goes to 0 instead of leaving the
    // current one: 5 would sound at about 587 Hz, 0 at 440 Hz.
    mixer.PlayMusic(id, 5);
    mixer.PlayMusic(id, c.Order);
    const double expected = 440 * std::pow(2.0, c.Heard / 12.0);
    EXPECT_NEAR(bftest::FrequencyAt(RenderMs(mixer, 100), 0, 100), expected, 0.02 * expected) << c.Order;
  }
}

TEST(AudioMixer, GlobalVolumesScaleMusicAndSamples) {
  bf::TAudioMixer mixer;
  const int music = mixer.AddMusic(std::make_unique<bftest::TToneMusic>(1));
  const int sample = mixer.AddSample(MonoSample(bftest::Sine(1000, 0.5, 500)));
  mixer.SetGlobalVolumes(0.5f, 0.25f);
  mixer.PlayMusic(music, 0);
  EXPECT_NEAR(RmsAt(RenderMs(mixer, 100), 0, 100), 0.5 * ToneRms, 0.01 * ToneRms);
  mixer.StopMusic(music);
  mixer.PlaySample(sample, 1);
  EXPECT_NEAR(RmsAt(RenderMs(mixer, 100), 0, 100), 0.25 * ToneRms, 0.01 * ToneRms);
  mixer.StopSample(sample);
  EXPECT_EQ(mixer.ActiveVoices(sample), 0);
}

TEST(AudioMixer, LoudSumsBendBelowFullScale) {
  struct TCase {
    float Level;
    int Plays;
    float Low, High;
  };
  // Up to the knee the sum is exact; above it it rises steadily and never reaches 1.
  for (const TCase c : {TCase{0.35f, 2, 0.7f, 0.7f}, {0.4f, 2, 0.76f, 0.8f}, {0.9f, 2, 0.99f, 1.0f}, {-0.9f, 5, -1.0f, -0.999f}}) {
    bf::TAudioMixer mixer;
    const int id = mixer.AddSample(MonoSample(std::vector<float>(4410, c.Level)));
    for (int k = 0; k < c.Plays; ++k) mixer.PlaySample(id, 1);
    // The plays all start on the first frame, so its value already holds the whole sum: 2 x 0.35
    // must come out as exactly 0.7, 2 x 0.4 between 0.76 and 0.8, and 5 x -0.9 = -4.5 between -1
    // and -0.999.
    const float v = RenderMs(mixer, 10)[0];
    EXPECT_GE(v, c.Low) << c.Level;
    EXPECT_LE(v, c.High) << c.Level;
  }
}

TEST(AudioMixer, UnknownIdsAreIgnored) {
  bf::TAudioMixer mixer;
  mixer.PlaySample(99, 1);
  mixer.StopSample(-1);
  mixer.PlayMusic(-1, 0);
  mixer.SlideMusicVolume(3, 0, 10);
  mixer.SetMusicVolume(0, 1);
  EXPECT_EQ(RenderMs(mixer, 10)[0], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(99), 0);
  EXPECT_FALSE(mixer.MusicPlaying(0));
}

}  // namespace
