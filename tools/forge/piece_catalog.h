// piece_catalog.h: the simple piece types (every set of border line ends) and the four-part
// types with their rotations, and the members written from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace forge {

// Line ends as a bit set: bit b - 1 for border b.
using TBorderSet = unsigned;

struct TSimpleType {
  std::string Name;      // border digits in ascending order, "0" for none
  std::string NextName;  // one clockwise quarter turn on
  TBorderSet Borders = 0;
};

// Parts of a four-part piece in probe order: top, left, right, bottom.
enum TPartPosition { ppTop = 0, ppLeft = 1, ppRight = 2, ppBottom = 3 };
constexpr int PartsPerBigPiece = 4;

struct TComplexType {
  std::string Name;
  std::string NextRotateName;
  std::array<TBorderSet, PartsPerBigPiece> Parts{};
};

std::string BorderSetName(TBorderSet borders);
TBorderSet BorderSetOf(const std::string& name);
TBorderSet RotateBorderSet(TBorderSet borders);
// The borders at which each part position touches its sibling parts.
TBorderSet SiblingBorders(int position);

// All 16 simple types, sorted by line count and then by digits ("13" is type 6, "134" type 13).
const std::vector<TSimpleType>& SimpleTypes();
int SimpleTypeIndex(const std::string& name);  // -1 when absent
// The four-part designs with all their rotations, in file order.
const std::vector<TComplexType>& ComplexTypes();

std::vector<uint8_t> FishkasTypesTable();   // "Romb_FishkasTypes.dat"
std::string ComplexFishkaTypesXml();        // "ComplexFishkaTypes.xml"
std::string FishCombinationsText();         // "FishCombinations.dat"

}  // namespace forge
