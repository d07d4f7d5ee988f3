// surface_list.h: the surface engine's surfaces in list order, each with an id that stays valid
// until that surface is removed, and the lookup of a name's first surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/surface.h"

namespace bf {

// Names a surface by its slot and the slot's generation. Removing a surface bumps the generation,
// so an id kept past the removal finds nothing, even once the slot holds another surface.
struct TSurfaceId {
  static constexpr uint32_t NoIndex = UINT32_MAX;
  uint32_t Index = NoIndex;
  uint32_t Generation = 0;
  bool Valid() const { return Index != NoIndex; }
  bool operator==(const TSurfaceId&) const = default;
};

class TSurfaceList {
 public:
  // Records live in storage of their own, so a pointer to one stays valid until it is removed.
  // A record's Name must not change while it is in the list.
  TSurfaceId Add(TSurface record);
  // The surface's contents become `record` (of the same name); its id and place stay.
  void Replace(TSurfaceId id, TSurface record);
  void Remove(TSurfaceId id);
  void MoveToEnd(TSurfaceId id);
  void Clear();

  TSurface* Find(TSurfaceId id) {
    return id.Index < Slots.size() && Slots[id.Index].Generation == id.Generation ? Slots[id.Index].Surface.get() : nullptr;
  }
  const TSurface* Find(TSurfaceId id) const { return const_cast<TSurfaceList*>(this)->Find(id); }
  // The first surface of the name in list order; an invalid id when there is none.
  TSurfaceId IdOf(const std::string& name) const;
  // The place of the surface in list order, -1 when absent.
  int Position(TSurfaceId id) const;
  TSurfaceId At(size_t position) const { return IdAt(Order[position]); }
  size_t Size() const { return Order.size(); }
  bool Empty() const { return Order.empty(); }

  // The records in list order.
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TSurface;
    using difference_type = std::ptrdiff_t;
    using pointer = const TSurface*;
    using reference = const TSurface&;
    TIterator(const TSurfaceList* list, size_t position) : List(list), Place(position) {}
    reference operator*() const { return *List->Slots[List->Order[Place]].Surface; }
    pointer operator->() const { return &**this; }
    TIterator& operator++() {
      ++Place;
      return *this;
    }
    bool operator==(const TIterator& other) const { return Place == other.Place; }

   private:
    const TSurfaceList* List;
    size_t Place;
  };
  // For range loops and the standard containers' spelling.
  TIterator begin() const { return {this, 0}; }
  TIterator end() const { return {this, Order.size()}; }
  size_t size() const { return Size(); }
  bool empty() const { return Empty(); }
  const TSurface& operator[](size_t position) const { return *Slots[Order.at(position)].Surface; }

 private:
  struct TSlot {
    std::unique_ptr<TSurface> Surface;  // null while the slot is free
    uint32_t Generation = 0;
  };
  // How many surfaces bear a name, and the first of them in list order.
  struct TNamed {
    TSurfaceId First;
    uint32_t Count = 0;
  };
  TSurfaceId IdAt(uint32_t slot) const { return {slot, Slots[slot].Generation}; }
  // Finds the first surface of the name again after the order of its surfaces changed.
  void RefreshFirst(const std::string& name);

  std::vector<TSlot> Slots;
  std::vector<uint32_t> FreeSlots;
  std::vector<uint32_t> Order;  // slots in list order
  std::unordered_map<std::string, TNamed> Names;
};

}  // namespace bf
