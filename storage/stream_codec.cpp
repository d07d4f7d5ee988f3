// stream_codec.cpp: block codec, plain-text test and line rotation of the save files.
#include "storage/stream_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace bf {

namespace {

constexpr size_t BlockSize = 8;
using TBlock = std::array<uint8_t, BlockSize>;

TBlock KeyBlock(std::string_view key) {
  if (key.empty()) key = "1";
  TBlock k{};
  for (size_t i = 0; i < BlockSize; ++i) k[i] = static_cast<uint8_t>(key[i % key.size()]);
  return k;
}

// Bit j of the result's byte i is bit i of the input's byte j.
TBlock Transpose(const TBlock& b) {
  TBlock c{};
  for (size_t i = 0; i < BlockSize; ++i)
    for (size_t j = 0; j < BlockSize; ++j) c[i] = static_cast<uint8_t>(c[i] | (((b[j] >> i) & 1u) << j));
  return c;
}

constexpr int RingStart = 32;
constexpr int RingSize = 256 - RingStart;

std::string Rotate(std::string_view line, int by) {
  std::string out(line);
  for (char& ch : out) {
    const int c = static_cast<unsigned char>(ch);
    if (c >= RingStart) ch = static_cast<char>(static_cast<uint8_t>((c - RingStart + by) % RingSize + RingStart));
  }
  return out;
}

}  // namespace

void CodeStream(TMemoryStream& source, TMemoryStream& target, std::string_view key) {
  const TBlock k = KeyBlock(key);
  // Taking the bytes out first empties the source and lets source and target be one stream.
  const std::vector<uint8_t> input = std::move(source.Bytes());
  source.Clear();
  target.Clear();
  for (size_t at = 0;; at += BlockSize) {
    const size_t n = std::min(BlockSize, input.size() - at);
    TBlock b{};
    for (size_t i = 0; i < BlockSize; ++i) b[i] = static_cast<uint8_t>((i < n ? input[at + i] : 0) ^ k[i]);
    if (n < BlockSize) {
      target.Write(b.data(), n);
      break;
    }
    TBlock c = Transpose(b);
    for (size_t i = 0; i < BlockSize; ++i) c[i] ^= k[i];
    target.Write(c.data(), BlockSize);
  }
  target.SetPosition(0);
}

bool IsPlainText(const TMemoryStream& stream) {
  const auto& bytes = stream.Bytes();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = bytes[i];
    if (c >= 32 || c == '\t' || c == '\r') continue;
    if (c == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    return false;
  }
  return true;
}

std::string EncodeLine(std::string_view line) { return Rotate(line, LineRotation); }

std::string DecodeLine(std::string_view line) { return Rotate(line, RingSize - LineRotation); }

}  // namespace bf
