// modification_record.h: the values that a language overlay replaced, kept so that the
// interface can be set back to what its own document said.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bf {

class TZelEngine;

class TModificationRecord {
 public:
  // Keeps the first previous value of each (object, property): a later overlay records nothing
  // new for a property an earlier one changed. `prop` is the property's own name from its table.
  void Record(const std::string& object, const std::string& prop, std::string previous);
  bool Has(std::string_view object, std::string_view prop) const;
  // Sets every recorded property of every object back to its recorded text, objects in list
  // order; a value that no longer converts is logged and skipped. The record stays as it is.
  void Restore(TZelEngine& engine) const;
  void Clear();
  size_t Size() const { return Entries.size(); }

 private:
  static std::string Key(std::string_view object, std::string_view prop);
  struct TEntry {
    std::string Prop;
    std::string Previous;
  };
  std::unordered_map<std::string, std::vector<TEntry>> ByObject;
  std::unordered_set<std::string> Entries;  // Key of every recorded pair
};

}  // namespace bf
