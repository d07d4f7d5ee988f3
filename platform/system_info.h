// system_info.h: facts about the machine for the log: operating system, processor, memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64": PRETTY_NAME of os-release and the
// kernel release; empty when neither can be read.
std::string OSVersionText();

// The processor identification instruction: registers EAX, EBX, ECX, EDX of `leaf`. False where
// the processor has no such instruction (non-x86 builds).
bool Cpuid(uint32_t leaf, std::array<uint32_t, 4>& regs);

uint64_t TotalMemoryBytes();
int ProcessorCount();

}  // namespace platform
