// screen_windows.cpp: the window handlers' seam over the interface engine.
#include "app/screen_windows.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "app/engine_ui.h"
#include "base/log.h"
#include "ui/zel_grid.h"

namespace bf {

// Carries the window handlers' requests to the interface engine, which is fetched through Ui at
// the time of the call; while there is none, requests do nothing and reads give empty text.
// Exceptions from property access end here as log lines and don't reach the handler. Grid work
// goes through FindGrid, and FillGrid hands over its rows as one text built by GridCells: the row
// {Ann, 7} becomes Text="Ann";Text="7"; with no mark where a row ends.
std::string GridCells(const std::vector<std::vector<std::string>>& rows) {
  std::string cells;
  for (const std::vector<std::string>& row : rows)
    for (const std::string& text : row) {
      // Typed names are cleaned of quotes on entry; a quote from elsewhere must not end the text.
      std::string plain = text;
      std::erase(plain, '"');
      cells += "Text=\"" + plain + "\";";
    }
  return cells;
}

std::string TInterfaceWindows::TopWindow() const { return Ui.TopWindow(); }

void TInterfaceWindows::ShowModal(const std::string& window) {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->ShowModal(window);
}

void TInterfaceWindows::HideModal() {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->HideModal();
}

void TInterfaceWindows::HideModalList() {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->HideModalList();
}

void TInterfaceWindows::ClearScripts() {
  if (TZelInterfaceEngine* ui = Ui.Interface()) ui->ClearScripts();
}

void TInterfaceWindows::SetProp(const std::string& widget, const std::string& prop, const std::string& value) {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return;
  try {
    // A false result is logged as a missing widget, an exception as a value that could not be set;
    // both leave the handler running.
    if (!ui->SetProp(widget, prop, value)) WriteLog("The interface has no " + widget + " to set " + prop + " of");
  } catch (const std::exception& e) {
    WriteLog("The window could not set " + widget + "." + prop + " to \"" + value + "\": " + e.what());
  }
}

std::string TInterfaceWindows::GetProp(const std::string& widget, const std::string& prop) const {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return {};
  try {
    // A missing property and an empty one look the same to the caller.
    return ui->GetProp(widget, prop).value_or("");
  } catch (const std::exception& e) {
    WriteLog("The window could not read " + widget + "." + prop + ": " + e.what());
    return {};
  }
}

TZelGrid* TInterfaceWindows::FindGrid(const std::string& grid) const {
  TZelInterfaceEngine* ui = Ui.Interface();
  // The cast also gives null for an object of another type, so that is logged like a missing grid.
  TZelGrid* found = ui ? dynamic_cast<TZelGrid*>(ui->FindObject(grid)) : nullptr;
  if (ui && !found) WriteLog("The interface has no grid " + grid);
  return found;
}

void TInterfaceWindows::FillGrid(const std::string& grid, const std::vector<std::vector<std::string>>& rows,
                                 int position) {
  TZelGrid* widget = FindGrid(grid);
  if (!widget) return;
  widget->ClearRows();
  if (!rows.empty()) widget->AddCells(GridCells(rows));
  // The position counts in the new rows, so it is set after they are added; -1 becomes 0, while
  // the upper end is not limited here.
  widget->SetPosition(std::max(position, 0));
}

std::string TInterfaceWindows::SelectedText(const std::string& grid) const {
  const TZelGrid* widget = FindGrid(grid);
  return widget ? widget->SelectedText() : std::string();
}

}  // namespace bf
