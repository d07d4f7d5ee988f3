// piece_types.cpp: the type table, name lookups, rotation and the score of a type.
#include "game/piece_types.h"

namespace bf {

// Builds the simple part of the type table, where type i has simple type i as its single part, and
// answers lookups over it. Rotation is a chain of names: NextRotation follows one link, and
// PrevRotation walks on until the next link would be the start. Name searches take the first
// match, and type indexes passed in must be valid.
TCompFishkaTypes SimplePieceTypes(const std::vector<TFishkasType>& simple) {
  TCompFishkaTypes types;
  for (size_t i = 0; i < simple.size(); ++i) {
    TComplexFishkaType t;
    t.Name = simple[i].Name;
    t.NextRotateName = simple[i].NextName;
    t.Image = simple[i].Name;
    t.Parts.push_back({static_cast<int>(i), 0, {}});
    types.push_back(std::move(t));
  }
  return types;
}

bool NameHasBorder(const std::string& name, int border) {
  // A simple type's name is the row of its border digits, so "146" holds borders 1, 4 and 6.
  return name.find(std::to_string(border)) != std::string::npos;
}

int ComplexTypeByName(const TCompFishkaTypes& types, const std::string& name) {
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].Name == name) return static_cast<int>(i);
  return -1;
}

int SimpleTypeByName(const std::vector<TFishkasType>& simple, const std::string& name) {
  for (size_t i = 0; i < simple.size(); ++i)
    if (simple[i].Name == name) return static_cast<int>(i);
  return -1;
}

int NextRotation(const TCompFishkaTypes& types, int type) {
  const int next = ComplexTypeByName(types, types[type].NextRotateName);
  return next < 0 ? type : next;
}

int PrevRotation(const TCompFishkaTypes& types, int type) {
  int current = type;
  // With A to B to C to A, a start at A ends at C. The step limit stops a chain that loops without
  // coming back to its start.
  for (size_t steps = 0; steps < types.size(); ++steps) {
    const int next = ComplexTypeByName(types, types[current].NextRotateName);
    if (next < 0) return type;
    if (next == type) return current;
    current = next;
  }
  return type;
}

int FishkaTypeScore(const TCompFishkaTypes& types, const std::vector<TFishkasType>& simple, int type) {
  const TComplexFishkaType& t = types[type];
  int lines = 0;
  // The length of the name is the line count. Four parts of two lines each give 8, and times a
  // PartCount of 4 that makes 32 points.
  for (const TFishPart& part : t.Parts) lines += static_cast<int>(simple[part.TypeIndex].Name.size());
  return lines * t.PartCount;
}

}  // namespace bf
