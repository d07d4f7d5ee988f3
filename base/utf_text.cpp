// utf_text.cpp: UTF-8 <-> UTF-16 with ill-formed input replaced, never refused.
#include "base/utf_text.h"

#include <cstdint>

namespace bf {

namespace {

// The bytes a character starting with `lead` takes, and the range its second byte must lie in;
// the range is what rules out overlong forms, surrogates and values past U+10FFFF. 0: no lead.
struct TLeadRule {
  int Length;
  uint8_t SecondLow;
  uint8_t SecondHigh;
};

// The test for 0xED must stand before the range 0xE1 to 0xEF, which would otherwise take it and
// let encoded surrogates through. Bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no test and get length
// 0.
TLeadRule RuleOf(uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  // A second byte below 0xA0 would make a value under 0x800, which fits in two bytes.
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Expects a value up to 0x10FFFF that is no surrogate and does not check it; Utf16ToUtf8 sees to
// both. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // UTF-16 needs no more units than UTF-8 has bytes, so the string does not grow again.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const TLeadRule rule = RuleOf(lead);
    if (rule.Length == 1) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    if (rule.Length == 0) {
      out.push_back(ReplacementChar);
      ++i;
      continue;
    }
    // Keeps the value bits of the lead: for length 3 the mask is 0x7F >> 3 = 0x0F.
    uint32_t c = lead & (0x7F >> rule.Length);
    size_t used = 1;
    for (; used < static_cast<size_t>(rule.Length) && i + used < text.size(); ++used) {
      const auto b = static_cast<uint8_t>(text[i + used]);
      const uint8_t low = used == 1 ? rule.SecondLow : 0x80;
      const uint8_t high = used == 1 ? rule.SecondHigh : 0xBF;
      if (b < low || b > high) break;
      c = (c << 6) | (b & 0x3F);
    }
    // Skips only the accepted bytes. The one that broke the sequence is read again as a possible
    // lead, so E2 82 41 gives U+FFFD and then 'A'.
    i += used;
    if (used < static_cast<size_t>(rule.Length)) {
      out.push_back(ReplacementChar);
    } else if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 leaves 0xF600 here, whose upper and lower ten bits make the pair D83D DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      // Steps over the low half; otherwise the next pass would take it for a lone surrogate and
      // add a U+FFFD.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, ReplacementChar);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace bf
