// level_effect_area.cpp: the reach of an effect's particles by running it, and the figure's plates
// tested against it.
#include "tools/forge/level_effect_area.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "base/random_source.h"
#include "fx/effect_draw.h"
#include "fx/particle_effect.h"
#include "game/level_model.h"
#include "tools/forge/level_check.h"

namespace forge {

namespace {

constexpr uint32_t StartTick = 1000;
constexpr uint32_t RunMs = 10'000;
constexpr uint32_t StepMs = 16;
// What is drawn of a plate around its rhombus: the laid piece stands 4 px above it, the plate's
// edge runs 6 px below it, and the finished block is drawn one altitude step higher.
constexpr int PieceRise = 4;
constexpr int PlateEdge = 6;

struct TBox {
  double Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
  bool Empty() const { return Left > Right; }
  void Take(double x, double y) {
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
  }
};

// The distance from v to the closed interval [lo, hi].
int Gap(int v, int lo, int hi) { return v < lo ? lo - v : v > hi ? v - hi : 0; }
// The distance between two closed intervals.
int Gap(int lo1, int hi1, int lo2, int hi2) { return lo1 > hi2 ? lo1 - hi2 : lo2 > hi1 ? lo2 - hi1 : 0; }

// Whether the rhombus of `frag`, swept from `rise` px above its place to `drop` px below it,
// shares a pixel with `area` (screen pixels, Right and Bottom exclusive). The rhombus is
// 23 |dx| + 27 |dy| <= 621 around its centre, so the nearest point of the area is found on each
// axis alone.
bool Touches(const TBoard& board, int frag, int altitude, const bf::TRect& area) {
  if (area.Right <= area.Left || area.Bottom <= area.Top) return false;
  const bf::TPoint a = board.Anchor(frag);
  const int cx = a.X + FragWidth / 2, cy = a.Y + FragHeight / 2 - altitude * bf::AltitudeStep;
  const int dx = Gap(cx, area.Left, area.Right - 1);
  const int dy = Gap(area.Top, area.Bottom - 1, cy - PieceRise - bf::AltitudeStep, cy + PlateEdge);
  return 23 * dx + 27 * dy <= 621;
}

std::string RectText(const bf::TRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")..(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

}  // namespace

std::vector<TEffectReach> EffectReach(const std::string& name, const std::string& text, const TPictureSize& pictureSize) {
  bf::TRandomSource random(1);
  std::unique_ptr<bf::TZelParticleEffect> effect;
  try {
    effect = bf::ReadEffect(text, name, &random);
  } catch (const std::exception& e) {
    throw std::runtime_error(name + ": the game's reader refuses it: " + e.what());
  }
  std::vector<TBox> boxes;
  std::vector<int> perLine;  // a sheet's frames a row, as its particles give it; 0 unknown
  effect->Systems.ForEach([&](const bf::TZelParticleSystem&) {
    boxes.emplace_back();
    perLine.push_back(0);
    return true;
  });
  effect->StartAt(StartTick);
  effect->Init();
  for (uint32_t t = StartTick; t <= StartTick + RunMs && !effect->Finished; t += StepMs) {
    effect->UpdateEffect(t);
    size_t k = 0;
    effect->Systems.ForEach([&](const bf::TZelParticleSystem& s) {
      const int perLineSlot = s.Template ? s.Template->ParamIndexByName("FramePerLine") : -1;
      for (const auto& p : s.Particles) {
        if (!p->Params.empty()) boxes[k].Take(p->Params[0].Value[0], p->Params[0].Value[1]);
        if (perLineSlot >= 0 && perLineSlot < static_cast<int>(p->Params.size()))
          perLine[k] = static_cast<int>(std::clamp(p->Params[static_cast<size_t>(perLineSlot)].Value[0], 0.0f, 1e4f));
      }
      ++k;
      return true;
    });
  }
  std::vector<TEffectReach> reach;
  size_t k = 0;
  effect->Systems.ForEach([&](const bf::TZelParticleSystem& s) {
    const TBox& b = boxes[k];
    const int rowFrames = perLine[k++];
    if (b.Empty() || !std::isfinite(b.Left) || !std::isfinite(b.Right) || !std::isfinite(b.Top) || !std::isfinite(b.Bottom))
      return true;
    const bf::TPoint size = s.Resource.empty() ? bf::TPoint{0, 0} : pictureSize(s.Resource).value_or(bf::TPoint{0, 0});
    // Drawn frame by frame from a sheet, as the game cuts it.
    const bf::TSystemPicture frames = bf::PictureFrames(size.X, size.Y, s.FrameCount, rowFrames);
    const int halfW = (frames.FrameWidth + 1) / 2, halfH = (frames.FrameHeight + 1) / 2;
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    reach.push_back({s.Name(),
                     {clampInt(std::floor(b.Left)) - halfW, clampInt(std::floor(b.Top)) - halfH,
                      clampInt(std::ceil(b.Right)) + halfW + 1, clampInt(std::ceil(b.Bottom)) + halfH + 1}});
    return true;
  });
  return reach;
}

void CheckEffectsClearOfFigure(const TLevel& level, const TBoard& board, const TReachByFile& reaches) {
  for (const TLevelEffect& e : level.Effects) {
    const auto found = reaches.find(e.File);
    if (found == reaches.end()) continue;  // not a particle effect of the pack: refused elsewhere
    const int x = e.At.X - (e.Scrollable ? level.BackX : 0), y = e.At.Y;
    for (const TEffectReach& r : found->second) {
      const bf::TRect area{r.Area.Left + x, r.Area.Top + y, r.Area.Right + x, r.Area.Bottom + y};
      for (size_t l = 0; l < level.Layers.size(); ++l)
        for (int f : level.Layers[l].Frags)
          if (Touches(board, f, level.Layers[l].Altitude, area)) {
            const TLatticeCell c = board.Cell(f);
            throw TLevelError(level.Name + ": its effect " + e.Name + " (" + e.File + ", system " + r.System + ", " +
                              RectText(area) + " on the screen) reaches the plate of layer " + std::to_string(l) +
                              " at frag " + std::to_string(f) + " (cell " + std::to_string(c.I) + "," +
                              std::to_string(c.J) + ")");
          }
    }
  }
}

}  // namespace forge
