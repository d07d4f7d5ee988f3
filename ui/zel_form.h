// zel_form.h: the container widget: its children are the objects whose ParentName is its name;
// it routes keys and the mouse to them, draws them over its picture, can be dragged by its
// headline and keeps the keyboard focus order. A tab form hides the other tab forms of its
// group when it is shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/zel_widget.h"

namespace bf {

class TZelForm : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  // Only TabOrder values below this enter the focus list, so a document cannot make it huge.
  static constexpr int MaxFocusEntries = 256;

  const TClassInfo& Class() const override { return Info; }

  // The widget copy, then a clone of every child of the source, named this form's name followed
  // by the child's, made by class and copied in turn (child forms clone theirs); then the
  // engine resolves parents. The focus list is not copied.
  void Assign(const TZelObject& source) override;
  // A new name is also written into the ParentName of every child.
  void SetName(const std::string& value) override;

  // "left;top;right;bottom;": the drag area relative to the form's place. Only parts followed
  // by ";" count, the first four; missing ones are 0. A part that is no integer raises
  // TPropertyError and leaves the area as it was.
  std::string HeadLine() const;
  void SetHeadLine(const std::string& value);
  TRect HeadLineArea() const { return HeadLineRect; }

  // Every widget of the engine whose ParentName is this form's name, in list order.
  void CollectChildren();
  const std::vector<TZelInterfaceObject*>& Children() const { return ChildList; }
  // The focusable children by TabOrder; a missing number leaves an empty entry (nullptr).
  void BuildFocusList();
  const std::vector<TZelFocusedObject*>& FocusList() const { return Focus; }
  // Moves `object` to `index` of the focus list (taken out of its old place first) and
  // renumbers every entry's TabOrder by its place.
  void MoveInFocusList(TZelFocusedObject& object, size_t index);
  // The first focused entry; nullptr when none.
  TZelFocusedObject* FocusedEntry() const;

  // The children's layout follows the form's place.
  void UpdateAbsolutePosition() override;

  // Tab moves the focus (Shift+Tab backwards); other keys go to the child forms up to and
  // including the focused focusable child.
  void KeyDown(int key, TShiftState shift) override;
  void KeyPress(char16_t key) override;
  void KeyUp(int key, TShiftState shift) override;
  // A left press strictly inside the headline starts a drag; then the visible children.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // While dragging with the left button held the form follows the mouse (moves that leave the
  // screen are ignored); otherwise the visible children.
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled) override;
  // The form's picture, then the visible children in order.
  void Draw() override;
  // The form's picture, then the children's, each name once.
  std::vector<std::string> GetPictureNames() const override;

  bool Dragging() const { return DragActive; }

 private:
  // Cycles of parents let a form reach itself through its children; a walk that finds the form
  // already busy stops there.
  class TWalk;
  void CycleFocus(bool backwards);
  void SaveChildrenDragStart();
  void FollowDrag(int dx, int dy);

  TRect HeadLineRect;
  std::vector<TZelInterfaceObject*> ChildList;
  std::vector<TZelFocusedObject*> Focus;
  bool DragActive = false;
  TPoint PressPoint;
  TPoint PressPlace;  // Left and Top at the press
  mutable bool Walking = false;
};

class TZelTabForm : public TZelForm {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }

  void Assign(const TZelObject& source) override;
  // Shown, it first hides every tab form of its group among its parent's children.
  void SetVisible(bool value) override;

  int32_t TabGroup = 0;
};

}  // namespace bf
