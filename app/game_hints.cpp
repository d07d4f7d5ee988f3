// game_hints.cpp: choosing a hint's balloon and placing and showing the hint widget.
#include "app/game_hints.h"

#include "app/engine_ui.h"
#include "app/presenter.h"
#include "app/screen_size.h"
#include "base/log.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_rich_label.h"

namespace bf {

THintBalloon HintBalloon(int placement, TPoint at) {
  if (placement == 0) placement = at.Y >= 300 ? (at.X < 350 ? 3 : 4) : (at.X < 350 ? 1 : 2);
  switch (placement) {
    case 1:
      return {"HintWindowLeftTop.png", {93, 1}, true, true};
    case 2:
      return {"HintWindowRightTop.png", {168, 1}, true, true};
    case 3:
      return {"HintWindowLeft.png", {92, 165}, false, true};
    case 4:
      return {"HintWindowRight.png", {169, 165}, false, true};
    default:
      return {"", {169, 165}, false, false};
  }
}

void TGameHints::HideAll() {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return;
  for (const char* name : Names)
    if (auto* hint = dynamic_cast<TZelInterfaceObject*>(ui->FindObject(name))) hint->SetVisible(false);
}

void TGameHints::Show(const std::string& name, TPoint at, int placement) {
  TZelInterfaceEngine* ui = Ui.Interface();
  if (!ui) return;
  auto* hint = dynamic_cast<TZelHint*>(ui->FindObject(name));
  if (!hint) {
    if (ui->FindObject(name)) WriteLog("The widget " + name + " is no hint; it is not shown as one");
    return;
  }
  HideAll();
  Presenter.MarkRedraw(FullScreenRect());
  const THintBalloon balloon = HintBalloon(placement, at);
  if (!balloon.Picture.empty()) {
    // A label under the mouse draws its mouse-over picture, and no picture when that is empty:
    // the balloon stays the same whether the cursor is over it or not.
    hint->SetPicture(balloon.Picture);
    hint->SetMouseOverPicture(balloon.Picture);
    hint->SetMouseDownPicture(balloon.Picture);
  }
  if (balloon.SetsLayout) hint->SetLayout(balloon.TextAtBottom ? TTextLayout::tlBottom : TTextLayout::tlTop);
  // Left and Top are the parent window's; the tip lands on the point wherever that window is.
  const auto* parent = dynamic_cast<const TZelInterfaceObject*>(hint->Parent());
  const TPoint origin = parent ? TPoint{parent->AbsLeft(), parent->AbsTop()} : TPoint{};
  hint->SetLeft(at.X - origin.X - balloon.Tip.X);
  hint->SetTop(at.Y - origin.Y - balloon.Tip.Y);
  hint->Show(Now());
}

}  // namespace bf
