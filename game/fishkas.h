// fishkas.h: the pieces of a level by stable id. Ids come from a counter and are never reused
// or renumbered, so the stack, the layers, the held piece and any later holder (bonus timers,
// hints, effects that follow a piece, demo records) keep pointing at the same piece whatever is
// deleted. Iteration runs in creation order.
#pragma once

#include <map>

#include "game/level_model.h"

namespace bf {

class TFishkas {
 public:
  // Gives the piece the next id.
  int Add(const TFishka& piece);
  void Erase(int id);
  bool Contains(int id) const { return Items.count(id) != 0; }
  // An id that names no piece raises std::out_of_range.
  TFishka& operator[](int id) { return Items.at(id); }
  const TFishka& operator[](int id) const { return Items.at(id); }
  // The id the last Add gave, -1 before the first.
  int LastId() const { return NextId - 1; }

  size_t size() const { return Items.size(); }
  bool empty() const { return Items.empty(); }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  bool operator==(const TFishkas&) const = default;

 private:
  std::map<int, TFishka> Items;  // ordered by id, which is creation order
  int NextId = 0;
};

}  // namespace bf
