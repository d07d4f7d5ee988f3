// system_report.cpp
#include "app/system_report.h"

#include <array>
#include <cstring>

#include "platform/system_info.h"

namespace bf {

// Asks the processor and the platform layer for what the start log tells about the machine. Each
// CPUID range is first asked for its highest function number, and higher functions are read only
// if that number covers them. The four words of r are EAX, EBX, ECX and EDX in that order.
TProcessorInfo ReadProcessorFeatures() {
  TProcessorInfo info;
  info.Count = platform::ProcessorCount();
  std::array<uint32_t, 4> r{};
  if (!platform::Cpuid(0, r)) return info;
  char vendor[13] = {};
  // The vendor text runs through EBX, EDX, ECX, hence r[3] before r[2]; the thirteenth byte stays
  // zero and ends it.
  std::memcpy(vendor, &r[1], 4);
  std::memcpy(vendor + 4, &r[3], 4);
  std::memcpy(vendor + 8, &r[2], 4);
  info.Vendor = vendor;
  if (r[0] >= 1) {
    platform::Cpuid(1, r);
    // A signature of 0x6F8 gives family 6 and model 15; the extended family and model bits are not
    // added.
    info.Family = static_cast<int>((r[0] >> 8) & 0xF);
    info.Model = static_cast<int>((r[0] >> 4) & 0xF);
    const uint32_t edx = r[3];
    if (edx & (1u << 8)) info.Features |= pfCmpxchg8b;
    if (edx & (1u << 15)) info.Features |= pfCmov;
    if (edx & (1u << 23)) info.Features |= pfMmx;
    if (edx & (1u << 25)) info.Features |= pfSse;
    if (edx & (1u << 26)) info.Features |= pfSse2;
  }
  platform::Cpuid(0x80000000u, r);
  if (r[0] > 0x80000000u) {
    platform::Cpuid(0x80000001u, r);
    const uint32_t edx = r[3];
    if (edx & (1u << 22)) info.Features |= pfAmdMmx;
    if (edx & (1u << 31)) info.Features |= pf3DNow;
    if (edx & (1u << 30)) info.Features |= pf3DNowExt;
  }
  return info;
}

std::string ProcessorText() {
  std::array<uint32_t, 4> r{};
  if (!platform::Cpuid(0x80000000u, r) || r[0] < 0x80000004u) return {};
  char brand[49] = {};
  for (uint32_t i = 0; i < 3; ++i) {
    platform::Cpuid(0x80000002u + i, r);
    // Three calls of 16 bytes fill 48, and the last byte of brand stays zero as the terminator.
    std::memcpy(brand + 16 * i, r.data(), 16);
  }
  return std::string(brand);
}

std::vector<std::string> SystemInformationLines() {
  return {"System Information", "   OS Version: " + platform::OSVersionText(), "   Processor: " + ProcessorText(),
          "   Total Memory: " + std::to_string(platform::TotalMemoryBytes() >> 20) + " Mb"};
}

}  // namespace bf
