// font_codes.cpp: the character lists of the fonts.
#include "tools/forge/font_codes.h"

namespace forge {

namespace {

void AddRange(std::vector<TCodeWant>& codes, int first, int last) {
  for (int c = first; c <= last; ++c) codes.push_back({c, TCodeNeed::Required});
}

}  // namespace

std::vector<TCodeWant> TextFontCodes() {
  std::vector<TCodeWant> codes;
  AddRange(codes, 0x20, 0x7E);
  codes.push_back({NoBreakSpace, TCodeNeed::BlankIfMissing});
  AddRange(codes, 0xA1, 0x17F);
  // "ŉ" is deprecated (it decomposes into an apostrophe and "n"); not every display face has it.
  for (TCodeWant& want : codes)
    if (want.Code == 0x149) want.Need = TCodeNeed::Optional;
  AddRange(codes, 0x400, 0x45F);
  AddRange(codes, 0x490, 0x491);  // Ukrainian "Ґ ґ"
  // Dashes, single and double quotes of English, German and French, the bullet, the ellipsis,
  // single guillemets; the French narrow space; the euro, numero and trade mark signs; capital
  // sharp s.
  codes.push_back({0x2010, TCodeNeed::LikeIfMissing, '-'});  // the hyphen of typeset texts
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A})
    codes.push_back({c, TCodeNeed::Required});
  codes.push_back({NarrowNoBreakSpace, TCodeNeed::BlankIfMissing});
  for (int c : {0x20AC, 0x2116, 0x2122, 0x1E9E}) codes.push_back({c, TCodeNeed::Required});
  return codes;
}

std::vector<TCodeWant> DigitFontCodes() {
  std::vector<TCodeWant> codes;
  for (int c : {' ', '+', ',', '-'}) codes.push_back({c, TCodeNeed::Required});
  AddRange(codes, '0', '9');
  codes.push_back({'x', TCodeNeed::Required});
  return codes;
}

}  // namespace forge
