// stream_codec_seeds.cpp: seeds for the codec fuzz target: a key-length byte, the key, a payload.
#include <string>

#include "fuzz/seed_writer.h"
#include "storage/stream_codec.h"

namespace {

// Builds corpus files in the layout the codec target reads: a key-length byte, the key, then the
// payload. A document goes in both plain and coded with the save-file key, followed by short
// hand-made payloads.
std::string Seed(std::string_view key, std::string_view payload) {
  return std::string(1, static_cast<char>(key.size())) + std::string(key) + std::string(payload);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  const std::string plain = "<?xml version=\"1.0\"?>\r\n<Players>\r\n\t<P Name=\"Ann\" />\r\n</Players>\r\n";
  bf::TMemoryStream source(plain), coded;
  bf::CodeStream(source, coded, bf::SaveFileKey);
  // The string is written here, not the source stream, because CodeStream leaves its source empty.
  bffuzz::WriteSeed(dir, "plain", Seed(bf::SaveFileKey, plain));
  bffuzz::WriteSeed(dir, "coded", Seed(bf::SaveFileKey, coded.Text()));
  bffuzz::WriteSeed(dir, "lf_only", Seed("abc", "one\ntwo\n"));
  bffuzz::WriteSeed(dir, "empty_key", Seed("", "\nstarts with LF"));
  bffuzz::WriteSeed(dir, "seven", Seed("k", "1234567"));
  return 0;
}
