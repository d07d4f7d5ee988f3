// zel_class_reg.h: the program-wide list of classes that objects can be made of by name.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ui/zel_props.h"

namespace bf {

class TZelClassReg {
 public:
  // The one list, filled before the program starts (it is constant data) and never changed.
  static const TZelClassReg& Instance();

  // The first class whose name equals `name` exactly (letter case counts); nullptr when none.
  const TClassInfo* FindClass(std::string_view name) const;
  // A new object of that class; nullptr for an unknown class.
  std::unique_ptr<TZelObject> CreateObject(std::string_view name) const;
  // In the order of registration.
  std::span<const TClassInfo* const> Classes() const;
};

}  // namespace bf
