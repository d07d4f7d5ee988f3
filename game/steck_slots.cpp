// steck_slots.cpp: the slot rules of the stack.
#include "game/steck_slots.h"

#include "base/helpers.h"

namespace bf {

// Keeps the stack as one vector of two interleaved lines, with index 0 at the bottom. Emptied
// slots hold -1 until a later piece takes them or Resort closes the gap. A move by two slots keeps
// a piece in its line, while a move by one puts it in the other.
int TSteck::EmptyTopSlots() const {
  int count = 0;
  for (int parity = 0; parity < 2; ++parity) {
    for (int k = Size() - 1; k >= 0; --k) {
      if (k % 2 != parity) continue;
      if (Slots[k] != -1) break;
      ++count;
    }
  }
  return count;
}

int TSteck::SlotOf(int piece) const { return IndexOf(Slots, piece); }

void TSteck::AddOnePart(int piece) {
  int candidate = -1;
  // In [5, -1, -1, -1] the candidate goes from 3 to 1, so the piece lands in slot 1.
  for (int k = Size() - 1; k >= 0; --k) {
    if (k % 2 == 0) continue;
    if (Slots[k] != -1) break;
    candidate = k;
  }
  if (candidate >= 0)
    Slots[candidate] = piece;
  else
    Slots.push_back(piece);
}

void TSteck::AddFourPart(int piece) {
  if (Slots.size() % 2 != 0) Slots.push_back(-1);
  for (int i = 0; i < 4; ++i) Slots.push_back(piece);
}

void TSteck::Clear(int piece) {
  for (int32_t& s : Slots)
    if (s == piece) s = -1;
}

void TSteck::Remove(int piece) {
  for (int i = Size() - 1; i >= 0; --i)
    if (Slots[i] == piece) DeleteAt(Slots, i);
}

void TSteck::Resort(const std::function<bool(int piece)>& onePart) {
  const auto onePartAt = [&](int slot) { return Slots[slot] >= 0 && onePart(Slots[slot]); };
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i + 2 < Slots.size(); ++i) {
      if (Slots[i] == -1 && onePartAt(static_cast<int>(i + 2))) {
        Slots[i] = Slots[i + 2];
        Slots[i + 2] = -1;
        changed = true;
      }
    }
  }
  for (int i = Size() - 1; i >= 0;) {
    const int last = Size() - 1;
    if (Slots[i] != -1) {
      --i;
    } else if (i + 2 > last || onePartAt(i + 2)) {
      // The slot just under the top stays: deleting slot 0 of [-1, 7] would shift 7 into the even
      // line.
      if (i != last - 1) DeleteAt(Slots, i);
      --i;
    } else if (i % 2 == 0 && i + 1 < last && Slots[i + 1] == -1) {
      // i stays put to test what moved in: with a four-part 9, [5, 6, -1, -1, 9, 9, 9, 9] becomes
      // [5, 6, 9, 9, 9, 9].
      for (int p = i + 2; p <= last; p += 2) Slots[p - 2] = Slots[p];
      for (int p = i + 3; p <= last; p += 2) Slots[p - 2] = Slots[p];
      Slots.resize(Slots.size() - 2);
    } else {
      --i;
    }
  }
}

}  // namespace bf
