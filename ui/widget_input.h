// widget_input.h: the arguments of the key and mouse events the interface routes to its widgets:
// the mouse button and the shift state (keys and buttons held, and whether a press is the second
// of a double-click).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace bf {

enum class TMouseButton : uint8_t { Left, Right, Middle };

enum class TShift : uint8_t { Shift, Alt, Ctrl, Left, Right, Middle, Double };

// A set of TShift members.
class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShift> members) {
    for (TShift m : members) Bits |= Bit(m);
  }
  constexpr bool Has(TShift member) const { return (Bits & Bit(member)) != 0; }
  constexpr TShiftState& Add(TShift member) {
    Bits |= Bit(member);
    return *this;
  }
  constexpr bool operator==(const TShiftState&) const = default;

 private:
  static constexpr uint8_t Bit(TShift m) { return static_cast<uint8_t>(1u << static_cast<unsigned>(m)); }
  uint8_t Bits = 0;
};

// The virtual-key code of Tab, which moves the keyboard focus inside a form.
inline constexpr int KeyTab = 9;

}  // namespace bf
