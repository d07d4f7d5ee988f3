// zel_rich_label.cpp: the rich label's words and link labels, and the hint's showing, hiding,
// sizing and background.
#include "ui/zel_rich_label.h"

#include <algorithm>

#include "base/utf_text.h"
#include "platform/shell_open.h"
#include "ui/zel_font_engine.h"

namespace bf {

namespace {

using L = TZelLabel;
using R = TZelRichLabel;
using H = TZelHint;

// Lays a tagged caption out into positioned words, gives each link a label of its own, and draws
// and routes mouse events over the result. BuildTextBlocks fills RichWords and LinkLabels
// together, and an index in LinkLabels means the same link in RichWords.Links, which the drawing
// and mouse code rely on. PlaceLinks has to run before the link labels are drawn or tested for a
// press, because they hold absolute positions. TZelHint takes its size from the laid-out words, is
// timed by the ticks passed to Show and Step, and marks the areas to redraw as it moves, shows or
// hides.
constexpr TPropInfo RichLabelProps[] = {
    Accessor<&R::LinkColor, &R::SetLinkColor>("LinkColor", "0"),
    Accessor<&R::LinkMouseOverColor, &R::SetLinkMouseOverColor>("LinkMouseOverColor", "0"),
    Accessor<&L::Alignment, &R::SetRichAlignment>("Alignment", "taLeft"),
    Accessor<&L::TextShiftLeft, &R::SetRichTextShiftLeft>("TextShiftLeft", "0"),
};

constexpr TPropInfo HintProps[] = {
    Field<&H::ShowTime>("ShowTime", "0"),
    Accessor<&H::BackGroundColor, &H::SetBackGroundColor>("BackGroundColor", "0"),
    Accessor<&H::BackGroundAlpha, &H::SetBackGroundAlpha>("BackGroundAlpha", "0"),
};

// An empty first rectangle is dropped, so its corner does not stretch the result; the second is
// not tested. For example (0,0,10,10) and (5,5,20,8) give (0,0,20,10).
TRect Union(const TRect& a, const TRect& b) {
  if (a.Right <= a.Left || a.Bottom <= a.Top) return b;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Callers add up coordinates in 64 bits and narrow them here, so extreme positions or shifts end
// at the layout limit instead of overflowing int.
int ToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -MaxLayoutOffset, MaxLayoutOffset)); }

}  // namespace

const TClassInfo TZelRichLabel::Info{"TZelRichLabel", &TZelLabel::Info, RichLabelProps, &MakeObject<TZelRichLabel>};
const TClassInfo TZelHint::Info{"TZelHint", &TZelRichLabel::Info, HintProps, &MakeObject<TZelHint>};

// ---- rich label ----

void TZelRichLabel::Assign(const TZelObject& source) {
  TZelLabel::Assign(source);
  const auto* s = dynamic_cast<const TZelRichLabel*>(&source);
  if (!s || s == this) return;
  // The colours are copied before the caption is set, so link labels built for the new caption
  // already get them.
  LinkColorValue = s->LinkColorValue;
  LinkOverColor = s->LinkOverColor;
  SetCaption(s->Caption());
}

void TZelRichLabel::SetLinkColor(int32_t value) {
  LinkColorValue = value;
  BuildTextBlocks();
  Invalidate();
}

void TZelRichLabel::SetLinkMouseOverColor(int32_t value) {
  LinkOverColor = value;
  BuildTextBlocks();
  Invalidate();
}

// The stored alignment alone would leave the old word positions in place, so the words are laid
// out again before the redraw.
void TZelRichLabel::SetRichAlignment(TTextAlignment value) {
  SetAlignment(value);
  BuildTextBlocks();
  Invalidate();
}

void TZelRichLabel::SetRichTextShiftLeft(int32_t value) {
  SetTextShiftLeft(value);
  BuildTextBlocks();
  Invalidate();
}

void TZelRichLabel::BuildTextBlocks() {
  MutableLines().clear();
  LinkLabels.clear();
  const TWidgetEngine* engine = Widgets();
  if (!engine || !engine->Fonts()) {
    // The words must be emptied along with the link labels: a leftover entry in Links would have
    // no label at its index.
    RichWords = {};
    return;
  }
  TRichArea area;
  area.Width = Width();
  area.TextShiftLeft = TextShiftLeft();
  area.Color = static_cast<uint32_t>(Color());
  area.FontName = FontName();
  area.Alignment = Alignment();
  RichWords = LayoutRichText(Caption(), area, *engine->Fonts());
  for (const TRichLink& link : RichWords.Links) {
    auto label = std::make_unique<TZelLabel>();
    label->SetEngine(Engine());
    label->SetFontName(link.FontName);
    label->SetColor(LinkColorValue);
    label->SetMouseOverColor(LinkOverColor);
    label->SetAlpha(Alpha());
    const TZelFont* font = engine->Fonts()->FindFont(link.FontName);
    // A link without a word of its own has a negative Word. It still gets a label, of width 0, to
    // keep the indexes in step, and drawing and pressing skip it.
    const int width = link.Word >= 0 ? RichWords.Words[static_cast<size_t>(link.Word)].Width : 0;
    label->SetHeight(font ? font->Height : 0);
    label->SetWidth(width);
    label->SetCaption(link.Caption);
    LinkLabels.push_back(std::move(label));
  }
}

int TZelRichLabel::LayoutOffset() const {
  // A bottom block ends at the label's bottom edge, a centred one is centred in its height.
  switch (Layout()) {
    // With a height of 100 and words ending at 40, the bottom layout moves them down by 60 and the
    // centred one by 50 - 20 = 30. Words ending at 140 give -40 for the bottom layout, so they
    // start above the label.
    case TTextLayout::tlBottom: return ToInt(int64_t{Height()} - Words().TextBottom);
    case TTextLayout::tlCenter: return ToInt(int64_t{Height()} / 2 - Words().TextBottom / 2);
    case TTextLayout::tlTop: break;
  }
  return 0;
}

// Uses the same origin as Draw does for the plain words, so links stay in line with the text
// around them; a change to one origin must be made in both.
void TZelRichLabel::PlaceLinks() {
  const int64_t x0 = int64_t{AbsLeft()} + TextShiftLeft();
  const int64_t y0 = int64_t{AbsTop()} + TextShiftTop() + LayoutOffset();
  for (size_t i = 0; i < LinkLabels.size(); ++i) {
    const int word = Words().Links[i].Word;
    if (word < 0) continue;
    const TRichWord& w = Words().Words[static_cast<size_t>(word)];
    LinkLabels[i]->SetAbsolutePosition(ToInt(x0 + w.X), ToInt(y0 + w.Y));
  }
}

void TZelRichLabel::Draw() {
  TZelLabel::Draw();
  const TWidgetEngine* engine = Widgets();
  if (!engine || !engine->Fonts()) return;
  const int64_t x0 = int64_t{AbsLeft()} + TextShiftLeft();
  const int64_t y0 = int64_t{AbsTop()} + TextShiftTop() + LayoutOffset();
  const TZelFont* font = nullptr;
  const std::string* fontName = nullptr;
  for (const TRichWord& w : Words().Words) {
    if (w.Link >= 0) continue;
    // The font is looked up only when the name differs from that of the last plain word. The
    // pointer refers into the layout, so the words must not be rebuilt inside this loop. Words
    // whose font is not found are skipped.
    if (!fontName || *fontName != w.FontName) {
      fontName = &w.FontName;
      font = engine->Fonts()->FindFont(w.FontName);
    }
    if (font) font->TextOut(ToInt(x0 + w.X), ToInt(y0 + w.Y), w.Color, Alpha(), w.Text);
  }
  PlaceLinks();
  for (size_t i = 0; i < LinkLabels.size(); ++i) {
    if (Words().Links[i].Word >= 0) LinkLabels[i]->Draw();
  }
}

void TZelRichLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TZelLabel::MouseDown(button, shift, x, y);
  PlaceLinks();
  for (size_t i = 0; i < LinkLabels.size(); ++i) {
    TZelLabel& label = *LinkLabels[i];
    if (Words().Links[i].Word < 0) continue;
    // The link's label gets the press for every button and place, while the action below needs the
    // left button inside the label's rectangle.
    label.MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left || !RectContains(label.AbsoluteRect(), {x, y})) continue;
    // An address is opened through the desktop, which takes http, https and mailto only; any
    // other action is the link's script, run with the rich label as its sender.
    const std::string& action = Words().Links[i].Action;
    TWidgetEngine* engine = Widgets();
    if (!engine) continue;
    if (platform::IsOpenableUrl(action)) {
      if (engine->Desktop()) engine->Desktop()->OpenLink(action);
    } else {
      engine->QueueScript(Name(), action);
    }
  }
  Invalidate();
}

void TZelRichLabel::MouseMove(TShiftState shift, int x, int y) {
  TZelLabel::MouseMove(shift, x, y);
  PlaceLinks();
  // The coordinates are passed on unchanged, since PlaceLinks has just given the labels absolute
  // positions.
  for (const auto& label : LinkLabels) label->MouseMove(shift, x, y);
  Invalidate();
}

void TZelRichLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TZelLabel::MouseUp(button, shift, x, y);
  for (const auto& label : LinkLabels) label->MouseUp(button, shift, x, y);
}

// ---- hint ----

void TZelHint::SetBackGroundColor(int32_t value) {
  BackColor = value;
  Invalidate();
}

void TZelHint::SetBackGroundAlpha(uint8_t value) {
  BackAlpha = value;
  Invalidate();
}

void TZelHint::SetWidth(int32_t value) {
  MaxWidthValue = value;
  // The base setter is called by name here and in SetCaption; there it changes the current width
  // without overwriting the limit kept in MaxWidthValue.
  TZelRichLabel::SetWidth(value);
}

void TZelHint::SetCaption(const std::u16string& value) {
  // A hint whose width was never set keeps the one it has.
  if (MaxWidthValue > 0) TZelRichLabel::SetWidth(MaxWidthValue);
  TZelRichLabel::SetCaption(value);
  BuildTextBlocks();
  if (!Picture().empty()) return;
  const int64_t width = int64_t{Words().TextRight} + TextShiftLeft();
  // With a limit of 300, words reaching 120 and a shift of 8 give a width of 128, while words
  // reaching 400 are held at 300.
  if (Words().TextRight > 0) TZelRichLabel::SetWidth(ToInt(std::min<int64_t>(width, MaxWidthValue)));
  TZelRichLabel::SetHeight(ToInt(int64_t{Words().TextBottom} + TextShiftTop()));
}

// Both the background and the redraw area come from here, so a change of margin stays the same for
// the two.
TRect TZelHint::Area() const {
  const TRect r = AbsoluteRect();
  if (!Picture().empty()) return r;
  return {r.Left - 16, r.Top - 10, r.Right + 16, r.Bottom + 10};
}

void TZelHint::RememberArea() {
  // If a change is already pending, the earlier area is merged in rather than replaced. Setting
  // Left and then Top before a redraw thus keeps both old places.
  if (Changed()) {
    MarkChanged(Union(PreviousArea(), Area()));
  } else {
    MarkChanged(Area());
  }
}

void TZelHint::SetLeft(int32_t value) {
  // Has to come before the move, as Area reads the current rectangle.
  RememberArea();
  TZelRichLabel::SetLeft(value);
}

void TZelHint::SetTop(int32_t value) {
  RememberArea();
  TZelRichLabel::SetTop(value);
}

void TZelHint::Show(TTick now) {
  // A call while the hint is visible leaves ShownAt alone, so repeated calls do not lengthen the
  // showing.
  if (Visible() || Words().Words.empty()) return;
  ShownAt = now;
  SetVisible(true);
  RememberArea();
}

void TZelHint::Step(TTick now) {
  // Shown at tick 10000 with a ShowTime of 3000, the hint hides on the first Step at 13000 or
  // later. A ShowTime of 0 hides it on the next Step.
  if (!Visible() || now - ShownAt < ShowTime) return;
  SetVisible(false);
  RememberArea();
}

void TZelHint::Draw() {
  IZelGraphic* graphic = Graphic();
  if (graphic && Picture().empty()) {
    // Drawn before the words so that they lie on top of it.
    graphic->DrawRect(Name(), Area(), static_cast<uint32_t>(BackColor), BackAlpha, 0);
  }
  TZelRichLabel::Draw();
}

}  // namespace bf
