// high_scores_fuzz.cpp: any bytes as a high-score file, line-rotated or plain. At most 21 entries
// are read, and writing the table and reading it again gives the same table.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "saves/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bf::THighScoresRead read = bf::ReadHighScores(bytes);
  FUZZ_CHECK(read.Table.size() <= bf::MaxReadHighScores);
  const bf::THighScoresRead again = bf::ReadHighScores(bf::HighScoresText(read.Table));
  FUZZ_CHECK(again.Skipped == 0);
  FUZZ_CHECK(again.Table == read.Table);
  return 0;
}
