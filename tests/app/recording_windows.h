// recording_windows.h: the window handlers' seam as a test sees it: a stack of window names,
// widget properties kept as text, and grids kept as rows with their position.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_windows.h"

namespace bftest {

// Tests fill and read the public members directly, so a handler's starting windows and widget
// texts need no real interface. The last entry of Stack is the top window.
class TRecordingWindows : public bf::IScreenWindows {
 public:
  std::string TopWindow() const override { return Stack.empty() ? "" : Stack.back(); }
  void ShowModal(const std::string& window) override {
    // Removing the name first moves an open window to the top instead of listing it twice: showing
    // WGame over {WGame, WGameMenu} leaves {WGameMenu, WGame}.
    std::erase(Stack, window);
    Stack.push_back(window);
  }
  void HideModal() override {
    if (!Stack.empty()) Stack.pop_back();
  }
  void HideModalList() override { Stack.clear(); }
  void ClearScripts() override { ++ScriptsCleared; }
  void SetProp(const std::string& widget, const std::string& prop, const std::string& value) override {
    Props[widget + "." + prop] = value;
  }
  std::string GetProp(const std::string& widget, const std::string& prop) const override {
    const auto it = Props.find(widget + "." + prop);
    return it == Props.end() ? "" : it->second;
  }
  void FillGrid(const std::string& grid, const std::vector<std::vector<std::string>>& rows, int position) override {
    Grids[grid] = rows;
    // The position lives among the properties, so a later SetProp on "Position" moves the
    // selection SelectedText sees. A negative one becomes 0.
    Props[grid + ".Position"] = std::to_string(std::max(position, 0));
  }
  std::string SelectedText(const std::string& grid) const override {
    const auto it = Grids.find(grid);
    // An unset position means row 0; other text must start with a number, or stoi throws.
    const int row = std::stoi(GetProp(grid, "Position").empty() ? "0" : GetProp(grid, "Position"));
    if (it == Grids.end() || row < 0 || row >= static_cast<int>(it->second.size())) return "";
    // Needs a row with at least one cell.
    return it->second[row].front();
  }

  std::vector<std::string> Stack;
  std::map<std::string, std::string> Props;
  std::map<std::string, std::vector<std::vector<std::string>>> Grids;
  int ScriptsCleared = 0;
};

}  // namespace bftest
