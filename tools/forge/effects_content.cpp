// effects_content.cpp: the effect files read, checked by running them, and packed.
#include "tools/forge/effects_content.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "base/random_source.h"
#include "fx/particle_effect.h"
#include "fx/piecewise_func.h"
#include "platform/file_system.h"
#include "tools/forge/level_effect_area.h"

namespace forge {

namespace {

// Runs begin at tick 1000, and messages subtract it so that their times count from the effect's
// start.
constexpr uint32_t StartTick = 1000;
// At 16 ms a step this makes 626 updates, from tick 1000 to tick 11000 with both ends included.
constexpr uint32_t RunMs = 10'000;
constexpr uint32_t StepMs = 16;
constexpr double Slack = 1e-3;  // float paths may overshoot their end points by rounding

// What the code asks of some files beyond the rules every file keeps.
struct TFileRule {
  bool MovePath = false;    // a cloned move: "FContour" is an empty path for the game's script
  int LifetimeMs = -1;      // the life the game relies on exactly; 0 none at all; -1 any
};

// A file without an entry gets only the general checks. For example "efMove.xml" needs an empty
// path and a life of exactly 300 ms, "efBlickMove.xml" needs the path but may have any life, and
// "efCatIdle.xml" must have no life set.
const std::map<std::string, TFileRule>& FileRules() {
  static const std::map<std::string, TFileRule> rules{
      {"efMove.xml", {true, 300}},      {"efBombMove.xml", {true, 300}},   {"efBlickMove.xml", {true, -1}},
      {"efFireBallMove.xml", {true, -1}}, {"efCatIdle.xml", {false, 0}},   {"efCatWalk.xml", {false, 0}},
      {"efCatFlake.xml", {false, 6400}}, {"efCatPlay.xml", {false, 6000}}, {"efCatOtrah.xml", {false, 3600}},
      {"efCatScared.xml", {false, 6800}}, {"efGreenDrop.xml", {false, 600}}, {"efYellowDrop.xml", {false, 600}},
      {"efMouseCursor.xml", {false, 0}}, {"efMagicArrow.xml", {false, 0}},  {"efDropSection.xml", {false, 0}},
      {"efBomb.xml", {false, 0}},        {"efSparkle.xml", {false, 0}},
  };
  return rules;
}

// Always throws, so the code after a call can rely on the checked condition without a return of
// its own.
void Refuse(const std::string& name, const std::string& fault) { throw std::runtime_error(name + ": " + fault); }

// Written as a negated "inside" test so that NaN, for which both comparisons are false, counts as
// outside. For 0..1 a value of 1.0005 passes and 1.002 does not.
bool Outside(double v, double lo, double hi) { return !(v >= lo - Slack && v <= hi + Slack); }

// Reads the parameters by fixed slot: 0 position, 1 Alpha, 2 Color with three channels, 3
// ColorValue, 4 Frame. The slots are indexed without a bounds check, so a particle must carry
// them. Only "FramePerLine" is looked up by name.
void CheckParticle(const std::string& name, const bf::TZelParticleSystem& s, const bf::TZelParticle& p, uint32_t at) {
  const auto value = [&](int slot, int c) { return static_cast<double>(p.Params[static_cast<size_t>(slot)].Value[c]); };
  const std::string where = " of system " + s.Name() + " at " + std::to_string(at - StartTick) + " ms";
  if (Outside(value(1, 0), 0, 1)) Refuse(name, "Alpha " + std::to_string(value(1, 0)) + where);
  for (int c = 0; c < 3; ++c)
    if (Outside(value(2, c), 0, 255)) Refuse(name, "Color " + std::to_string(value(2, c)) + where);
  if (Outside(value(3, 0), 0, 1)) Refuse(name, "ColorValue " + std::to_string(value(3, 0)) + where);
  // A system with fewer than two frames has no frame to choose, so its Frame value is not looked
  // at.
  if (s.FrameCount >= 2) {
    // The range test applies to the rounded frame: with 8 frames, 7.4 becomes 7 and passes, while
    // 7.6 becomes 8 and is refused.
    const double frame = std::nearbyint(value(4, 0));
    if (frame < 0 || frame >= s.FrameCount) Refuse(name, "Frame " + std::to_string(value(4, 0)) + where);
    // A negative index means there is no such parameter, and then the rule is skipped.
    const int perLine = s.Template ? s.Template->ParamIndexByName("FramePerLine") : -1;
    if (perLine >= 0 && value(perLine, 0) < 1) Refuse(name, "FramePerLine below 1" + where);
  }
  // Positions have no range here, as particles may leave the screen; only infinity and NaN are
  // refused.
  if (!std::isfinite(value(0, 0)) || !std::isfinite(value(0, 1))) Refuse(name, "a position that is not finite" + where);
}

}  // namespace

// Names are compared exactly, case included, and AddEffects reports the first missing one in this
// order.
const std::vector<std::string>& GameEffectFiles() {
  static const std::vector<std::string> files{
      "efBreakFishka.xml", "efMove.xml", "efColorBonus1.xml", "efColorBonus2.xml", "efBlickMove.xml", "efMap.xml",
      "efMapCat.xml", "efBombMove.xml", "efBomb.xml", "efFireBallMove.xml", "efAlphaNul.xml", "efColorRed.xml",
      "efSparkle.xml", "efDropSection.xml", "efTitle.xml", "efCatIdle.xml", "efCatFlake.xml", "efCatPlay.xml",
      "efCatOtrah.xml", "efCatScared.xml", "efCatWalk.xml", "efMouseCursor.xml", "efMagicArrow.xml",
      "efScoreUp.xml", "efColorBonusScore1.xml", "efColorBonusScore2.xml", "efColorBonusScore3.xml",
      "efColorBonusScore4.xml", "efColorBonusScore5.xml", "efColorBonusScore6.xml", "efColorBonusScore7.xml",
      "efDropFishka.xml", "efMachiKota.xml", "efKraska.xml", "efAccelerationDP.xml", "efStarFishka.xml",
      "efGreenDrop.xml", "efYellowDrop.xml", "efArrowPrompt.xml"};
  return files;
}

// The checks go from cheap to costly: reading, then the systems and their pictures, then the
// file's own rule, and last the timed run. The first fault raises, so one call reports one fault.
void CheckEffectFile(const std::string& name, const std::string& text,
                     const std::function<bool(const std::string&)>& hasPicture) {
  // The fixed seed makes the same file pass or fail the same way in every build. It is declared
  // before the effect, which receives its address, so it is destroyed after it.
  bf::TRandomSource random(1);
  std::unique_ptr<bf::TZelParticleEffect> effect;
  try {
    effect = bf::ReadEffect(text, name, &random);
  } catch (const std::exception& e) {
    Refuse(name, std::string("the game's reader refuses it: ") + e.what());
  }
  effect->Systems.ForEach([&](const bf::TZelParticleSystem& s) {
    if (s.OutputMode < 0 || s.OutputMode > 2) Refuse(name, "system " + s.Name() + " has no output mode 0, 1 or 2");
    // An empty resource is allowed, and a system of output mode 2 needs no picture from the pack.
    if (!s.Resource.empty() && s.OutputMode != 2 && !hasPicture(s.Resource))
      Refuse(name, "system " + s.Name() + " draws " + s.Resource + ", which is not a picture of the pack");
    if (!s.Template) Refuse(name, "system " + s.Name() + " names no template of the file");
    return true;
  });
  const auto rule = FileRules().find(name);
  if (rule != FileRules().end()) {
    if (rule->second.MovePath) {
      // A lookup that raises std::runtime_error and a path that has pieces both end in the handler
      // below, because Refuse raises that type too; the message then carries both texts.
      try {
        if (!effect->PiecewiseFunc("FContour").Pieces.empty()) Refuse(name, "\"FContour\" must be an empty path");
      } catch (const std::runtime_error& e) {
        Refuse(name, std::string("a move needs the path \"FContour\": ") + e.what());
      }
    }
    const int want = rule->second.LifetimeMs;
    // No lifetime is mapped to 0, the value the rule table uses for "none". A rule of -1 skips the
    // comparison.
    const int64_t has = effect->Lifetime == bf::NoLifetime ? 0 : static_cast<int64_t>(effect->Lifetime);
    if (want >= 0 && has != want)
      Refuse(name, "its Lifetime must be " + (want == 0 ? std::string("none") : std::to_string(want) + " ms"));
  }
  effect->StartAt(StartTick);
  effect->Init();
  for (uint32_t t = StartTick; t <= StartTick + RunMs; t += StepMs) {
    // The first update falls on the start tick itself, so the state at 0 ms is checked too.
    effect->UpdateEffect(t);
    effect->Systems.ForEach([&](const bf::TZelParticleSystem& s) {
      for (const auto& p : s.Particles) CheckParticle(name, s, *p, t);
      return true;
    });
    // Tested after the particles, so the state of the last update is still checked before the run
    // stops early.
    if (effect->Finished) break;
  }
}

// The required names are looked for before any file is read, so a missing one stops the build at
// once. Files beyond that list are checked and packed as well.
void AddEffects(TContentPack& pack, const std::string& contentDir) {
  const std::string folder = platform::JoinPath(contentDir, "effects");
  const std::vector<std::string> files = platform::ListFiles(folder);
  for (const std::string& wanted : GameEffectFiles()) {
    bool found = false;
    for (const std::string& f : files) found = found || f == wanted;
    if (!found) throw std::runtime_error(folder + ": the game needs " + wanted);
  }
  for (const std::string& file : files) {
    // The length test keeps the subtraction from wrapping below zero on very short names. Files
    // with another ending are passed over silently, and ".XML" in capitals counts as another
    // ending.
    if (file.size() < 4 || file.substr(file.size() - 4) != ".xml") continue;
    const std::string path = platform::JoinPath(folder, file);
    const std::optional<std::string> text = platform::ReadFileText(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    // HasPictureName compares the part before the first dot, ignoring case, so a picture made by a
    // script satisfies it as well as a drawn one.
    CheckEffectFile(file, *text, [&](const std::string& picture) { return pack.HasPictureName(picture); });
    // Added only after its check passed; a name that differs from an earlier data member only by
    // case raises here.
    pack.AddText(file, *text);
  }
}

void CheckLevelEffects(const TContentPack& pack, const std::vector<TScene>& scenes, const TBoard& board) {
  // Gives a size only for drawn pictures. One made by a script passes the check in AddEffects but
  // has no size here.
  const TPictureSize pictureSize = [&](const std::string& picture) -> std::optional<bf::TPoint> {
    const auto p = pack.Pictures().find(picture);
    if (p == pack.Pictures().end()) return std::nullopt;
    return bf::TPoint{p->second.Width, p->second.Height};
  };
  // Reaches are kept by file name across all scenes, so an effect used by many levels is worked
  // out only once.
  TReachByFile reaches;
  for (const TScene& scene : scenes)
    for (const TLevel& level : scene.Levels) {
      for (const TLevelEffect& e : level.Effects) {
        if (reaches.count(e.File)) continue;
        // An exact comparison, so a level must spell the effect's name with the same case as the
        // packed file.
        const auto m = std::find_if(pack.Members().begin(), pack.Members().end(), [&](const TMember& member) { return member.Name == e.File; });
        if (m == pack.Members().end()) throw std::runtime_error(level.SourceFile + ": its effect " + e.File + " is not in the pack");
        reaches[e.File] = EffectReach(e.File, std::string(m->Bytes.begin(), m->Bytes.end()), pictureSize);
      }
      // Comes after the loop over the level's effects, when each of them has its entry in the map.
      CheckEffectsClearOfFigure(level, board, reaches);
    }
}

}  // namespace forge
