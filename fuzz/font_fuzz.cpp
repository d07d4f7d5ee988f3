// font_fuzz.cpp: any bytes as a font document, or (first byte 0x80 and up) as UTF-8 text for the
// conversions. A loaded font lays out a fixed line and the input itself; no line may draw more
// glyphs than the glyph list holds, and every line's width must be its pen advance.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "graphics/null_graphic.h"
#include "base/utf_text.h"
#include "base/zel_exception.h"
#include "fuzz/fuzz_check.h"
#include "ui/zel_font_engine.h"

namespace {

// Checks each ExtDraw against the glyph list and keeps where the last glyph stands.
class TCheckingGraphic : public bf::TNullGraphic {
 public:
  explicit TCheckingGraphic(const bf::TZelFontEngine& engine) : Engine(engine) {}

  void ExtDraw(const std::string&, int glyphCount) override {
    FUZZ_CHECK(glyphCount > 0 && glyphCount <= bf::TZelFontEngine::MaxGlyphs);
    FUZZ_CHECK(static_cast<size_t>(glyphCount) <= Engine.Glyphs().size());
    Count = glyphCount;
    LastX = Engine.Glyphs()[static_cast<size_t>(glyphCount - 1)].X;
  }

  const bf::TZelFontEngine& Engine;
  int Count = 0;
  int LastX = 0;
};

constexpr size_t MaxGlyphs = bf::TZelFontEngine::MaxGlyphs;

// A character past the blanks that the metrics do not name: it is drawn with the first entry.
std::optional<char16_t> UnnamedChar(const bf::TZelFont& font) {
  for (const char16_t c : {u'\uFFFE', u'\u2603', u'\u00B6', u'~'}) {
    if (!font.HasGlyph(c)) return c;
  }
  return std::nullopt;
}

// A drawn line has as many glyphs as characters, up to the list's size; and a character put
// behind a line lands at the line's width (plus its own space before) wherever no width is cut
// to the int range.
void DrawLine(const bf::TZelFont& font, TCheckingGraphic& graphic, std::u16string text) {
  graphic.Count = 0;
  font.TextOut(0, 0, 0xFFFFFF, 255, text);
  FUZZ_CHECK(graphic.Count == 0 || static_cast<size_t>(graphic.Count) == std::min(text.size(), MaxGlyphs));

  const std::optional<char16_t> probe = UnnamedChar(font);
  if (!probe || text.size() >= MaxGlyphs) return;
  const int64_t width = font.TextWidth(text);
  text.push_back(*probe);
  graphic.Count = 0;
  font.TextOut(0, 0, 0xFFFFFF, 255, text);
  if (graphic.Count == 0) return;  // the probe alone, or a font without entries
  FUZZ_CHECK(static_cast<size_t>(graphic.Count) == text.size());
  const int64_t expected = width + font.CharDescs().front().Before;
  if (width > INT32_MIN && width < INT32_MAX && expected >= INT32_MIN && expected <= INT32_MAX) {
    FUZZ_CHECK(graphic.LastX == expected);
  }
}

void RunFont(std::span<const uint8_t> bytes) {
  bf::TZelFontEngine engine;
  TCheckingGraphic graphic(engine);
  engine.SetGraphic(&graphic);
  const bf::TZelFont* font = nullptr;
  try {
    font = &engine.LoadFont(bytes);
  } catch (const bf::ZelException&) {
    FUZZ_CHECK(engine.Count() == 0);
    return;
  }
  FUZZ_CHECK(engine.Count() == 1 && font->GlyphRectsFit());
  FUZZ_CHECK(font->CharDescs().size() <= bf::TZelFont::MaxMetricsEntries);
  DrawLine(*font, graphic, u"\0 A\u0416\uFFFF" + std::u16string(1, u'\xD800'));
  std::u16string text = bf::Utf8ToUtf16({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (text.size() > 4000) text.resize(4000);
  DrawLine(*font, graphic, text);
}

// Decoding never leaves a lone surrogate, so the text comes back unchanged through UTF-8.
void RunText(std::string_view bytes) {
  const std::u16string wide = bf::Utf8ToUtf16(bytes);
  FUZZ_CHECK(wide.size() <= bytes.size());
  const std::string narrow = bf::Utf16ToUtf8(wide);
  FUZZ_CHECK(bf::Utf8ToUtf16(narrow) == wide);
  FUZZ_CHECK(bf::Utf16ToUtf8(bf::Utf8ToUtf16(narrow)) == narrow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] >= 0x80) {
    RunText({reinterpret_cast<const char*>(data + 1), size - 1});
  } else {
    RunFont({data + 1, size - 1});
  }
  return 0;
}
