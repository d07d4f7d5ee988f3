// players_file_seeds.cpp: players files written by the game's own writer, coded and plain.
#include <string>

#include "fuzz/seed_writer.h"
#include "saves/players_file.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  const bf::TPlayersList one{0, {{"Ann", std::nullopt}}};
  // In each state the first value must be a scene from 1 and the sixth a mode of 1 or 2, as the
  // fuzz target checks; both modes occur here. Two names hold non-ASCII letters.
  const bf::TPlayersList three{
      1, {{"Ann", std::nullopt}, {"Jürgen", bf::StoredState({3, 2, 12, 18450, 17200, 2})}, {"Анна", bf::StoredState({1, 0, 0, 0, 0, 1})}}};
  bffuzz::WriteSeed(dir, "one_coded", bf::PlayersFileBytes(one));
  bffuzz::WriteSeed(dir, "one_plain", bf::PlayersText(one));
  bffuzz::WriteSeed(dir, "three_coded", bf::PlayersFileBytes(three));
  bffuzz::WriteSeed(dir, "three_plain", bf::PlayersText(three));
  // The current player is 0 though the list is empty, so the index has no entry.
  bffuzz::WriteSeed(dir, "empty_root", bf::PlayersText({0, {}}));
  return 0;
}
