// zel_grid.cpp: the grid's cell descriptions, geometry, input, slider link and drawing.
#include "ui/zel_grid.h"

#include <algorithm>

#include "base/helpers.h"
#include "base/log.h"
#include "base/utf_text.h"
#include "storage/zel_xml.h"
#include "ui/widget_keys.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_label.h"
#include "ui/zel_slider.h"

namespace bf {

namespace {

using G = TZelGrid;

// The order of use matters for three entries. AddCells does nothing until AddColumns has made
// columns, Delimiter affects only cells added after it is set, and the default column width is
// worked out from the width and border at the time of AddColumns.
constexpr TPropInfo GridProps[] = {
    Accessor<&G::Position, &G::SetPosition>("Position", "0"),
    Accessor<&G::LinkedObjectName, &G::SetLinkedObjectName>("LinkedObjectName", ""),
    Accessor<&G::CursorPicture, &G::SetCursorPicture>("CursorPicture", ""),
    Accessor<&G::NotActiveCursorAlpha, &G::SetNotActiveCursorAlpha>("NotActiveCursorAlpha", "0"),
    Accessor<&G::RowsHeight, &G::SetRowsHeight>("RowsHeight", "0"),
    Accessor<&G::BorderWidth, &G::SetBorderWidth>("BorderWidth", "0"),
    Accessor<&G::DivisorHeight, &G::SetDivisorHeight>("DivisorHeight", "0"),
    Accessor<&G::FixedRow, &G::SetFixedRow>("FixedRow", "false"),
    Accessor<&G::FixedFontName, &G::SetFixedFontName>("FixedFontName", ""),
    Accessor<&G::FixedColor, &G::SetFixedColor>("FixedColor", "0"),
    Accessor<&G::RowMouseOverColor, &G::SetRowMouseOverColor>("RowMouseOverColor", "0"),
    Accessor<&G::AddColumnsText, &G::AddColumns>("AddColumns", ""),
    Accessor<&G::AddCellsText, &G::AddCells>("AddCells", ""),
    Accessor<&G::Cells, &G::SetCells>("Cells", ""),
    Field<&G::Delimiter>("Delimiter", ""),
};

// An attribute of a cell description: an integer, or an identifier of the enumeration. A value
// that does not read is logged and leaves the field as it was.
void ReadInt(const TZelXMLTag& tag, const char* name, int32_t& field) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  // A missing attribute leaves the field alone, so the caller's default or the column's value
  // stays.
  if (!a) return;
  try {
    field = StrToIntStrict(a->Value);
  } catch (const std::exception& e) {
    WriteLog("Grid cell " + std::string(name) + ": " + e.what());
  }
}

template <typename E>
void ReadEnum(const TZelXMLTag& tag, const char* name, E& field) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  if (!a) return;
  const TEnumIdents idents = EnumIdentsOf(E{});
  for (size_t i = 0; i < idents.Names.size(); ++i) {
    if (SameTextIgnoringCase(a->Value, idents.Names[i])) {
      // The position in the name list becomes the enumerator, so the names must stand in
      // enumerator order starting at 0.
      field = static_cast<E>(i);
      return;
    }
  }
  WriteLog("Grid cell " + std::string(name) + ": '" + a->Value + "' is not a " + idents.TypeName);
}

void ReadText(const TZelXMLTag& tag, const char* name, std::string& field) {
  if (const TZelParserAttribute* a = tag.FindAttribute(name)) field = a->Value;
}

// The description as the attributes of a tag named Cell.
std::unique_ptr<TZelXMLTag> ParseCell(const std::string& description) {
  // The holder owns the parsed tag. Callers keep it alive as long as they use the pointer from
  // LastChild, and test that pointer for null.
  auto holder = std::make_unique<TZelXMLTag>("cells");
  holder->AddTagByString("Cell " + description);
  return holder;
}

// The kind is an alignment enumerator as a number: 0 for the near edge, 1 for the middle, anything
// else for the far edge. With room 100, size 30 and shift 5 the results are 5, 40 and 75.
// Something larger than the room gets a negative offset when centred without a shift.
int Offset(int kind, int room, int size, int shift) {
  switch (kind) {
    case 0: return shift;
    case 1: return (room - size) / 2 + shift;
    default: return room - size + shift;
  }
}

}  // namespace

const TClassInfo TZelGrid::Info{"TZelGrid", &TZelFocusedObject::Info, GridProps, &MakeObject<TZelGrid>};

// A semicolon ends a piece only outside double quotes, and the quotes stay in the piece. The list
// Text="a;b";Text="c" gives one piece, since the text after the last separator is dropped. Two
// separators in a row give an empty piece, which still uses up a cell place.
std::vector<std::string> SplitCellList(std::string_view list) {
  std::vector<std::string> pieces;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '"') quoted = !quoted;
    if (list[i] == ';' && !quoted) {
      pieces.emplace_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

// Text of up to three digits, or with anything but digits after an optional sign, comes back
// unchanged, so "12.50" stays as it is.
std::u16string FormatGridNumber(std::u16string_view text) {
  const size_t sign = !text.empty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
  const std::u16string_view digits = text.substr(sign);
  if (digits.size() <= 3) return std::u16string(text);
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::u16string(text);
  }
  std::u16string out(text.substr(0, sign));
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // For "-1234567" n is 7, so commas go before digits 1 and 4, giving "-1,234,567". The test n >
    // 6 keeps a six-digit number from starting with a comma and the unsigned subtraction from
    // wrapping.
    if (i == n - 3 || (n > 6 && i == n - 6)) out.push_back(u',');
    out.push_back(digits[i]);
  }
  return out;
}

// ---- properties ----

void TZelGrid::SetPosition(int32_t value) { MovePosition(value, false); }

// The move came from the slider, so the slider is not told again; this ends the echo between the
// two.
void TZelGrid::FollowSlider(int32_t position) { MovePosition(position, true); }

// The common path for moves by property, slider and click. It sets the position and scrolls just
// far enough to show it. Positions count data rows, without the header row.
void TZelGrid::MovePosition(int32_t value, bool fromSlider) {
  const int32_t old = PositionValue;
  const int visible = VisibleRows();
  if (value < PositionValue) {
    if (FirstVisible > 0 && value < FirstVisible) FirstVisible = value;
    if (FirstVisible < PositionValue) PositionValue = value;
  } else {
    if (int64_t{value} >= int64_t{visible} + FirstVisible) {
      FirstVisible = static_cast<int>(std::clamp<int64_t>(int64_t{value} - visible + 1, 0, INT32_MAX));
    }
    PositionValue = value;
  }
  // The event is queued even if the position stays the same; only the sound depends on a change.
  QueueEvent(OnMouseDown, PositionValue != old ? SoundMouseDown : std::string());
  if (!fromSlider) UpdateSlider();
  Invalidate();
}

// The slider is looked up by name at each use and no pointer is kept, so either object may be
// created first.
TZelSlider* TZelGrid::LinkedSlider() const {
  const TZelEngine* engine = Engine();
  if (!engine || LinkName.empty()) return nullptr;
  return dynamic_cast<TZelSlider*>(engine->FindObject(LinkName));
}

void TZelGrid::UpdateSlider() const {
  TZelSlider* slider = LinkedSlider();
  if (slider && slider->Position() != PositionValue) slider->FollowGrid(PositionValue);
}

void TZelGrid::SliderMaxFollows() const {
  if (TZelSlider* slider = LinkedSlider()) slider->GridRowsChanged();
}

void TZelGrid::SetLinkedObjectName(const std::string& value) {
  LinkName = value;
  TZelSlider* slider = LinkedSlider();
  if (!slider) return;
  // A slider that already names this grid is left alone, so a link in place is not set again.
  if (slider->LinkedObjectName() != Name()) slider->SetLinkedObjectName(Name());
}

void TZelGrid::SetCursorPicture(const std::string& value) {
  Cursor = value;
  Invalidate();
}
void TZelGrid::SetNotActiveCursorAlpha(uint8_t value) {
  InactiveAlpha = value;
  Invalidate();
}
void TZelGrid::SetRowsHeight(int32_t value) {
  // Zero and negative heights are stored as given; VisibleRows and Draw treat them as a grid
  // without rows.
  RowH = value;
  Invalidate();
}
void TZelGrid::SetBorderWidth(int32_t value) {
  Border = value;
  Invalidate();
}
void TZelGrid::SetDivisorHeight(int32_t value) {
  Divisor = value;
  Invalidate();
}
void TZelGrid::SetFixedFontName(const std::string& value) {
  FixedFont = value;
  Invalidate();
}
void TZelGrid::SetFixedColor(int32_t value) {
  FixedColorValue = value;
  Invalidate();
}
void TZelGrid::SetRowMouseOverColor(int32_t value) {
  OverColor = value;
  Invalidate();
}

void TZelGrid::SetFixedRow(bool value) {
  const bool switchedOn = value && !Fixed;
  Fixed = value;
  SliderMaxFollows();
  // The first row becomes the header and leaves the count of data rows, so the position drops by
  // one to stay on the same cells: position 3 was row 3, and position 2 below a header is row 3
  // again. A cursor on the top visible line keeps its number.
  if (switchedOn && FirstVisible < PositionValue) --PositionValue;
  Invalidate();
}

// ---- cells ----

void TZelGrid::AddColumns(const std::string& list) {
  if (list.empty()) return;
  LastColumns = list;
  for (const std::string& description : SplitCellList(list)) {
    if (ColumnList.size() >= MaxColumns) break;
    const auto holder = ParseCell(description);
    const TZelXMLTag* tag = holder->LastChild();
    TGridColumn column;
    // Without a Width the column takes the whole inner width: a grid 200 wide with border 4 gives
    // 192. The sum is made in 64 bits and clamped to the field's range.
    column.Width = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Width()} - 2 * int64_t{Border}, INT32_MIN, INT32_MAX));
    if (tag) {
      ReadInt(*tag, "Width", column.Width);
      if (const TZelParserAttribute* font = tag->FindAttribute("FontName")) {
        column.FontName = font->Value;
        // One font serves the text of the whole grid, and the last FontName read wins.
        GridFont = font->Value;
      }
      ReadInt(*tag, "Color", column.Color);
      ReadEnum(*tag, "Alignment", column.Alignment);
      ReadEnum(*tag, "Layout", column.Layout);
      ReadInt(*tag, "TextShiftLeft", column.TextShiftLeft);
      ReadInt(*tag, "TextShiftTop", column.TextShiftTop);
      ReadEnum(*tag, "PictureHAlign", column.PictureHAlign);
      ReadEnum(*tag, "PictureVAlign", column.PictureVAlign);
      ReadInt(*tag, "PictureShiftLeft", column.PictureShiftLeft);
      ReadInt(*tag, "PictureShiftTop", column.PictureShiftTop);
    }
    ColumnList.push_back(column);
  }
  Invalidate();
}

// Attributes that are absent leave the cell's fields as they are. AddCells relies on this for
// column defaults and SetCells for partial updates.
void TZelGrid::ReadCell(const TZelXMLTag& tag, TGridCell& cell, bool format) const {
  ReadText(tag, "FontName", cell.FontName);
  ReadInt(tag, "Color", cell.Color);
  if (const TZelParserAttribute* text = tag.FindAttribute("Text")) {
    cell.Text = Utf8ToUtf16(text->Value);
    // Delimiter works as a switch here; FormatGridNumber puts in commas whatever its text is.
    if (format && !Delimiter.empty()) cell.Text = FormatGridNumber(cell.Text);
  }
  ReadEnum(tag, "Alignment", cell.Alignment);
  ReadEnum(tag, "Layout", cell.Layout);
  ReadInt(tag, "TextShiftLeft", cell.TextShiftLeft);
  ReadInt(tag, "TextShiftTop", cell.TextShiftTop);
  ReadText(tag, "Picture", cell.Picture);
  ReadEnum(tag, "PictureHAlign", cell.PictureHAlign);
  ReadEnum(tag, "PictureVAlign", cell.PictureVAlign);
  ReadInt(tag, "PictureShiftLeft", cell.PictureShiftLeft);
  ReadInt(tag, "PictureShiftTop", cell.PictureShiftTop);
}

void TZelGrid::AddCells(const std::string& list) {
  if (list.empty() || ColumnList.empty()) return;
  LastCells = list;
  for (const std::string& description : SplitCellList(list)) {
    if (CellData.size() >= MaxCells) break;
    // The next free index picks the column. With 3 columns and 7 cells present, the new cell has
    // index 7 and takes its defaults from column 1.
    const TGridColumn& column = ColumnList[CellData.size() % ColumnList.size()];
    TGridCell cell;
    cell.FontName = column.FontName;
    cell.Color = column.Color;
    cell.Alignment = column.Alignment;
    cell.Layout = column.Layout;
    cell.TextShiftLeft = column.TextShiftLeft;
    cell.TextShiftTop = column.TextShiftTop;
    cell.PictureHAlign = column.PictureHAlign;
    cell.PictureVAlign = column.PictureVAlign;
    cell.PictureShiftLeft = column.PictureShiftLeft;
    cell.PictureShiftTop = column.PictureShiftTop;
    const auto holder = ParseCell(description);
    if (const TZelXMLTag* tag = holder->LastChild()) ReadCell(*tag, cell, true);
    CellData.push_back(std::move(cell));
  }
  // A row counts once it is complete; the cells of an unfinished one wait for the next call.
  Rows = static_cast<int>(CellData.size() / ColumnList.size());
  // The slider is told after Rows has its new value, so it can ask the grid for the current count.
  SliderMaxFollows();
  Invalidate();
}

// Overwrites existing cells from the first one on and adds none; surplus descriptions are ignored.
// An empty piece leaves its cell unchanged, so a list can skip cells. Numbers are taken as
// written, without grouping.
void TZelGrid::SetCells(const std::string& list) {
  CellsText = list;
  const std::vector<std::string> descriptions = SplitCellList(list);
  for (size_t i = 0; i < descriptions.size() && i < CellData.size(); ++i) {
    const auto holder = ParseCell(descriptions[i]);
    if (const TZelXMLTag* tag = holder->LastChild()) ReadCell(*tag, CellData[i], false);
  }
  Invalidate();
}

void TZelGrid::ClearRows() {
  if (Fixed && !ColumnList.empty()) {
    // The header is the first row of cells and survives the clearing. If it was incomplete, say 2
    // cells for 3 columns, those cells stay but Rows is 0.
    CellData.resize(std::min(CellData.size(), ColumnList.size()));
    Rows = CellData.size() == ColumnList.size() ? 1 : 0;
  } else {
    CellData.clear();
    Rows = 0;
  }
  FirstVisible = 0;
  PositionValue = 0;
  if (TZelSlider* slider = LinkedSlider()) slider->FollowGrid(0);
  Invalidate();
}

std::string TZelGrid::SelectedText() const {
  if (PositionValue < 0 || static_cast<size_t>(PositionValue) >= CellData.size()) return {};
  return Utf16ToUtf8(CellData[static_cast<size_t>(PositionValue)].Text);
}

int TZelGrid::VisibleRows() const {
  // Rows of height 0 would divide by zero: such a grid shows no rows and takes no input.
  if (RowH < 1) return 0;
  // Only whole rows count. Height 200, border 5, row height 20 and a header with divisor 2 leave
  // 200 - 10 - 22 = 168, which is 8 rows. The upper limit Rows includes the header row.
  const int64_t room = int64_t{Height()} - 2 * int64_t{Border} - (Fixed ? int64_t{RowH} + Divisor : 0);
  return static_cast<int>(std::clamp<int64_t>(room / RowH, 0, Rows));
}

// ---- input ----

void TZelGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TZelFocusedObject::MouseDown(button, shift, x, y);
  const int visible = VisibleRows();
  if (button != TMouseButton::Left || !Inside(x, y) || visible < 1) return;
  // One data area serves the single and the double click, below the header when there is one.
  const int64_t top = int64_t{AbsTop()} + Border + (Fixed ? int64_t{RowH} + Divisor : 0);
  if (y <= top || y >= top + int64_t{visible} * RowH) return;
  MovePosition(static_cast<int32_t>((y - top) / RowH + FirstVisible), false);
  // The position is set first, so the double-click event is queued behind the one for the press.
  if (shift.Has(TShift::Double)) QueueEvent(OnDblClick, SoundMouseDown);
}

void TZelGrid::MouseMove(TShiftState shift, int x, int y) {
  TZelFocusedObject::MouseMove(shift, x, y);
  const int visible = VisibleRows();
  const int old = OverRow;
  // Unlike the position, OverRow is a row of the cell list with the header counted, as drawRow
  // compares it. The value -1 matches no row.
  OverRow = -1;
  if (visible > 0) {
    const int64_t top = int64_t{AbsTop()} + Border + (Fixed ? int64_t{RowH} + Divisor : 0);
    if (Inside(x, y) && y >= top && y < top + int64_t{visible} * RowH) {
      // The row drawn on the line under the mouse, so a scrolled grid lights the right one.
      OverRow = static_cast<int>((y - top) / RowH) + FirstVisible + FixedRows();
    }
  }
  // Each move inside redraws the grid; outside, it is redrawn only when the last move had left
  // something lit.
  if (Inside(x, y)) {
    OverFlag = true;
    Invalidate();
  } else if (OverFlag || old != OverRow) {
    OverFlag = false;
    Invalidate();
  }
}

void TZelGrid::Up() {
  if (FirstVisible > 0 && PositionValue == FirstVisible) --FirstVisible;
  if (PositionValue - FirstVisible > 0) --PositionValue;
}

// With 5 visible lines from 2, position 6 and bound 9, the cursor is on the bottom line, so the
// first line becomes 3 and the position 7. With the first line at 5 and position 9 the bound stops
// the scroll and the cursor stays.
void TZelGrid::Down(int bound) {
  const int visible = VisibleRows();
  if (PositionValue < bound && FirstVisible + visible == PositionValue + 1) ++FirstVisible;
  if (PositionValue - FirstVisible < visible - 1) ++PositionValue;
}

void TZelGrid::KeyDown(int key, TShiftState) {
  const int v = VisibleRows();
  if (!Focused() || v < 1) return;
  const int r = Rows;
  switch (key) {
    case KeyHome:
      FirstVisible = 0;
      PositionValue = 0;
      break;
    case KeyEnd:
      // The last page starts where its bottom line is the last row. For 10 rows and 4 visible
      // lines that is 6, or 5 with a header, and the last position is 9 or 8.
      FirstVisible = v >= r ? 0 : (Fixed ? r - v - 1 : r - v);
      PositionValue = Fixed ? r - 2 : r - 1;
      break;
    // The qualifier is needed because the class's own methods KeyUp and KeyDown hide the key
    // constants.
    case bf::KeyUp: Up(); break;
    case bf::KeyDown: Down(Fixed ? r - 2 : r - 1); break;
    case KeyPageUp:
      if (FirstVisible == 0) {
        PositionValue = 0;
      } else if (Fixed ? FirstVisible - v - 1 > 0 : FirstVisible - v >= 0) {
        FirstVisible -= v - 1;
        PositionValue -= v - 1;
      } else {
        PositionValue -= FirstVisible;
        FirstVisible = 0;
      }
      break;
    case KeyPageDown:
      if (Fixed) {
        if (FirstVisible >= r - v - 1) {
          PositionValue = r - 2;
        } else if (FirstVisible < r - 2 * v + 1) {
          FirstVisible += v - 1;
          PositionValue += v - 1;
        } else if (v != r) {
          PositionValue += r - v - FirstVisible - 1;
          FirstVisible = r - v - 1;
        } else {
          PositionValue += r - v - FirstVisible;
          FirstVisible = r - v;
        }
      } else {
        if (FirstVisible == r - v) {
          PositionValue = r - 1;
        } else if (FirstVisible < r - 2 * v + 1) {
          FirstVisible += v - 1;
          PositionValue += v - 1;
        } else {
          PositionValue += r - v - FirstVisible;
          FirstVisible = r - v;
        }
      }
      break;
    // Other keys leave before the event, the slider and the redraw.
    default: return;
  }
  QueueEvent(OnMouseDown, SoundMouseDown);
  UpdateSlider();
  Invalidate();
}

void TZelGrid::MouseWheel(TShiftState, int delta, int, int, bool&) {
  if (!Focused() || VisibleRows() < 1 || delta == 0) return;
  if (delta < 0) {
    // The bound is the last data position, Rows - 2 with a header and Rows - 1 without, as for the
    // down key. One call moves one row, however large delta is.
    Down(Rows + (Fixed ? 0 : 1) - 2);
  } else {
    Up();
  }
  QueueEvent(OnMouseDown, SoundMouseDown);
  UpdateSlider();
  Invalidate();
}

// ---- drawing ----

void TZelGrid::DrawCell(const TGridCell& cell, int x, int y, int width, uint32_t color) const {
  // Used without a null test, so the caller must have checked it, as Draw does. The picture is
  // drawn before the text and so lies under it.
  IZelGraphic* graphic = Graphic();
  if (!cell.Picture.empty()) {
    int pw = 0, ph = 0;
    graphic->GetPictureSize(pw, ph, cell.Picture);
    const int px = Offset(static_cast<int>(cell.PictureHAlign), width, pw, cell.PictureShiftLeft);
    const int py = Offset(static_cast<int>(cell.PictureVAlign), RowH, ph, cell.PictureShiftTop);
    graphic->Draw(cell.Picture, "", BlendingMode, x + px, y + py, PictureAlpha(), std::nullopt);
  }
  const TWidgetEngine* engine = Widgets();
  // The text is set in GridFont, looked up at each draw. Without a widget engine, a font engine or
  // a font of that name, the cell shows only its picture.
  const TZelFont* font = engine && engine->Fonts() ? engine->Fonts()->FindFont(GridFont) : nullptr;
  if (!font || cell.Text.empty()) return;
  const int tw = font->TextWidth(cell.Text);
  // Alignment is compared by enumerator name and so does not depend on the numbering Offset
  // expects. Right-aligned text 30 wide in a cell of 100 with shift -4 starts at 66.
  const int tx = cell.Alignment == TTextAlignment::taCenter ? (width - tw) / 2 + cell.TextShiftLeft
                 : cell.Alignment == TTextAlignment::taRight ? width + cell.TextShiftLeft - tw
                                                             : cell.TextShiftLeft;
  const int ty = Offset(static_cast<int>(cell.Layout), RowH, font->Height, cell.TextShiftTop);
  font->TextOut(x + tx, y + ty, color, 255, cell.Text);
}

void TZelGrid::Draw() {
  TZelInterfaceObject::Draw();
  IZelGraphic* graphic = Graphic();
  if (!graphic || ColumnList.empty() || Rows < 1 || CellData.empty() || RowH < 1) return;
  const int cols = static_cast<int>(ColumnList.size());
  const int x0 = AbsLeft() + Border, y0 = AbsTop() + Border;
  if (!Cursor.empty()) {
    int cw = 0, ch = 0;
    graphic->GetPictureSize(cw, ch, Cursor);
    const int64_t cy = (RowH - ch) / 2 + int64_t{PositionValue - FirstVisible} * RowH + (Fixed ? Divisor + RowH : 0);
    const int yy = static_cast<int>(std::clamp<int64_t>(y0 + cy, -MaxLayoutOffset, MaxLayoutOffset));
    if (Focused()) {
      graphic->Draw(Cursor, "", BlendingMode, x0, yy, PictureAlpha(), std::nullopt);
    } else {
      graphic->DrawColoredAlpha(Cursor, "", x0, yy, 0, InactiveAlpha);
    }
  }
  const auto drawRow = [&](int row, int y, bool header) {
    int x = x0;
    for (int c = 0; c < cols; ++c) {
      // Rows lie one after another in CellData, so the index is row times columns plus column. An
      // index past the end stops the row.
      const size_t index = static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(c);
      if (index >= CellData.size()) return;
      const TGridCell& cell = CellData[index];
      // The header keeps its own colour even under the mouse; for data rows the mouse-over colour
      // comes before the cell's.
      const uint32_t color = static_cast<uint32_t>(row == OverRow && !header ? OverColor
                                                   : header                  ? FixedColorValue
                                                                             : cell.Color);
      DrawCell(cell, x, y, ColumnList[static_cast<size_t>(c)].Width, color);
      x += ColumnList[static_cast<size_t>(c)].Width;
    }
  };
  // Row 0 is drawn at the top whatever the scroll, and the data rows then skip it through
  // FixedRows().
  if (Fixed) drawRow(0, y0, true);
  const int visible = VisibleRows();
  for (int line = 0; line < visible; ++line) {
    const int64_t row = int64_t{FirstVisible} + line + FixedRows();
    // The visible count can include lines past the last row, since its limit counts the header
    // too; those lines stay empty.
    if (row < FixedRows() || row >= Rows) continue;
    const int y = y0 + line * RowH + (Fixed ? RowH + Divisor : 0);
    drawRow(static_cast<int>(row), y, false);
  }
}

// Empty names are left out, and the pictures of cells are not part of the list.
std::vector<std::string> TZelGrid::GetPictureNames() const {
  std::vector<std::string> names;
  if (!Picture().empty()) names.push_back(Picture());
  if (!Cursor.empty()) names.push_back(Cursor);
  return names;
}

}  // namespace bf
