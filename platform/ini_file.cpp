// ini_file.cpp
#include "platform/ini_file.h"

#include <charconv>

#include "platform/file_system.h"
#include "base/text_lines.h"

namespace platform {

namespace {

// Keeps an INI file as a list of raw lines and parses them anew on each lookup, so comments and
// unknown lines survive a save. FindKey does the searching for reads, writes and SectionExists,
// and its line index is valid only until Lines changes. Writes touch memory alone until Save
// passes the joined text to ReplaceFile. Names are compared through an ASCII-only lower-casing
// that does not depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// "[name]" gives name; anything else gives nothing.
bool SectionName(const std::string& line, std::string& name) {
  const std::string t = TrimBlanks(line);
  // The size test also keeps front() and back() away from an empty string.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  name = TrimBlanks(t.substr(1, t.size() - 2));
  return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  // Only the first '=' splits the line, so "a = b = c" gives key "a" and value "b = c".
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = TrimBlanks(line.substr(0, eq));
  if (key.empty() || key[0] == ';') return false;
  value = TrimBlanks(line.substr(eq + 1));
  return true;
}

}  // namespace

// The path is kept even when nothing could be read, so a later Save can create the file.
TIniFile::TIniFile(std::string path) : FilePath(std::move(path)) {
  const auto text = ReadFileText(FilePath);
  if (!text) return;
  Lines = bf::SplitLines(*text);
}

int TIniFile::FindKey(const std::string& section, const std::string& key, int* sectionEnd) const {
  const std::string wantedSection = Lower(section), wantedKey = Lower(key);
  bool inSection = false;
  int found = -1;
  if (sectionEnd) *sectionEnd = -1;
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    std::string name, k, v;
    if (SectionName(Lines[i], name)) {
      if (inSection) return found;  // only the first section of the name counts
      inSection = Lower(name) == wantedSection;
      if (inSection && sectionEnd) *sectionEnd = i + 1;
      continue;
    }
    if (inSection && KeyOf(Lines[i], k, v)) {
      // The end moves only past key lines, so a new key goes before trailing blanks and comments.
      // For "[A]", "x=1", "", "[B]" it is 2, right after "x=1".
      if (sectionEnd) *sectionEnd = i + 1;
      // With duplicate keys the first one wins, but the scan goes on to find the section's end.
      if (found < 0 && Lower(k) == wantedKey) found = i;
    }
  }
  return found;
}

bool TIniFile::SectionExists(const std::string& section) const {
  int sectionEnd = -1;
  // KeyOf rejects empty keys, so "" matches no line and the call serves only to fill sectionEnd.
  FindKey(section, "", &sectionEnd);
  return sectionEnd >= 0;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const {
  const int line = FindKey(section, key, nullptr);
  if (line < 0) return defaultValue;
  std::string k, v;
  // FindKey returns only lines that KeyOf accepts, so the result needs no check. A line "k=" gives
  // an empty value, not the default.
  KeyOf(Lines[line], k, v);
  return v;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  const std::string text = ReadString(section, key, "");
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "-5" is read, while "12x", "+5" and
  // "99999999999" give the default.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  int sectionEnd = -1;
  const int line = FindKey(section, key, &sectionEnd);
  std::string k, v;
  if (line >= 0) {
    KeyOf(Lines[line], k, v);
    // The key keeps the file's spelling, but blanks around it and the '=' are dropped: "Sound = 1"
    // becomes "Sound=0".
    Lines[line] = k + "=" + value;
  } else if (sectionEnd >= 0) {
    Lines.insert(Lines.begin() + sectionEnd, key + "=" + value);
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends in one.
    if (!Lines.empty() && !TrimBlanks(Lines.back()).empty()) Lines.push_back("");
    Lines.push_back("[" + section + "]");
    Lines.push_back(key + "=" + value);
  }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

std::string TIniFile::Text() const {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return text;
}

// Passing true keeps the previous file as a backup.
bool TIniFile::Save(std::string& error) const { return ReplaceFile(FilePath, Text(), true, error); }

}  // namespace platform
