// zel_widget.cpp: the widget base's properties, layout, changed mark and drawing, and the focus
// rules of focusable widgets.
#include "ui/zel_widget.h"

#include <algorithm>

#include "ui/text_blocks.h"
#include "ui/zel_form.h"

namespace bf {

namespace {

using W = TZelInterfaceObject;

// The last text of each entry equals the member's initial value in the header ("255" for
// PictureAlpha, "false" for Visible), so a changed initial value must be changed in both places.
// Accessor entries name a setter, with its marking and layout; Field entries name the bare member,
// which has neither.
constexpr TPropInfo InterfaceObjectProps[] = {
    Field<&W::Style>("Style", ""),
    Accessor<&W::Left, &W::SetLeft>("Left", "0"),
    Accessor<&W::Top, &W::SetTop>("Top", "0"),
    Accessor<&W::Width, &W::SetWidth>("Width", "0"),
    Accessor<&W::Height, &W::SetHeight>("Height", "0"),
    Accessor<&W::AutoSize, &W::SetAutoSize>("AutoSize", "asNone"),
    Accessor<&W::Picture, &W::SetPicture>("Picture", ""),
    Accessor<&W::PictureHAlign, &W::SetPictureHAlign>("PictureHAlign", "phaLeft"),
    Accessor<&W::PictureVAlign, &W::SetPictureVAlign>("PictureVAlign", "pvaTop"),
    Accessor<&W::PictureShiftLeft, &W::SetPictureShiftLeft>("PictureShiftLeft", "0"),
    Accessor<&W::PictureShiftTop, &W::SetPictureShiftTop>("PictureShiftTop", "0"),
    Accessor<&W::PictureAlpha, &W::SetPictureAlpha>("PictureAlpha", "255"),
    Accessor<&W::BumpMapPicture, &W::SetBumpMapPicture>("BumpMapPicture", ""),
    Field<&W::BlendingMode>("BlendingMode", "bmNormal"),
    Accessor<&W::HAlign, &W::SetHAlign>("HAlign", "haNone"),
    Accessor<&W::VAlign, &W::SetVAlign>("VAlign", "vaNone"),
    Accessor<&W::ShiftLeft, &W::SetShiftLeft>("ShiftLeft", "0"),
    Accessor<&W::ShiftTop, &W::SetShiftTop>("ShiftTop", "0"),
    Accessor<&W::Visible, &W::SetVisible>("Visible", "false"),
    Field<&W::OnDblClick>("OnDblClick", ""),
    Field<&W::OnKeyDown>("OnKeyDown", ""),
    Field<&W::OnKeyPress>("OnKeyPress", ""),
    Field<&W::OnKeyUp>("OnKeyUp", ""),
    Field<&W::OnMouseDown>("OnMouseDown", ""),
    Field<&W::OnMouseMove>("OnMouseMove", ""),
    Field<&W::OnMouseUp>("OnMouseUp", ""),
    Field<&W::OnMouseWheel>("OnMouseWheel", ""),
    Field<&W::SoundKeyDown>("SoundKeyDown", ""),
    Field<&W::SoundKeyPress>("SoundKeyPress", ""),
    Field<&W::SoundKeyUp>("SoundKeyUp", ""),
    Field<&W::SoundMouseDown>("SoundMouseDown", ""),
    Field<&W::SoundMouseMove>("SoundMouseMove", ""),
    Field<&W::SoundMouseUp>("SoundMouseUp", ""),
    Field<&W::SoundMouseWheel>("SoundMouseWheel", ""),
};

constexpr TPropInfo FocusedObjectProps[] = {
    Accessor<&TZelFocusedObject::Focused, &TZelFocusedObject::SetFocused>("Focused", "false"),
    Accessor<&TZelFocusedObject::TabOrder, &TZelFocusedObject::SetTabOrder>("TabOrder", "0"),
};

// Layout arithmetic runs in 64 bits and keeps its results within the layout bounds, so no
// document value can overflow a place or a size.
int32_t Bounded(int64_t v) {
  // The clamp has to come before the cast: a sum of two 32-bit values may not fit in 32 bits, and
  // narrowing it first would lose the real value.
  return static_cast<int32_t>(std::clamp<int64_t>(v, -MaxLayoutOffset, MaxLayoutOffset));
}

}  // namespace

// IsExactly compares the address of this object, so a derived class that did not override Class()
// would pass for this one.
const TClassInfo TZelInterfaceObject::Info{"TZelInterfaceObject", &TZelObject::Info,
                                           InterfaceObjectProps, nullptr};
const TClassInfo TZelFocusedObject::Info{"TZelFocusedObject", &TZelInterfaceObject::Info,
                                         FocusedObjectProps, nullptr};

// The cast also gives nullptr for an object without an engine, so callers test the result before
// using it.
TWidgetEngine* WidgetEngineOf(const TZelObject& object) {
  return dynamic_cast<TWidgetEngine*>(object.Engine());
}

TZelInterfaceObject* WidgetParentOf(const TZelObject& object) {
  return dynamic_cast<TZelInterfaceObject*>(object.Parent());
}

// No mark is set and no layout runs here: the copy keeps the source's screen place, even under
// another parent, until UpdateAbsolutePosition is called on it.
void TZelInterfaceObject::Assign(const TZelObject& source) {
  TZelObject::Assign(source);
  const auto* s = dynamic_cast<const TZelInterfaceObject*>(&source);
  // A source that is no widget has given its base part by now, and the rest of the object stays as
  // it was.
  if (!s || s == this) return;
  LeftValue = s->LeftValue;
  TopValue = s->TopValue;
  AbsX = s->AbsX;
  AbsY = s->AbsY;
  AutoSizeValue = s->AutoSizeValue;
  PictureName = s->PictureName;
  PictureW = s->PictureW;  // the size belongs to the picture copied with it
  PictureH = s->PictureH;
  PictureHAlignValue = s->PictureHAlignValue;
  PictureVAlignValue = s->PictureVAlignValue;
  PictureOffsetX = s->PictureOffsetX;
  PictureOffsetY = s->PictureOffsetY;
  PictureAlphaValue = s->PictureAlphaValue;
  WidthValue = s->WidthValue;
  HeightValue = s->HeightValue;
  HAlignValue = s->HAlignValue;
  VAlignValue = s->VAlignValue;
  ShiftLeftValue = s->ShiftLeftValue;
  ShiftTopValue = s->ShiftTopValue;
  VisibleValue = s->VisibleValue;
  OnKeyDown = s->OnKeyDown;
  OnKeyPress = s->OnKeyPress;
  OnKeyUp = s->OnKeyUp;
  OnMouseDown = s->OnMouseDown;
  OnMouseMove = s->OnMouseMove;
  OnMouseUp = s->OnMouseUp;
  OnMouseWheel = s->OnMouseWheel;
  SoundKeyDown = s->SoundKeyDown;
  SoundKeyPress = s->SoundKeyPress;
  SoundKeyUp = s->SoundKeyUp;
  SoundMouseDown = s->SoundMouseDown;
  SoundMouseMove = s->SoundMouseMove;
  SoundMouseUp = s->SoundMouseUp;
  SoundMouseWheel = s->SoundMouseWheel;
}

// ---- setters ----

void TZelInterfaceObject::SetLeft(int32_t value) {
  if (HAlignValue != THAlignType::haNone) return;
  // The mark comes before the change because Invalidate remembers the rectangle as it is at that
  // moment; afterwards the old place would be lost to the redraw.
  Invalidate();
  LeftValue = value;
  UpdateAbsolutePosition();
}

void TZelInterfaceObject::SetTop(int32_t value) {
  if (VAlignValue != TVAlignType::vaNone) return;
  Invalidate();
  TopValue = value;
  UpdateAbsolutePosition();
}

void TZelInterfaceObject::SetWidth(int32_t value) {
  if (AutoSizeValue != TAutoSizeType::asNone) return;
  Invalidate();
  WidthValue = value;
  // Center and right alignment depend on the width, so Left is worked out again before the screen
  // place. In an 800 wide parent with haCenter and no shift, a width going from 200 to 300 moves
  // Left from 300 to 250. With haJustify, Align replaces the value just stored by the parent's
  // width.
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetHeight(int32_t value) {
  if (AutoSizeValue != TAutoSizeType::asNone) return;
  Invalidate();
  HeightValue = value;
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetAutoSize(TAutoSizeType value) {
  AutoSizeValue = value;
  FitToPicture();
  Invalidate();
  if (value == TAutoSizeType::asCaption) return;
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPicture(const std::string& value) {
  PictureName = value;
  if (AutoSizeValue == TAutoSizeType::asCaption) return;
  Invalidate();
  // The size is read before it is used, so the offset is that of the new picture.
  ReadPictureSize();
  // Does nothing unless AutoSize is asPicture; the size read above is then still needed by
  // UpdatePictureOffset. An empty name leaves the object's size and picture offset as they were.
  FitToPicture();
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPictureHAlign(TPictureHAlignType value) {
  PictureHAlignValue = value;
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPictureVAlign(TPictureVAlignType value) {
  PictureVAlignValue = value;
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPictureShiftLeft(int32_t value) {
  PictureShiftLeftValue = value;
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPictureShiftTop(int32_t value) {
  PictureShiftTopValue = value;
  UpdatePictureOffset();
}

void TZelInterfaceObject::SetPictureAlpha(uint8_t value) {
  PictureAlphaValue = value;
  Invalidate();
}

void TZelInterfaceObject::SetBumpMapPicture(const std::string& value) {
  BumpMapName = value;
  // Draw uses the current name, not the property. A derived widget can switch it with
  // SetCurrentBumpMap and leave the stored property alone.
  CurrentBumpName = value;
}

// Going back to haNone keeps the Left last computed, and SetLeft takes effect again from there.
void TZelInterfaceObject::SetHAlign(THAlignType value) {
  HAlignValue = value;
  Invalidate();
  Align();
  UpdateAbsolutePosition();
}

void TZelInterfaceObject::SetVAlign(TVAlignType value) {
  VAlignValue = value;
  Invalidate();
  Align();
  UpdateAbsolutePosition();
}

// The shift counts only with haLeft, haCenter and haRight; with haNone or haJustify it is stored
// and has no effect until the alignment changes.
void TZelInterfaceObject::SetShiftLeft(int32_t value) {
  ShiftLeftValue = value;
  Invalidate();
  Align();
  UpdateAbsolutePosition();
}

void TZelInterfaceObject::SetShiftTop(int32_t value) {
  ShiftTopValue = value;
  Invalidate();
  Align();
  UpdateAbsolutePosition();
}

void TZelInterfaceObject::SetVisible(bool value) {
  VisibleValue = value;
  Invalidate();
}

// ---- layout ----

IZelGraphic* TZelInterfaceObject::Graphic() const {
  const TWidgetEngine* engine = Widgets();
  return engine ? engine->Graphic() : nullptr;
}

void TZelInterfaceObject::ReferenceSize(int& width, int& height) const {
  if (const TZelInterfaceObject* parent = WidgetParentOf(*this)) {
    // The parent's size is taken as it stands, so a parent has to be laid out before its children.
    width = parent->Width();
    height = parent->Height();
  } else if (const TWidgetEngine* engine = Widgets()) {
    width = engine->ScreenWidth();
    height = engine->ScreenHeight();
  } else {
    width = 800;
    height = 600;
  }
}

void TZelInterfaceObject::ReadPictureSize() {
  // Cleared first, so that without a drawing interface or a name the size of an earlier picture
  // does not linger.
  PictureW = PictureH = 0;
  IZelGraphic* graphic = Graphic();
  if (graphic && !PictureName.empty()) graphic->GetPictureSize(PictureW, PictureH, PictureName);
}

// Align and FitToPicture cannot use the public setters: SetLeft refuses while an alignment is set,
// and SetWidth calls Align, which under haJustify would never end.
void TZelInterfaceObject::StoreLeft(int64_t v) { LeftValue = Bounded(v); }
void TZelInterfaceObject::StoreTop(int64_t v) { TopValue = Bounded(v); }
void TZelInterfaceObject::StoreWidth(int64_t v) { WidthValue = Bounded(v); }
void TZelInterfaceObject::StoreHeight(int64_t v) { HeightValue = Bounded(v); }

void TZelInterfaceObject::Align() {
  int rw = 0, rh = 0;
  ReferenceSize(rw, rh);
  // Integer division rounds toward zero, as the layout's "div" does.
  switch (HAlignValue) {
    case THAlignType::haNone: break;
    case THAlignType::haLeft: StoreLeft(ShiftLeftValue); break;
    // Each half is rounded by itself: 800 / 2 + 0 - 201 / 2 gives 400 - 100 = 300, while (800 -
    // 201) / 2 would give 299.
    case THAlignType::haCenter: StoreLeft(int64_t{rw} / 2 + ShiftLeftValue - WidthValue / 2); break;
    // The shift is added here too, so a negative one keeps a gap to the right edge: 800 - 10 - 200
    // = 590.
    case THAlignType::haRight: StoreLeft(int64_t{rw} + ShiftLeftValue - WidthValue); break;
    case THAlignType::haJustify:
      // With another AutoSize the width is not the layout's to set, so justifying then leaves both
      // Left and Width alone.
      if (AutoSizeValue == TAutoSizeType::asNone) {
        StoreLeft(0);
        StoreWidth(rw);
      }
      break;
  }
  switch (VAlignValue) {
    case TVAlignType::vaNone: break;
    case TVAlignType::vaTop: StoreTop(ShiftTopValue); break;
    case TVAlignType::vaCenter: StoreTop(int64_t{rh} / 2 + ShiftTopValue - HeightValue / 2); break;
    case TVAlignType::vaBottom: StoreTop(int64_t{rh} + ShiftTopValue - HeightValue); break;
    case TVAlignType::vaJustify:
      if (AutoSizeValue == TAutoSizeType::asNone) {
        StoreTop(0);
        StoreHeight(rh);
      }
      break;
  }
}

void TZelInterfaceObject::UpdateAbsolutePosition() {
  const TZelInterfaceObject* parent = WidgetParentOf(*this);
  // The parent's stored place is used, so parents must be updated before children; with the parent
  // at 100 and Left 20 the result is 120. Without a widget parent Left counts from the screen's
  // edge. An object that is its own parent counts as having none, or its place would grow with
  // each call.
  AbsX = Bounded(int64_t{parent && parent != this ? parent->AbsX : 0} + LeftValue);
  AbsY = Bounded(int64_t{parent && parent != this ? parent->AbsY : 0} + TopValue);
}

void TZelInterfaceObject::FitToPicture() {
  if (AutoSizeValue != TAutoSizeType::asPicture || PictureName.empty()) return;
  ReadPictureSize();
  // A picture that could not be measured keeps the former size instead of shrinking the object to
  // nothing.
  if (PictureW > 0 && PictureH > 0) {
    WidthValue = Bounded(PictureW);
    HeightValue = Bounded(PictureH);
  }
}

// Works from the size ReadPictureSize last stored and from the object's own size, so both must be
// final before the call.
void TZelInterfaceObject::UpdatePictureOffset() {
  if (PictureName.empty() || PictureW < 1 || PictureH < 1) return;
  switch (PictureHAlignValue) {
    case TPictureHAlignType::phaLeft: PictureOffsetX = PictureShiftLeftValue; break;
    case TPictureHAlignType::phaCenter:
      // For example, width 100, shift 5 and a picture 40 wide give 50 + 5 - 20 = 35; phaRight
      // would give 100 + 5 - 40 = 65.
      PictureOffsetX = Bounded(int64_t{WidthValue} / 2 + PictureShiftLeftValue - PictureW / 2);
      break;
    case TPictureHAlignType::phaRight:
      PictureOffsetX = Bounded(int64_t{WidthValue} + PictureShiftLeftValue - PictureW);
      break;
  }
  switch (PictureVAlignValue) {
    case TPictureVAlignType::pvaTop: PictureOffsetY = PictureShiftTopValue; break;
    case TPictureVAlignType::pvaCenter:
      PictureOffsetY = Bounded(int64_t{HeightValue} / 2 + PictureShiftTopValue - PictureH / 2);
      break;
    case TPictureVAlignType::pvaBottom:
      PictureOffsetY = Bounded(int64_t{HeightValue} + PictureShiftTopValue - PictureH);
      break;
  }
}

// Each step feeds the next: picture size, object size, place in the parent, place on the screen.
// Nothing is marked as changed, so a caller that wants a redraw calls Invalidate beforehand.
void TZelInterfaceObject::Relayout() {
  ReadPictureSize();
  FitToPicture();
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelInterfaceObject::MoveTo(int32_t left, int32_t top) {
  // An alignment on either axis blocks the whole move, whereas SetLeft and SetTop each look at
  // their own axis only.
  if (HAlignValue != THAlignType::haNone || VAlignValue != TVAlignType::vaNone) return;
  Invalidate();
  LeftValue = left;
  TopValue = top;
  UpdateAbsolutePosition();
}

TRect TZelInterfaceObject::AbsoluteRect() const {
  // Built from the stored screen place, so it is only as current as the last
  // UpdateAbsolutePosition. At 10 with width 5 the right edge is 15 and the last column covered is
  // 14.
  return {AbsX, AbsY, Bounded(int64_t{AbsX} + WidthValue), Bounded(int64_t{AbsY} + HeightValue)};
}

void TZelInterfaceObject::Invalidate() {
  // The first area is the one still on the screen. If an object moves from 0 to 50 and on to 100
  // between two drawings, the area at 0 must be repainted, not the one at 50.
  if (ChangedMark) return;
  RememberedArea = AbsoluteRect();
  ChangedMark = true;
}

// ---- events and drawing ----

void TZelInterfaceObject::KeyDown(int, TShiftState) {}
void TZelInterfaceObject::KeyPress(char16_t) {}
void TZelInterfaceObject::KeyUp(int, TShiftState) {}
void TZelInterfaceObject::MouseDown(TMouseButton, TShiftState, int, int) {}
// The flag is private and set only here, so an override has to call this version to keep
// MouseInside current.
void TZelInterfaceObject::MouseMove(TShiftState, int x, int y) { MouseInsideFlag = Inside(x, y); }
void TZelInterfaceObject::MouseUp(TMouseButton, TShiftState, int, int) {}
// Leaves handled as the caller set it.
void TZelInterfaceObject::MouseWheel(TShiftState, int, int, int, bool&) {}

// Visible is not looked at and the changed mark is not cleared; both are left to the caller.
void TZelInterfaceObject::Draw() {
  IZelGraphic* graphic = Graphic();
  if (!graphic || PictureName.empty()) return;
  graphic->Draw(PictureName, CurrentBumpName, BlendingMode, AbsX + PictureOffsetX,
                AbsY + PictureOffsetY, PictureAlphaValue, std::nullopt);
}

std::vector<std::string> TZelInterfaceObject::GetPictureNames() const {
  if (PictureName.empty()) return {};
  return {PictureName};
}

void TZelInterfaceObject::QueueEvent(const std::string& script, const std::string& sound) const {
  TWidgetEngine* engine = Widgets();
  if (!engine) return;
  if (sound.empty()) {
    engine->QueueScript(Name(), script);
  } else {
    // The sound goes into the same script, ahead of the event's own commands: sound "click" and
    // script "Go;" become PlaySound Sound="click";Go;
    engine->QueueScript(Name(), "PlaySound Sound=\"" + sound + "\";" + script);
  }
}

// ---- focusable widgets ----

TZelForm* TZelFocusedObject::Form() const { return dynamic_cast<TZelForm*>(Parent()); }

// Does not take the focus from another widget; MouseDown does that itself before calling this.
void TZelFocusedObject::SetFocused(bool value) {
  FocusedValue = value;
  Invalidate();
}

void TZelFocusedObject::SetTabOrder(int32_t value) {
  const TWidgetEngine* engine = Widgets();
  TZelForm* form = Form();
  // The empty list must be caught here, because the last index would be -1 and std::clamp needs a
  // lower bound not above the upper one.
  if ((engine && engine->Reading()) || !form || form->FocusList().empty()) {
    TabOrderValue = value;
    return;
  }
  const auto& list = form->FocusList();
  const int32_t last = static_cast<int32_t>(list.size()) - 1;
  // In a list of three, 10 becomes 2 and -1 becomes 0.
  const int32_t place = std::clamp(value, 0, last);
  const bool listed = std::find(list.begin(), list.end(), this) != list.end();
  // An equal number is not enough to stop: an object not yet in the list may hold the same value,
  // such as the initial 0.
  if (place == TabOrderValue && listed) return;
  form->MoveInFocusList(*this, static_cast<size_t>(place));
}

void TZelFocusedObject::MouseDown(TMouseButton, TShiftState, int x, int y) {
  if (!Inside(x, y)) {
    PressedInsideFlag = false;
    return;
  }
  PressedInsideFlag = true;
  TZelForm* form = Form();
  // The flag is written directly, so neither Invalidate nor a derived SetFocused runs.
  if (form && form->FocusList().size() == 1) {
    FocusedValue = true;
    return;
  }
  if (form) {
    // The old entry gives up the focus first. It may be this very object, and clearing it after
    // SetFocused(true) would leave it without the focus.
    if (TZelFocusedObject* focused = form->FocusedEntry()) focused->SetFocused(false);
  }
  SetFocused(true);
}

}  // namespace bf
