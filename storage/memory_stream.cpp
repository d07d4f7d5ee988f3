// memory_stream.cpp
#include "storage/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace bf {

void TMemoryStream::SetSize(size_t size) {
  Data.resize(size);
  // Read subtracts Pos from the size, which would wrap around if Pos lay beyond the end.
  if (Pos > size) Pos = size;
}

void TMemoryStream::Clear() {
  Data.clear();
  // clear alone keeps the capacity; this asks for the memory back.
  Data.shrink_to_fit();
  Pos = 0;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  const size_t n = std::min(count, Data.size() - Pos);
  if (n > 0) std::memcpy(buffer, Data.data() + Pos, n);
  Pos += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  // Only the part past the end grows the buffer: 5 bytes written at position 8 of 10 make it 13.
  if (Pos + count > Data.size()) Data.resize(Pos + count);
  std::memcpy(Data.data() + Pos, buffer, count);
  Pos += count;
}

}  // namespace bf
