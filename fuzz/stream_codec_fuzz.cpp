// stream_codec_fuzz.cpp: a key and a payload from any bytes through the codec, the plain-text test
// and the line rotation.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "storage/stream_codec.h"

namespace {

// The plain-text rule told directly: no control byte but TAB and CR, and every LF behind a CR.
bool PlainByRule(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\n' ? i == 0 || s[i - 1] != '\r' : c < 32 && c != '\t' && c != '\r') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte says how many of the next ones form the key (0 to 11, so keys longer than the
  // block occur too).
  const size_t keyLength = bytes.empty() ? 0 : std::min<size_t>(static_cast<unsigned char>(bytes[0]) % 12, size - 1);
  const std::string_view key = bytes.empty() ? std::string_view() : bytes.substr(1, keyLength);
  const std::string_view payload = bytes.empty() ? bytes : bytes.substr(1 + keyLength);

  bf::TMemoryStream source(payload), coded, decoded;
  FUZZ_CHECK(bf::IsPlainText(source) == PlainByRule(payload));
  bf::CodeStream(source, coded, key);
  FUZZ_CHECK(source.Size() == 0 && coded.Position() == 0 && coded.Size() == payload.size());
  bf::IsPlainText(coded);
  bf::CodeStream(coded, decoded, key);
  FUZZ_CHECK(decoded.Text() == payload);

  const std::string encoded = bf::EncodeLine(payload);
  FUZZ_CHECK(encoded.size() == payload.size());
  for (size_t i = 0; i < payload.size(); ++i)
    FUZZ_CHECK((static_cast<unsigned char>(payload[i]) < 32) == (static_cast<unsigned char>(encoded[i]) < 32));
  FUZZ_CHECK(bf::DecodeLine(encoded) == payload);
  return 0;
}
