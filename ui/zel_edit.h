// zel_edit.h: the one-line text input (player names): a caret that blinks, a selection made with
// Shift and the mouse, the clipboard keys, and filters that keep digits only or refuse listed
// characters, typed and pasted alike. Text is UTF-16 code units, measured by the font's glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"
#include "ui/zel_widget.h"

namespace bf {

class TZelFont;

enum class TInputMode : uint8_t { imNormal, imNumbersOnly };
constexpr const char* InputModeNames[] = {"imNormal", "imNumbersOnly"};
constexpr TEnumIdents EnumIdentsOf(TInputMode) { return {"TInputMode", InputModeNames}; }

class TZelEdit : public TZelFocusedObject {
 public:
  static const TClassInfo Info;
  // No text grows beyond this many units, whatever MaxLength says.
  static constexpr int32_t MaxTextLength = 4096;
  // The clipboard is cut to this many bytes before it is filtered.
  static constexpr size_t MaxPasteBytes = 64 * 1024;
  // The caret shows for this long, then hides for as long.
  static constexpr TTick BlinkMs = 500;

  const TClassInfo& Class() const override { return Info; }
  // The widget copy, then the caret, the font's name, the text and its look, the limits and
  // ReadOnly, stored without their setters.
  void Assign(const TZelObject& source) override;

  // ---- properties ----
  std::string CursorPicture;
  std::string CharSet;  // stored only
  int32_t MaxLength = 0;
  int32_t MaxWidth = 0;
  bool ReadOnly = false;
  const std::string& FontName() const { return Font; }
  void SetFontName(const std::string& value) { Font = value; }
  // The text is filtered, the caret goes to its end.
  const std::u16string& Caption() const { return TextValue; }
  void SetCaption(const std::u16string& value);
  uint8_t Alpha() const { return AlphaValue; }
  void SetAlpha(uint8_t value);
  int32_t Color() const { return ColorValue; }
  void SetColor(int32_t value);
  int32_t SelectColor() const { return SelectColorValue; }
  void SetSelectColor(int32_t value);
  const std::string& PasswordChar() const { return Password; }
  void SetPasswordChar(const std::string& value);
  TInputMode InputMode() const { return Mode; }
  void SetInputMode(TInputMode value);
  const std::u16string& ForbiddenChars() const { return Forbidden; }
  void SetForbiddenChars(const std::u16string& value);
  int32_t TextShiftLeft() const { return ShiftX; }
  void SetTextShiftLeft(int32_t value);
  int32_t TextShiftTop() const { return ShiftY; }
  void SetTextShiftTop(int32_t value);

  // ---- caret and selection, 1-based: the caret stands before character Caret ----
  int Caret() const { return CaretPos; }
  int SelStart() const { return SelS; }
  int SelEnd() const { return SelE; }
  // The selected text: characters min(start, end) .. max(start, end) - 1.
  std::u16string SelectedText() const;
  bool CaretShown() const { return CaretVisible; }

  // Focused: everything is selected; unfocused: nothing.
  void SetFocused(bool value) override;
  // The caret blinks by the clock while focused; a change is redrawn.
  void Step(TTick now);

  void KeyDown(int key, TShiftState shift) override;
  void KeyPress(char16_t key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Draw() override;
  std::vector<std::string> GetPictureNames() const override;

 private:
  TZelFont* FindFont() const;
  // What the edit shows: the text, or the password string as long as it.
  std::u16string Shown(size_t length) const;
  int ShownWidth(const TZelFont& font, size_t length) const;
  // Keeps what the filters allow: digits only in imNumbersOnly, no forbidden character.
  std::u16string Filter(std::u16string_view text) const;
  bool Allowed(char16_t c) const;
  int EffectiveMaxLength() const;
  bool HasSelection() const { return SelS != SelE; }
  void DeleteSelection();
  void TypeChar(char16_t c);
  void Copy();
  void Paste();
  // The caret place for a mouse at x; 0 when x is left of every character.
  int CaretAt(int x) const;
  void ClampSelection();

  std::string Font;
  std::u16string TextValue;
  uint8_t AlphaValue = 255;
  int32_t ColorValue = 0, SelectColorValue = 0;
  std::string Password;
  std::u16string PasswordText;
  TInputMode Mode = TInputMode::imNormal;
  std::u16string Forbidden;
  int32_t ShiftX = 0, ShiftY = 0;

  int CaretPos = 1, SelS = 0, SelE = 0;
  bool CaretVisible = false;
  bool DoubleClickSelecting = false;
  bool PressedHere = false;  // a left press inside, until the release
};

}  // namespace bf
