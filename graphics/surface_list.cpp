// surface_list.cpp: slots with generations, the list order and the first surface of each name.
#include "graphics/surface_list.h"

#include <algorithm>

namespace bf {

// Stores surfaces in reusable slots and hands out ids that pair a slot index with its generation.
// Order lists the used slots, and Names keeps for each name how many surfaces bear it and which
// comes first. Add, Remove, MoveToEnd and Clear must keep these in step, since IdOf answers from
// Names alone.
TSurfaceId TSurfaceList::Add(TSurface record) {
  uint32_t slot;
  if (!FreeSlots.empty()) {
    slot = FreeSlots.back();
    FreeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(Slots.size());
    Slots.emplace_back();
  }
  Slots[slot].Surface = std::make_unique<TSurface>(std::move(record));
  Order.push_back(slot);
  const TSurfaceId id = IdAt(slot);
  TNamed& named = Names[Slots[slot].Surface->Name];
  if (named.Count++ == 0) named.First = id;
  return id;
}

// Id, place and name stay, so Order and Names need no change.
void TSurfaceList::Replace(TSurfaceId id, TSurface record) {
  TSurface* s = Find(id);
  if (!s) return;
  record.Name = s->Name;
  *s = std::move(record);
}

void TSurfaceList::Remove(TSurfaceId id) {
  const TSurface* s = Find(id);
  if (!s) return;
  // Copied because the reset below destroys the record that holds it.
  const std::string name = s->Name;
  Order.erase(std::find(Order.begin(), Order.end(), id.Index));
  TSlot& slot = Slots[id.Index];
  slot.Surface.reset();
  // The raised generation keeps old ids from matching the slot's next surface.
  ++slot.Generation;
  FreeSlots.push_back(id.Index);
  const auto named = Names.find(name);
  if (--named->second.Count == 0) {
    Names.erase(named);
  } else if (named->second.First == id) {
    RefreshFirst(name);
  }
}

void TSurfaceList::MoveToEnd(TSurfaceId id) {
  const TSurface* s = Find(id);
  if (!s) return;
  const auto place = std::find(Order.begin(), Order.end(), id.Index);
  // Order 3, 5, 7, 9 with slot 5 moved becomes 3, 7, 9, 5; the others keep their sequence.
  std::rotate(place, place + 1, Order.end());
  // Only a shared name can get a new first entry from the move.
  if (Names.at(s->Name).Count > 1) RefreshFirst(s->Name);
}

void TSurfaceList::Clear() {
  // Ids handed out before must not find the surfaces made afterwards.
  for (uint32_t slot : Order) {
    Slots[slot].Surface.reset();
    ++Slots[slot].Generation;
    FreeSlots.push_back(slot);
  }
  Order.clear();
  Names.clear();
}

TSurfaceId TSurfaceList::IdOf(const std::string& name) const {
  const auto named = Names.find(name);
  return named == Names.end() ? TSurfaceId{} : named->second.First;
}

int TSurfaceList::Position(TSurfaceId id) const {
  if (!Find(id)) return -1;
  return static_cast<int>(std::find(Order.begin(), Order.end(), id.Index) - Order.begin());
}

void TSurfaceList::RefreshFirst(const std::string& name) {
  const auto named = Names.find(name);
  if (named == Names.end()) return;
  for (uint32_t slot : Order)
    if (Slots[slot].Surface->Name == name) {
      named->second.First = IdAt(slot);
      return;
    }
}

}  // namespace bf
