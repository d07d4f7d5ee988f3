// fishkas.cpp: the id counter and the lookup of the pieces.
#include "game/fishkas.h"

#include <stdexcept>
#include <string>

namespace bf {

int TFishkas::Add(const TFishka& piece) {
  // The new piece's id is the list's size before this call: after ids 0 to 2 the next is 3, even
  // if 1 was erased.
  Items.emplace_back(piece);
  ++Count;
  return LastId();
}

void TFishkas::Erase(int id) {
  if (!Contains(id)) return;
  // Emptying the place instead of removing it keeps every later id pointing at its own piece.
  Items[id].reset();
  --Count;
}

TFishka& TFishkas::operator[](int id) {
  if (!Contains(id)) throw std::out_of_range("no piece " + std::to_string(id));
  return *Items[id];
}

const TFishka& TFishkas::operator[](int id) const {
  if (!Contains(id)) throw std::out_of_range("no piece " + std::to_string(id));
  return *Items[id];
}

std::vector<int> TFishkas::Ids() const {
  std::vector<int> ids;
  for (int id = 0; id < static_cast<int>(Items.size()); ++id)
    if (Items[id]) ids.push_back(id);
  return ids;
}

}  // namespace bf
