// effect_fonts.cpp: score texts through the font engine.
#include "app/effect_fonts.h"

#include "app/engine_ui.h"
#include "base/utf_text.h"
#include "ui/zel_font.h"

namespace bf {

// Gives effects small integer handles for the font engine's fonts: FindFont enters a font in Known
// when it is first asked for, and measuring and drawing turn the handle back into a pointer
// through Font.
int TEngineEffectFonts::FindFont(std::string_view name) const {
  const TZelFontEngine* engine = Ui.Fonts();
  const TZelFont* font = engine ? engine->FindFont(name) : nullptr;
  if (!font) return -1;
  for (size_t i = 0; i < Known.size(); ++i)
    if (Known[i] == font) return static_cast<int>(i);
  // Known only grows, so an index handed out earlier keeps naming the same font.
  Known.push_back(font);
  return static_cast<int>(Known.size()) - 1;
}

const TZelFont* TEngineEffectFonts::Font(int index) const {
  // The -1 of a failed FindFont ends here as null, which measures as 0 and draws nothing.
  return index >= 0 && index < static_cast<int>(Known.size()) ? Known[static_cast<size_t>(index)] : nullptr;
}

int TEngineEffectFonts::TextWidth(int font, std::string_view utf8) const {
  const TZelFont* f = Font(font);
  return f ? f->TextWidth(Utf8ToUtf16(utf8)) : 0;
}

int TEngineEffectFonts::FontHeight(int font) const {
  const TZelFont* f = Font(font);
  return f ? f->Height : 0;
}

void TEngineEffectFonts::DrawText(int font, TSurfaceId, int x, int y, std::string_view utf8, uint8_t alpha,
                                  uint32_t color) {
  if (const TZelFont* f = Font(font)) f->TextOut(x, y, color, alpha, Utf8ToUtf16(utf8));
}

}  // namespace bf
