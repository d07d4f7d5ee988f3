// effect_record.h: one running effect of the manager's lists, and what its drawing needs of the
// fonts. A record owns its effect; the manager owns the records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "fx/particle_effect.h"
#include "graphics/surface_list.h"

namespace bf {

// What runs when a record is deleted by the timer, by name or by index (never by a bulk clear).
// A value rather than a procedure, so requests stay comparable.
enum class TEffectCallback : uint8_t { None, RainLanding };

// The whole screen as an inclusive clip, the default of every record.
constexpr TRect ScreenClip{0, 0, 799, 599};

struct TPartEffect {
  std::string Name;    // records are found and deleted by it, letter case included
  std::string Text;    // with UseFont the text drawn; otherwise a picture replacing every Resource
  int32_t X = 0, Y = 0;
  std::string Script;  // the path a cloned move effect was given
  int32_t EndTime = -1;
  std::unique_ptr<TZelParticleEffect> Effect;
  TRect ClipRect = ScreenClip;  // inclusive on every edge
  bool UseFont = false;
  int32_t FontIndex = -1;
  bool Scrollable = false;
  int32_t Color = -1;  // RGB with red in the low byte replacing the colour of font text; -1 none
  bool Active = true;
  int64_t RestartTime = -1;
  int32_t Period = 0;
  std::string CallbackData;
  TEffectCallback OnDelete = TEffectCallback::None;
};

// The bitmap fonts as effects see them. Without fonts (the null form) a text effect fails to
// start with its message, and nothing else changes.
class IEffectFonts {
 public:
  virtual ~IEffectFonts() = default;
  // The font's index, or -1.
  virtual int FindFont(std::string_view name) const = 0;
  virtual int TextWidth(int font, std::string_view utf8) const = 0;
  virtual int FontHeight(int font) const = 0;
  virtual void DrawText(int font, TSurfaceId target, int x, int y, std::string_view utf8, uint8_t alpha,
                        uint32_t color) = 0;
};

class TNoEffectFonts : public IEffectFonts {
 public:
  int FindFont(std::string_view) const override { return -1; }
  int TextWidth(int, std::string_view) const override { return 0; }
  int FontHeight(int) const override { return 0; }
  void DrawText(int, TSurfaceId, int, int, std::string_view, uint8_t, uint32_t) override {}
};

}  // namespace bf
