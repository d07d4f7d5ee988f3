// ini_file.h: INI files with the usual semantics: [sections], key=value lines, section and key
// names compared ignoring case, reads with a default, and writes of one key that keep every other
// line of the file as it was.
#pragma once

#include <string>
#include <vector>

namespace platform {

class TIniFile {
 public:
  // Reads the file if it exists; a missing or unreadable file is an empty one.
  explicit TIniFile(std::string path);

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  bool SectionExists(const std::string& section) const;
  // Decimal integer; missing or not a number gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;

  // Changes the value in memory: the first matching key of the first matching section, or a new
  // line at the end of that section, or a new section at the end of the file.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);

  // Replaces the file on disk with the lines in memory (CR LF ends). False with `error` on failure.
  bool Save(std::string& error) const;

  const std::string& Path() const { return FilePath; }
  std::string Text() const;

 private:
  // Index of the line holding the key inside the section, or -1; `sectionEnd` gets the index after
  // the section's last key line (or -1 when the section is missing).
  int FindKey(const std::string& section, const std::string& key, int* sectionEnd) const;

  std::string FilePath;
  std::vector<std::string> Lines;
};

}  // namespace platform
