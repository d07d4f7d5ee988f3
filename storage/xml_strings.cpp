// xml_strings.cpp: text routines of the XML module.
#include "storage/xml_strings.h"

namespace bf {

namespace {

// All occurrences of `from` replaced by `to`, scanning left to right without rescanning the
// replacements.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  for (size_t hit; (hit = s.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(s.substr(pos));
  return out;
}

bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Line breaks and TABs all read back as spaces.
bool HasBreakOrTab(std::string_view s) { return s.find_first_of("\t\r\n") != std::string_view::npos; }

// The reader trims these ends away.
bool HasControlAtEnds(std::string_view s) {
  return !s.empty() && (IsControlOrSpace(s.front()) || IsControlOrSpace(s.back()));
}

// Where the markup holding the string ends: the first ">" of a tag, "?>" of the head.
bool HasMarkupEnd(std::string_view s, bool inHead) {
  return s.find(inHead ? "?>" : ">") != std::string_view::npos;
}

}  // namespace

int PosFrom(std::string_view sub, std::string_view s, int start) {
  if (sub.empty() || s.empty()) return 0;
  const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (from >= s.size()) return 0;
  const size_t hit = s.find(sub, from);
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit + 1);
}

std::string TextBetween(std::string_view s, std::string_view open, std::string_view close, int start) {
  const int openPos = PosFrom(open, s, start);
  if (openPos == 0) return {};
  const int closePos = PosFrom(close, s, openPos + 1);
  if (closePos == 0) return {};
  const int textStart = openPos + static_cast<int>(open.size());
  if (closePos < textStart) return {};
  return std::string(s.substr(static_cast<size_t>(textStart - 1), static_cast<size_t>(closePos - textStart)));
}

std::string CollapseBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(s[i] == '\t' ? ' ' : s[i]);
    }
  }
  return out;
}

std::string DecodeEntities(std::string_view s) {
  if (s.find('&') == std::string_view::npos) return std::string(s);
  std::string out = ReplaceAll(s, "&lt;", "<");
  out = ReplaceAll(out, "&gt;", ">");
  out = ReplaceAll(out, "&amp;", "&");
  out = ReplaceAll(out, "&apos;", "'");
  return ReplaceAll(out, "&quot;", "\"");
}

std::string EncodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string_view FrontTagName(std::string_view inside) {
  return TrimControls(inside.substr(0, inside.find(' ')));
}

bool IsWritableTagName(std::string_view name, bool withAttributes) {
  // Without a name the attributes would be read as one.
  if (name.empty()) return !withAttributes;
  return name.find(' ') == std::string_view::npos && !HasBreakOrTab(name) && !HasControlAtEnds(name) &&
         !HasMarkupEnd(name, false);
}

bool IsWritableAttribute(std::string_view name, std::string_view value, bool inHead) {
  return name.find('=') == std::string_view::npos && !HasBreakOrTab(name) && !HasControlAtEnds(name) &&
         !HasMarkupEnd(name, inHead) && value.find('"') == std::string_view::npos && !HasBreakOrTab(value) &&
         !HasMarkupEnd(value, inHead);
}

bool IsWritableText(std::string_view text) {
  // Decoding turns the ampersand back first, so "&apos;" and "&quot;" would come back as ' and ".
  return !HasBreakOrTab(text) && !HasControlAtEnds(text) && text.find("&apos;") == std::string_view::npos &&
         text.find("&quot;") == std::string_view::npos;
}

std::string_view TrimControls(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsControlOrSpace(s[b])) ++b;
  while (e > b && IsControlOrSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace bf
