// zel_check_box.cpp: check boxes and radio buttons: the box beside the caption, the press and
// release that change the state, and the exclusion within a radio group.
#include "ui/zel_check_box.h"

namespace bf {

namespace {

// Gives labels a box that a click switches. A left press inside arms PressedFlag through PressBox,
// and ReleaseBox reports a click only if the left release also falls inside; the mouse handlers
// then set the state and queue the event. Both classes share these helpers, which are members of
// TZelLabel, and draw the mouse-down picture as the checked box. A radio button being checked also
// unchecks its siblings of the same group.
constexpr TPropInfo CheckBoxProps[] = {
    Accessor<&TZelCheckBox::BoxPlace, &TZelCheckBox::SetBoxPlace>("BoxPlace", "bpLeft"),
    Accessor<&TZelCheckBox::Checked, &TZelCheckBox::SetChecked>("Checked", "false"),
};

// RadioGroup is bound as a plain field, so changing it does not run the exclusion; only
// SetChecked(true) does.
constexpr TPropInfo RadioButtonProps[] = {
    Accessor<&TZelRadioButton::CheckedColor, &TZelRadioButton::SetCheckedColor>("CheckedColor", "0"),
    Accessor<&TZelRadioButton::BoxPlace, &TZelRadioButton::SetBoxPlace>("BoxPlace", "bpLeft"),
    Accessor<&TZelRadioButton::Checked, &TZelRadioButton::SetChecked>("Checked", "false"),
    Field<&TZelRadioButton::RadioGroup>("RadioGroup", "0"),
};

}  // namespace

const TClassInfo TZelCheckBox::Info{"TZelCheckBox", &TZelLabel::Info, CheckBoxProps, &MakeObject<TZelCheckBox>};
const TClassInfo TZelRadioButton::Info{"TZelRadioButton", &TZelLabel::Info, RadioButtonProps,
                                       &MakeObject<TZelRadioButton>};

// For a width of 120 and a box of 16, a right box is drawn at 104 with the text from 0, and a left
// box at 0 with the text from 16. The text is drawn even when there is no box.
void TZelLabel::DrawBoxAndLines(const std::string& box, bool boxRight, uint32_t color) const {
  const int boxWidth = PictureWidthOf(box);
  IZelGraphic* graphic = Graphic();
  if (graphic && !box.empty()) {
    graphic->Draw(box, CurrentBumpMap(), BlendingMode, AbsLeft() + (boxRight ? Width() - boxWidth : 0), AbsTop(),
                  PictureAlpha(), std::nullopt);
  }
  DrawLines(boxRight ? 0 : boxWidth, 0, color);
}

void TZelLabel::PressBox(TMouseButton button, int x, int y) {
  // Cleared first, so a press outside or with another button cancels an earlier one.
  PressedFlag = false;
  if (button != TMouseButton::Left || !Inside(x, y)) return;
  PressedFlag = true;
  QueueEvent(OnMouseDown, SoundMouseDown);
  Invalidate();
}

bool TZelLabel::ReleaseBox(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left) return false;
  // Read before it is cleared: a left release uses up the press wherever it lands, so dragging off
  // the widget cancels the click.
  const bool pressed = PressedFlag;
  PressedFlag = false;
  return pressed && Inside(x, y);
}

// ---- check box ----

void TZelCheckBox::Assign(const TZelObject& source) {
  TZelLabel::Assign(source);
  // The checked state is not copied here. A source of another class hands over only what the
  // label's Assign takes.
  if (const auto* s = dynamic_cast<const TZelCheckBox*>(&source)) Place = s->Place;
}

void TZelCheckBox::SetBoxPlace(TBoxPlace value) {
  Place = value;
  Rewrap();
}

void TZelCheckBox::SetChecked(bool value) {
  // The game sets it by name and must see the box change.
  CheckedValue = value;
  Invalidate();
}

// The box's width is taken off on either side, so wrapped text stays beside it.
int TZelCheckBox::TextAreaWidth() const { return Width() - PictureWidth(); }

void TZelCheckBox::MouseDown(TMouseButton button, TShiftState, int x, int y) { PressBox(button, x, y); }

void TZelCheckBox::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (!ReleaseBox(button, x, y)) return;
  // SetChecked itself queues nothing, so only a click queues the mouse-up event, not a change made
  // by name.
  SetChecked(!CheckedValue);
  QueueEvent(OnMouseUp, SoundMouseUp);
}

void TZelCheckBox::Draw() {
  DrawBoxAndLines(CheckedValue ? MouseDownPicture() : Picture(), Place == TBoxPlace::bpRight,
                  static_cast<uint32_t>(MouseOver() ? MouseOverColor() : Color()));
}

// ---- radio button ----

void TZelRadioButton::Assign(const TZelObject& source) {
  TZelLabel::Assign(source);
  if (const auto* s = dynamic_cast<const TZelRadioButton*>(&source)) {
    CheckedColorValue = s->CheckedColorValue;
    Place = s->Place;
    RadioGroup = s->RadioGroup;
  }
}

void TZelRadioButton::SetCheckedColor(int32_t value) {
  CheckedColorValue = value;
  Invalidate();
}

void TZelRadioButton::SetBoxPlace(TBoxPlace value) {
  Place = value;
  Rewrap();
}

// Unchecking touches no sibling, so a group may end up with no button checked.
void TZelRadioButton::SetChecked(bool value) {
  if (value) {
    ForEachSibling(*this, [&](TZelInterfaceObject& sibling) {
      // The exact class test is what makes the static_cast below valid.
      if (!IsExactly(sibling, TZelRadioButton::Info)) return;
      auto& other = static_cast<TZelRadioButton&>(sibling);
      if (other.RadioGroup != RadioGroup || !other.CheckedValue) return;
      other.CheckedValue = false;
      other.Invalidate();
    });
  }
  // Set after the walk, so the result holds even if the walk were to visit this button.
  CheckedValue = value;
  Invalidate();
}

int TZelRadioButton::TextAreaWidth() const { return Width() - PictureWidth(); }

void TZelRadioButton::ApplyBlockColours() {
  // The base runs first, then the checked colour is added to each line.
  TZelLabel::ApplyBlockColours();
  for (TTextBlock& line : MutableLines()) line.ThirdColor = static_cast<uint32_t>(CheckedColorValue);
}

void TZelRadioButton::MouseDown(TMouseButton button, TShiftState, int x, int y) {
  // A checked button ignores presses, so a click cannot uncheck it; another button of the group or
  // SetChecked does.
  if (!CheckedValue) PressBox(button, x, y);
}

void TZelRadioButton::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  // Checked again here, because the state may have been set between press and release; then no
  // event is queued.
  if (CheckedValue || !ReleaseBox(button, x, y)) return;
  SetChecked(true);
  QueueEvent(OnMouseUp, SoundMouseUp);
}

void TZelRadioButton::Draw() {
  // The checked colour wins over the mouse-over colour.
  const int32_t color = CheckedValue ? CheckedColorValue : MouseOver() ? MouseOverColor() : Color();
  DrawBoxAndLines(CheckedValue ? MouseDownPicture() : Picture(), Place == TBoxPlace::bpRight,
                  static_cast<uint32_t>(color));
}

}  // namespace bf
