// log.h: the game's plain-text log, one "{minutes:seconds:millis} message" entry per CR LF line.
// The log belongs to the main thread (base/main_thread.h); other threads queue their lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bf {

// Where entries go: Directory + BaseName + ".log" unless a call names another file. Until a
// directory is set (tests of single modules) entries reach only the captures below.
void SetLogDirectory(const std::string& directory);
void SetLogBaseName(const std::string& baseName);
void SetLogStartTick(uint32_t tick);
std::string LogFilePath(const std::string& fileName = "");

// "{1:5:4} " for 65.004 s: minutes (not wrapped), seconds, milliseconds, without leading zeros.
std::string LogLinePrefix(uint32_t elapsedMs);

// Appends one entry and flushes it, so the file is complete up to the last line even when the
// program dies. Throws std::runtime_error when the file cannot be written.
void WriteLog(const std::string& message, const std::string& fileName = "");

// Collects the messages (without prefix) written while it lives; tests read them.
class TLogCapture {
 public:
  TLogCapture();
  ~TLogCapture();
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return Captured; }
  bool Contains(const std::string& message) const;

 private:
  friend void WriteLog(const std::string&, const std::string&);
  std::vector<std::string> Captured;
  TLogCapture* Previous;
};

}  // namespace bf
