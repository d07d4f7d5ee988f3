// The builder's check of the effect files: every real file passes the game's own reader and a
// ten-second run, and a copy broken in one way is refused with a message naming the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/file_system.h"
#include "tools/forge/art_living.h"
#include "tools/forge/effects_content.h"

namespace {

// A file that cannot be read comes back as empty text rather than as an error, so the caller has
// to notice: the first test asserts that the text is not empty, and in the second Replaced reports
// that the text it looks for is absent.
std::string Source(const std::string& file) {
  return platform::ReadFileText(std::string(BF_CONTENT_DIR) + "/effects/" + file).value_or("");
}

// Stands in for the pack's list of pictures and goes by name alone. Prefixes admit the Fx and
// Cursor families without listing them, while a name such as NoSuch.png matches nothing and lets
// the check refuse it.
bool AnyPicture(const std::string& name) {
  static const std::vector<std::string> living = forge::LivingArtNames();
  return name.rfind("Fx", 0) == 0 || name.rfind("Cursor", 0) == 0 || name == "FishBomb.png" ||
         std::find(living.begin(), living.end(), name) != living.end();
}

// Changes the first occurrence only. If the text is absent, the failure is recorded and the copy
// stays unbroken, so a content edit that removes the searched text shows up here and not only as a
// puzzling "accepted".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(EffectsCheck, EveryFileTheGameNamesPasses) {
  for (const std::string& file : forge::GameEffectFiles()) {
    const std::string text = Source(file);
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_NO_THROW(forge::CheckEffectFile(file, text, AnyPicture)) << file;
  }
}

TEST(EffectsCheck, RefusesABrokenCopy) {
  struct TCase {
    const char* File;
    const char* From;
    const char* To;
    const char* Fault;  // part of the message
  };
  // Each pair must match the shipped file to the letter. Where a range is tested, one bound moves
  // past its limit: Alpha's path ends at 1.5 instead of 1, and a Color channel reaches 300 instead
  // of 255.
  const TCase cases[] = {
      {"efDropFishka.xml", "<Morphs>", "<Morphz>", "the game's reader refuses it"},
      {"efBreakFishka.xml", "Dim=\"2\" Type=\"parabolic\"", "Dim=\"4\" Type=\"parabolic\"", "the game's reader refuses it"},
      {"efStarFishka.xml", "FxGlint.png", "NoSuch.png", "not a picture of the pack"},
      {"efArrowPrompt.xml", "Path (0) (1)", "Path (0) (1.5)", "Alpha"},
      {"efKraska.xml", "(60,60,60)..(255,255,255)", "(60,60,60)..(300,255,255)", "Color"},
      {"efCatIdle.xml", "Path (-0.49) (119.49)", "Path (-0.49) (125.49)", "Frame"},
      {"efGreenDrop.xml", "Lifetime=\"0.6\"", "Lifetime=\"0.7\"", "Lifetime must be 600 ms"},
      {"efCatWalk.xml", "<ParticleEffect Name=\"efCatWalk\"", "<ParticleEffect Name=\"efCatWalk\" Lifetime=\"3\"",
       "Lifetime must be none"},
      {"efMove.xml", "<Script></Script>", "<Script>Path (0,0) (1,1);</Script>", "must be an empty path"},
      {"efDropSection.xml", "<OutputMode>1</OutputMode>", "<OutputMode>3</OutputMode>", "no output mode 0, 1 or 2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string broken = Replaced(Source(c.File), c.From, c.To);
    try {
      forge::CheckEffectFile(c.File, broken, AnyPicture);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.Fault), std::string::npos) << e.what();
      // A position of 0 means that the message begins with the file's name; finding it further in
      // would not do.
      EXPECT_EQ(std::string(e.what()).rfind(c.File, 0), 0u) << e.what();
    }
  }
}

}  // namespace
