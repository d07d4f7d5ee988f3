// game_hints.h: the hints of the game screen as the rules ask for them: one hint widget of the
// game window placed with its balloon's tip on a point of the screen and shown from the game's
// time on (it hides itself once its ShowTime has passed), and every hint hidden again.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/clock.h"
#include "base/geometry.h"

namespace bf {

class TEngineUi;
class TPresenter;

// The balloon a placement chooses and where the balloon's tip lies in it.
struct THintBalloon {
  std::string Picture;  // empty: the widget keeps its own
  TPoint Tip;
  bool TextAtBottom = false;  // the text sits at the bottom of balloons whose tip is at the top
  bool SetsLayout = false;    // the widget's own balloon keeps its text layout
};

// Placement -1 is the widget's own balloon; 1 to 4 balloons with their tip at the upper left,
// upper right, left and right; 0 picks one of 1 to 4 by the quarter of the screen `at` lies in.
// Any other placement is taken as -1.
THintBalloon HintBalloon(int placement, TPoint at);

class TGameHints {
 public:
  static constexpr std::array<const char*, 14> Names = {
      "WGame_Hint1", "WGame_Hint2", "WGame_Hint3", "WGame_Hint4",    "WGame_Hint5",    "WGame_Hint6",    "WGame_Hint7",
      "WGame_Hint8", "WGame_Hint9", "WGame_Hint10", "WGame_HWarning1", "WGame_HWarning2", "WGame_HWarning3", "WGame_HWarning4"};

  // `now` is the game's time, which the interface's animation tick also runs on.
  TGameHints(TEngineUi& ui, TPresenter& presenter, std::function<TTick()> now)
      : Ui(ui), Presenter(presenter), Now(std::move(now)) {}

  // Hides every hint, places the named one with its balloon's tip at `at` and shows it; the
  // whole screen is drawn again. A name that is no hint widget shows nothing (logged when the
  // widget exists but is of another class).
  void Show(const std::string& name, TPoint at, int placement);
  // Every hint of Names that exists is hidden.
  void HideAll();

 private:
  TEngineUi& Ui;
  TPresenter& Presenter;
  std::function<TTick()> Now;
};

}  // namespace bf
