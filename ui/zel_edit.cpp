// zel_edit.cpp: the edit's filters, keys, clipboard, mouse selection, caret blink and drawing.
#include "ui/zel_edit.h"

#include <algorithm>

#include "base/utf_text.h"
#include "ui/widget_keys.h"
#include "ui/zel_font_engine.h"

namespace bf {

namespace {

using E = TZelEdit;

// Keeps one line of UTF-16 text with a 1-based caret and a selection held as two ends, and turns
// keys, clipboard text and mouse presses into changes of these. Place p stands before the unit at
// index p - 1, and the last place is size + 1, so code that shortens the text must also bring
// caret and selection back into range. Typed and pasted characters pass Allowed, a glyph check and
// the length and width limits, and so need a font. Step drives the blink; Draw reads the same
// state and shows the password string instead of the text when one is set.
constexpr TPropInfo EditProps[] = {
    Field<&E::CursorPicture>("CursorPicture", ""),
    Accessor<&E::FontName, &E::SetFontName>("FontName", ""),
    Field<&E::CharSet>("CharSet", ""),
    Accessor<&E::Caption, &E::SetCaption>("Caption", ""),
    Accessor<&E::Alpha, &E::SetAlpha>("Alpha", "255"),
    Accessor<&E::Color, &E::SetColor>("Color", "0"),
    Accessor<&E::SelectColor, &E::SetSelectColor>("SelectColor", "0"),
    Accessor<&E::PasswordChar, &E::SetPasswordChar>("PasswordChar", ""),
    Accessor<&E::InputMode, &E::SetInputMode>("InputMode", "imNormal"),
    Accessor<&E::ForbiddenChars, &E::SetForbiddenChars>("ForbiddenChars", ""),
    Accessor<&E::TextShiftLeft, &E::SetTextShiftLeft>("TextShiftLeft", "0"),
    Accessor<&E::TextShiftTop, &E::SetTextShiftTop>("TextShiftTop", "0"),
    Field<&E::MaxLength>("MaxLength", "0"),
    Field<&E::MaxWidth>("MaxWidth", "0"),
    Field<&E::ReadOnly>("ReadOnly", "false"),
};

}  // namespace

const TClassInfo TZelEdit::Info{"TZelEdit", &TZelFocusedObject::Info, EditProps, &MakeObject<TZelEdit>};

void TZelEdit::Assign(const TZelObject& source) {
  TZelFocusedObject::Assign(source);
  const auto* s = dynamic_cast<const TZelEdit*>(&source);
  // A source of another class leaves it at the widget copy.
  if (!s || s == this) return;
  CaretPos = s->CaretPos;
  CursorPicture = s->CursorPicture;
  Font = s->Font;  // fonts are looked up by name when used
  CharSet = s->CharSet;
  TextValue = s->TextValue;
  AlphaValue = s->AlphaValue;
  ColorValue = s->ColorValue;
  SelectColorValue = s->SelectColorValue;
  ShiftX = s->ShiftX;
  ShiftY = s->ShiftY;
  ReadOnly = s->ReadOnly;
  MaxLength = s->MaxLength;
  MaxWidth = s->MaxWidth;
  // The selection is not copied, so this edit's old ends may lie past the end of a shorter new
  // text.
  ClampSelection();
}

// ---- properties ----

void TZelEdit::SetCaption(const std::u16string& value) {
  // Filtering before the cut keeps refused characters from using up MaxTextLength. MaxLength and
  // MaxWidth are not applied here, so a caption may be longer than what a user could type.
  TextValue = Filter(value);
  if (TextValue.size() > MaxTextLength) TextValue.resize(MaxTextLength);
  CaretPos = static_cast<int>(TextValue.size()) + 1;
  ClampSelection();
  Invalidate();
}

void TZelEdit::SetAlpha(uint8_t value) {
  AlphaValue = value;
  Invalidate();
}

void TZelEdit::SetColor(int32_t value) {
  ColorValue = value;
  Invalidate();
}

void TZelEdit::SetSelectColor(int32_t value) {
  SelectColorValue = value;
  Invalidate();
}

void TZelEdit::SetPasswordChar(const std::string& value) {
  Password = value;
  // Drawing, measuring and the copy rules use this UTF-16 form; when it is empty the text shows as
  // it is.
  PasswordText = Utf8ToUtf16(value);
  Invalidate();
}

void TZelEdit::SetInputMode(TInputMode value) {
  Mode = value;
  // Going back to imNormal refuses nothing new and brings no dropped character back, so the text
  // is filtered for the digits mode alone.
  if (Mode == TInputMode::imNumbersOnly) {
    TextValue = Filter(TextValue);
    ClampSelection();
  }
  Invalidate();
}

void TZelEdit::SetForbiddenChars(const std::u16string& value) {
  Forbidden = value;
  if (!Forbidden.empty()) {
    TextValue = Filter(TextValue);
    ClampSelection();
  }
  Invalidate();
}

void TZelEdit::SetTextShiftLeft(int32_t value) {
  ShiftX = value;
  Invalidate();
}

void TZelEdit::SetTextShiftTop(int32_t value) {
  ShiftY = value;
  Invalidate();
}

// ---- text helpers ----

TZelFont* TZelEdit::FindFont() const {
  // Looked up anew on each call, and null without an engine, a font engine or a font name; callers
  // must be ready for null.
  const TWidgetEngine* engine = Widgets();
  const TZelFontEngine* fonts = engine ? engine->Fonts() : nullptr;
  return fonts && !Font.empty() ? fonts->FindFont(Font) : nullptr;
}

bool TZelEdit::Allowed(char16_t c) const {
  // Both tests apply in the digits mode: with 5 forbidden, 4 passes while 5 and a are refused.
  if (Mode == TInputMode::imNumbersOnly && (c < u'0' || c > u'9')) return false;
  return Forbidden.find(c) == std::u16string::npos;
}

std::u16string TZelEdit::Filter(std::u16string_view text) const {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    if (Allowed(c)) kept.push_back(c);
  }
  return kept;
}

std::u16string TZelEdit::Shown(size_t length) const {
  if (PasswordText.empty()) return TextValue.substr(0, length);
  std::u16string shown;
  shown.reserve(length * PasswordText.size());
  for (size_t i = 0; i < length; ++i) shown += PasswordText;
  return shown;
}

// Under a password string each unit of the text is as wide as the entire string: 5 units under a
// string 8 wide measure 40. The product is made in 64 bits because it may not fit an int.
int TZelEdit::ShownWidth(const TZelFont& font, size_t length) const {
  if (PasswordText.empty()) return font.TextWidth(std::u16string_view(TextValue).substr(0, length));
  const int64_t w = int64_t{font.TextWidth(PasswordText)} * static_cast<int64_t>(length);
  return static_cast<int>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

// A negative MaxLength counts as 0, and 0 means that nothing can be typed or pasted, not that the
// length is unlimited.
int TZelEdit::EffectiveMaxLength() const { return std::clamp(MaxLength, 0, MaxTextLength); }

// The caret ranges over 1 to size + 1, while the selection ends may also be 0, their value without
// focus. With 3 units of text a caret of 9 becomes 4.
void TZelEdit::ClampSelection() {
  const int end = static_cast<int>(TextValue.size()) + 1;
  CaretPos = std::clamp(CaretPos, 1, end);
  SelS = std::clamp(SelS, 0, end);
  SelE = std::clamp(SelE, 0, end);
}

std::u16string TZelEdit::SelectedText() const {
  if (!HasSelection()) return {};
  // A drag to the left leaves SelE below SelS, so the ends are sorted first: in abcd, SelS 4 and
  // SelE 2 select bc. An end of 0 is raised to 1, or the index from - 1 would wrap.
  const int from = std::max(std::min(SelS, SelE), 1);
  const int to = std::max(SelS, SelE);
  if (to <= from) return {};
  return TextValue.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from));
}

void TZelEdit::DeleteSelection() {
  if (!HasSelection()) return;
  const int from = std::max(std::min(SelS, SelE), 1);
  const int to = std::max(SelS, SelE);
  if (to > from) TextValue.erase(static_cast<size_t>(from - 1), static_cast<size_t>(to - from));
  // All three meet where the removed range began, so that an insert at the caret replaces the
  // selection.
  CaretPos = SelS = SelE = from;
}

// ---- focus and caret ----

void TZelEdit::SetFocused(bool value) {
  if (value) {
    SelS = 1;
    SelE = CaretPos = static_cast<int>(TextValue.size()) + 1;
  } else {
    // The caret keeps its place; equal ends count as no selection.
    SelS = SelE = 0;
  }
  TZelFocusedObject::SetFocused(value);
}

void TZelEdit::Step(TTick now) {
  if (!Focused()) return;
  // A clock of 1200 gives 2, which is even, so the caret shows; 1700 gives 3 and hides it. During
  // a press that began inside, the caret stays shown.
  const bool shown = (now / BlinkMs) % 2 == 0 || PressedHere;
  if (shown == CaretVisible) return;
  CaretVisible = shown;
  Invalidate();
}

// ---- keys ----

void TZelEdit::KeyDown(int key, TShiftState shift) {
  if (ReadOnly || !Focused()) return;
  const int end = static_cast<int>(TextValue.size()) + 1;
  const bool extend = shift.Has(TShift::Shift);
  switch (key) {
    case KeyBack:
      // At caret 3 the unit at index 1 goes. The ends are then made equal, which turns the
      // DeleteSelection below into a no-op, so one key press does not delete twice.
      if (!HasSelection() && CaretPos > 1) {
        TextValue.erase(static_cast<size_t>(CaretPos - 2), 1);
        SelS = SelE = --CaretPos;
      }
      DeleteSelection();
      break;
    case KeyDelete:
      if (!HasSelection() && CaretPos < end) {
        TextValue.erase(static_cast<size_t>(CaretPos - 1), 1);
        SelS = SelE = CaretPos;
      }
      DeleteSelection();
      break;
    case KeyHome:
      // SelE travels with the caret and SelS is the anchor: with Shift it stays and the selection
      // grows or shrinks, without Shift it joins SelE and the selection is dropped. The other
      // caret keys work the same way.
      CaretPos = SelE = 1;
      if (!extend) SelS = 1;
      break;
    case KeyEnd:
      CaretPos = SelE = end;
      if (!extend) SelS = SelE;
      break;
    case KeyLeft:
      if (CaretPos > 1) SelE = --CaretPos;
      if (!extend) SelS = SelE;
      break;
    case KeyRight:
      if (CaretPos < end) SelE = ++CaretPos;
      if (!extend) SelS = SelE;
      break;
    default: return;
  }
  Invalidate();
}

void TZelEdit::KeyPress(char16_t key) {
  if (ReadOnly || !Focused()) return;
  switch (key) {
    case CharSelectAll:
      SelS = 1;
      SelE = CaretPos = static_cast<int>(TextValue.size()) + 1;
      break;
    case CharCopy: Copy(); break;
    case CharCut:
      // Copy has the same conditions on limits and password; a password text that Copy refuses
      // must not be deleted either.
      if (EffectiveMaxLength() > 0 && MaxWidth > 0 && PasswordText.empty()) {
        Copy();
        DeleteSelection();
      }
      break;
    case CharPaste: Paste(); break;
    default:
      // Each character arrives as one call of its own; nothing is taken from the event queue.
      if (key < 32) return;
      TypeChar(key);
      break;
  }
  Invalidate();
}

void TZelEdit::TypeChar(char16_t c) {
  const TZelFont* font = FindFont();
  if (!font || !font->HasGlyph(c) || !Allowed(c)) return;
  // The length limit counts the text as it will be once the selection it replaces is gone, so
  // a full-length text that is selected can still be typed over.
  const int selected = static_cast<int>(SelectedText().size());
  if (static_cast<int>(TextValue.size()) - selected >= EffectiveMaxLength()) return;
  DeleteSelection();
  // ShownWidth measures TextValue itself, so the longer text is swapped in for the test and trial
  // holds the old one for the way back.
  std::u16string trial = TextValue;
  trial.insert(static_cast<size_t>(CaretPos - 1), 1, c);
  std::swap(trial, TextValue);
  const int width = ShownWidth(*font, TextValue.size());
  // The limit itself is excluded: with MaxWidth 100 and ShiftX 10 a text 89 wide is taken and one
  // 90 wide is refused.
  if (int64_t{width} < int64_t{MaxWidth} - ShiftX) {
    SelS = SelE = ++CaretPos;
  } else {
    std::swap(trial, TextValue);  // too wide: the text stays as it was
  }
}

void TZelEdit::Copy() {
  // A text hidden behind a password string must not reach the clipboard.
  if (EffectiveMaxLength() <= 0 || MaxWidth <= 0 || !PasswordText.empty()) return;
  TWidgetEngine* engine = Widgets();
  if (engine && engine->Desktop()) engine->Desktop()->SetClipboardText(Utf16ToUtf8(SelectedText()));
}

void TZelEdit::Paste() {
  // Removed before the room is measured, so that the units and width of the replaced text count as
  // free.
  DeleteSelection();
  const int maxLength = EffectiveMaxLength();
  const TZelFont* font = FindFont();
  TWidgetEngine* engine = Widgets();
  // The size test also protects the unsigned subtraction further down, which would wrap for a text
  // longer than the limit.
  if (maxLength <= 0 || MaxWidth <= 0 || static_cast<int>(TextValue.size()) >= maxLength || !font ||
      !engine || !engine->Desktop()) {
    return;
  }
  std::string clip = engine->Desktop()->ClipboardText();
  if (const size_t zero = clip.find('\0'); zero != std::string::npos) clip.resize(zero);
  if (clip.size() > MaxPasteBytes) clip.resize(MaxPasteBytes);
  // Pasted text passes the same filters as typed text, so a paste can bring in no character a
  // key could not: line breaks and tabs become blanks, other control codes and characters
  // without a glyph go.
  std::u16string pasted;
  const std::u16string raw = Utf8ToUtf16(clip);
  for (size_t i = 0; i < raw.size(); ++i) {
    char16_t c = raw[i];
    // A CR LF pair is one line break: the index skips the LF and the CR becomes a single blank.
    if (c == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n') ++i;
    if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    if (c >= 32 && font->HasGlyph(c) && Allowed(c)) pasted.push_back(c);
  }
  pasted.resize(std::min(pasted.size(), static_cast<size_t>(maxLength) - TextValue.size()));
  // The longest prefix that fits, found over the running widths in one pass.
  const int64_t room = int64_t{MaxWidth} - ShownWidth(*font, TextValue.size()) - ShiftX;
  const int64_t unit = PasswordText.empty() ? 0 : font->TextWidth(PasswordText);
  int64_t width = 0;
  size_t fit = 0;
  // With room 25 and units 10 wide, 10 and 20 pass and 30 breaks the loop, so fit is 2.
  for (; fit < pasted.size(); ++fit) {
    width += PasswordText.empty() ? font->CharWidth(pasted[fit]) : unit;
    if (width > room) break;
  }
  pasted.resize(fit);
  TextValue.insert(static_cast<size_t>(CaretPos - 1), pasted);
  CaretPos += static_cast<int>(pasted.size());
  SelS = SelE = CaretPos;
}

// ---- mouse ----

int TZelEdit::CaretAt(int x) const {
  const TZelFont* font = FindFont();
  const int length = static_cast<int>(TextValue.size());
  const int64_t left = int64_t{AbsLeft()} + ShiftX;
  if (!font) return length + 1;
  if (x >= left + ShownWidth(*font, TextValue.size())) return length + 1;
  const int64_t unit = PasswordText.empty() ? 0 : font->TextWidth(PasswordText);
  int64_t width = 0;
  // The first unit whose right edge lies beyond x is the one hit, and the caret goes before it.
  // With left 100 and three units 10 wide, x 115 fails against 110 and passes against 120, giving
  // 2; x 130 has already returned 4 above.
  for (int i = 1; i <= length; ++i) {
    width += PasswordText.empty() ? font->CharWidth(TextValue[static_cast<size_t>(i - 1)]) : unit;
    if (x < left + width) return i;
  }
  return 0;
}

void TZelEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TZelFocusedObject::MouseDown(button, shift, x, y);
  // Set after the base call, so that a selection made by gaining focus during it does not survive
  // the press.
  SelS = SelE = 1;
  if (!Inside(x, y) || button != TMouseButton::Left) return;
  PressedHere = true;
  if (shift.Has(TShift::Double)) {
    SelS = 1;
    SelE = CaretPos = static_cast<int>(TextValue.size()) + 1;
    // Keeps MouseMove from shrinking the full selection if the mouse moves before the release.
    DoubleClickSelecting = true;
  } else if (const int at = CaretAt(x); at > 0) {
    CaretPos = SelE = at;
    if (!shift.Has(TShift::Shift)) SelS = at;
  }
  Invalidate();
}

void TZelEdit::MouseMove(TShiftState shift, int x, int y) {
  TZelFocusedObject::MouseMove(shift, x, y);
  // A drag that began outside this edit must not select here, hence PressedHere.
  if (!shift.Has(TShift::Left) || !Focused() || !PressedHere || DoubleClickSelecting) return;
  if (const int at = CaretAt(x); at > 0 && at != SelE) {
    CaretPos = SelE = at;
    Invalidate();
  }
}

void TZelEdit::MouseUp(TMouseButton, TShiftState, int, int) {
  // Neither button nor place is tested, because a release outside has to end the drag too.
  PressedHere = false;
  DoubleClickSelecting = false;
}

// ---- drawing ----

void TZelEdit::Draw() {
  IZelGraphic* graphic = Graphic();
  if (!graphic) return;
  if (!Picture().empty()) {
    graphic->Draw(Picture(), CurrentBumpMap(), BlendingMode, AbsLeft(), AbsTop(), PictureAlpha(), std::nullopt);
  }
  const TZelFont* font = FindFont();
  // Without a font the picture above is still drawn, but neither text nor caret.
  if (!font) return;
  const int x0 = AbsLeft() + ShiftX, y0 = AbsTop() + ShiftY;
  if (!PasswordText.empty()) {
    font->TextOut(x0, y0, static_cast<uint32_t>(ColorValue), AlphaValue, Shown(TextValue.size()));
  } else {
    const int from = std::min(SelS, SelE), to = std::max(SelS, SelE);
    int pen = x0;
    // One call per unit lets selected units take their own colour. The pen also advances over
    // blanks, which TextOut does not draw.
    for (size_t i = 0; i < TextValue.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      const bool selected = n >= from && n < to;
      const char16_t c = TextValue[i];
      font->TextOut(pen, y0, static_cast<uint32_t>(selected ? SelectColorValue : ColorValue), AlphaValue,
                    std::u16string_view(&c, 1));
      pen += font->CharWidth(c);
    }
  }
  if (Focused() && CaretVisible && !CursorPicture.empty()) {
    int cw = 0, ch = 0;
    graphic->GetPictureSize(cw, ch, CursorPicture);
    // Caret 3 measures the 2 units before it: at 10 wide each and with a cursor picture 4 wide, x
    // is x0 + 20 - 2 - 1 = x0 + 17.
    const int x = x0 + ShownWidth(*font, static_cast<size_t>(CaretPos - 1)) - cw / 2 - 1;
    graphic->Draw(CursorPicture, "", BlendingMode, x, y0, PictureAlpha(), std::nullopt);
  }
}

std::vector<std::string> TZelEdit::GetPictureNames() const {
  std::vector<std::string> names;
  if (!Picture().empty()) names.push_back(Picture());
  if (!CursorPicture.empty()) names.push_back(CursorPicture);
  return names;
}

}  // namespace bf
