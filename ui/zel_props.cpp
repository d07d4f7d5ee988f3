// zel_props.cpp: lookup of properties in the chained class tables, and text <-> value by type.
#include "ui/zel_props.h"

#include <stdexcept>

#include "base/helpers.h"
#include "ui/zel_object.h"

namespace bf {

namespace {

// Turns property texts into typed values and back, driven by the class tables. A write finds the
// entry by walking from the object's class to its bases, converts the text by the entry's type and
// passes the value to the entry's setter; a read runs the other way through the getter. The
// variant alternative chosen here must be the one the table's setter unpacks: int32_t for
// integers, bytes and enumerations, bool, or a string. Failures in lookup and conversion leave as
// TPropertyError.
[[noreturn]] void ThrowBadValue(const TClassInfo& cls, const TPropInfo& prop,
                                const std::string& reason) {
  throw TPropertyError(std::string(cls.Name) + "." + prop.Name + ": " + reason);
}

// 'text', built by appending: prepending to a temporary trips a false alarm of the optimiser.
std::string Quoted(std::string_view text) {
  std::string quoted("'");
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The reference points into the class's table, so it stays valid after the call.
const TPropInfo& FindPropOrThrow(const TClassInfo& cls, std::string_view name) {
  const TPropInfo* prop = FindProp(cls, name);
  if (!prop) {
    throw TPropertyError("Property \"" + std::string(name) + "\" does not exist in " + cls.Name);
  }
  return *prop;
}

}  // namespace

const TPropInfo* FindProp(const TClassInfo& cls, std::string_view name) {
  for (const TClassInfo* c = &cls; c; c = c->Base) {
    for (const TPropInfo& p : c->Props) {
      if (SameTextIgnoringCase(p.Name, name)) return &p;
    }
  }
  return nullptr;
}

TPropValue PropValueFromText(const TClassInfo& cls, const TPropInfo& prop, std::string_view text) {
  switch (prop.Type) {
    case TPropType::Integer:
    case TPropType::Byte: {
      int32_t value = 0;
      try {
        value = StrToIntStrict(text);
      } catch (const std::runtime_error& e) {
        ThrowBadValue(cls, prop, e.what());
      }
      // Checked here because the setter side merely casts to uint8_t, where 256 would become 0.
      if (prop.Type == TPropType::Byte && (value < 0 || value > 255)) {
        ThrowBadValue(cls, prop, std::to_string(value) + " is out of the range 0..255");
      }
      return value;
    }
    case TPropType::Boolean:
      if (SameTextIgnoringCase(text, "true")) return true;
      if (SameTextIgnoringCase(text, "false")) return false;
      // Never returns, so control does not fall into the next case.
      ThrowBadValue(cls, prop, Quoted(text) + " is not a valid boolean value (true or false)");
    case TPropType::Enum:
      for (size_t i = 0; i < prop.Enum.Names.size(); ++i) {
        // The index is the ordinal, so the names must stand in the order of the enumeration's
        // values, from 0: "tacenter" in taLeft, taCenter gives 1.
        if (SameTextIgnoringCase(prop.Enum.Names[i], text)) return static_cast<int32_t>(i);
      }
      ThrowBadValue(cls, prop, Quoted(text) + " is not a valid " + prop.Enum.TypeName + " value");
    case TPropType::String:
    case TPropType::WideString:
      // A wide string is still UTF-8 here; the table's setter converts it to UTF-16.
      return std::string(text);
  }
  ThrowBadValue(cls, prop, "the property has no type");
}

std::string PropValueToText(const TPropInfo& prop, const TPropValue& value) {
  switch (prop.Type) {
    case TPropType::Integer:
    case TPropType::Byte:
      return std::to_string(std::get<int32_t>(value));
    case TPropType::Boolean:
      return BoolToStr(std::get<bool>(value));
    case TPropType::Enum: {
      const int32_t ordinal = std::get<int32_t>(value);
      if (ordinal >= 0 && static_cast<size_t>(ordinal) < prop.Enum.Names.size()) {
        return prop.Enum.Names[static_cast<size_t>(ordinal)];
      }
      // An ordinal without a name is written as its number, which PropValueFromText does not take
      // back unless a name matches it.
      return std::to_string(ordinal);
    }
    case TPropType::String:
    case TPropType::WideString:
      return std::get<std::string>(value);
  }
  return "";
}

void SetPropFromText(TZelObject& object, std::string_view name, std::string_view text) {
  const TClassInfo& cls = object.Class();
  const TPropInfo& prop = FindPropOrThrow(cls, name);
  // The conversion runs before the setter, so a bad text leaves the object unchanged.
  prop.Set(object, PropValueFromText(cls, prop, text));
}

std::string GetPropText(const TZelObject& object, std::string_view name) {
  const TClassInfo& cls = object.Class();
  const TPropInfo& prop = FindPropOrThrow(cls, name);
  // Write-only entries hold a null getter, which must not be called.
  if (!prop.Get) {
    throw TPropertyError("Property \"" + std::string(prop.Name) + "\" of " + cls.Name +
                         " can only be written");
  }
  return PropValueToText(prop, prop.Get(object));
}

}  // namespace bf
