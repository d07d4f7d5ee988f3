// steck_slots.h: the slots of the stack of new pieces and their rules of order: two lines of
// slots (even and odd positions), one-part pieces fall down their line, a four-part piece takes
// four slots from an even position, and the stack is full when position 14 is taken.
#pragma once

#include <functional>

#include "base/geometry.h"

namespace bf {

struct TSteck {
  TIntegers Slots;  // piece id per slot, -1 for empty

  int Size() const { return static_cast<int>(Slots.size()); }
  bool IsFull() const { return Slots.size() >= 16 && Slots[14] != -1; }
  // Empty slots at the top of both lines.
  int EmptyTopSlots() const;
  // Slot of the piece, -1 when it is not in the stack.
  int SlotOf(int piece) const;

  // A one-part piece takes the lowest empty slot at the top of the odd line, else a new slot.
  void AddOnePart(int piece);
  // A four-part piece takes four new slots from an even position.
  void AddFourPart(int piece);
  // Empties every slot of the piece; Remove drops those slots altogether.
  void Clear(int piece);
  void Remove(int piece);
  // One-part pieces fall into empty slots two below them, then empty tops and empty pairs are
  // compacted away.
  void Resort(const std::function<bool(int piece)>& onePart);

  bool operator==(const TSteck&) const = default;
};

}  // namespace bf
