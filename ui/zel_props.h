// zel_props.h: properties as data. Every class of named objects describes its properties in one
// table of {name, type, default, setter, getter}, chained to its base class's table; setting a
// property from text and reading it back as text go through these tables alone.
//
// A class adds its table like this (a field, a getter with a setter, or a setter alone), and its
// Info joins the list in ui/zel_class_reg.cpp:
//   constexpr TPropInfo LabelProps[] = {
//       Field<&TZelLabel::Alpha>("Alpha", "255"),
//       Accessor<&TZelLabel::Caption, &TZelLabel::SetCaption>("Caption", ""),
//       WriteOnly<&TZelLabel::SetLines>("Lines"),
//   };
//   const TClassInfo TZelLabel::Info{"TZelLabel", &TZelInterfaceObject::Info, LabelProps,
//                                    &MakeObject<TZelLabel>};
// and the class answers `const TClassInfo& Class() const override { return Info; }`.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/utf_text.h"
#include "base/zel_exception.h"

namespace bf {

class TZelObject;

// Raised for an unknown property, a value text that does not convert, or a read of a write-only
// property. Like every ZelException it logs its message when made.
class TPropertyError : public ZelException {
 public:
  using ZelException::ZelException;
};

// Text forms: Integer: decimal with an optional sign. Byte: the same, 0..255. Boolean: "true" or
// "false" in any case. Enum: one of the identifiers in any case. String: the text byte for byte
// (UTF-8 stays UTF-8). WideString: a std::u16string property (what a player types) whose text is
// UTF-8 both ways, so names in any language survive; ill-formed bytes become U+FFFD.
enum class TPropType : uint8_t { Integer, Byte, Boolean, Enum, String, WideString };

// Enumerations and bytes travel as integers (the ordinal, the byte's value), wide strings as
// their UTF-8 text.
using TPropValue = std::variant<int32_t, bool, std::string>;

// The identifiers of an enumeration by ordinal. An enumeration E used in a table names them by a
// function found next to E: `constexpr TEnumIdents EnumIdentsOf(E)`.
struct TEnumIdents {
  const char* TypeName = "";
  std::span<const char* const> Names;
};

struct TPropInfo {
  const char* Name;
  TPropType Type;
  const char* Default;  // the value of a new object, as text; "" for a write-only property
  TEnumIdents Enum;     // enumerations only
  void (*Set)(TZelObject&, const TPropValue&);
  TPropValue (*Get)(const TZelObject&);  // nullptr: write-only
};

struct TClassInfo {
  const char* Name;                     // compared exactly
  const TClassInfo* Base;               // whose properties this class inherits; nullptr at the root
  std::span<const TPropInfo> Props;     // looked up before the base's, so a class may redefine one
  std::unique_ptr<TZelObject> (*Create)();  // nullptr: an abstract base, not made by name
};

// The property of that name (case ignored) in the class or its bases; nullptr when none.
const TPropInfo* FindProp(const TClassInfo& cls, std::string_view name);

// Text to value by the property's type, and back. Conversion errors raise TPropertyError naming
// the class and the property.
TPropValue PropValueFromText(const TClassInfo& cls, const TPropInfo& prop, std::string_view text);
std::string PropValueToText(const TPropInfo& prop, const TPropValue& value);

// Sets the property through its setter (with the setter's side effects), or reads it as text.
// An unknown name, a bad value or a read of a write-only property raises TPropertyError.
void SetPropFromText(TZelObject& object, std::string_view name, std::string_view text);
std::string GetPropText(const TZelObject& object, std::string_view name);

// ---- building table entries ----

template <typename T>
std::unique_ptr<TZelObject> MakeObject() {
  return std::make_unique<T>();
}

namespace props_detail {

template <typename V>
constexpr TPropType TypeOf() {
  if constexpr (std::is_same_v<V, bool>) return TPropType::Boolean;
  else if constexpr (std::is_same_v<V, uint8_t>) return TPropType::Byte;
  else if constexpr (std::is_same_v<V, int32_t>) return TPropType::Integer;
  else if constexpr (std::is_same_v<V, std::string>) return TPropType::String;
  else if constexpr (std::is_same_v<V, std::u16string>) return TPropType::WideString;
  else {
    static_assert(std::is_enum_v<V>, "a property is an int32_t, uint8_t, bool, string or enum");
    return TPropType::Enum;
  }
}

template <typename V>
constexpr TEnumIdents IdentsOf() {
  if constexpr (std::is_enum_v<V>) return EnumIdentsOf(V{});
  else return {};
}

template <typename V>
V FromValue(const TPropValue& v) {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) return std::get<V>(v);
  else if constexpr (std::is_same_v<V, std::u16string>) return Utf8ToUtf16(std::get<std::string>(v));
  else return static_cast<V>(std::get<int32_t>(v));
}

template <typename V>
TPropValue ToValue(const V& v) {
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) return v;
  else if constexpr (std::is_same_v<V, std::u16string>) return Utf16ToUtf8(v);
  else return static_cast<int32_t>(v);
}

template <typename M>
struct TMemberOf;
template <typename C, typename V>
struct TMemberOf<V C::*> {
  using Class = C;
  using Value = V;
};
template <typename G>
struct TGetterOf;
template <typename C, typename R>
struct TGetterOf<R (C::*)() const> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};
template <typename S>
struct TSetterOf;
template <typename C, typename A>
struct TSetterOf<void (C::*)(A)> {
  using Class = C;
  using Value = std::remove_cvref_t<A>;
};

}  // namespace props_detail

// A property stored in a public field, with no side effect.
template <auto Member>
constexpr TPropInfo Field(const char* name, const char* defaultText) {
  using M = props_detail::TMemberOf<decltype(Member)>;
  using C = typename M::Class;
  using V = typename M::Value;
  return {name, props_detail::TypeOf<V>(), defaultText, props_detail::IdentsOf<V>(),
          [](TZelObject& o, const TPropValue& v) {
            static_cast<C&>(o).*Member = props_detail::FromValue<V>(v);
          },
          [](const TZelObject& o) { return props_detail::ToValue<V>(static_cast<const C&>(o).*Member); }};
}

// A property read by a const method and written through a setter with side effects.
template <auto Getter, auto Setter>
constexpr TPropInfo Accessor(const char* name, const char* defaultText) {
  using G = props_detail::TGetterOf<decltype(Getter)>;
  using S = props_detail::TSetterOf<decltype(Setter)>;
  using V = typename G::Value;
  static_assert(std::is_same_v<V, typename S::Value>, "getter and setter disagree on the type");
  return {name, props_detail::TypeOf<V>(), defaultText, props_detail::IdentsOf<V>(),
          [](TZelObject& o, const TPropValue& v) {
            (static_cast<typename S::Class&>(o).*Setter)(props_detail::FromValue<V>(v));
          },
          [](const TZelObject& o) {
            return props_detail::ToValue<V>((static_cast<const typename G::Class&>(o).*Getter)());
          }};
}

// A property that can only be written.
template <auto Setter>
constexpr TPropInfo WriteOnly(const char* name) {
  using S = props_detail::TSetterOf<decltype(Setter)>;
  using V = typename S::Value;
  return {name, props_detail::TypeOf<V>(), "", props_detail::IdentsOf<V>(),
          [](TZelObject& o, const TPropValue& v) {
            (static_cast<typename S::Class&>(o).*Setter)(props_detail::FromValue<V>(v));
          },
          nullptr};
}

}  // namespace bf
