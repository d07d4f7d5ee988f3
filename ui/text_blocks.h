// text_blocks.h: the layout of a caption in a bitmap font: word wrap into lines, their places by
// alignment and layout, and where each character of a justified or slanted line goes. Pure
// functions over a small measuring interface, so the labels and any other client share them and
// tests need no font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace bf {

// What the layout needs to know of a font. TextWidth is the sum of the characters' widths.
class ITextMeasure {
 public:
  virtual ~ITextMeasure() = default;
  virtual int CharWidth(char16_t c) const = 0;
  virtual int TextWidth(std::u16string_view text) const = 0;
  virtual int FontHeight() const = 0;
};

enum class TTextAlignment : uint8_t { taLeft, taCenter, taRight, taJustify };
enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// One line of a caption. X and Y are relative to the owner's top-left corner.
struct TTextBlock {
  std::u16string Text;
  int X = 0;
  int Y = 0;
  uint32_t Color = 0;
  uint32_t MouseOverColor = 0;
  uint32_t ThirdColor = 0;  // the checked colour of radio buttons, a rich label's own
  uint8_t Alpha = 255;
  std::string FontName;
  int Width = 0;       // TextWidth of Text
  int Blanks = 0;      // blanks that are not the line's last character
  bool Narrowed = false;  // wrapped beside a floating picture
};
using TTextBlocks = std::vector<TTextBlock>;

// No layout offset goes beyond this many pixels either way, whatever the properties say.
inline constexpr int MaxLayoutOffset = 1'000'000;

// The area a caption is wrapped in.
struct TWrapArea {
  int Width = 0;          // the owner's size; either at 0 keeps no lines
  int Height = 0;
  int TextAreaWidth = 0;  // the width lines must fit in
  // With Floating and a picture, lines beside the picture are narrowed by its width.
  bool Floating = false;
  bool HasPicture = false;
  int PictureTop = 0;  // the picture's y offset inside the owner
  int PictureHeight = 0;
  int PictureWidth = 0;
};

// The caption as it is wrapped: trailing characters below code 33 removed, every CR LF pair and
// every TAB made one blank.
std::u16string WrapText(std::u16string_view caption);

// Word wrap: a line ends at its last blank before the character that overflows it (the blanks
// after the break start no line), or, with no blank, just before that character. Every line
// takes at least one character, so an area narrower than one character gets one a line.
TTextBlocks BuildTextBlocks(std::u16string_view caption, const ITextMeasure& font, const TWrapArea& area);

struct TTextPlacement {
  TTextAlignment Alignment = TTextAlignment::taLeft;
  TTextLayout Layout = TTextLayout::tlTop;
  int TextAreaWidth = 0;
  int Height = 0;
  int TextShiftLeft = 0;
  int TextShiftTop = 0;
  int LineSpace = 0;
  // Added to the x of narrowed lines aligned left or justified, when the picture floats at the
  // left; 0 otherwise.
  int FloatingPictureWidth = 0;
};

// Sets every line's X and Y.
void LayoutTextBlocks(TTextBlocks& blocks, int fontHeight, const TTextPlacement& placement);

// How a line is drawn: whole, justified (every line of a justified caption but its last) or
// character by character along a slanted baseline.
enum class TLineDrawing : uint8_t { Whole, Justified, Slanted };
TLineDrawing LineDrawing(TTextAlignment alignment, int charShiftAngle, size_t line, size_t lineCount);

// The pen's x of each character of a justified line, relative to the line's x: every inner
// blank gets (available - width) div blanks extra pixels before it, and the blank whose running
// number is round(blanks / remainder) one more.
std::vector<int> JustifiedCharX(const TTextBlock& line, const ITextMeasure& font, int available);

// The place of each character of a line drawn along a baseline slanted by `angle` degrees,
// relative to the line's place: x is the width of the text before it, y its offset.
TPoints SlantedCharOffsets(const TTextBlock& line, const ITextMeasure& font, int angle);

}  // namespace bf
