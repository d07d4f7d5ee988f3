// member_bytes.cpp
#include "storage/member_bytes.h"

#include <algorithm>
#include <cstring>

namespace bf {

size_t TByteReader::Read(void* buffer, size_t count) {
  const size_t n = std::min(count, Remaining());
  // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
  if (n > 0) std::memcpy(buffer, Bytes.data() + Pos, n);
  Pos += n;
  return n;
}

const std::vector<uint8_t>& TMemberBytes::Vector() const {
  // Static, so the returned reference outlives the call.
  static const std::vector<uint8_t> None;
  return Shared ? *Shared : None;
}

}  // namespace bf
