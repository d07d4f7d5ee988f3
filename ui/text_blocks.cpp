// text_blocks.cpp: word wrap, line placement and the per-character places of justified and
// slanted lines.
#include "ui/text_blocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bf {
namespace {

constexpr char16_t Blank = u' ';

int ClampOffset(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -MaxLayoutOffset, MaxLayoutOffset)); }
int RoundOffset(double v) {
  // Near a right angle the tangent is huge; the clamp keeps the conversion defined.
  return static_cast<int>(std::lround(std::clamp(v, double(-MaxLayoutOffset), double(MaxLayoutOffset))));
}

int InnerBlanks(std::u16string_view text) {
  if (text.empty()) return 0;
  return static_cast<int>(std::count(text.begin(), text.end() - 1, Blank));
}

TTextBlock MakeLine(std::u16string_view text, const ITextMeasure& font, bool narrowed) {
  TTextBlock line;
  line.Text = std::u16string(text);
  line.Width = font.TextWidth(text);
  line.Blanks = InnerBlanks(text);
  line.Narrowed = narrowed;
  return line;
}

// The narrowing of the line about to be made (`made` lines exist): the picture's width while the
// line, measured from the last one made, lies beside the picture.
int64_t Narrowing(const TWrapArea& area, int fontHeight, size_t made) {
  if (!area.Floating || !area.HasPicture) return 0;
  const int64_t h = fontHeight;
  const int64_t last = static_cast<int64_t>(made) - 1;
  const int64_t top = area.PictureTop, bottom = top + area.PictureHeight;
  return h * last >= top - 2 * h && h * last < bottom - h ? area.PictureWidth : 0;
}

}  // namespace

std::u16string WrapText(std::u16string_view caption) {
  size_t end = caption.size();
  while (end > 0 && caption[end - 1] < 33) --end;
  std::u16string text;
  text.reserve(end);
  for (size_t i = 0; i < end; ++i) {
    if (caption[i] == u'\r' && i + 1 < end && caption[i + 1] == u'\n') {
      text += Blank;
      ++i;
    } else {
      text += caption[i] == u'\t' ? Blank : caption[i];
    }
  }
  return text;
}

TTextBlocks BuildTextBlocks(std::u16string_view caption, const ITextMeasure& font, const TWrapArea& area) {
  TTextBlocks lines;
  if (caption.empty() || area.Width <= 0 || area.Height <= 0) return lines;
  const std::u16string text = WrapText(caption);
  const int height = font.FontHeight();
  const size_t length = text.size();
  // The line runs from `start`; `brk` is its last blank so far (`start` while there is none).
  size_t start = 0, brk = 0, p = 0;
  int64_t width = 0;
  int64_t narrowing = Narrowing(area, height, 0);
  while (p < length) {
    width += font.CharWidth(text[p]);
    // A line's first character stays on it even when it alone is too wide, so every pass
    // either takes a character or ends a line.
    if (width > area.TextAreaWidth - narrowing && p > start) {
      const std::u16string_view all(text);
      if (brk == start) {
        lines.push_back(MakeLine(all.substr(start, p - start), font, narrowing != 0));
        start = p;
      } else {
        lines.push_back(MakeLine(all.substr(start, brk - start), font, narrowing != 0));
        while (brk < length && text[brk] == Blank) ++brk;
        start = brk;
      }
      // The new line measures its own first character again.
      brk = p = start;
      width = 0;
      narrowing = Narrowing(area, height, lines.size());
      continue;
    }
    ++p;
    if (p < length && text[p] == Blank) brk = p;
  }
  if (start < length) lines.push_back(MakeLine(std::u16string_view(text).substr(start), font, narrowing != 0));
  return lines;
}

void LayoutTextBlocks(TTextBlocks& blocks, int fontHeight, const TTextPlacement& placement) {
  const int64_t n = static_cast<int64_t>(blocks.size());
  const int64_t step = int64_t{fontHeight} + placement.LineSpace;
  const int64_t total = int64_t{fontHeight} * n + (n - 1) * placement.LineSpace;
  int64_t top = 0;
  switch (placement.Layout) {
    case TTextLayout::tlTop: top = 0; break;
    case TTextLayout::tlCenter: top = (placement.Height - total) / 2; break;
    case TTextLayout::tlBottom: top = placement.Height - total; break;
  }
  for (int64_t i = 0; i < n; ++i) {
    TTextBlock& line = blocks[static_cast<size_t>(i)];
    int64_t x = placement.TextShiftLeft;
    switch (placement.Alignment) {
      case TTextAlignment::taLeft:
      case TTextAlignment::taJustify:
        if (line.Narrowed) x += placement.FloatingPictureWidth;
        break;
      case TTextAlignment::taCenter: x += (int64_t{placement.TextAreaWidth} - line.Width) / 2; break;
      case TTextAlignment::taRight: x += int64_t{placement.TextAreaWidth} - line.Width; break;
    }
    line.X = ClampOffset(x);
    line.Y = ClampOffset(top + i * step + placement.TextShiftTop);
  }
}

TLineDrawing LineDrawing(TTextAlignment alignment, int charShiftAngle, size_t line, size_t lineCount) {
  if (alignment == TTextAlignment::taJustify && line + 1 < lineCount) return TLineDrawing::Justified;
  return charShiftAngle != 0 ? TLineDrawing::Slanted : TLineDrawing::Whole;
}

std::vector<int> JustifiedCharX(const TTextBlock& line, const ITextMeasure& font, int available) {
  const std::u16string& text = line.Text;
  const int64_t k = InnerBlanks(text);
  const int64_t extra = int64_t{available} - font.TextWidth(text);
  const int64_t each = k > 0 ? extra / k : 0;
  const int64_t rest = k > 0 ? extra % k : 0;
  // Only one blank takes a pixel of the remainder.
  const int64_t oneMore = rest > 0 ? std::llround(static_cast<double>(k) / static_cast<double>(rest)) : 0;
  std::vector<int> xs;
  xs.reserve(text.size());
  int64_t pen = 0, blank = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Blank && i + 1 < text.size()) {
      ++blank;
      pen += each + (blank == oneMore ? 1 : 0);
    }
    xs.push_back(ClampOffset(pen));
    pen += font.CharWidth(text[i]);
  }
  return xs;
}

TPoints SlantedCharOffsets(const TTextBlock& line, const ITextMeasure& font, int angle) {
  const std::u16string& text = line.Text;
  TPoints places;
  if (text.empty()) return places;
  places.reserve(text.size());
  const double radians = angle * std::numbers::pi / 180.0;
  const double t = std::tan(radians);
  const int first = RoundOffset(std::fabs(t * line.X));
  const int lift = std::abs(RoundOffset(font.CharWidth(text[0]) * t));
  int offset = angle > 0 ? -first : angle < 0 ? first : 0;
  int64_t pen = 0;  // the width of the text drawn so far
  for (size_t i = 0; i < text.size(); ++i) {
    places.push_back({ClampOffset(pen), offset});
    pen += font.CharWidth(text[i]);
    if (i + 1 == text.size()) break;
    if (angle < 0)
      offset = RoundOffset(std::tan(-radians) * static_cast<double>(pen));
    else if (angle > 0)
      offset = lift - std::abs(RoundOffset(static_cast<double>(pen + font.CharWidth(text[i + 1])) * t));
  }
  return places;
}

}  // namespace bf
