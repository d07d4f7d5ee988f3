// byte_writer.h: appends little-endian fields to a byte buffer, for the binary board tables.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace forge {

class TByteWriter {
 public:
  void Byte(int v) { Data.push_back(static_cast<uint8_t>(v)); }
  void UInt16(int v) {
    Byte(v & 0xFF);
    Byte((v >> 8) & 0xFF);
  }
  void Int16(int v) { UInt16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
  void Zeros(size_t count) { Data.insert(Data.end(), count, 0); }
  // A length byte followed by `capacity` characters, the unused ones zero.
  void ShortString(std::string_view text, size_t capacity) {
    const size_t length = text.size() < capacity ? text.size() : capacity;
    Byte(static_cast<int>(length));
    Data.insert(Data.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    Zeros(capacity - length);
  }
  const std::vector<uint8_t>& Bytes() const { return Data; }

 private:
  std::vector<uint8_t> Data;
};

}  // namespace forge
