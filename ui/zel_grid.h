// zel_grid.h: a scrollable table of text cells (the player list, the high scores): columns and
// cells from cell descriptions, an optional fixed header row, a row cursor moved by the mouse,
// the keys and the wheel, and an optional linked slider that scrolls with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/text_blocks.h"
#include "ui/zel_widget.h"

namespace bf {

class TZelSlider;
class TZelXMLTag;

struct TGridColumn {
  int32_t Width = 0;
  std::string FontName;
  int32_t Color = 0;
  TTextAlignment Alignment = TTextAlignment::taLeft;
  TTextLayout Layout = TTextLayout::tlTop;
  int32_t TextShiftLeft = 0, TextShiftTop = 0;
  TPictureHAlignType PictureHAlign = TPictureHAlignType::phaLeft;
  TPictureVAlignType PictureVAlign = TPictureVAlignType::pvaTop;
  int32_t PictureShiftLeft = 0, PictureShiftTop = 0;
};

struct TGridCell {
  std::string FontName;
  int32_t Color = 0;
  std::u16string Text;
  TTextAlignment Alignment = TTextAlignment::taLeft;
  TTextLayout Layout = TTextLayout::tlTop;
  int32_t TextShiftLeft = 0, TextShiftTop = 0;
  std::string Picture;
  TPictureHAlignType PictureHAlign = TPictureHAlignType::phaLeft;
  TPictureVAlignType PictureVAlign = TPictureVAlignType::pvaTop;
  int32_t PictureShiftLeft = 0, PictureShiftTop = 0;
};

// A cell list split into its descriptions: at ";" outside double quotes, the text after the last
// ";" dropped.
std::vector<std::string> SplitCellList(std::string_view list);
// "1234567" -> "1,234,567": the digits of a whole number (after its sign) grouped by three, up to
// two separators; other texts stay as they are.
std::u16string FormatGridNumber(std::u16string_view text);

class TZelGrid : public TZelFocusedObject {
 public:
  static const TClassInfo Info;
  // A document cannot make a grid larger than this.
  static constexpr size_t MaxCells = 100'000;
  static constexpr size_t MaxColumns = 64;

  const TClassInfo& Class() const override { return Info; }

  // ---- properties ----
  int32_t Position() const { return PositionValue; }
  // Moves the cursor to a row, scrolling it into view; queues OnMouseDown (with its sound when
  // the row changed) and moves a linked slider.
  void SetPosition(int32_t value);
  const std::string& LinkedObjectName() const { return LinkName; }
  void SetLinkedObjectName(const std::string& value);
  const std::string& CursorPicture() const { return Cursor; }
  void SetCursorPicture(const std::string& value);
  uint8_t NotActiveCursorAlpha() const { return InactiveAlpha; }
  void SetNotActiveCursorAlpha(uint8_t value);
  int32_t RowsHeight() const { return RowH; }
  void SetRowsHeight(int32_t value);
  int32_t BorderWidth() const { return Border; }
  void SetBorderWidth(int32_t value);
  int32_t DivisorHeight() const { return Divisor; }
  void SetDivisorHeight(int32_t value);
  bool FixedRow() const { return Fixed; }
  void SetFixedRow(bool value);
  const std::string& FixedFontName() const { return FixedFont; }
  void SetFixedFontName(const std::string& value);
  int32_t FixedColor() const { return FixedColorValue; }
  void SetFixedColor(int32_t value);
  int32_t RowMouseOverColor() const { return OverColor; }
  void SetRowMouseOverColor(int32_t value);
  // Read back as the last list given.
  const std::string& AddColumnsText() const { return LastColumns; }
  void AddColumns(const std::string& list);
  const std::string& AddCellsText() const { return LastCells; }
  void AddCells(const std::string& list);
  const std::string& Cells() const { return CellsText; }
  void SetCells(const std::string& list);
  std::string Delimiter;  // non-empty: number texts of AddCells get separators

  // ---- data ----
  const std::vector<TGridColumn>& Columns() const { return ColumnList; }
  const std::vector<TGridCell>& CellList() const { return CellData; }
  int RowCount() const { return Rows; }
  int FirstVisibleRow() const { return FirstVisible; }
  int MouseOverRow() const { return OverRow; }
  // Every data row goes (a fixed header row stays); the cursor and a linked slider go to 0.
  void ClearRows();
  // The text of cell number Position; empty when there is no such cell.
  std::string SelectedText() const;
  // Rows that fit below the header: 0 while RowsHeight is below 1 (such a grid takes no input).
  int VisibleRows() const;

  // The slider moved: the grid follows without passing the position back.
  void FollowSlider(int32_t position);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void KeyDown(int key, TShiftState shift) override;
  void MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled) override;
  void Draw() override;
  std::vector<std::string> GetPictureNames() const override;

 private:
  TZelSlider* LinkedSlider() const;
  void UpdateSlider() const;
  void SliderMaxFollows() const;
  void MovePosition(int32_t value, bool fromSlider);
  void Up();
  void Down(int bound);
  int FixedRows() const { return Fixed ? 1 : 0; }
  void ReadCell(const TZelXMLTag& tag, TGridCell& cell, bool format) const;
  void DrawCell(const TGridCell& cell, int x, int y, int width, uint32_t color) const;

  int32_t PositionValue = 0;
  std::string LinkName;
  std::string Cursor;
  uint8_t InactiveAlpha = 0;
  int32_t RowH = 0, Border = 0, Divisor = 0;
  bool Fixed = false;
  std::string FixedFont;
  int32_t FixedColorValue = 0, OverColor = 0;
  std::string LastColumns, LastCells, CellsText;

  std::vector<TGridColumn> ColumnList;
  std::vector<TGridCell> CellData;
  int Rows = 0;
  int FirstVisible = 0;
  int OverRow = -1;
  bool OverFlag = false;
  std::string GridFont;
};

}  // namespace bf
