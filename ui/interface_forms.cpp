// interface_forms.cpp: the interface engine's forms: the modal stack, input to the top form,
// drawing the stack, the redraw areas, the animation tick, the picture list and deletion.
#include <algorithm>
#include <unordered_set>

#include "base/log.h"
#include "ui/zel_edit.h"
#include "ui/zel_form.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_moving.h"
#include "ui/zel_rich_label.h"

namespace bf {

namespace {

bool HasArea(const TRect& r) { return r.Right > r.Left && r.Bottom > r.Top; }

// An empty side is left out, so that a blank rectangle does not stretch the result to its corner.
// The result is a bounding box: {10,10,20,20} with {30,5,40,15} gives {10,5,40,20}. Two empty
// sides give an empty result, which AddArea later drops.
TRect Union(const TRect& a, const TRect& b) {
  if (!HasArea(a)) return b;
  if (!HasArea(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

void AddArea(TRects& rects, const TRect& r) {
  if (HasArea(r)) rects.push_back(r);
}

// A changed child gives its area now and, when it differs, the area it covered before.
void CollectChild(const TZelInterfaceObject& child, bool searchChildForm, TRects& rects) {
  if (child.Changed()) {
    const TRect now = child.AbsoluteRect();
    AddArea(rects, now);
    if (child.PreviousArea() != now) AddArea(rects, child.PreviousArea());
    // A changed child form stops here: its own area stands for it, and the marks of its children
    // are not looked at.
    return;
  }
  if (!searchChildForm) return;
  if (const auto* form = dynamic_cast<const TZelForm*>(&child)) {
    // Passing false ends the search one level down, so a child form's children are checked but
    // nothing below them.
    for (const TZelInterfaceObject* grandchild : form->Children()) CollectChild(*grandchild, false, rects);
  }
}

// The classes that step with the clock, each exactly (not the classes derived from it); a timed
// widget joins in one row.
struct TAnimated {
  const TClassInfo* Class;
  // Each Step casts without a check, so it may be called only after IsExactly has matched the
  // widget to the row's Class.
  void (*Step)(TZelInterfaceObject& widget, TTick now);
};
const TAnimated AnimatedClasses[] = {
    {&TZelMoving::Info, [](TZelInterfaceObject& w, TTick now) { static_cast<TZelMoving&>(w).Step(now); }},
    {&TZelEdit::Info, [](TZelInterfaceObject& w, TTick now) { static_cast<TZelEdit&>(w).Step(now); }},
    {&TZelHint::Info, [](TZelInterfaceObject& w, TTick now) { static_cast<TZelHint&>(w).Step(now); }},
};

void StepAnimated(const TZelForm& form, TTick now) {
  for (TZelInterfaceObject* child : form.Children()) {
    for (const TAnimated& a : AnimatedClasses) {
      if (IsExactly(*child, *a.Class)) a.Step(*child, now);
    }
  }
}

}  // namespace

void TZelInterfaceEngine::CollectAllChildren() {
  for (int i = 0; i < Count(); ++i) {
    if (auto* form = dynamic_cast<TZelForm*>(Object(i))) form->CollectChildren();
  }
}

void TZelInterfaceEngine::BuildFocusLists() {
  for (int i = 0; i < Count(); ++i) {
    if (auto* form = dynamic_cast<TZelForm*>(Object(i))) form->BuildFocusList();
  }
}

void TZelInterfaceEngine::ClearChangedMarks() {
  for (int i = 0; i < Count(); ++i) {
    if (auto* widget = dynamic_cast<TZelInterfaceObject*>(Object(i))) widget->ClearChanged();
  }
}

void TZelInterfaceEngine::CheckScreenSize() {
  if (!Graphic()) return;
  // Both start from the stored size, so a GetScreenSize that leaves them alone reads as "no
  // change" and nothing is laid out again.
  int width = ScreenWidth();
  int height = ScreenHeight();
  Graphic()->GetScreenSize(width, height);
  if (width == ScreenWidth() && height == ScreenHeight()) return;
  // Stored before the relayout, so that a form reading the screen size while it is laid out gets
  // the new one.
  SetScreenSize(width, height);
  RelayoutForms();
}

void TZelInterfaceEngine::RelayoutForms() {
  for (int i = 0; i < Count(); ++i) {
    TZelObject* o = Object(i);
    // Narrower than the loops above: a class derived from TZelForm is passed over here, while
    // their dynamic_cast takes it in.
    if (IsExactly(*o, TZelForm::Info)) static_cast<TZelForm*>(o)->Relayout();
  }
}

// ---- the stack ----

int TZelInterfaceEngine::StackIndexOf(std::string_view name) const {
  // The test comes before the decrement because size_t cannot go below zero: with three forms the
  // loop visits 2, 1, 0, and with none it ends at once.
  for (size_t i = Stack.size(); i-- > 0;) {
    if (Stack[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

void TZelInterfaceEngine::ShowModal(std::string_view name) {
  // An empty name would find an object a refused duplicate left without one.
  if (name.empty() || StackIndexOf(name) >= 0) return;
  // An object of that name that is not a form gives null too, so it is treated like a name that
  // finds nothing.
  auto* form = dynamic_cast<TZelForm*>(FindObject(name));
  if (!form) return;
  if (Stack.size() >= MaxStack) {
    WriteLog("[TZelInterfaceEngine.ShowModal] " + std::string(name) + " is not shown: " +
             std::to_string(MaxStack) + " forms are shown already");
    return;
  }
  form->SetVisible(true);
  Stack.push_back(form);
  form->Invalidate();
  SetBumpFlag();
}

// Closes the form at index and all above it: with A, B, C shown, index 1 closes C, then B, and
// leaves A on top. An index at or past the end does nothing, which also covers an empty stack.
void TZelInterfaceEngine::HideDownTo(size_t index) {
  if (index >= Stack.size()) return;
  // Every closed form's area, not only the lowest one's: a form above may reach past it.
  TRect uncovered;
  // The areas are gathered before the loop below pops the forms they are read from.
  for (size_t i = index; i < Stack.size(); ++i) uncovered = Union(uncovered, Stack[i]->AbsoluteRect());
  while (Stack.size() > index) {
    Stack.back()->SetVisible(false);
    Stack.pop_back();
  }
  if (TZelForm* top = TopForm()) {
    // The form now on top carries the uncovered area to the next redraw. If it was already
    // changed, its earlier area is still waiting to be redrawn, so the two are joined instead of
    // the new one replacing it.
    top->MarkChanged(top->Changed() ? Union(top->PreviousArea(), uncovered) : uncovered);
  } else {
    // With no form left to carry the area, the engine keeps it itself until DrawForms clears the
    // list.
    AddArea(Uncovered, uncovered);
  }
  SetBumpFlag();
}

void TZelInterfaceEngine::HideModalTo(std::string_view name) {
  const int index = StackIndexOf(name);
  if (index >= 0) HideDownTo(static_cast<size_t>(index));
}

void TZelInterfaceEngine::HideModal() {
  // The check also protects the subtraction, since Size - 1 of an empty stack would wrap round to
  // the largest size_t.
  if (!Stack.empty()) HideDownTo(Stack.size() - 1);
}

void TZelInterfaceEngine::HideModalList() { HideDownTo(0); }

void TZelInterfaceEngine::ChangeModalAt(size_t index, std::string_view showForm) {
  // One form at a time from the top, as closing them one by one would.
  while (Stack.size() > index) HideModal();
  // The closing is not undone when this shows nothing, for instance for an unknown name. The form
  // invalidated next is whichever one is then on top, not necessarily showForm.
  ShowModal(showForm);
  if (TZelForm* top = TopForm()) top->Invalidate();
  SetBumpFlag();
}

void TZelInterfaceEngine::ChangeModal(std::string_view hideForm, std::string_view showForm) {
  const int index = StackIndexOf(hideForm);
  // When hideForm is not on the stack nothing happens at all, so showForm is not opened either.
  if (index >= 0) ChangeModalAt(static_cast<size_t>(index), showForm);
}

void TZelInterfaceEngine::ChangeTopModal(std::string_view showForm) {
  if (!Stack.empty()) ChangeModalAt(Stack.size() - 1, showForm);
}

// ---- input ----

template <typename Route>
void TZelInterfaceEngine::RouteToTop(Route&& route) {
  TZelForm* top = TopForm();
  if (!top) return;
  route(*top);
  // Scripts run only after the handler has returned, so a command that closes or changes forms
  // does not act in the middle of the form's own input handling. Without a top form this point is
  // not reached.
  RunScripts();
}

void TZelInterfaceEngine::KeyDown(int key, TShiftState shift) {
  RouteToTop([&](TZelForm& f) { f.KeyDown(key, shift); });
}

void TZelInterfaceEngine::KeyPress(char16_t key) {
  RouteToTop([&](TZelForm& f) { f.KeyPress(key); });
}

void TZelInterfaceEngine::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  RouteToTop([&](TZelForm& f) { f.MouseDown(button, shift, x, y); });
}

void TZelInterfaceEngine::MouseMove(TShiftState shift, int x, int y) {
  RouteToTop([&](TZelForm& f) { f.MouseMove(shift, x, y); });
}

void TZelInterfaceEngine::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  RouteToTop([&](TZelForm& f) { f.MouseUp(button, shift, x, y); });
}

void TZelInterfaceEngine::MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled) {
  // With no form shown, handled keeps the value the caller gave it.
  RouteToTop([&](TZelForm& f) { f.MouseWheel(shift, delta, x, y, handled); });
}

// ---- drawing ----

void TZelInterfaceEngine::DrawForms() {
  IZelGraphic* graphic = Graphic();
  if (BumpFlagSet()) {
    // Displacement maps have no visible effect; the pass only tells the drawing interface.
    if (graphic) {
      for (const TZelForm* form : Stack) {
        if (!form->Visible()) continue;
        graphic->DrawBumpMap(form->Picture(), form->CurrentBumpMap(), form->AbsLeft(), form->AbsTop());
        for (const TZelInterfaceObject* child : form->Children()) {
          if (child->Visible()) {
            graphic->DrawBumpMap(child->Picture(), child->CurrentBumpMap(), child->AbsLeft(), child->AbsTop());
          }
        }
      }
    }
    // Cleared even without a drawing interface, so the pass is not tried again on each draw;
    // showing or closing a form sets the flag again.
    ClearBumpFlag();
  }
  // Bottom of the stack first, so that forms higher up are drawn over those below them.
  for (TZelForm* form : Stack) {
    if (!form->Visible()) continue;
    form->Draw();
    if (graphic) graphic->PostFormDraw(form->Name());
  }
  // Marks are cleared on every widget, shown or not, and the uncovered areas go too.
  // CollectRedrawRects must therefore be called before DrawForms, or it finds none of the changes
  // just drawn.
  ClearChangedMarks();
  Uncovered.clear();
}

void TZelInterfaceEngine::CollectRedrawRects(TRects& rects) const {
  // Areas are appended, so what the caller already has in rects stays.
  rects.insert(rects.end(), Uncovered.begin(), Uncovered.end());
  for (const TZelForm* form : Stack) {
    if (form->Changed()) {
      AddArea(rects, form->PreviousArea());
      AddArea(rects, form->AbsoluteRect());
      // A changed form gives its two whole areas, so its children are not searched one by one.
      continue;
    }
    for (const TZelInterfaceObject* child : form->Children()) CollectChild(*child, true, rects);
  }
}

void TZelInterfaceEngine::TickAnimations(TTick now) {
  const TZelForm* top = TopForm();
  if (!top || !top->Visible()) return;
  // Only the top form and its visible child forms step; widgets on forms lower in the stack stand
  // still until their form is on top again.
  StepAnimated(*top, now);
  for (const TZelInterfaceObject* child : top->Children()) {
    const auto* form = dynamic_cast<const TZelForm*>(child);
    if (form && form->Visible()) StepAnimated(*form, now);
  }
}

std::string TZelInterfaceEngine::InterfacePictures() const {
  std::unordered_set<std::string> seen;
  std::string list;
  for (int i = 0; i < Count(); ++i) {
    const auto* form = dynamic_cast<const TZelForm*>(Object(i));
    if (!form) continue;
    for (const std::string& name : form->GetPictureNames()) {
      if (name.empty() || !seen.insert(name).second) continue;
      // The line break goes before each name but the first, so names a, b, a give "a\r\nb" with
      // none at the end.
      if (!list.empty()) list += "\r\n";
      list += name;
    }
  }
  return list;
}

// ---- deletion ----

void TZelInterfaceEngine::DeleteObjectByName(std::string_view name) {
  TZelObject* object = FindObject(name);
  if (!object) return;
  std::vector<TZelObject*> doomed{object};
  if (!object->Parent() && dynamic_cast<TZelForm*>(object)) {
    // The form's children, theirs and so on, each once however their parents are linked.
    std::unordered_set<const TZelObject*> taken{object};
    // The list is also the work queue: children found are appended and get their own turn later.
    // It is walked by index because push_back may move the elements.
    for (size_t next = 0; next < doomed.size(); ++next) {
      const std::string& parentName = doomed[next]->Name();
      // Objects without a parent have an empty ParentName, so a nameless object would otherwise
      // claim all of them as children.
      if (parentName.empty()) continue;
      for (int i = 0; i < Count(); ++i) {
        TZelObject* o = Object(i);
        // The insert fails for an object already taken, which ends the walk even when two objects
        // name each other as parent.
        if (o->ParentName == parentName && taken.insert(o).second) doomed.push_back(o);
      }
    }
  }
  const std::unordered_set<const TZelObject*> gone(doomed.begin(), doomed.end());
  // Stack holds plain pointers, so doomed forms leave it before their objects are deleted.
  std::erase_if(Stack, [&](const TZelForm* f) { return gone.contains(f); });
  // Forms that list a deleted object list their children again once it is gone.
  std::vector<TZelForm*> relist;
  for (int i = 0; i < Count(); ++i) {
    auto* form = dynamic_cast<TZelForm*>(Object(i));
    if (!form || gone.contains(form)) continue;
    const auto& children = form->Children();
    if (std::any_of(children.begin(), children.end(), [&](const TZelInterfaceObject* c) { return gone.contains(c); })) {
      relist.push_back(form);
    }
  }
  // Children before the form, as the form goes last.
  for (size_t k = doomed.size(); k-- > 0;) {
    // The index is looked up anew for each object, since a deletion can shift the others. Only
    // pointers are compared, so nothing already deleted is read.
    for (int i = 0; i < Count(); ++i) {
      if (Object(i) == doomed[k]) {
        DeleteObject(i);
        break;
      }
    }
  }
  for (TZelForm* form : relist) {
    form->CollectChildren();
    form->BuildFocusList();
  }
}

void TZelInterfaceEngine::Clear() {
  // The stack's plain pointers go first, before the base class clears the objects they point to.
  Stack.clear();
  Uncovered.clear();
  Scripts.Clear();
  Record.Clear();
  TZelEngine::Clear();
}

}  // namespace bf
