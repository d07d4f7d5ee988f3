// memory_stream.h: a growable byte buffer with a position, the stream type of archive members
// and of everything read from or written to them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : Data(std::move(bytes)) {}
  explicit TMemoryStream(std::string_view text) : Data(text.begin(), text.end()) {}

  size_t Size() const { return Data.size(); }
  size_t Position() const { return Pos; }
  void SetPosition(size_t position) { Pos = position > Data.size() ? Data.size() : position; }
  // Resizes the buffer (new bytes are zero); the position stays within it.
  void SetSize(size_t size);
  void Clear();

  // Reads up to `count` bytes at the position and advances it; returns the number read.
  size_t Read(void* buffer, size_t count);
  // Writes at the position, growing the buffer as needed.
  void Write(const void* buffer, size_t count);
  void WriteText(std::string_view text) { Write(text.data(), text.size()); }

  uint8_t* Memory() { return Data.data(); }
  const uint8_t* Memory() const { return Data.data(); }
  const std::vector<uint8_t>& Bytes() const { return Data; }
  std::vector<uint8_t>& Bytes() { return Data; }
  std::string Text() const { return std::string(Data.begin(), Data.end()); }

 private:
  std::vector<uint8_t> Data;
  size_t Pos = 0;
};

}  // namespace bf
