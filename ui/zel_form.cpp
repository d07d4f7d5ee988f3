// zel_form.cpp: forms: children and the focus list, routing of keys and the mouse, dragging by
// the headline, drawing, copies with their children; and tab forms.
#include "ui/zel_form.h"

#include <algorithm>
#include <stdexcept>

#include "base/helpers.h"
#include "base/log.h"

namespace bf {

namespace {

// The default text is what HeadLine() writes for an all-zero rectangle, closing semicolon
// included.
constexpr TPropInfo FormProps[] = {
    Accessor<&TZelForm::HeadLine, &TZelForm::SetHeadLine>("HeadLine", "0;0;0;0;"),
};

constexpr TPropInfo TabFormProps[] = {
    Field<&TZelTabForm::TabGroup>("TabGroup", "0"),
};

}  // namespace

const TClassInfo TZelForm::Info{"TZelForm", &TZelInterfaceObject::Info, FormProps,
                                &MakeObject<TZelForm>};
const TClassInfo TZelTabForm::Info{"TZelTabForm", &TZelForm::Info, TabFormProps,
                                   &MakeObject<TZelTabForm>};

// Marks a form busy for one walk over its children; a walk that reaches a busy form (through a
// cycle of parents) does not enter it again.
class TZelForm::TWalk {
 public:
  // Entered reads the flag before the body sets it. A second guard on the same form therefore gets
  // false, and its destructor leaves the flag for the outer walk to clear.
  explicit TWalk(const TZelForm& form) : Form(form), Entered(!form.Walking) { Form.Walking = true; }
  ~TWalk() {
    if (Entered) Form.Walking = false;
  }
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;
  explicit operator bool() const { return Entered; }

 private:
  const TZelForm& Form;
  const bool Entered;
};

// After the widget copy, a source that is no form, or a form without an engine, ends the work with
// the present children kept. Otherwise both lists are emptied first, so the result holds clones of
// the source's children and nothing older.
void TZelForm::Assign(const TZelObject& source) {
  if (&source == this) return;
  TZelInterfaceObject::Assign(source);
  const auto* src = dynamic_cast<const TZelForm*>(&source);
  TZelEngine* engine = Engine();
  if (!src || !engine) return;
  ChildList.clear();
  Focus.clear();
  const TWalk walk(*src);
  if (!walk) return;
  // The loop runs over a copy of the pointer list, so a change to the source's ChildList while
  // clones are made cannot invalidate the iteration.
  const std::vector<TZelInterfaceObject*> children = src->ChildList;
  for (const TZelInterfaceObject* child : children) {
    // A form named "B" that copies a child "Ok" asks for an object named "BOk" of the child's own
    // class.
    const int index = engine->CreateObject(Name() + child->Name(), Name(), child->ClassName());
    auto* made = dynamic_cast<TZelInterfaceObject*>(engine->Object(index));
    if (!made) continue;
    made->Assign(*child);
    ChildList.push_back(made);
  }
  // Parents are resolved after the loop, when the clones of this level all exist.
  engine->ResolveParents();
}

void TZelForm::SetName(const std::string& value) {
  // The old name is kept because the base setter decides what the name becomes. The children are
  // rewritten only if it really changed, and only those already in ChildList.
  const std::string before = Name();
  TZelInterfaceObject::SetName(value);
  if (Name() == before) return;
  for (TZelInterfaceObject* child : ChildList) child->ParentName = Name();
}

std::string TZelForm::HeadLine() const {
  return std::to_string(HeadLineRect.Left) + ";" + std::to_string(HeadLineRect.Top) + ";" +
         std::to_string(HeadLineRect.Right) + ";" + std::to_string(HeadLineRect.Bottom) + ";";
}

void TZelForm::SetHeadLine(const std::string& value) {
  // Parts are gathered in locals and stored at the end, so a throw halfway leaves the old area
  // intact. With "10;0;200;24" the last number has no semicolon after it, and the result is 10, 0,
  // 200, 0.
  int32_t parts[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int& part : parts) {
    const size_t end = value.find(';', start);
    if (end == std::string::npos) break;  // text without a ";" after it does not count
    try {
      part = StrToIntStrict(std::string_view(value).substr(start, end - start));
    } catch (const std::runtime_error& e) {
      throw TPropertyError(std::string("TZelForm.HeadLine: ") + e.what());
    }
    start = end + 1;
  }
  HeadLineRect = {parts[0], parts[1], parts[2], parts[3]};
}

void TZelForm::CollectChildren() {
  ChildList.clear();
  const TZelEngine* engine = Engine();
  // A form without a name would take in every top-level object.
  if (!engine || Name().empty()) return;
  for (int i = 0; i < engine->Count(); ++i) {
    TZelObject* o = engine->Object(i);
    if (o == this || o->ParentName != Name()) continue;
    if (auto* widget = dynamic_cast<TZelInterfaceObject*>(o)) ChildList.push_back(widget);
  }
}

// Works from ChildList, so CollectChildren has to run first. Children with TabOrder 0 and 2 give
// three entries, the middle one nullptr, which is why readers of Focus test each entry.
void TZelForm::BuildFocusList() {
  Focus.clear();
  for (TZelInterfaceObject* child : ChildList) {
    auto* focusable = dynamic_cast<TZelFocusedObject*>(child);
    if (!focusable) continue;
    const int32_t order = focusable->TabOrder();
    if (order < 0 || order >= MaxFocusEntries) {
      WriteLog("[TZelForm.BuildFocusList] " + child->Name() + ": TabOrder " + std::to_string(order) +
               " is outside 0.." + std::to_string(MaxFocusEntries - 1) + "; it has no place in the focus list of " +
               Name());
      continue;
    }
    if (Focus.size() <= static_cast<size_t>(order)) Focus.resize(static_cast<size_t>(order) + 1);
    // When two children share a TabOrder, the later one in ChildList takes the entry.
    Focus[static_cast<size_t>(order)] = focusable;
  }
}

void TZelForm::MoveInFocusList(TZelFocusedObject& object, size_t index) {
  std::erase(Focus, &object);
  // The limit is taken after the erase, when the list may be one shorter. Moving A to 2 in A, B, C
  // leaves B, C, clamps to 2 and gives B, C, A, renumbered 0, 1, 2.
  index = std::min(index, Focus.size());
  Focus.insert(Focus.begin() + static_cast<std::ptrdiff_t>(index), &object);
  for (size_t i = 0; i < Focus.size(); ++i) {
    if (Focus[i]) Focus[i]->StoreTabOrder(static_cast<int32_t>(i));
  }
}

TZelFocusedObject* TZelForm::FocusedEntry() const {
  for (TZelFocusedObject* entry : Focus) {
    if (entry && entry->Focused()) return entry;
  }
  return nullptr;
}

void TZelForm::CycleFocus(bool backwards) {
  const size_t n = Focus.size();
  if (n == 0) return;
  // With nothing focused the search starts from entry 0.
  size_t from = 0;
  for (size_t i = 0; i < n; ++i) {
    if (Focus[i] && Focus[i]->Focused()) {
      from = i;
      break;
    }
  }
  // Empty entries (a missing TabOrder number) are passed over.
  size_t to = from;
  for (size_t step = 0; step < n; ++step) {
    // Steps one place with wrap-around. From A in the list A, nullptr, C it passes 1 and stops at
    // 2. After n steps it is back at the start, so a list with no other filled entry changes
    // nothing.
    to = backwards ? (to == 0 ? n - 1 : to - 1) : (to + 1 == n ? 0 : to + 1);
    if (Focus[to]) break;
  }
  if (to == from || !Focus[to]) return;
  Focus[to]->SetFocused(true);
  if (Focus[from]) Focus[from]->SetFocused(false);
}

void TZelForm::UpdateAbsolutePosition() {
  // The base call comes first so that the children are laid out against the form's new place.
  TZelInterfaceObject::UpdateAbsolutePosition();
  const TWalk walk(*this);
  if (!walk) return;
  for (size_t i = 0; i < ChildList.size(); ++i) ChildList[i]->Relayout();
}

// Tab is used up here and does not reach child forms.
void TZelForm::KeyDown(int key, TShiftState shift) {
  if (key == KeyTab) {
    CycleFocus(shift.Has(TShift::Shift));
    return;
  }
  const TWalk walk(*this);
  if (!walk) return;
  // The index and size are read anew each turn, so a handler that changes ChildList leaves no
  // dangling iterator. The other input walks do the same.
  for (size_t i = 0; i < ChildList.size(); ++i) {
    TZelInterfaceObject* child = ChildList[i];
    if (dynamic_cast<TZelForm*>(child)) {
      child->KeyDown(key, shift);
    } else if (auto* focusable = dynamic_cast<TZelFocusedObject*>(child); focusable && focusable->Focused()) {
      child->KeyDown(key, shift);
      // Child forms placed after the focused child do not get the key.
      break;
    }
  }
}

void TZelForm::KeyPress(char16_t key) {
  const TWalk walk(*this);
  if (!walk) return;
  // Neither focus nor visibility is tested here, so whether to react is left to each child.
  for (size_t i = 0; i < ChildList.size(); ++i) ChildList[i]->KeyPress(key);
}

void TZelForm::KeyUp(int key, TShiftState shift) {
  const TWalk walk(*this);
  if (!walk) return;
  for (size_t i = 0; i < ChildList.size(); ++i) ChildList[i]->KeyUp(key, shift);
}

// Records the place of every descendant the walk reaches at the press. FollowDrag later adds the
// whole mouse offset to that place, so rounding or skipped moves cannot add up: a child at 50
// pressed at x 100 goes to 60 at 110 and to 80 at 130.
void TZelForm::SaveChildrenDragStart() {
  const TWalk walk(*this);
  if (!walk) return;
  for (TZelInterfaceObject* child : ChildList) {
    child->SaveDragStart();
    if (auto* form = dynamic_cast<TZelForm*>(child)) form->SaveChildrenDragStart();
  }
}

void TZelForm::FollowDrag(int dx, int dy) {
  const TWalk walk(*this);
  if (!walk) return;
  for (TZelInterfaceObject* child : ChildList) {
    const TPoint start = child->DragStart();
    child->SetAbsolutePosition(start.X + dx, start.Y + dy);
    if (auto* form = dynamic_cast<TZelForm*>(child)) form->FollowDrag(dx, dy);
  }
}

void TZelForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The sums are 64-bit because a place plus a headline edge may exceed int. The edges themselves
  // do not count, so the default all-zero area can never start a drag.
  const int64_t left = int64_t{AbsLeft()} + HeadLineRect.Left, right = int64_t{AbsLeft()} + HeadLineRect.Right;
  const int64_t top = int64_t{AbsTop()} + HeadLineRect.Top, bottom = int64_t{AbsTop()} + HeadLineRect.Bottom;
  if (button == TMouseButton::Left && left < x && x < right && top < y && y < bottom) {
    DragActive = true;
    PressPoint = {x, y};
    // The form is moved by its own Left and Top, while its children are moved by absolute
    // positions, hence the two kinds of saved start.
    PressPlace = {Left(), Top()};
    SaveChildrenDragStart();
  }
  const TWalk walk(*this);
  if (!walk) return;
  for (size_t i = 0; i < ChildList.size(); ++i) {
    if (ChildList[i]->Visible()) ChildList[i]->MouseDown(button, shift, x, y);
  }
}

void TZelForm::MouseMove(TShiftState shift, int x, int y) {
  // If the left button is no longer held, the move goes to the children even while DragActive is
  // still set.
  if (DragActive && shift.Has(TShift::Left)) {
    TWidgetEngine* engine = Widgets();
    const int screenW = engine ? engine->ScreenWidth() : 800;
    const int screenH = engine ? engine->ScreenHeight() : 600;
    // The limits are inclusive, so x equal to the screen width still moves the form.
    if (x < 0 || x > screenW || y < 0 || y > screenH) return;
    // A form its alignment places does not move; its children then stay with it.
    if (HAlign() == THAlignType::haNone && VAlign() == TVAlignType::vaNone) {
      // The offset is measured from the press, not from the last move.
      const int dx = x - PressPoint.X, dy = y - PressPoint.Y;
      MoveTo(PressPlace.X + dx, PressPlace.Y + dy);
      FollowDrag(dx, dy);
    }
    if (engine) engine->SetBumpFlag();
    return;
  }
  TZelInterfaceObject::MouseMove(shift, x, y);
  const TWalk walk(*this);
  if (!walk) return;
  for (size_t i = 0; i < ChildList.size(); ++i) {
    if (ChildList[i]->Visible()) ChildList[i]->MouseMove(shift, x, y);
  }
}

void TZelForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const TWalk walk(*this);
  if (!walk) return;
  // Release of any button ends the drag.
  DragActive = false;
  for (size_t i = 0; i < ChildList.size(); ++i) {
    if (ChildList[i]->Visible()) ChildList[i]->MouseUp(button, shift, x, y);
  }
}

void TZelForm::MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled) {
  const TWalk walk(*this);
  if (!walk) return;
  for (size_t i = 0; i < ChildList.size(); ++i) {
    // The handled flag is passed along but not tested, so a child that sets it does not stop the
    // others.
    if (ChildList[i]->Visible()) ChildList[i]->MouseWheel(shift, delta, x, y, handled);
  }
}

void TZelForm::Draw() {
  // The guard stands before the form's own picture, so a cycle cannot paint it again over its
  // children.
  const TWalk walk(*this);
  if (!walk) return;
  TZelInterfaceObject::Draw();
  for (TZelInterfaceObject* child : ChildList) {
    if (child->Visible()) child->Draw();
  }
}

std::vector<std::string> TZelForm::GetPictureNames() const {
  std::vector<std::string> names = TZelInterfaceObject::GetPictureNames();
  const TWalk walk(*this);
  if (!walk) return names;
  for (const TZelInterfaceObject* child : ChildList) {
    for (std::string& name : child->GetPictureNames()) {
      // The names come from a temporary vector that lives for the whole loop, so they may be moved
      // out.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  return names;
}

void TZelTabForm::Assign(const TZelObject& source) {
  TZelForm::Assign(source);
  if (const auto* s = dynamic_cast<const TZelTabForm*>(&source)) TabGroup = s->TabGroup;
}

// Hiding a tab form touches no sibling, so a group may have none shown.
void TZelTabForm::SetVisible(bool value) {
  if (value) {
    ForEachSibling(*this, [&](TZelInterfaceObject& sibling) {
      // Only the exact class passes, which is what makes the static_cast below valid.
      if (!IsExactly(sibling, TZelTabForm::Info)) return;
      auto& tab = static_cast<TZelTabForm&>(sibling);
      if (tab.TabGroup != TabGroup || !tab.Visible()) return;
      // Its area is redrawn too, or a frame elsewhere would stay on screen.
      tab.Invalidate();
      tab.StoreVisible(false);
    });
  }
  TZelInterfaceObject::SetVisible(value);
}

}  // namespace bf
