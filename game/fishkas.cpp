// fishkas.cpp: the id counter of the pieces.
#include "game/fishkas.h"

namespace bf {

int TFishkas::Add(const TFishka& piece) {
  const int id = NextId++;
  Items.emplace(id, piece);
  return id;
}

void TFishkas::Erase(int id) { Items.erase(id); }

}  // namespace bf
