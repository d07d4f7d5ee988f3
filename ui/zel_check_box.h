// zel_check_box.h: labels with a box picture beside the caption and a checked state: the check
// box toggles on a click; of the radio buttons of one group under one parent only one is
// checked.
#pragma once

#include <cstdint>

#include "ui/zel_label.h"

namespace bf {

enum class TBoxPlace : uint8_t { bpLeft, bpRight };
constexpr const char* BoxPlaceNames[] = {"bpLeft", "bpRight"};
constexpr TEnumIdents EnumIdentsOf(TBoxPlace) { return {"TBoxPlace", BoxPlaceNames}; }

// Picture is the unchecked box, MouseDownPicture the checked one.
class TZelCheckBox : public TZelLabel {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }
  // The label's copy and BoxPlace; not Checked.
  void Assign(const TZelObject& source) override;

  TBoxPlace BoxPlace() const { return Place; }
  void SetBoxPlace(TBoxPlace value);
  bool Checked() const { return CheckedValue; }
  void SetChecked(bool value);

  // The caption wraps beside the unchecked box.
  int TextAreaWidth() const override;
  // A left press inside, then a left release inside, toggle Checked.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Draw() override;

 private:
  TBoxPlace Place = TBoxPlace::bpLeft;
  bool CheckedValue = false;
};

class TZelRadioButton : public TZelLabel {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }
  // The label's copy, CheckedColor, BoxPlace and RadioGroup; not Checked.
  void Assign(const TZelObject& source) override;

  int32_t CheckedColor() const { return CheckedColorValue; }
  void SetCheckedColor(int32_t value);
  TBoxPlace BoxPlace() const { return Place; }
  void SetBoxPlace(TBoxPlace value);
  bool Checked() const { return CheckedValue; }
  // Checking unchecks the other radio buttons of the group among the parent's children.
  void SetChecked(bool value);
  int32_t RadioGroup = 0;

  int TextAreaWidth() const override;
  void ApplyBlockColours() override;
  // Only an unchecked button takes the mouse; a release inside after a press checks it.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Draw() override;

 private:
  int32_t CheckedColorValue = 0;
  TBoxPlace Place = TBoxPlace::bpLeft;
  bool CheckedValue = false;
};

}  // namespace bf
