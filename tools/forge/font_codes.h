// font_codes.h: which characters each of the game's fonts carries, in the order of its metrics.
// The replacement glyph (code 0) is not listed: every sheet makes it first.
#pragma once

#include <vector>

namespace forge {

enum class TCodeNeed {
  Required,        // a face without it fails the build
  Optional,        // drawn with the replacement glyph when the face lacks it
  BlankIfMissing,  // a blank of the face's own spacing when the face lacks it
  LikeIfMissing,   // the glyph of `Like` when the face lacks it (same shape, another code)
};

struct TCodeWant {
  int Code;
  TCodeNeed Need;
  int Like = 0;
};

// The body and heading fonts: Basic Latin, Latin-1, Latin Extended-A, the Cyrillic of Russian,
// Ukrainian and Belarusian, and the punctuation, currency and signs the texts use.
std::vector<TCodeWant> TextFontCodes();

// The score font: the space, "+", ",", "-", the digits and "x".
std::vector<TCodeWant> DigitFontCodes();

// The narrow no-break space French puts before ";", "!" and "?" and inside guillemets.
constexpr int NarrowNoBreakSpace = 0x202F;
constexpr int NoBreakSpace = 0xA0;

}  // namespace forge
