// effect_fonts.h: the bitmap fonts of the interface part as the effects use them for score
// texts. Texts draw into the frame's buffer through the engine's drawing interface.
#pragma once

#include <vector>

#include "fx/effect_record.h"

namespace bf {

class TEngineUi;
class TZelFont;

class TEngineEffectFonts : public IEffectFonts {
 public:
  explicit TEngineEffectFonts(TEngineUi& ui) : Ui(ui) {}

  // The index of a font among those the effects asked for; -1 without it (or before the fonts).
  int FindFont(std::string_view name) const override;
  int TextWidth(int font, std::string_view utf8) const override;
  int FontHeight(int font) const override;
  // The font engine draws into the frame's buffer, which is every effect's target.
  void DrawText(int font, TSurfaceId target, int x, int y, std::string_view utf8, uint8_t alpha,
                uint32_t color) override;

 private:
  const TZelFont* Font(int index) const;

  TEngineUi& Ui;
  // The fonts live as long as the interface part, longer than any effect record.
  mutable std::vector<const TZelFont*> Known;
};

}  // namespace bf
