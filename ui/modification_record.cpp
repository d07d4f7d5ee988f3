// modification_record.cpp: recording the first previous value of a property and setting it back.
#include "ui/modification_record.h"

#include <exception>

#include "base/zel_exception.h"
#include "ui/zel_object.h"

namespace bf {

std::string TModificationRecord::Key(std::string_view object, std::string_view prop) {
  // Property names of the tables hold no zero byte, so the last one in a key splits it.
  std::string key(object);
  key += '\0';
  key += prop;
  return key;
}

void TModificationRecord::Record(const std::string& object, const std::string& prop,
                                 std::string previous) {
  if (!Entries.insert(Key(object, prop)).second) return;
  ByObject[object].push_back({prop, std::move(previous)});
}

bool TModificationRecord::Has(std::string_view object, std::string_view prop) const {
  return Entries.contains(Key(object, prop));
}

void TModificationRecord::Restore(TZelEngine& engine) const {
  if (ByObject.empty()) return;
  // By index: a setter may add or remove objects.
  for (int i = 0; i < engine.Count(); ++i) {
    TZelObject* object = engine.Object(i);
    const auto found = ByObject.find(object->Name());
    if (found == ByObject.end()) continue;
    for (const TEntry& entry : found->second) {
      try {
        SetPropFromText(*object, entry.Prop, entry.Previous);
      } catch (const std::exception& e) {
        if (!dynamic_cast<const ZelException*>(&e)) LogPlainError(e);
      }
    }
  }
}

void TModificationRecord::Clear() {
  ByObject.clear();
  Entries.clear();
}

}  // namespace bf
