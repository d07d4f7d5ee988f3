// level_source.h: reads the level and scene sources of content/ into the level model.
//
// A level source is a text file of keyword lines ('#' starts a comment):
//   Name L01_01.xml                 archive member written for the level
//   NewFishkaPeriod 15000           DropSectionRegeneration 3000        PlayMusic tide01.mo3
//   BackPicture Back01.jpg 0        CatPoint 615 250
//   Effect <Name> <File> <x> <y> [Period] [Visible] [Scrollable]   a background effect of the level
//   Weights 0:6 1:2 Star:1          ColorWeights 1 0 0   BonusWeights 1 0 0 0   FishkaWithBonus 0
//   Layer <altitude> <i0> <j0>      then grid lines, Piece lines, and EndLayer
// A grid line starts with '|'; the character k places after the bar is lattice cell
// (i0 + k, j0 + row), rows counted from 0 within the layer. A hex digit puts a frag there whose
// block picture is that palette colour; '.' and blank leave the cell out. Cells with odd i + j
// must stay blank. "Piece <i> <j> <type name>" puts a piece in place on that cell.
//
// A scene source lists its level sources in play order: "Level L01_01.lvl", one a line.
#pragma once

#include <string>

#include "tools/forge/board_geometry.h"
#include "tools/forge/level_model.h"

namespace forge {

constexpr int PaletteSize = 16;
std::string PaletteBlockName(int index);  // "CubicColor<index>.png"

// Throws std::runtime_error naming the file and line on malformed text.
TLevel ParseLevelSource(const std::string& text, const std::string& fileName, const TBoard& board);
// Reads "Level <file>" lines; the names are relative to the scene file's directory.
std::vector<std::string> ParseSceneSource(const std::string& text, const std::string& fileName);

}  // namespace forge
