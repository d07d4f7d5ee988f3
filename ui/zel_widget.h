// zel_widget.h: the base of every interface widget: a rectangle with a picture, laid out in its
// parent (or on the screen), with visibility, event scripts and sounds, and a changed mark with
// the area it covered before, from which the redraw rectangles come; and the base of widgets
// that take the keyboard focus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "graphics/zel_graphic.h"
#include "ui/widget_engine.h"
#include "ui/widget_input.h"
#include "ui/zel_object.h"

namespace bf {

enum class TAutoSizeType : uint8_t { asNone, asPicture, asCaption };
enum class TPictureHAlignType : uint8_t { phaLeft, phaCenter, phaRight };
enum class TPictureVAlignType : uint8_t { pvaTop, pvaCenter, pvaBottom };
enum class THAlignType : uint8_t { haNone, haLeft, haCenter, haRight, haJustify };
enum class TVAlignType : uint8_t { vaNone, vaTop, vaCenter, vaBottom, vaJustify };

constexpr const char* AutoSizeNames[] = {"asNone", "asPicture", "asCaption"};
constexpr const char* PictureHAlignNames[] = {"phaLeft", "phaCenter", "phaRight"};
constexpr const char* PictureVAlignNames[] = {"pvaTop", "pvaCenter", "pvaBottom"};
constexpr const char* HAlignNames[] = {"haNone", "haLeft", "haCenter", "haRight", "haJustify"};
constexpr const char* VAlignNames[] = {"vaNone", "vaTop", "vaCenter", "vaBottom", "vaJustify"};
constexpr const char* BlendingModeNames[] = {"bmNormal",  "bmAddBlend", "bmMulBlend", "bmAvrBlend",
                                             "bmAddBump", "bmMulBump",  "bmAvrBump"};
constexpr TEnumIdents EnumIdentsOf(TAutoSizeType) { return {"TAutoSizeType", AutoSizeNames}; }
constexpr TEnumIdents EnumIdentsOf(TPictureHAlignType) { return {"TPictureHAlignType", PictureHAlignNames}; }
constexpr TEnumIdents EnumIdentsOf(TPictureVAlignType) { return {"TPictureVAlignType", PictureVAlignNames}; }
constexpr TEnumIdents EnumIdentsOf(THAlignType) { return {"THAlignType", HAlignNames}; }
constexpr TEnumIdents EnumIdentsOf(TVAlignType) { return {"TVAlignType", VAlignNames}; }
constexpr TEnumIdents EnumIdentsOf(TBlendingMode) { return {"TBlendingMode", BlendingModeNames}; }

class TZelInterfaceObject;

// The engine of an object as the widgets know it; nullptr when its owner is a plain object
// engine (then nothing is drawn, no script is queued and objects align to an 800 x 600 screen).
TWidgetEngine* WidgetEngineOf(const TZelObject& object);
// The parent as a widget; nullptr when there is none or it is no widget.
TZelInterfaceObject* WidgetParentOf(const TZelObject& object);

// Whether the object is exactly of that class (not of a class derived from it).
inline bool IsExactly(const TZelObject& object, const TClassInfo& cls) { return &object.Class() == &cls; }

// Calls visit(sibling) for every other widget of the engine with the same parent object (none
// for an object without a parent). It walks the engine's list rather than a form's children,
// so an object deleted since the form last collected them is never reached.
template <typename Visit>
void ForEachSibling(const TZelObject& object, Visit&& visit);

class TZelInterfaceObject : public TZelObject {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }

  // Copies the layout, the picture, visibility, the event scripts but OnDblClick, and the
  // sounds, without setters; not the names, Style, BumpMapPicture, BlendingMode or the picture
  // shifts.
  void Assign(const TZelObject& source) override;

  // ---- properties with side effects ----
  int32_t Left() const { return LeftValue; }
  int32_t Top() const { return TopValue; }
  int32_t Width() const { return WidthValue; }
  int32_t Height() const { return HeightValue; }
  // Ignored while the matching alignment is not none.
  virtual void SetLeft(int32_t value);
  virtual void SetTop(int32_t value);
  // Ignored while AutoSize is not asNone.
  virtual void SetWidth(int32_t value);
  virtual void SetHeight(int32_t value);
  TAutoSizeType AutoSize() const { return AutoSizeValue; }
  virtual void SetAutoSize(TAutoSizeType value);
  const std::string& Picture() const { return PictureName; }
  virtual void SetPicture(const std::string& value);
  TPictureHAlignType PictureHAlign() const { return PictureHAlignValue; }
  void SetPictureHAlign(TPictureHAlignType value);
  TPictureVAlignType PictureVAlign() const { return PictureVAlignValue; }
  void SetPictureVAlign(TPictureVAlignType value);
  int32_t PictureShiftLeft() const { return PictureShiftLeftValue; }
  void SetPictureShiftLeft(int32_t value);
  int32_t PictureShiftTop() const { return PictureShiftTopValue; }
  void SetPictureShiftTop(int32_t value);
  uint8_t PictureAlpha() const { return PictureAlphaValue; }
  void SetPictureAlpha(uint8_t value);
  const std::string& BumpMapPicture() const { return BumpMapName; }
  void SetBumpMapPicture(const std::string& value);
  THAlignType HAlign() const { return HAlignValue; }
  void SetHAlign(THAlignType value);
  TVAlignType VAlign() const { return VAlignValue; }
  void SetVAlign(TVAlignType value);
  int32_t ShiftLeft() const { return ShiftLeftValue; }
  void SetShiftLeft(int32_t value);
  int32_t ShiftTop() const { return ShiftTopValue; }
  void SetShiftTop(int32_t value);
  bool Visible() const { return VisibleValue; }
  virtual void SetVisible(bool value);

  // ---- layout ----
  // Left and Top from the alignment in the parent (or the screen).
  void Align();
  // The place on the screen: the parent's place + (Left, Top).
  virtual void UpdateAbsolutePosition();
  // With asPicture and a loaded picture: its size becomes the object's.
  virtual void FitToPicture();
  // Where the picture lies inside the object, by its alignment; unchanged while no picture of at
  // least 1 x 1 is loaded.
  virtual void UpdatePictureOffset();
  virtual void Relayout();
  // Moves the object unless an alignment places it.
  void MoveTo(int32_t left, int32_t top);

  int AbsLeft() const { return AbsX; }
  int AbsTop() const { return AbsY; }
  TRect AbsoluteRect() const;  // right and bottom exclusive
  TPoint PictureOffset() const { return {PictureOffsetX, PictureOffsetY}; }
  // Places the object on the screen directly (a dragged form's children follow it so).
  void SetAbsolutePosition(int x, int y) {
    AbsX = x;
    AbsY = y;
  }

  // ---- the changed mark ----
  // Remembers the area the object covers now and marks it changed; a marked object keeps the
  // area it first remembered until the marks are cleared after drawing.
  void Invalidate();
  bool Changed() const { return ChangedMark; }
  const TRect& PreviousArea() const { return RememberedArea; }
  // Marks the object changed with the given area as the one it covered (a form uncovered by a
  // closed one redraws the closed one's area).
  void MarkChanged(const TRect& previousArea) {
    RememberedArea = previousArea;
    ChangedMark = true;
  }
  void ClearChanged() {
    ChangedMark = false;
    RememberedArea = {};
  }

  // ---- events and drawing; the event operations do nothing here but track the mouse ----
  virtual void KeyDown(int key, TShiftState shift);
  virtual void KeyPress(char16_t key);
  virtual void KeyUp(int key, TShiftState shift);
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  // Sets the mouse-inside flag by the object's area.
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled);
  virtual void Draw();
  // The names of the pictures the object draws, the empty ones left out.
  virtual std::vector<std::string> GetPictureNames() const;

  bool MouseInside() const { return MouseInsideFlag; }
  const std::string& CurrentBumpMap() const { return CurrentBumpName; }

  // Where the object was when its form's drag began.
  TPoint DragStart() const { return DragSaved; }
  void SaveDragStart() { DragSaved = {AbsX, AbsY}; }

  // ---- stored properties ----
  std::string Style;
  TBlendingMode BlendingMode = TBlendingMode::bmNormal;
  std::string OnDblClick, OnKeyDown, OnKeyPress, OnKeyUp, OnMouseDown, OnMouseMove, OnMouseUp,
      OnMouseWheel;
  std::string SoundKeyDown, SoundKeyPress, SoundKeyUp, SoundMouseDown, SoundMouseMove,
      SoundMouseUp, SoundMouseWheel;

 protected:
  TWidgetEngine* Widgets() const { return WidgetEngineOf(*this); }
  IZelGraphic* Graphic() const;
  // The size objects align to: the parent's, or the screen's.
  void ReferenceSize(int& width, int& height) const;
  // Reads the size of Picture from the drawing interface; (0, 0) when it is not loaded.
  void ReadPictureSize();
  int PictureWidth() const { return PictureW; }
  int PictureHeight() const { return PictureH; }
  void SetPictureOffset(int x, int y) {
    PictureOffsetX = x;
    PictureOffsetY = y;
  }
  void SetCurrentBumpMap(const std::string& name) { CurrentBumpName = name; }
  bool Inside(int x, int y) const { return RectContains(AbsoluteRect(), {x, y}); }
  // Queues the script of an event, with the command that plays its sound first when it has one.
  void QueueEvent(const std::string& script, const std::string& sound) const;
  // Stores a size or place the layout computed (Align, FitToPicture), within the layout bounds.
  void StoreLeft(int64_t v);
  void StoreTop(int64_t v);
  void StoreWidth(int64_t v);
  void StoreHeight(int64_t v);
  void StorePicture(const std::string& name) { PictureName = name; }
  void StoreVisible(bool value) { VisibleValue = value; }

 private:
  int32_t LeftValue = 0, TopValue = 0, WidthValue = 0, HeightValue = 0;
  TAutoSizeType AutoSizeValue = TAutoSizeType::asNone;
  std::string PictureName;
  TPictureHAlignType PictureHAlignValue = TPictureHAlignType::phaLeft;
  TPictureVAlignType PictureVAlignValue = TPictureVAlignType::pvaTop;
  int32_t PictureShiftLeftValue = 0, PictureShiftTopValue = 0;
  uint8_t PictureAlphaValue = 255;
  std::string BumpMapName;
  THAlignType HAlignValue = THAlignType::haNone;
  TVAlignType VAlignValue = TVAlignType::vaNone;
  int32_t ShiftLeftValue = 0, ShiftTopValue = 0;
  bool VisibleValue = false;

  int AbsX = 0, AbsY = 0;
  int PictureOffsetX = 0, PictureOffsetY = 0;
  int PictureW = 0, PictureH = 0;
  std::string CurrentBumpName;
  TRect RememberedArea;
  bool ChangedMark = false;
  bool MouseInsideFlag = false;
  TPoint DragSaved;
};

class TZelForm;

// A widget that takes the keyboard focus; its form keeps the focus list by TabOrder.
class TZelFocusedObject : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }

  bool Focused() const { return FocusedValue; }
  // Stores and invalidates.
  virtual void SetFocused(bool value);
  int32_t TabOrder() const { return TabOrderValue; }
  // While the document is read: only stores. Afterwards the value is kept within the form's
  // focus list and the object moves there, the entries it passes renumbered.
  void SetTabOrder(int32_t value);
  // Set by BuildFocusList and the focus list's moves, without the rules of SetTabOrder.
  void StoreTabOrder(int32_t value) { TabOrderValue = value; }

  // A press inside (any button) focuses the object: it alone in its form's focus list takes the
  // focus without a redraw, otherwise the focused entry gives it up. A press outside forgets
  // that the object was pressed.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  bool PressedInside() const { return PressedInsideFlag; }

 protected:
  TZelForm* Form() const;

 private:
  bool FocusedValue = false;
  int32_t TabOrderValue = 0;
  bool PressedInsideFlag = false;
};

template <typename Visit>
void ForEachSibling(const TZelObject& object, Visit&& visit) {
  const TZelObject* parent = object.Parent();
  const TZelEngine* engine = object.Engine();
  if (!parent || !engine) return;
  for (int i = 0; i < engine->Count(); ++i) {
    TZelObject* o = engine->Object(i);
    if (o == &object || o->Parent() != parent) continue;
    if (auto* widget = dynamic_cast<TZelInterfaceObject*>(o)) visit(*widget);
  }
}

}  // namespace bf
