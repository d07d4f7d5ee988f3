// member_bytes.h: the bytes of an archive member as a shared, immutable value, and a read cursor
// over any byte span. Bytes handed out stay valid for as long as someone holds them, whatever
// the archive does afterwards (a member read again, the archive reopened or freed), so decoders
// that keep them (sounds, effects) never read freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bf {

// Reads a span front to back; each reader has its own position, so any number of them may walk
// the same bytes.
class TByteReader {
 public:
  TByteReader() = default;
  explicit TByteReader(std::span<const uint8_t> bytes) : Bytes(bytes) {}

  size_t Size() const { return Bytes.size(); }
  size_t Position() const { return Pos; }
  size_t Remaining() const { return Bytes.size() - Pos; }
  void SetPosition(size_t position) { Pos = position > Bytes.size() ? Bytes.size() : position; }
  // Copies up to `count` bytes at the position and advances it; returns the number copied.
  size_t Read(void* buffer, size_t count);
  // The bytes from the position to the end.
  std::span<const uint8_t> Rest() const { return Bytes.subspan(Pos); }

 private:
  std::span<const uint8_t> Bytes;
  size_t Pos = 0;
};

class TMemberBytes {
 public:
  TMemberBytes() = default;
  explicit TMemberBytes(std::vector<uint8_t> bytes)
      : Shared(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}

  size_t Size() const { return Shared ? Shared->size() : 0; }
  bool Empty() const { return Size() == 0; }
  const uint8_t* Data() const { return Shared ? Shared->data() : nullptr; }
  std::span<const uint8_t> Span() const { return {Data(), Size()}; }
  // Readers take the bytes as a span; it lives as long as this value or a copy of it.
  operator std::span<const uint8_t>() const { return Span(); }
  // For decoders that take a whole vector.
  const std::vector<uint8_t>& Vector() const;
  std::string Text() const { return std::string(Data(), Data() + Size()); }
  TByteReader Reader() const { return TByteReader(Span()); }

 private:
  std::shared_ptr<const std::vector<uint8_t>> Shared;
};

}  // namespace bf
