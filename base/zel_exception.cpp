// zel_exception.cpp
#include "base/zel_exception.h"

#include "base/log.h"
#include "base/main_thread.h"

namespace bf {

namespace {
// An exception must still be raised when its log line cannot be written (a full disk), so a
// failing log is ignored here.
void LogQuietly(const std::string& message) {
  try {
    WriteLog(message);
  } catch (...) {
  }
}
}  // namespace

ZelException::ZelException(const std::string& message) : std::runtime_error(message) {
  CheckMainThread("ZelException");
  LogQuietly(message);
}

void LogPlainError(const std::exception& e) { LogQuietly(e.what()); }

}  // namespace bf
