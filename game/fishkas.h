// fishkas.h: the pieces of a level by stable id. Ids come from a counter and are never reused
// or renumbered, so the stack, the layers, the held piece and any later holder (bonus timers,
// hints, effects that follow a piece, demo records) keep pointing at the same piece whatever is
// deleted. Ids() lists them in creation order.
#pragma once

#include <optional>
#include <vector>

#include "game/level_model.h"

namespace bf {

class TFishkas {
 public:
  // Gives the piece the next id.
  int Add(const TFishka& piece);
  void Erase(int id);
  bool Contains(int id) const { return id >= 0 && id < static_cast<int>(Items.size()) && Items[id].has_value(); }
  // An id that names no piece raises std::out_of_range.
  TFishka& operator[](int id);
  const TFishka& operator[](int id) const;
  // The id the last Add gave, -1 before the first.
  int LastId() const { return static_cast<int>(Items.size()) - 1; }
  std::vector<int> Ids() const;

  size_t size() const { return Count; }
  bool empty() const { return Count == 0; }

  bool operator==(const TFishkas&) const = default;

 private:
  // Indexed by id, so a lookup costs no search; a deleted piece leaves an empty place. A level
  // makes some hundreds of pieces, and a fresh level starts a fresh list.
  std::vector<std::optional<TFishka>> Items;
  size_t Count = 0;
};

}  // namespace bf
