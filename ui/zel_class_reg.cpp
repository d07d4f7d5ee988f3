// zel_class_reg.cpp: the registration list. A new class joins it here in one line; abstract bases
// of widgets stay out, so no document can make one.
#include "ui/zel_class_reg.h"

#include "ui/zel_check_box.h"
#include "ui/zel_edit.h"
#include "ui/zel_font.h"
#include "ui/zel_form.h"
#include "ui/zel_grid.h"
#include "ui/zel_label.h"
#include "ui/zel_moving.h"
#include "ui/zel_object.h"
#include "ui/zel_rich_label.h"
#include "ui/zel_slider.h"

namespace bf {

namespace {

constexpr const TClassInfo* RegisteredClasses[] = {
    &TZelObject::Info,
    &TZelFont::Info,
    &TZelForm::Info,
    &TZelTabForm::Info,
    &TZelLabel::Info,
    &TZelCheckBox::Info,
    &TZelRadioButton::Info,
    &TZelEdit::Info,
    &TZelSlider::Info,
    &TZelGrid::Info,
    &TZelProgressBar::Info,
    &TZelRichLabel::Info,
    &TZelHint::Info,
    &TZelMoving::Info,
};

}  // namespace

const TZelClassReg& TZelClassReg::Instance() {
  static const TZelClassReg reg;
  return reg;
}

const TClassInfo* TZelClassReg::FindClass(std::string_view name) const {
  for (const TClassInfo* cls : RegisteredClasses) {
    if (name == cls->Name) return cls;
  }
  return nullptr;
}

std::unique_ptr<TZelObject> TZelClassReg::CreateObject(std::string_view name) const {
  const TClassInfo* cls = FindClass(name);
  return cls && cls->Create ? cls->Create() : nullptr;
}

std::span<const TClassInfo* const> TZelClassReg::Classes() const { return RegisteredClasses; }

}  // namespace bf
