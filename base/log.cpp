// log.cpp: appending log writer.
#include "base/log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/clock.h"
#include "base/main_thread.h"
#include "base/path_text.h"

namespace bf {

namespace {
// Appends timed lines to a log file and hands the bare message to the innermost capture. The
// setters only store the state below, so directory, base name and start tick take effect from the
// next WriteLog on. Captures form a stack through ActiveCapture and Previous, so they must end in
// the reverse order of their making.
std::string Directory;
std::string BaseName = "Brackenfold";
uint32_t StartTick = 0;
TLogCapture* ActiveCapture = nullptr;
}  // namespace

void SetLogDirectory(const std::string& directory) { Directory = directory; }
void SetLogBaseName(const std::string& baseName) { BaseName = baseName; }
void SetLogStartTick(uint32_t tick) { StartTick = tick; }

std::string LogFilePath(const std::string& fileName) {
  return JoinPath(Directory, fileName.empty() ? BaseName + ".log" : fileName);
}

std::string LogLinePrefix(uint32_t elapsedMs) {
  char text[48];
  // The largest 32-bit time gives "{71582:47:295} ", which fits the buffer.
  std::snprintf(text, sizeof text, "{%u:%u:%u} ", static_cast<unsigned>(elapsedMs / 60000),
                static_cast<unsigned>((elapsedMs / 1000) % 60), static_cast<unsigned>(elapsedMs % 1000));
  return text;
}

void WriteLog(const std::string& message, const std::string& fileName) {
  CheckMainThread("the log");
  if (ActiveCapture) ActiveCapture->Captured.push_back(message);
  if (Directory.empty()) return;
  const std::string line = LogLinePrefix(TickCount() - StartTick) + message + "\r\n";
  const std::string path = LogFilePath(fileName);
  // Binary mode keeps Windows from turning the CR LF into CR CR LF.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) throw std::runtime_error("Cannot write the log file " + path);
  const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  // fclose stands first in the condition so that the file is closed after a short write too;
  // buffered bytes may fail only here.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("Cannot write the log file " + path);
}

TLogCapture::TLogCapture() : Previous(ActiveCapture) { ActiveCapture = this; }
TLogCapture::~TLogCapture() { ActiveCapture = Previous; }

bool TLogCapture::Contains(const std::string& message) const {
  return std::find(Captured.begin(), Captured.end(), message) != Captured.end();
}

}  // namespace bf
