// sha256.h: the SHA-256 digest of a byte string, to record in build notes which exact source
// files the content was made from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::vector<uint8_t>& bytes);

}  // namespace forge
