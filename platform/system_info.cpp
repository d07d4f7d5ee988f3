// system_info.cpp: Linux implementation.
#include "platform/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "platform/file_system.h"
#include "base/text_lines.h"

namespace platform {

namespace {

// Gathers facts about the machine from os-release, uname, the cpuid instruction, sysinfo and
// sysconf. Each query stands alone and reports failure in its result: empty text, false, zero
// bytes or one processor. PrettyName takes the first PRETTY_NAME line it finds, trying /etc before
// /usr/lib, and strips one pair of matching quotes.
std::string PrettyName() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    const auto text = ReadFileText(path);
    if (!text) continue;
    for (const std::string& line : bf::SplitLines(*text)) {
      if (line.rfind("PRETTY_NAME=", 0) == 0) {
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
          value = value.substr(1, value.size() - 2);
        return value;
      }
    }
  }
  return {};
}

}  // namespace

std::string OSVersionText() {
  std::string text = PrettyName();
  utsname u{};
  if (uname(&u) == 0) {
    const std::string kernel = std::string(u.sysname) + " " + u.release;
    // Without a pretty name the kernel text stands alone, with no leading comma.
    text = text.empty() ? kernel : text + ", " + kernel;
  }
  return text;
}

bool Cpuid(uint32_t leaf, std::array<uint32_t, 4>& regs) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  __cpuid(leaf, a, b, c, d);
  regs = {a, b, c, d};
  return true;
#else
  (void)leaf;
  regs = {0, 0, 0, 0};
  return false;
#endif
}

uint64_t TotalMemoryBytes() {
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes; widening first keeps the product from overflowing
  // where long has 32 bits.
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

int ProcessorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure, so callers get at least 1.
  return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace platform
