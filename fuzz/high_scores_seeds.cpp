// high_scores_seeds.cpp: high-score files written by the game's own writer, and the rotated
// marks of a line for the dictionary.
#include <string>

#include "fuzz/seed_writer.h"
#include "saves/high_scores.h"
#include "storage/stream_codec.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  bf::THighScores table{{"Ann", 1200, false}, {"Jürgen", 900, false}, {"Анна", 0, false}, {"", -5, false}};
  bffuzz::WriteSeed(dir, "four", bf::HighScoresText(table));
  bffuzz::WriteSeed(dir, "plain", "<High name=\"Ann\" score=\"1200\" />\r\n<High name=\"Bob\" score=\"900\" />\n");
  bf::THighScores many;
  for (int i = 0; i < 25; ++i) many.push_back({std::string("P").append(std::to_string(i)), 5000 - 10 * i, false});
  bffuzz::WriteSeed(dir, "many", bf::HighScoresText(many));
  return 0;
}
