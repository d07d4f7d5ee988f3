// zel_label.h: the workhorse widget: a picture and a word-wrapped caption in a bitmap font, with
// a mouse-over and a pressed state. Every button of the interface is a label with pictures for
// those states and a script on its release.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/text_blocks.h"
#include "ui/zel_widget.h"

namespace bf {

class TZelFont;

constexpr const char* TextAlignmentNames[] = {"taLeft", "taCenter", "taRight", "taJustify"};
constexpr const char* TextLayoutNames[] = {"tlTop", "tlCenter", "tlBottom"};
constexpr TEnumIdents EnumIdentsOf(TTextAlignment) { return {"TTextAlignment", TextAlignmentNames}; }
constexpr TEnumIdents EnumIdentsOf(TTextLayout) { return {"TTextLayout", TextLayoutNames}; }

class TZelLabel : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  // A caption wraps into at most this many lines; the rest is not shown.
  static constexpr size_t MaxLines = 4096;

  const TClassInfo& Class() const override { return Info; }
  // The widget copy, the states, the pictures, font, colours and text placement, and last the
  // caption through its setter, so the lines are made again. Not copied: the pressed
  // displacement map, Floating, CharShiftAngle.
  void Assign(const TZelObject& source) override;

  // ---- properties ----
  const std::string& MouseOverPicture() const { return OverPicture; }
  void SetMouseOverPicture(const std::string& value);
  const std::string& MouseDownPicture() const { return DownPicture; }
  void SetMouseDownPicture(const std::string& value);
  const std::string& FontName() const { return Font; }
  void SetFontName(const std::string& value);
  // Kept as UTF-16, the code units the fonts index; its text is UTF-8 both ways.
  const std::u16string& Caption() const { return Text; }
  virtual void SetCaption(const std::u16string& value);
  uint8_t Alpha() const { return AlphaValue; }
  virtual void SetAlpha(uint8_t value);
  int32_t Color() const { return ColorValue; }
  void SetColor(int32_t value);
  int32_t MouseOverColor() const { return OverColor; }
  void SetMouseOverColor(int32_t value);
  TTextAlignment Alignment() const { return AlignmentValue; }
  void SetAlignment(TTextAlignment value);
  TTextLayout Layout() const { return LayoutValue; }
  void SetLayout(TTextLayout value);
  int32_t TextShiftLeft() const { return ShiftX; }
  void SetTextShiftLeft(int32_t value);
  int32_t TextShiftTop() const { return ShiftY; }
  void SetTextShiftTop(int32_t value);
  int32_t LineSpace() const { return LineSpaceValue; }
  void SetLineSpace(int32_t value);
  bool Floating() const { return FloatingValue; }
  void SetFloating(bool value);
  int32_t CharShiftAngle() const { return Angle; }
  void SetCharShiftAngle(int32_t value);

  std::string MouseDownBumpMapPicture;
  int32_t TextDownShiftLeft = 0;
  int32_t TextDownShiftTop = 0;

  // The size and the picture change where lines wrap.
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void SetPicture(const std::string& value) override;
  void Relayout() override;
  std::vector<std::string> GetPictureNames() const override;

  // ---- lines ----
  // Wraps the caption into lines in the width TextAreaWidth gives; no lines while the font is
  // unknown or the label has no size.
  virtual void BuildTextBlocks();
  void LayoutTextBlocks();
  // Copies the colours, the opacity and the font name into every line.
  virtual void ApplyBlockColours();
  virtual int TextAreaWidth() const { return Width(); }
  const TTextBlocks& Lines() const { return Blocks; }

  // ---- events and drawing ----
  // A left press inside queues OnMouseDown and shows the pressed state.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // Every move inside queues OnMouseMove and shows the mouse-over state.
  void MouseMove(TShiftState shift, int x, int y) override;
  // A left release after a press queues OnMouseUp when it is inside.
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The state's picture (none while it has no name: the normal picture is no stand-in), then
  // the lines in the state's colour.
  void Draw() override;

  bool Pressed() const { return PressedFlag; }
  bool MouseOver() const { return OverFlag; }

 protected:
  TZelFont* FindFont() const;
  TTextBlocks& MutableLines() { return Blocks; }
  // Wraps, places and redraws the lines.
  void Rewrap();
  // The same when the label has a size (a caption or font change).
  void RebuildWhenSized();
  // Draws every line with (dx, dy) added to the label's place.
  void DrawLines(int dx, int dy, uint32_t color) const;
  // The width of a picture the drawing interface knows; 0 when it is not loaded.
  int PictureWidthOf(const std::string& picture) const;
  // Check boxes and radio buttons: the box picture at the label's place (at its right edge with
  // `boxRight`), and the lines beside it.
  void DrawBoxAndLines(const std::string& box, bool boxRight, uint32_t color) const;
  // Their press: the pressed flag is cleared, then a left press inside sets it, queues
  // OnMouseDown and redraws.
  void PressBox(TMouseButton button, int x, int y);
  // Their release: true for a left release inside after a press; the flag is cleared.
  bool ReleaseBox(TMouseButton button, int x, int y);

 private:
  std::string OverPicture, DownPicture;
  std::string Font = "ZelUnicode";
  std::u16string Text;
  uint8_t AlphaValue = 255;
  int32_t ColorValue = 0, OverColor = 0;
  TTextAlignment AlignmentValue = TTextAlignment::taLeft;
  TTextLayout LayoutValue = TTextLayout::tlTop;
  int32_t ShiftX = 0, ShiftY = 0, LineSpaceValue = 0;
  bool FloatingValue = false;
  int32_t Angle = 0;

  TTextBlocks Blocks;
  bool PressedFlag = false;
  bool OverFlag = false;
};

}  // namespace bf
