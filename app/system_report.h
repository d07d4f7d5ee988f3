// system_report.h: the processor record and the system lines written to the log at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bf {

// Feature bits of TProcessorInfo::Features.
enum : uint8_t {
  pfCmpxchg8b = 1 << 0,
  pfCmov = 1 << 1,
  pfMmx = 1 << 2,
  pfAmdMmx = 1 << 3,
  pfSse = 1 << 4,
  pfSse2 = 1 << 5,
  pf3DNow = 1 << 6,
  pf3DNowExt = 1 << 7,
};

struct TProcessorInfo {
  std::string Vendor;  // 12 characters
  int Count = 0;
  int Family = 0;  // bits 8 to 11 of the signature
  int Model = 0;   // bits 4 to 7
  uint8_t Features = 0;
};

// Fills the record as far as the processor answers.
TProcessorInfo ReadProcessorFeatures();

// The brand string of extended functions 0x80000002 to 0x80000004 up to its first zero byte,
// leading spaces kept; empty where the processor does not report one.
std::string ProcessorText();

// "System Information", "   OS Version: ...", "   Processor: ...", "   Total Memory: N Mb".
std::vector<std::string> SystemInformationLines();

}  // namespace bf
