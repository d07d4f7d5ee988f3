// audio_content_test.cpp: the pack's sounds and music as the game loads them: every sample the
// game names is there and decodes within its limits, every music loads, and the title music can
// start at any of its orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/audio_format.h"
#include "audio/ogg_sample.h"
#include "audio/openmpt_music.h"
#include "tools/forge/audio_content.h"

namespace {

// The forged audio members are built once, on first use, and both tests walk that shared list,
// choosing entries by the last four characters of their names. Samples are decoded into a map by
// name, so presence, channel count, peak and length are checked after decoding. Modules are loaded
// one at a time, and the title music is rendered for half a second from each of its orders to show
// that none starts in near silence.
const std::vector<forge::TAudioMember>& Members() {
  static const std::vector<forge::TAudioMember> members = forge::MakeAudioMembers(BF_CONTENT_DIR);
  return members;
}

TEST(AudioContent, EverySampleTheGameNamesDecodesWithinItsLimits) {
  const char* named[] = {"PutFishka.ogg", "PutBigFishka.ogg", "PutStar.ogg", "GetFishka.ogg", "RotateFishka.ogg",
                         "ThrowFishka.ogg", "Error.ogg", "Bomb.ogg", "FishkaContact.ogg", "ColorBonus.ogg",
                         "LayerComplete.ogg", "BlockDown.ogg", "LevelComplete.ogg", "GameOver.ogg", "Alert.ogg",
                         "CatBonus.ogg", "CatJump.ogg", "CatPlay.ogg", "DropBlast.ogg", "CatShake.ogg", "CatScared.ogg",
                         "ClickTitleCat.ogg", "CatMagicBomb.ogg", "CatMagicColor.ogg", "CatMagicPortal.ogg",
                         "CatMagicMoney.ogg", "CatMagicStar.ogg", "CatMagicRain.ogg", "SeaShore.ogg", "Click.ogg"};
  std::map<std::string, bf::TDecodedSample> samples;
  for (const forge::TAudioMember& m : Members()) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and
    // compare would throw.
    if (m.Name.size() < 4 || m.Name.compare(m.Name.size() - 4, 4, ".ogg") != 0) continue;
    std::string error;
    ASSERT_TRUE(bf::DecodeOggSample(m.Bytes.data(), m.Bytes.size(), samples[m.Name], error)) << m.Name << ": " << error;
  }
  for (const char* name : named) EXPECT_TRUE(samples.count(name)) << name;
  // This covers all decoded samples, including any missing from the named list.
  for (const auto& [name, s] : samples) {
    EXPECT_EQ(s.Channels, 1) << name;
    float peak = 0;
    for (float v : s.Data) peak = std::max(peak, std::fabs(v));
    // -1 dBFS, with room for the codec's small overshoot.
    EXPECT_LT(peak, 0.93f) << name;
    // The floor catches a sample that decodes without error but is practically silent.
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LE(static_cast<double>(s.Frames()) / bf::MixRate, 6.0) << name;
  }
}

TEST(AudioContent, EveryMusicLoadsAndTheTitleStartsWellAtEachOrder) {
  int musics = 0;
  for (const forge::TAudioMember& m : Members()) {
    if (m.Name.size() < 4 || m.Name.compare(m.Name.size() - 4, 4, ".mo3") != 0) continue;
    ++musics;
    std::string error;
    auto music = bf::TOpenMptMusic::Load(m.Bytes.data(), m.Bytes.size(), error);
    ASSERT_TRUE(music) << m.Name << ": " << error;
    if (m.Name != "vibe-bgm.mo3") {
      EXPECT_GE(music->OrderCount(), 8) << m.Name;
      continue;
    }
    ASSERT_GE(music->OrderCount(), 24);
    // MixRate floats hold MixRate / 2 stereo frames, which is half a second.
    std::vector<float> frames(static_cast<size_t>(bf::MixRate));
    for (int order = 0; order < music->OrderCount(); ++order) {
      music->SeekOrder(order);
      music->Render(frames.data(), bf::MixRate / 2);
      double sum = 0;
      for (float v : frames) sum += double(v) * v;
      // The small term keeps log10 finite: pure silence gives -240 dB. The limit of -40 dB is an
      // RMS of 0.01.
      EXPECT_GT(20 * std::log10(std::sqrt(sum / static_cast<double>(frames.size())) + 1e-12), -40) << "order " << order;
    }
  }
  // Without this count the test would pass on a list with no modules.
  EXPECT_EQ(musics, 7);
}

}  // namespace
