// sound_module_test.cpp: the music list, playing by name, music changes, the sound queue, the
// sliders, pause and the silent mode, with the mixer rendered to memory and ticks that follow it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "audio/audio_format.h"
#include "audio/game_audio.h"
#include "audio/sound_module.h"
#include "base/log.h"
#include "platform/null_audio_output.h"
#include "storage/file_folder.h"
#include "tests/audio/audio_fixture.h"

namespace {

using bftest::RenderMs;
using bftest::RmsAt;

// Drives TSoundModule and TGameAudio with an archive built in memory, so what they play can be
// read back as voices, gains and rendered frames. Two clocks run by hand: the mixer moves on as
// frames are rendered or pulled, while the module's music changes and sound queue follow the times
// given to TickMusicTimer. A test that measures a music change must step both together. Names
// reach the mixer through the ids in MusicList, so LoadMusicList comes before playing by name.
void Add(bf::TFileFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  folder.AddFile(name, 0, bf::TMemoryStream(bytes));
}

// An archive with two samples, two musics and members that are neither.
std::unique_ptr<bf::TFileFolder> SoundFolder() {
  auto folder = bf::TFileFolder::NewFolder("sounds.zxc");
  Add(*folder, "Click.ogg", bftest::OggOf(bftest::Sine(800, 0.5, 100)));
  Add(*folder, "PutBigFishka.ogg", bftest::OggOf(bftest::Sine(600, 0.5, 100)));
  // The upper-case ending keeps this member out of the list, since endings are matched by case.
  Add(*folder, "Loud.OGG", bftest::OggOf(bftest::Sine(600, 0.5, 100)));
  Add(*folder, "vibe-bgm.mo3", bftest::ToneXm(24));
  Add(*folder, "tide01.mo3", bftest::ToneXm(24));
  Add(*folder, "Level1.xml", {'<', 'a', '/', '>'});
  Add(*folder, "Broken.ogg", {'n', 'o', 'p', 'e'});
  return folder;
}

int IdOf(const bf::TSoundModule& sounds, const std::string& name) {
  for (const bf::TOneMusic& m : sounds.MusicList())
    if (m.Name == name) return m.Id;
  // -2 tells a name missing from the list from an entry that did not load, whose id is -1.
  return -2;
}

TEST(SoundModule, ListTakesExactEndingsInArchiveOrderAndLogsWhatDoesNotDecode) {
  bf::TAudioMixer mixer;
  bf::TSoundModule sounds(mixer);
  auto folder = SoundFolder();
  bf::TLogCapture log;
  sounds.LoadMusicList(*folder, true);
  std::vector<std::string> names;
  for (const bf::TOneMusic& m : sounds.MusicList()) names.push_back(m.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Click.ogg", "PutBigFishka.ogg", "vibe-bgm.mo3", "tide01.mo3", "Broken.ogg"}));
  EXPECT_GE(IdOf(sounds, "vibe-bgm.mo3"), 0);
  EXPECT_EQ(IdOf(sounds, "Broken.ogg"), -1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("Cannot load the sound Broken.ogg: ", 0), 0u);
  // An unknown name and the broken one play nothing and raise nothing.
  sounds.PlaySound("Nothing.ogg");
  sounds.PlaySound("Broken.ogg");
}

TEST(SoundModule, ZeroVolumesStartNothingAndTheMusicSliderStartsTheCurrentMusic) {
  bf::TAudioMixer mixer;
  bf::TSoundModule sounds(mixer);
  auto folder = SoundFolder();
  sounds.LoadMusicList(*folder, true);
  const int click = IdOf(sounds, "Click.ogg"), bgm = IdOf(sounds, "vibe-bgm.mo3");
  // The last argument is the volume for samples, here 0; the second, 100, counts for music and
  // does not make Click.ogg sound.
  sounds.PlayMusicOrSound("Click.ogg", 100, 1000, 0, 0);
  EXPECT_EQ(mixer.ActiveVoices(click), 0);
  sounds.SetVolumes(0, 100);
  // At music volume 0 nothing starts, but the name is kept as the current music, which is what the
  // slider starts below. Order 3 is not kept: it would sound at about 311 Hz.
  sounds.PlayMusicOrSound("vibe-bgm.mo3", 0, 1000, 3, 100);
  EXPECT_FALSE(mixer.MusicPlaying(bgm));
  EXPECT_EQ(sounds.CurrentMusicName(), "vibe-bgm.mo3");
  sounds.PlaySound("Click.ogg");  // a sample never becomes the current music
  EXPECT_EQ(sounds.CurrentMusicName(), "vibe-bgm.mo3");
  sounds.MusicVolumeChanged(50);
  EXPECT_TRUE(mixer.MusicPlaying(bgm));
  // It fades in from 0 over 1000 ms towards 0.5, at order 0 (261.6 Hz).
  const std::vector<float> out = RenderMs(mixer, 1000);
  EXPECT_NEAR(mixer.MusicGain(bgm), 0.5, 0.001);
  EXPECT_NEAR(bftest::FrequencyAt(out, 700, 200), 261.6, 5);
}

TEST(SoundModule, SoundSliderPlaysItsSampleOnlyForAChangeOutsideLoading) {
  bf::TAudioMixer mixer;
  bf::TSoundModule sounds(mixer);
  auto folder = SoundFolder();
  sounds.LoadMusicList(*folder, true);
  const int put = IdOf(sounds, "PutBigFishka.ogg");
  sounds.SoundVolumeChanged(40, true);
  // The first call stores 40 without a play because it comes during loading, and this one repeats
  // the stored value, so neither makes a sound.
  sounds.SoundVolumeChanged(40, false);
  EXPECT_EQ(mixer.ActiveVoices(put), 0);
  EXPECT_EQ(sounds.SoundVolume(), 40);
  sounds.SoundVolumeChanged(70, false);
  EXPECT_EQ(mixer.ActiveVoices(put), 1);
}

TEST(SoundModule, ChangeMusicFadesOutThenStartsTheNextAtItsOrder) {
  bf::TAudioMixer mixer;
  bf::TSoundModule sounds(mixer);
  auto folder = SoundFolder();
  sounds.LoadMusicList(*folder, true);
  sounds.PlayMusicOrSound("vibe-bgm.mo3", 100, 0, 0, 100);
  std::vector<float> out = RenderMs(mixer, 200);
  const double full = RmsAt(out, 50, 100);
  ASSERT_GT(full, 0.01);
  sounds.ChangeMusic("tide01.mo3", 1000, 0, 7, 1000, 0);
  // Ticks follow the rendered audio, 10 ms a pass.
  out.clear();
  for (int64_t now = 10; now <= 2600; now += 10) {
    // The tick comes before its 10 ms of audio: the pass at 510 fills out from 500 to 510 ms.
    sounds.TickMusicTimer(now);
    const std::vector<float> piece = RenderMs(mixer, 10);
    out.insert(out.end(), piece.begin(), piece.end());
  }
  EXPECT_FALSE(mixer.MusicPlaying(IdOf(sounds, "vibe-bgm.mo3")));
  EXPECT_TRUE(mixer.MusicPlaying(IdOf(sounds, "tide01.mo3")));
  EXPECT_EQ(sounds.CurrentMusicName(), "tide01.mo3");
  // Out at half way, silent at the switch, in at half way, whole after; the new one at order 7.
  EXPECT_NEAR(RmsAt(out, 495, 10), 0.5 * full, 0.05 * full);
  // A fade in of 1000 ms gains about 0.01 of full in its first 10 ms, so the bound of 0.03 holds
  // whether the window falls just before or just after the switch.
  EXPECT_LT(RmsAt(out, 1000, 10), 0.03 * full);
  EXPECT_NEAR(RmsAt(out, 1505, 10), 0.5 * full, 0.05 * full);
  EXPECT_NEAR(RmsAt(out, 2200, 100), full, 0.05 * full);
  EXPECT_NEAR(bftest::FrequencyAt(out, 2100, 300), 261.6256 * std::pow(2.0, 7 / 12.0), 6);
}

TEST(SoundModule, QueuePlaysOneShotsPeriodsAndBursts) {
  bf::TAudioMixer mixer;
  bf::TSoundModule sounds(mixer);
  sounds.AddSoundEffect("once", -1, 0, 0, 0, false, 0);
  sounds.AddSoundEffect("later", 300, 0, 0, 0, false, 0);
  sounds.AddSoundEffect("every6s", 0, 0, 0, 6000, true, 0);
  sounds.AddSoundEffect("burst", 0, 3000, 2000, 500, true, 0);
  sounds.AddSoundEffect("noperiod", 0, 0, 0, 0, true, 0);
  // A play shows as a one-shot leaving the queue or a repeating entry's next time moving on.
  std::map<std::string, std::vector<int64_t>> plays;
  std::map<std::string, int64_t> next;
  for (const bf::TSoundEffect& e : sounds.SoundEffects()) next[e.Name] = e.Next;
  for (int64_t now = 1; now <= 12100; ++now) {
    sounds.TickMusicTimer(now);
    std::map<std::string, int64_t> seen;
    for (const bf::TSoundEffect& e : sounds.SoundEffects()) seen[e.Name] = e.Next;
    for (const auto& [name, was] : next)
      if (!seen.count(name) || seen[name] != was) plays[name].push_back(now);
    // Keeping the new snapshot makes a one-shot that has left the queue count once.
    next = seen;
  }
  EXPECT_EQ(plays["once"], (std::vector<int64_t>{1}));
  EXPECT_EQ(plays["later"], (std::vector<int64_t>{301}));
  // The next time counts from the tick that played, and a play needs a tick later than that time,
  // so 6000 ms gives 1, 6001 + 1 and 12002 + 1.
  EXPECT_EQ(plays["every6s"], (std::vector<int64_t>{1, 6002, 12003}));
  // Each cycle has 2000 ms of plays and 3000 ms of quiet: after 1, 502, 1003 and 1504 the next
  // play would come at 2005, outside the 2000, and waits for 5001. Nine entries cover two cycles
  // and the start of a third.
  const std::vector<int64_t> burst(plays["burst"].begin(), plays["burst"].begin() + 9);
  EXPECT_EQ(burst, (std::vector<int64_t>{1, 502, 1003, 1504, 5001, 5502, 6003, 6504, 10001}));
  // Without a period a repeating sound still waits the shortest period between plays.
  ASSERT_GE(plays["noperiod"].size(), 3u);
  EXPECT_EQ(plays["noperiod"][1] - plays["noperiod"][0], bf::MinRepeatPeriodMs + 1);
  sounds.ClearSoundEffects();
  EXPECT_TRUE(sounds.SoundEffects().empty());
}

TEST(GameAudio, PauseFreezesMusicAndFadesAndStartResumesThem) {
  auto owned = std::make_unique<platform::TNullAudioOutput>();
  // Open takes the output over, so this reference is the test's way to pull frames; it is read
  // after Close too, so the object must outlive that call.
  platform::TNullAudioOutput& output = *owned;
  bf::TGameAudio audio;
  audio.Open(std::move(owned), 100, 100);
  ASSERT_FALSE(audio.Silent());
  auto folder = SoundFolder();
  audio.LoadMusicList(*folder);
  bf::TSoundModule& sounds = audio.Sounds();
  sounds.PlayMusicOrSound("vibe-bgm.mo3", 100, 0, 0, 100);
  const double full = RmsAt(output.Pull(4410), 20, 60);
  sounds.PlayMusicOrSound("vibe-bgm.mo3", 100, 1000, 0, 100);
  output.Pull(bf::FramesForMs(500));
  const int bgm = IdOf(sounds, "vibe-bgm.mo3");
  EXPECT_NEAR(audio.Mixer().MusicGain(bgm), 0.5, 0.001);
  audio.Pause();
  // Pulling 500 ms would finish the fade if it were still running; instead the frames are silent
  // and the gain stays at 0.5.
  const std::vector<float> paused = output.Pull(bf::FramesForMs(500));
  EXPECT_EQ(RmsAt(paused, 0, 500), 0);
  EXPECT_NEAR(audio.Mixer().MusicGain(bgm), 0.5, 0.001);
  audio.Resume();
  EXPECT_NEAR(RmsAt(output.Pull(bf::FramesForMs(20)), 0, 20), 0.5 * full, 0.06 * full);
  audio.Close();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_TRUE(sounds.MusicList().empty());
}

TEST(GameAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  bf::TLogCapture log;
  bf::TGameAudio audio;
  audio.Open(std::make_unique<platform::TNullAudioOutput>("no device here"), 100, 100);
  EXPECT_TRUE(audio.Silent());
  auto folder = SoundFolder();
  audio.LoadMusicList(*folder);
  bf::TSoundModule& sounds = audio.Sounds();
  EXPECT_EQ(sounds.MusicList().size(), 5u);
  // Without a device even members that would decode get -1, but the names stay listed, so playing
  // by name still tracks the current music.
  for (const bf::TOneMusic& m : sounds.MusicList()) EXPECT_EQ(m.Id, -1);
  sounds.PlayMusicOrSound("vibe-bgm.mo3", 100, 1000, 0, 100);
  sounds.PlaySound("Click.ogg");
  sounds.ChangeMusic("tide01.mo3", 1000, 0, 2, 1000, 0);
  sounds.AddSoundEffect("Click.ogg", -1, 0, 0, 0, false, 0);
  // Nothing is rendered here: ticks alone carry the music change past its 1000 ms fade out, so the
  // current name still moves on.
  for (int64_t now = 1; now < 3000; now += 10) sounds.TickMusicTimer(now);
  EXPECT_EQ(sounds.CurrentMusicName(), "tide01.mo3");
  audio.Pause();
  audio.Resume();
  audio.Close();
  // One line in all: Broken.ogg adds no message of its own in this mode.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Audio output unavailable (no device here); the game runs silent"}));
}

}  // namespace
