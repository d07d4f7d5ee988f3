// zel_label.cpp: the label's properties, its lines through the caption layout, its states and
// events, and drawing with justified and slanted lines.
#include "ui/zel_label.h"

#include "ui/zel_font_engine.h"

namespace bf {

namespace {

using L = TZelLabel;

// Accessor rows go through a setter, so a value from a document or script also lays out or redraws
// the label. Field rows write the member directly: those values are read at the next press or draw
// and need no other work.
constexpr TPropInfo LabelProps[] = {
    Accessor<&L::MouseOverPicture, &L::SetMouseOverPicture>("MouseOverPicture", ""),
    Accessor<&L::MouseDownPicture, &L::SetMouseDownPicture>("MouseDownPicture", ""),
    Field<&L::MouseDownBumpMapPicture>("MouseDownBumpMapPicture", ""),
    Accessor<&L::FontName, &L::SetFontName>("FontName", "ZelUnicode"),
    Accessor<&L::Caption, &L::SetCaption>("Caption", ""),
    Accessor<&L::Alpha, &L::SetAlpha>("Alpha", "255"),
    Accessor<&L::Color, &L::SetColor>("Color", "0"),
    Accessor<&L::MouseOverColor, &L::SetMouseOverColor>("MouseOverColor", "0"),
    Accessor<&L::Alignment, &L::SetAlignment>("Alignment", "taLeft"),
    Accessor<&L::Layout, &L::SetLayout>("Layout", "tlTop"),
    Accessor<&L::TextShiftLeft, &L::SetTextShiftLeft>("TextShiftLeft", "0"),
    Accessor<&L::TextShiftTop, &L::SetTextShiftTop>("TextShiftTop", "0"),
    Accessor<&L::LineSpace, &L::SetLineSpace>("LineSpace", "0"),
    Field<&L::TextDownShiftLeft>("TextDownShiftLeft", "0"),
    Field<&L::TextDownShiftTop>("TextDownShiftTop", "0"),
    Accessor<&L::Floating, &L::SetFloating>("Floating", "false"),
    Accessor<&L::CharShiftAngle, &L::SetCharShiftAngle>("CharShiftAngle", "0"),
};

// The caption layout measures through the font.
class TFontMeasure : public ITextMeasure {
 public:
  explicit TFontMeasure(const TZelFont& font) : Font(font) {}
  int CharWidth(char16_t c) const override { return Font.CharWidth(c); }
  int TextWidth(std::u16string_view text) const override { return Font.TextWidth(text); }
  int FontHeight() const override { return Font.Height; }

 private:
  // Not owned: a measure is made for one build or one draw, right after the font was found, and
  // must not outlive it.
  const TZelFont& Font;
};

}  // namespace

const TClassInfo TZelLabel::Info{"TZelLabel", &TZelInterfaceObject::Info, LabelProps, &MakeObject<TZelLabel>};

// A source of another class passes on only what the base class copies. Most values are written
// straight to the members, and the caption is set last so that its wrap and layout already see the
// copied font, alignment, shifts and line space.
void TZelLabel::Assign(const TZelObject& source) {
  TZelInterfaceObject::Assign(source);
  const auto* s = dynamic_cast<const TZelLabel*>(&source);
  if (!s || s == this) return;
  PressedFlag = s->PressedFlag;
  OverFlag = s->OverFlag;
  OverPicture = s->OverPicture;
  DownPicture = s->DownPicture;
  SetFontName(s->Font);
  AlphaValue = s->AlphaValue;
  ColorValue = s->ColorValue;
  OverColor = s->OverColor;
  AlignmentValue = s->AlignmentValue;
  LayoutValue = s->LayoutValue;
  ShiftX = s->ShiftX;
  ShiftY = s->ShiftY;
  LineSpaceValue = s->LineSpaceValue;
  TextDownShiftLeft = s->TextDownShiftLeft;
  TextDownShiftTop = s->TextDownShiftTop;
  SetCaption(s->Caption());
}

// ---- setters ----

void TZelLabel::SetMouseOverPicture(const std::string& value) {
  OverPicture = value;
  Invalidate();
}

void TZelLabel::SetMouseDownPicture(const std::string& value) {
  DownPicture = value;
  Invalidate();
}

// The order matters: building replaces the lines and layout then gives them their places. Layout
// alone only moves lines that already exist.
void TZelLabel::Rewrap() {
  BuildTextBlocks();
  LayoutTextBlocks();
  Invalidate();
}

// Font and caption may arrive before the label has a size. Wrapping is then put off, and SetWidth
// and SetHeight do it later.
void TZelLabel::RebuildWhenSized() {
  if (Width() > 0 && Height() > 0) Rewrap();
}

void TZelLabel::SetFontName(const std::string& value) {
  Font = value;
  RebuildWhenSized();
}

void TZelLabel::SetCaption(const std::u16string& value) {
  Text = value;
  RebuildWhenSized();
}

// Alpha and the colours need no new layout, because drawing reads the members and not the copies
// held in the lines. Those copies are refreshed at the next build.
void TZelLabel::SetAlpha(uint8_t value) {
  AlphaValue = value;
  Invalidate();
}

void TZelLabel::SetColor(int32_t value) {
  ColorValue = value;
  Invalidate();
}

void TZelLabel::SetMouseOverColor(int32_t value) {
  OverColor = value;
  Invalidate();
}

// Alignment, layout, text shifts and line space are not part of the wrap area, so the line breaks
// stay and only the places are worked out again.
void TZelLabel::SetAlignment(TTextAlignment value) {
  AlignmentValue = value;
  LayoutTextBlocks();
  Invalidate();
}

void TZelLabel::SetLayout(TTextLayout value) {
  LayoutValue = value;
  LayoutTextBlocks();
  Invalidate();
}

void TZelLabel::SetTextShiftLeft(int32_t value) {
  ShiftX = value;
  LayoutTextBlocks();
  Invalidate();
}

void TZelLabel::SetTextShiftTop(int32_t value) {
  ShiftY = value;
  LayoutTextBlocks();
  Invalidate();
}

void TZelLabel::SetLineSpace(int32_t value) {
  LineSpaceValue = value;
  LayoutTextBlocks();
  Invalidate();
}

// A floating picture changes how much room lines have beside it, so the text must be wrapped
// again, not just moved.
void TZelLabel::SetFloating(bool value) {
  FloatingValue = value;
  Relayout();
}

// The angle is used only while drawing, where character offsets are computed afresh; the stored
// line places do not depend on it.
void TZelLabel::SetCharShiftAngle(int32_t value) {
  Angle = value;
  Invalidate();
}

void TZelLabel::SetWidth(int32_t value) {
  TZelInterfaceObject::SetWidth(value);
  Rewrap();
}

void TZelLabel::SetHeight(int32_t value) {
  // The height decides whether there are lines at all and where a centred or bottom block
  // stands, so it lays the lines out as the width does.
  TZelInterfaceObject::SetHeight(value);
  Rewrap();
}

// The picture's size and offset go into the wrap area, so a new picture can change the line
// breaks.
void TZelLabel::SetPicture(const std::string& value) {
  TZelInterfaceObject::SetPicture(value);
  Rewrap();
}

// The base step comes first, since building and layout read the label's size and the picture's
// offset.
void TZelLabel::Relayout() {
  TZelInterfaceObject::Relayout();
  BuildTextBlocks();
  LayoutTextBlocks();
}

// Empty names are left out, but a picture used for two states is listed twice.
std::vector<std::string> TZelLabel::GetPictureNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&Picture(), &OverPicture, &DownPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  return names;
}

// ---- lines ----

TZelFont* TZelLabel::FindFont() const {
  const TWidgetEngine* engine = Widgets();
  const TZelFontEngine* fonts = engine ? engine->Fonts() : nullptr;
  // Gives nullptr when there is no engine, no font engine or no font name. The callers then skip
  // building, layout or drawing, so a label without a font shows just its picture.
  return fonts && !Font.empty() ? fonts->FindFont(Font) : nullptr;
}

void TZelLabel::BuildTextBlocks() {
  // The font is looked up on every build, so a caption set before the fonts were known is
  // wrapped by the first build that finds them.
  Blocks.clear();
  const TZelFont* font = FindFont();
  if (!font) return;
  TWrapArea area;
  area.Width = Width();
  area.Height = Height();
  area.TextAreaWidth = TextAreaWidth();
  area.Floating = FloatingValue;
  // A name alone is not enough: a picture whose width is 0 takes no room from the text.
  area.HasPicture = !Picture().empty() && PictureWidth() > 0;
  area.PictureTop = PictureOffset().Y;
  area.PictureHeight = PictureHeight();
  area.PictureWidth = PictureWidth();
  Blocks = bf::BuildTextBlocks(Text, TFontMeasure(*font), area);
  // The cut comes after wrapping, so it is the last lines that are lost.
  if (Blocks.size() > MaxLines) Blocks.resize(MaxLines);
  ApplyBlockColours();
}

void TZelLabel::LayoutTextBlocks() {
  const TZelFont* font = FindFont();
  if (!font || Blocks.empty()) return;
  TTextPlacement placement;
  placement.Alignment = AlignmentValue;
  placement.Layout = LayoutValue;
  placement.TextAreaWidth = TextAreaWidth();
  placement.Height = Height();
  placement.TextShiftLeft = ShiftX;
  placement.TextShiftTop = ShiftY;
  placement.LineSpace = LineSpaceValue;
  // Only a floating picture on the left pushes the start of lines to the right. One 40 wide gives
  // 40 here; the same picture aligned otherwise gives 0.
  placement.FloatingPictureWidth =
      FloatingValue && PictureHAlign() == TPictureHAlignType::phaLeft ? PictureWidth() : 0;
  bf::LayoutTextBlocks(Blocks, font->Height, placement);
}

void TZelLabel::ApplyBlockColours() {
  for (TTextBlock& line : Blocks) {
    line.Color = static_cast<uint32_t>(ColorValue);
    line.MouseOverColor = static_cast<uint32_t>(OverColor);
    line.Alpha = AlphaValue;
    line.FontName = Font;
  }
}

// ---- events and drawing ----

void TZelLabel::MouseDown(TMouseButton button, TShiftState, int x, int y) {
  if (button != TMouseButton::Left || !Inside(x, y)) return;
  QueueEvent(OnMouseDown, SoundMouseDown);
  // MouseUp acts only when this flag is set, so a release whose press began outside the label does
  // nothing.
  PressedFlag = true;
  Invalidate();
  SetCurrentBumpMap(MouseDownBumpMapPicture);
  if (TWidgetEngine* engine = Widgets()) engine->SetBumpFlag();
}

void TZelLabel::MouseMove(TShiftState shift, int x, int y) {
  TZelInterfaceObject::MouseMove(shift, x, y);
  // The flag is dropped first and set again below if the mouse is still inside. Leaving therefore
  // causes one redraw back to the normal look, while each move inside queues OnMouseMove again.
  if (OverFlag) {
    OverFlag = false;
    Invalidate();
  }
  if (!Inside(x, y)) return;
  QueueEvent(OnMouseMove, SoundMouseMove);
  OverFlag = true;
  Invalidate();
}

void TZelLabel::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button != TMouseButton::Left || !PressedFlag) return;
  // The press ends before the position is tested, so releasing outside cancels the click without
  // OnMouseUp and no later release can complete it.
  PressedFlag = false;
  if (!Inside(x, y)) return;
  QueueEvent(OnMouseUp, SoundMouseUp);
  Invalidate();
  SetCurrentBumpMap(BumpMapPicture());
  if (TWidgetEngine* engine = Widgets()) engine->SetBumpFlag();
}

// The pressed look needs both flags: a label held down with the mouse moved off it is drawn as
// normal. The picture follows the state strictly, so a state with an empty picture name shows the
// text alone.
void TZelLabel::Draw() {
  const std::string* picture = &Picture();
  uint32_t color = static_cast<uint32_t>(ColorValue);
  int dx = 0, dy = 0;
  if (OverFlag) {
    color = static_cast<uint32_t>(OverColor);
    if (PressedFlag) {
      picture = &DownPicture;
      dx = TextDownShiftLeft;
      dy = TextDownShiftTop;
    } else {
      picture = &OverPicture;
    }
  }
  IZelGraphic* graphic = Graphic();
  if (graphic && !picture->empty()) {
    const TPoint offset = PictureOffset();
    graphic->Draw(*picture, CurrentBumpMap(), BlendingMode, AbsLeft() + offset.X, AbsTop() + offset.Y,
                  PictureAlpha(), std::nullopt);
  }
  // The text comes after the picture so that it lies on top. The pressed shift moves only the
  // text, not the picture.
  DrawLines(dx, dy, color);
}

void TZelLabel::DrawLines(int dx, int dy, uint32_t color) const {
  const TZelFont* font = FindFont();
  if (!font || Blocks.empty()) return;
  const TFontMeasure measure(*font);
  const int x0 = AbsLeft() + dx, y0 = AbsTop() + dy;
  for (size_t i = 0; i < Blocks.size(); ++i) {
    const TTextBlock& line = Blocks[i];
    const int x = x0 + line.X, y = y0 + line.Y;
    switch (LineDrawing(AlignmentValue, Angle, i, Blocks.size())) {
      case TLineDrawing::Whole:
        font->TextOut(x, y, color, AlphaValue, line.Text);
        break;
      case TLineDrawing::Justified: {
        // A line wrapped beside the floating picture is spread over the narrower room. With a text
        // area of 200 and a picture of 40, such a line fills 160 and the lines clear of the
        // picture fill 200.
        const int narrowing = FloatingValue && line.Narrowed ? PictureWidth() : 0;
        // Holds one offset for each character, counted from the line's own X, which is why the
        // characters are drawn one at a time.
        const std::vector<int> xs = JustifiedCharX(line, measure, TextAreaWidth() - narrowing);
        for (size_t k = 0; k < line.Text.size(); ++k) {
          font->TextOut(x + xs[k], y, color, AlphaValue, std::u16string_view(line.Text).substr(k, 1));
        }
        break;
      }
      case TLineDrawing::Slanted: {
        // Each character gets its own X and Y offset from the line's place, so the baseline can
        // rise or fall along the text.
        const TPoints places = SlantedCharOffsets(line, measure, Angle);
        for (size_t k = 0; k < line.Text.size(); ++k) {
          font->TextOut(x + places[k].X, y + places[k].Y, color, AlphaValue,
                        std::u16string_view(line.Text).substr(k, 1));
        }
        break;
      }
    }
  }
}

int TZelLabel::PictureWidthOf(const std::string& picture) const {
  IZelGraphic* graphic = Graphic();
  // Starting from 0 gives width 0 when there is no drawing interface or no picture name.
  int w = 0, h = 0;
  if (graphic && !picture.empty()) graphic->GetPictureSize(w, h, picture);
  return w;
}

}  // namespace bf
