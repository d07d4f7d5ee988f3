// piece_catalog.cpp: generates the piece types and their rotation cycles.
#include "tools/forge/piece_catalog.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "tools/forge/board_geometry.h"
#include "tools/forge/byte_writer.h"
#include "storage/zel_xml.h"
#include "tools/forge/text_out.h"

namespace forge {

namespace {

// Generates the piece types as sets of border bits and writes the members built from them. The
// one-part types are the sixteen possible sets in a fixed order, and a type's number is its place
// in that order; the four-part types come from a table of designs, each turned until it is back at
// its start. Both lists are built on first use and then shared by the lookups and the writers. A
// type points to its next turn by name, so the names tie the turns together.
constexpr TBorderSet B1 = 1, B2 = 2, B3 = 4, B4 = 8;

// `Parts` is indexed by TPartPosition: top, left, right, bottom.
struct TDesign {
  const char* Name;
  std::array<TBorderSet, PartsPerBigPiece> Parts;
};

// Base orientations. Internal lines pair up as T3-L1, T2-R4, B4-L2, B1-R3.
const TDesign Designs[] = {
    {"Q01", {B2 | B3, B1 | B2, B3 | B4, B1 | B4}},       // closed ring
    {"Q02", {B1 | B2 | B3, B1 | B2, B3 | B4, B1 | B4}},  // ring with one tail
    {"Q03", {B2 | B3, B1 | B3, B2 | B4, 0}},             // arch from L's SW edge to R's SE edge
    {"Q04", {B3, B1, B3, B1}},                           // two short bars
    {"Q05", {B3 | B4, B1 | B2, 0, B2 | B4}},             // zigzag from T's NW edge to B's SE edge
};

// A quarter turn clockwise: the top part moves right, right to bottom, bottom to left, left to top.
std::array<TBorderSet, PartsPerBigPiece> Rotate(const std::array<TBorderSet, PartsPerBigPiece>& p) {
  // Each part changes place and has its own borders turned as well. The result needs its own array
  // because `p` is still being read.
  std::array<TBorderSet, PartsPerBigPiece> r{};
  r[ppRight] = RotateBorderSet(p[ppTop]);
  r[ppBottom] = RotateBorderSet(p[ppRight]);
  r[ppLeft] = RotateBorderSet(p[ppBottom]);
  r[ppTop] = RotateBorderSet(p[ppLeft]);
  return r;
}

// Names break the tie between sets with equally many lines. Placed pieces refer to a type by its
// index here, so another order would give them other pieces.
std::vector<TSimpleType> MakeSimpleTypes() {
  std::vector<TBorderSet> sets;
  for (TBorderSet s = 0; s < 16; ++s) sets.push_back(s);
  std::stable_sort(sets.begin(), sets.end(), [](TBorderSet a, TBorderSet b) {
    const int ca = std::popcount(a), cb = std::popcount(b);
    return ca != cb ? ca < cb : BorderSetName(a) < BorderSetName(b);
  });
  std::vector<TSimpleType> types;
  for (TBorderSet s : sets) types.push_back({BorderSetName(s), BorderSetName(RotateBorderSet(s)), s});
  return types;
}

std::vector<TComplexType> MakeComplexTypes() {
  std::vector<TComplexType> types;
  for (const TDesign& d : Designs) {
    std::vector<std::array<TBorderSet, PartsPerBigPiece>> cycle{d.Parts};
    // Stops when the design looks as it did at first, so a symmetric one gets fewer entries: Q01
    // turns into itself and keeps one, Q04 is back after two turns, and Q05 needs four.
    for (auto next = Rotate(d.Parts); next != d.Parts; next = Rotate(next)) cycle.push_back(next);
    for (size_t k = 0; k < cycle.size(); ++k) {
      auto name = [&](size_t n) {
        return cycle.size() == 1 ? std::string(d.Name) : std::string(d.Name) + static_cast<char>('A' + n);
      };
      // The modulo links the last rotation back to the first: Q04A leads to Q04B and that to Q04A.
      // A design with one entry names itself and gets no letter.
      types.push_back({name(k), name((k + 1) % cycle.size()), cycle[k]});
    }
  }
  return types;
}

}  // namespace

std::string BorderSetName(TBorderSet borders) {
  std::string name;
  for (int b = 1; b <= BorderCount; ++b)
    if (borders & (1u << (b - 1))) name += static_cast<char>('0' + b);
  return name.empty() ? "0" : name;
}

// Characters that are no border digit are skipped, so "0" gives the empty set and BorderSetName's
// names read back unchanged.
TBorderSet BorderSetOf(const std::string& name) {
  TBorderSet s = 0;
  for (char c : name)
    if (c >= '1' && c <= '0' + BorderCount) s |= 1u << (c - '1');
  return s;
}

// Border 4 wraps round to border 1. For borders 3 and 4, 12 shifts to 24, 12 >> 3 adds 1, and the
// mask cuts 25 to 9, which is borders 1 and 4.
TBorderSet RotateBorderSet(TBorderSet borders) { return ((borders << 1) | (borders >> 3)) & 15u; }

TBorderSet SiblingBorders(int position) {
  static constexpr TBorderSet Siblings[PartsPerBigPiece] = {B2 | B3, B1 | B2, B3 | B4, B1 | B4};
  return Siblings[position];
}

const std::vector<TSimpleType>& SimpleTypes() {
  static const std::vector<TSimpleType> types = MakeSimpleTypes();
  return types;
}

int SimpleTypeIndex(const std::string& name) {
  const auto& types = SimpleTypes();
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].Name == name) return static_cast<int>(i);
  return -1;
}

const std::vector<TComplexType>& ComplexTypes() {
  static const std::vector<TComplexType> types = MakeComplexTypes();
  return types;
}

std::vector<uint8_t> FishkasTypesTable() {
  TByteWriter out;
  // A record holds no number, only the two names and padding, so the table must keep the order of
  // SimpleTypes.
  for (const TSimpleType& t : SimpleTypes()) {
    out.ShortString(t.Name, 32);
    out.ShortString(t.NextName, 32);
    out.Zeros(60);
  }
  return out.Bytes();
}

std::string ComplexFishkaTypesXml() {
  bf::TZelParser doc;
  bf::TZelXMLTag* root = doc.AddChild("ComplexFishkaTypes");
  for (const TComplexType& t : ComplexTypes()) {
    bf::TZelXMLTag* type = root->AddChild("FishkaType");
    type->AddAttribute("Name", t.Name);
    type->AddAttribute("NextRotateName", t.NextRotateName);
    type->AddAttribute("Width", "2");
    type->AddAttribute("Height", "2");
    type->AddAttribute("Image", t.Name);
    for (int p = 0; p < PartsPerBigPiece; ++p) {
      bf::TZelXMLTag* part = type->AddChild("FishIn");
      part->AddAttribute("Frag", std::to_string(p));
      part->AddAttribute("Type", BorderSetName(t.Parts[p]));
      // Depends on the position alone, not on the lines drawn: part 0 has "23" in every type.
      part->AddAttribute("ConnectedBorders", BorderSetName(SiblingBorders(p)));
    }
  }
  return doc.SaveToText();
}

std::string FishCombinationsText() {
  // Read and kept by the game but used by no rule: one combination, one stamp, two entries.
  TTextOut out;
  out.Line("<FishkaCombination>");
  out.Line("\t<Stamp>");
  out.Line("\t\t<FishkaInStamp x=\"0\" y=\"0\" type=\"6\"/>");
  out.Line("\t\t<FishkaInStamp x=\"1\" y=\"1\" type=\"3\"/>");
  out.Line("\t</Stamp>");
  out.Line("</FishkaCombination>");
  return out.Text();
}

}  // namespace forge
