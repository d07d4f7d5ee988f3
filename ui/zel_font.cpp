// zel_font.cpp: the metrics parser, text measurement and the layout of a line into glyph records.
#include "ui/zel_font.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/helpers.h"
#include "ui/zel_font_engine.h"

namespace bf {

namespace {

// Turns a metrics text into glyph descriptions and a map from each UTF-16 unit to its description,
// then measures and draws text through that map. SetMetrics has to come first: without
// descriptions measuring gives 0 and drawing does nothing. Widths are summed in 64 bits and
// clamped to int at the end, since metrics may hold any integers. TextOut fills the glyph list
// owned by the font engine, overwriting what an earlier call left there, and passes it on in one
// draw call.
constexpr TPropInfo FontProps[] = {
    Field<&TZelFont::Height>("Height", "0"),
    Field<&TZelFont::Picture>("Picture", ""),
    WriteOnly<&TZelFont::SetMetrics>("Metrics"),
};

constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();

bool FitsInt(int64_t v) { return v >= IntMin && v <= IntMax; }
int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp(v, IntMin, IntMax)); }

int64_t Advance(const TCharDesc& d) {
  return int64_t{d.Before} + d.Width + d.After;
}

TCharDesc ParseEntry(std::string_view entry, size_t index) {
  TCharDesc d;
  int32_t* const fields[] = {&d.Code, &d.X, &d.Y, &d.Before, &d.Width, &d.After};
  size_t start = 0;
  // Filled in text order: 65:10:0:1:8:1 gives code 65, a glyph at (10, 0), before 1, width 8 and
  // after 1, an advance of 10.
  for (int32_t* field : fields) {
    const size_t colon = entry.find(':', start);
    try {
      *field = StrToIntStrict(entry.substr(start, colon == std::string_view::npos ? colon : colon - start));
    } catch (const std::runtime_error& e) {
      throw TPropertyError("[TZelFont.SetMetrics] Entry " + std::to_string(index + 1) + ": " +
                           e.what());
    }
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return d;
}

}  // namespace

const TClassInfo TZelFont::Info{"TZelFont", &TZelObject::Info, FontProps, &MakeObject<TZelFont>};

// One slot for each possible char16_t, so lookups need no range check.
TZelFont::TZelFont() : CharMap(65536, 0) {}

void TZelFont::SetMetrics(const std::string& text) {
  // Counted before anything is made, so a text of commas allocates nothing.
  const size_t entries = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), ','));
  if (entries > MaxMetricsEntries) {
    throw TPropertyError("[TZelFont.SetMetrics] Too many metrics entries! (" + std::to_string(entries) +
                         ", at most " + std::to_string(MaxMetricsEntries) + ")");
  }
  TCharDescs descs;
  descs.reserve(entries);
  const std::string_view all(text);
  size_t start = 0;
  for (size_t i = 0; i < entries; ++i) {
    const size_t comma = std::min(all.find(',', start), all.size());
    descs.push_back(ParseEntry(all.substr(start, comma - start), i));
    start = comma + 1;
  }
  // Parsing went into a local list because a throw halfway must not leave Descs and CharMap out of
  // step.
  Descs = std::move(descs);
  std::fill(CharMap.begin(), CharMap.end(), uint16_t{0});
  for (size_t i = 0; i < Descs.size(); ++i) {
    const int32_t code = Descs[i].Code;
    // The entry limit keeps i at 65535 or below, so the 16-bit cast loses nothing.
    if (code >= 0 && code <= 0xFFFF) CharMap[static_cast<size_t>(code)] = static_cast<uint16_t>(i);
  }
}

int TZelFont::CharWidth(char16_t c) const { return Descs.empty() ? 0 : ClampToInt(Advance(DescOf(c))); }

int TZelFont::TextWidth(std::u16string_view text) const {
  if (Descs.empty()) return 0;
  int64_t width = 0;
  for (char16_t c : text) width += Advance(DescOf(c));
  return ClampToInt(width);
}

void TZelFont::TextOut(int x, int y, uint32_t color, uint8_t opacity, std::u16string_view text) const {
  auto* engine = dynamic_cast<TZelFontEngine*>(Engine());
  if (!engine || !engine->Graphic() || Descs.empty()) return;
  // An empty text ends here as well.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; })) return;
  if (text.size() == 1 && !HasGlyph(text[0])) return;

  TCharsRects& glyphs = engine->Glyphs();
  const size_t count = std::min(text.size(), glyphs.size());
  int64_t pen = x;
  for (size_t i = 0; i < count; ++i) {
    const TCharDesc& d = DescOf(text[i]);
    // Source edges are inclusive: X 10 and Width 8 cover 10 to 17.
    TCharRect& g = glyphs[i];
    // Edges are computed wide: a font made outside the loader may hold any numbers.
    g.Source = {d.X, d.Y, ClampToInt(int64_t{d.X} + d.Width - 1), ClampToInt(int64_t{d.Y} + Height - 1)};
    g.X = ClampToInt(pen + d.Before);
    g.Y = y;
    g.Color = color;
    g.Opacity = opacity;
    pen += Advance(d);
  }
  engine->Graphic()->ExtDraw(Picture, static_cast<int>(count));
}

bool TZelFont::GlyphRectsFit() const {
  // Depends on Height as well as the metrics, so the answer holds only until either changes. When
  // it is true, the edge clamps in TextOut change nothing.
  return std::all_of(Descs.begin(), Descs.end(), [this](const TCharDesc& d) {
    return FitsInt(int64_t{d.X} + d.Width - 1) && FitsInt(int64_t{d.Y} + Height - 1);
  });
}

}  // namespace bf
