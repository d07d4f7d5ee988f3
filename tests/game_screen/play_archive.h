// play_archive.h: the members of a small archive in which the engine can start a level of the
// test board: the board tables and types, scene 1 with the level "T1.xml" of one layer on the
// two neighbouring frags (2, 2) and (3, 3) (a piece with one line on each, the lines meeting,
// completes it), and grey pictures: the back picture 0x40, the layer's picture 0x60, pieces 0x80.
#pragma once

#include <cstdint>
#include <string>

#include "storage/file_folder.h"
#include "tests/game/game_fixture.h"

namespace bftest {

void AddPlayLevel(bf::TFileFolder& folder, const TLattice& lattice);
// A PNG of one grey value.
std::string GreyPng(int width, int height, uint8_t grey);

}  // namespace bftest
