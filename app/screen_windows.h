// screen_windows.h: what the window handlers ask of the interface, as one narrow seam: the top
// window, opening and closing windows, widget properties by name, and the grids the handlers fill
// with rows. The engine's form works on the interface engine; tests put a recording one in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bf {

class TEngineUi;
class TZelGrid;

class IScreenWindows {
 public:
  virtual ~IScreenWindows() = default;
  // "" when no window is open.
  virtual std::string TopWindow() const = 0;
  virtual void ShowModal(const std::string& window) = 0;
  virtual void HideModal() = 0;
  virtual void HideModalList() = 0;
  // Drops the scripts the current event left (Enter in a window that its own OK closed).
  virtual void ClearScripts() = 0;
  // A widget that does not exist, or a value it refuses, is logged and changes nothing.
  virtual void SetProp(const std::string& widget, const std::string& prop, const std::string& value) = 0;
  // "" when there is no such widget or property.
  virtual std::string GetProp(const std::string& widget, const std::string& prop) const = 0;
  // Empties a grid, adds one row a list of cell texts and selects row `position`.
  virtual void FillGrid(const std::string& grid, const std::vector<std::vector<std::string>>& rows, int position) = 0;
  // The first cell of the grid's selected row; "" when it has none.
  virtual std::string SelectedText(const std::string& grid) const = 0;

  bool TopIs(std::string_view window) const { return TopWindow() == window; }
};

// The interface engine's side of the seam.
class TInterfaceWindows : public IScreenWindows {
 public:
  explicit TInterfaceWindows(TEngineUi& ui) : Ui(ui) {}
  std::string TopWindow() const override;
  void ShowModal(const std::string& window) override;
  void HideModal() override;
  void HideModalList() override;
  void ClearScripts() override;
  void SetProp(const std::string& widget, const std::string& prop, const std::string& value) override;
  std::string GetProp(const std::string& widget, const std::string& prop) const override;
  void FillGrid(const std::string& grid, const std::vector<std::vector<std::string>>& rows, int position) override;
  std::string SelectedText(const std::string& grid) const override;

 private:
  // Nothing (logged) when the document has no grid of that name.
  TZelGrid* FindGrid(const std::string& grid) const;

  TEngineUi& Ui;
};

// A grid's cell list for AddCells: Text="..."; a cell, a text's quotes left out.
std::string GridCells(const std::vector<std::vector<std::string>>& rows);

}  // namespace bf
