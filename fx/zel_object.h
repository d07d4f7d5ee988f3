// zel_object.h: the base of every effect object and the owning collection that the effect
// libraries are made of.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/helpers.h"

namespace bf {

constexpr size_t MaxObjectNameLength = 32;

class TZelBaseObject {
 public:
  virtual ~TZelBaseObject() = default;

  const std::string& Name() const { return ObjectName; }
  void SetName(std::string_view name) { ObjectName = std::string(name.substr(0, MaxObjectNameLength)); }

  // The class name for messages ("TZelConstantFunc").
  virtual std::string_view ClassName() const = 0;
  // The virtual constructor: a fresh object of this object's own class.
  virtual std::unique_ptr<TZelBaseObject> NewOfSameClass() const = 0;
  // Copies `source` into this object; false (and nothing copied beyond the name) when the source
  // is of another class. Never throws for a wrong class.
  virtual bool Assign(const TZelBaseObject& source) {
    SetName(source.Name());
    return true;
  }
  virtual bool Init() { return true; }

 protected:
  // Every object starts with its class name without the first letter plus "_Default".
  explicit TZelBaseObject(std::string_view className) { SetName(std::string(className.substr(1)) + "_Default"); }
  TZelBaseObject(const TZelBaseObject&) = delete;
  TZelBaseObject& operator=(const TZelBaseObject&) = delete;

 private:
  std::string ObjectName;
};

// Owns its members; a slot may be empty. Names compare ignoring ASCII letter case.
template <typename T>
class TZelStaticCollection : public TZelBaseObject {
 public:
  TZelStaticCollection() : TZelBaseObject("TZelStaticCollection") {}
  std::string_view ClassName() const override { return "TZelStaticCollection"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override {
    return std::make_unique<TZelStaticCollection<T>>();
  }

  int Count() const { return static_cast<int>(Items.size()); }
  T* GetItem(int index) const {
    return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)].get() : nullptr;
  }
  int Add(std::unique_ptr<T> item) {
    Items.push_back(std::move(item));
    return Count() - 1;
  }
  int IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
      if (Items[static_cast<size_t>(i)] && SameTextIgnoringCase(Items[static_cast<size_t>(i)]->Name(), name)) return i;
    return -1;
  }
  T* Find(std::string_view name) const { return GetItem(IndexOfName(name)); }
  void Clear() { Items.clear(); }
  // Visits the non-empty members in order; stops at the first one answered false.
  template <typename Visitor>
  void ForEach(Visitor&& visit) const {
    for (const auto& item : Items)
      if (item && !visit(*item)) return;
  }

  // Each member is copied by its own class; an empty slot stays empty. A member that cannot be
  // copied leaves this collection empty.
  bool Assign(const TZelBaseObject& source) override {
    const auto* other = dynamic_cast<const TZelStaticCollection<T>*>(&source);
    if (other == nullptr) return false;
    TZelBaseObject::Assign(source);
    Clear();
    for (const auto& item : other->Items) {
      if (!item) {
        Items.emplace_back();
        continue;
      }
      std::unique_ptr<TZelBaseObject> copy = item->NewOfSameClass();
      if (!copy->Assign(*item)) {
        Clear();
        return false;
      }
      Items.emplace_back(static_cast<T*>(copy.release()));
    }
    return true;
  }

  bool Init() override {
    bool ok = true;
    ForEach([&](T& item) { return ok = item.Init(); });
    return ok;
  }

 private:
  std::vector<std::unique_ptr<T>> Items;
};

}  // namespace bf
