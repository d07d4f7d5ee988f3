// zel_slider.cpp: the slider's geometry, mouse, position and grid link, and the progress bar.
#include "ui/zel_slider.h"

#include <algorithm>
#include <cmath>

#include "ui/zel_grid.h"

namespace bf {

namespace {

using S = TZelSlider;
using P = TZelProgressBar;

// Turns a position between Min and Max into a place for the bar along a track, and presses and
// drags back into positions. Position changes from the mouse, the property and the grid meet in
// StorePosition, which clamps them, queues OnChange and passes them to a linked grid unless the
// grid sent them. BarOffset and the drag code in MouseMove are inverse calculations and must agree
// on track, shift and bar size. LayoutButtons places the two end buttons from the slider's
// absolute position and so runs before they are drawn or get the mouse. The progress bar keeps its
// position as given and limits it only when counting the pictures to draw.
constexpr TPropInfo SliderProps[] = {
    Accessor<&S::LinkedObjectName, &S::SetLinkedObjectName>("LinkedObjectName", ""),
    Accessor<&S::BarPicture, &S::SetBarPicture>("BarPicture", ""),
    Accessor<&S::MouseOverBarPicture, &S::SetMouseOverBarPicture>("MouseOverBarPicture", ""),
    Accessor<&S::BarShiftLeft, &S::SetBarShiftLeft>("BarShiftLeft", "0"),
    Accessor<&S::BarShiftTop, &S::SetBarShiftTop>("BarShiftTop", "0"),
    Accessor<&S::Min, &S::SetMin>("Min", "0"),
    Accessor<&S::Max, &S::SetMax>("Max", "0"),
    Field<&S::Step>("Step", "0"),
    Field<&S::BigStep>("BigStep", "0"),
    Accessor<&S::Orientation, &S::SetOrientation>("Orientation", "trHorizontal"),
    Accessor<&S::Position, &S::SetPosition>("Position", "0"),
    Accessor<&S::UpPicture, &S::SetUpPicture>("UpPicture", ""),
    Accessor<&S::UpMouseOverPicture, &S::SetUpMouseOverPicture>("UpMouseOverPicture", ""),
    Accessor<&S::UpMouseDownPicture, &S::SetUpMouseDownPicture>("UpMouseDownPicture", ""),
    Accessor<&S::DownPicture, &S::SetDownPicture>("DownPicture", ""),
    Accessor<&S::DownMouseOverPicture, &S::SetDownMouseOverPicture>("DownMouseOverPicture", ""),
    Accessor<&S::DownMouseDownPicture, &S::SetDownMouseDownPicture>("DownMouseDownPicture", ""),
    Field<&S::ButtonsSound>("ButtonsSound", ""),
    Field<&S::OnChange>("OnChange", ""),
};

constexpr TPropInfo ProgressBarProps[] = {
    Accessor<&P::BarPicture, &P::SetBarPicture>("BarPicture", ""),
    Accessor<&P::BarShiftLeft, &P::SetBarShiftLeft>("BarShiftLeft", "0"),
    Accessor<&P::BarShiftTop, &P::SetBarShiftTop>("BarShiftTop", "0"),
    Accessor<&P::Min, &P::SetMin>("Min", "0"),
    Accessor<&P::Max, &P::SetMax>("Max", "0"),
    Accessor<&P::Position, &P::SetPosition>("Position", "0"),
    Accessor<&P::StepWidth, &P::SetStepWidth>("StepWidth", "0"),
};

// Clamping comes before the cast because converting a double outside the int32 range is undefined
// in C++. Both limits are exact as doubles; infinities and NaN become 0.
int32_t ToInt32(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

}  // namespace

const TClassInfo TZelSlider::Info{"TZelSlider", &TZelInterfaceObject::Info, SliderProps, &MakeObject<TZelSlider>};
const TClassInfo TZelProgressBar::Info{"TZelProgressBar", &TZelInterfaceObject::Info, ProgressBarProps,
                                       &MakeObject<TZelProgressBar>};

// ---- slider ----

void TZelSlider::Assign(const TZelObject& source) {
  TZelInterfaceObject::Assign(source);
  const auto* s = dynamic_cast<const TZelSlider*>(&source);
  if (!s || s == this) return;
  // These fields are written directly instead of through the setters, so copying them queues no
  // OnChange and moves no linked grid.
  OrientationValue = s->OrientationValue;
  PositionValue = s->PositionValue;
  MaxValue = s->MaxValue;
  MinValue = s->MinValue;
  Step = s->Step;
  BigStep = s->BigStep;
  OverBar = s->OverBar;
  Bar = s->Bar;
}

TZelGrid* TZelSlider::LinkedGrid() const {
  // Looked up by name on each use, so a deleted grid leaves nothing dangling.
  const TZelEngine* engine = Engine();
  if (!engine || LinkName.empty()) return nullptr;
  // An object of another type under that name fails the cast and counts as no grid, so callers
  // have only a null pointer to test.
  return dynamic_cast<TZelGrid*>(engine->FindObject(LinkName));
}

void TZelSlider::SetLinkedObjectName(const std::string& value) {
  // Stored first, because LinkedGrid looks the grid up by this name.
  LinkName = value;
  TZelGrid* grid = LinkedGrid();
  if (!grid) return;
  // The grid is told only when it holds another name, which ends the exchange once both sides name
  // each other.
  if (grid->LinkedObjectName() != Name()) grid->SetLinkedObjectName(Name());
  MaxValue = grid->RowCount() - 1;
  Invalidate();
}

void TZelSlider::GridRowsChanged() {
  if (const TZelGrid* grid = LinkedGrid()) {
    // Positions count from 0 and a fixed row is not one of them: 10 rows give a maximum of 8 with
    // a fixed row and 9 without.
    MaxValue = grid->RowCount() - 2 + (grid->FixedRow() ? 0 : 1);
    Invalidate();
  }
}

void TZelSlider::SetBarPicture(const std::string& value) {
  Bar = value;
  Invalidate();
}

void TZelSlider::SetMouseOverBarPicture(const std::string& value) {
  OverBar = value;
  Invalidate();
}

void TZelSlider::SetBarShiftLeft(int32_t value) {
  BarShiftX = value;
  Invalidate();
}

void TZelSlider::SetBarShiftTop(int32_t value) {
  BarShiftY = value;
  Invalidate();
}

void TZelSlider::SetMin(int32_t value) {
  MinValue = value;
  Invalidate();
}

void TZelSlider::SetMax(int32_t value) {
  // While a grid is linked its rows decide the maximum, and the value passed in is ignored.
  if (LinkedGrid()) {
    GridRowsChanged();
    return;
  }
  MaxValue = value;
  Invalidate();
}

void TZelSlider::SetOrientation(TTrackBarOrientation value) {
  OrientationValue = value;
  // The orientation decides which edges the buttons sit at, so they are placed again at once.
  LayoutButtons();
  Invalidate();
}

void TZelSlider::SetPosition(int32_t value) { StorePosition(value, true); }

// The grid's way in: OnChange is still queued for a real change, but the grid is not told about
// its own move.
void TZelSlider::FollowGrid(int32_t position) { StorePosition(position, false); }

void TZelSlider::StorePosition(int32_t value, bool moveGrid) {
  // The minimum is applied last and wins when the maximum lies below it. With Min 0 and a Max of
  // -1, as from a grid without rows, every value becomes 0.
  const int32_t clamped = std::max(std::min(value, MaxValue), MinValue);
  if (clamped != PositionValue) {
    // Stored before the script is queued and the grid is told, so anything that reads the position
    // from there on sees the new one.
    PositionValue = clamped;
    if (TWidgetEngine* engine = Widgets()) engine->QueueScript(Name(), OnChange);
    // The grid is told only when it stands elsewhere, and it does not tell back, so a linked
    // pair never sets each other without end.
    if (TZelGrid* grid = moveGrid ? LinkedGrid() : nullptr; grid && grid->Position() != clamped) {
      grid->FollowSlider(clamped);
    }
  }
  Invalidate();
}

void TZelSlider::SetUpPicture(const std::string& value) {
  Up.SetEngine(Engine());
  Up.SetAutoSize(TAutoSizeType::asPicture);
  Up.SetPicture(value);
  // The buttons are centred or set against the far edge by their own size, so a new picture calls
  // for placing them again.
  LayoutButtons();
}
void TZelSlider::SetUpMouseOverPicture(const std::string& value) {
  Up.SetMouseOverPicture(value);
  LayoutButtons();
}
void TZelSlider::SetUpMouseDownPicture(const std::string& value) {
  Up.SetMouseDownPicture(value);
  LayoutButtons();
}
void TZelSlider::SetDownPicture(const std::string& value) {
  Down.SetEngine(Engine());
  Down.SetAutoSize(TAutoSizeType::asPicture);
  Down.SetPicture(value);
  LayoutButtons();
}
void TZelSlider::SetDownMouseOverPicture(const std::string& value) {
  Down.SetMouseOverPicture(value);
  LayoutButtons();
}
void TZelSlider::SetDownMouseDownPicture(const std::string& value) {
  Down.SetMouseDownPicture(value);
  LayoutButtons();
}

// ---- geometry ----

void TZelSlider::BarSize(int& w, int& h) const {
  // Without a graphic or a bar picture the size stays 0 by 0, and the callers go on with a bar of
  // no length.
  w = h = 0;
  IZelGraphic* graphic = Graphic();
  if (graphic && !Bar.empty()) graphic->GetPictureSize(w, h, Bar);
}

int TZelSlider::TrackLength() const { return Horizontal() ? PictureWidth() : PictureHeight(); }

// Gives the bar's distance from the track's start, shift included. With a track of 200, a shift of
// 10 and a bar of 20, the room is 200 - 20 - 20 = 160; position 5 of 0 to 10 gives 80 + 10 = 90.
// An empty range returns 0, which avoids dividing by zero. Doubles keep the differences from
// overflowing.
int TZelSlider::BarOffset() const {
  if (MaxValue == MinValue) return 0;
  int bw = 0, bh = 0;
  BarSize(bw, bh);
  const double shift = Horizontal() ? BarShiftX : BarShiftY;
  const double room = static_cast<double>(TrackLength()) - 2 * shift - (Horizontal() ? bw : bh);
  const double part = (static_cast<double>(PositionValue) - MinValue) / (static_cast<double>(MaxValue) - MinValue);
  return ToInt32(std::nearbyint(part * room) + shift);
}

void TZelSlider::LayoutButtons() {
  // The buttons are placed from the slider's place on every use as well, so they follow a
  // dragged form, which moves its children without laying them out.
  for (TSliderButton* button : {&Up, &Down}) {
    // The buttons are members and may hold no engine yet, or an earlier one, so they take over the
    // slider's here.
    if (button->Engine() != Engine()) button->SetEngine(Engine());
  }
  const int x = AbsLeft(), y = AbsTop();
  if (Horizontal()) {
    Up.SetAbsolutePosition(x, y + (Height() - Up.Height()) / 2);
    // Down ends at the slider's right edge: at x 100 with a width of 200, a button 20 wide starts
    // at 280.
    Down.SetAbsolutePosition(x + Width() - Down.Width(), y + (Height() - Down.Height()) / 2);
  } else {
    Up.SetAbsolutePosition(x + (Width() - Up.Width()) / 2, y);
    Down.SetAbsolutePosition(x + (Width() - Up.Width()) / 2, y + Height() - Down.Height());
  }
}

void TZelSlider::UpdateAbsolutePosition() {
  // The base call goes first because LayoutButtons reads the absolute position that it updates.
  TZelInterfaceObject::UpdateAbsolutePosition();
  LayoutButtons();
}

// ---- mouse ----

void TZelSlider::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The old drag and button presses are dropped before the tests below, so a press outside the
  // slider or with another button also ends them.
  DragActive = false;
  Up.ClearPress();
  Down.ClearPress();
  if (!Inside(x, y) || button != TMouseButton::Left) return;
  LayoutButtons();
  Up.MouseDown(button, shift, x, y);
  Down.MouseDown(button, shift, x, y);
  int bw = 0, bh = 0;
  BarSize(bw, bh);
  const bool h = Horizontal();
  // From here on both orientations share one calculation along the slider's axis, in 64 bits so
  // that the sums cannot overflow.
  const int64_t at = h ? x : y;
  const int64_t start = h ? AbsLeft() : AbsTop();
  const int64_t size = h ? Width() : Height();
  const int64_t track = start + (h ? PictureOffset().X : PictureOffset().Y);
  const int64_t shiftAlong = h ? BarShiftX : BarShiftY;
  const int64_t barStart = track + BarOffset();
  const int64_t barEnd = barStart + (h ? bw : bh);
  const int64_t upExtent = Up.Picture().empty() ? 0 : (h ? Up.Width() : Up.Height());
  // Both ends count as the bar. A press on it only starts a drag and leaves the position as it is
  // until the mouse moves.
  if (at >= barStart && at <= barEnd) {
    DragActive = true;
  } else {
    // The four areas are tested each on its own, as they may overlap.
    int64_t moved = PositionValue;
    // With the track at 0, a shift of 10 and the bar from 90 to 110, a press at 50 lies before the
    // bar and takes BigStep off; one at 150 adds it. The shifted margins at both ends of the track
    // do nothing here.
    if (at >= track + shiftAlong && at < barStart) moved -= BigStep;
    if (at > barEnd && at <= track + TrackLength() - shiftAlong) moved += BigStep;
    if (at >= start && at < start + upExtent) moved -= Step;
    if (at >= start + size - upExtent && at < start + size) moved += Step;
    // The steps are summed first and set once, so one press queues OnChange at most once. The sum
    // is clamped to 32 bits here and to the slider's range in StorePosition.
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX)));
  }
  Invalidate();
}

void TZelSlider::MouseMove(TShiftState shift, int x, int y) {
  TZelInterfaceObject::MouseMove(shift, x, y);
  Up.ClearMouseOver();
  Down.ClearMouseOver();
  // During a drag the pointer may leave the slider and still move the bar; otherwise leaving it
  // only clears the mouse-over state, with a redraw if it was set.
  if (!DragActive && !Inside(x, y)) {
    if (OverFlag) {
      OverFlag = false;
      Invalidate();
    }
    return;
  }
  OverFlag = true;
  LayoutButtons();
  Up.MouseMove(shift, x, y);
  Down.MouseMove(shift, x, y);
  if (DragActive && shift.Has(TShift::Left)) {
    int bw = 0, bh = 0;
    BarSize(bw, bh);
    const bool h = Horizontal();
    const double barSize = h ? bw : bh;
    const double shiftAlong = h ? BarShiftX : BarShiftY;
    // The distance from where the bar's middle stands at the minimum, so the bar centres itself
    // under the pointer. Take a track of 200 at 0, a shift of 10, a bar of 20 and a range of 0 to
    // 100: the pointer at 101 gives 81, and 81 * 100 / 160 rounds to 51.
    const double m = static_cast<double>(h ? x : y) -
                     (static_cast<double>(h ? AbsLeft() : AbsTop()) + (h ? PictureOffset().X : PictureOffset().Y) +
                      std::floor(barSize / 2) + shiftAlong);
    const double length = TrackLength() - barSize - 2 * shiftAlong;
    const double range = static_cast<double>(MaxValue) - MinValue;
    // A slider without a range, a track no longer than its bar or a step below 1 leaves the
    // position where it is instead of dividing by zero.
    if (range != 0 && length > 0 && Step >= 1) {
      const double value = std::nearbyint(m * range / length) + MinValue;
      // Rounds to a multiple of Step counted from 0, not from Min: 51 with a Step of 5 becomes 50.
      // SetPosition then clamps the result, so the ends of the range can be reached even when they
      // are no multiples.
      SetPosition(ToInt32(std::nearbyint(value / Step) * Step));
    }
  }
  Invalidate();
}

// The release is not tested for its place, so a drag that left the slider ends as well.
void TZelSlider::MouseUp(TMouseButton, TShiftState, int, int) {
  DragActive = false;
  Up.ClearPress();
  Down.ClearPress();
  Invalidate();
}

void TZelSlider::Draw() {
  TZelInterfaceObject::Draw();
  IZelGraphic* graphic = Graphic();
  if (!graphic) return;
  LayoutButtons();
  // BarSize and BarOffset measure Bar even while the mouse-over picture is drawn, so the bar keeps
  // its place when the picture changes.
  const std::string& bar = OverFlag && !OverBar.empty() ? OverBar : Bar;
  if (!bar.empty()) {
    int bw = 0, bh = 0;
    BarSize(bw, bh);
    const int p = BarOffset();
    const TPoint offset = PictureOffset();
    if (Horizontal()) {
      // The shift along the track is already part of p, so only the crosswise shift is added here;
      // the vertical case swaps the two.
      graphic->Draw(bar, "", BlendingMode, AbsLeft() + offset.X + p, AbsTop() + (Height() - bh) / 2 + BarShiftY,
                    PictureAlpha(), std::nullopt);
    } else {
      graphic->Draw(bar, "", BlendingMode, AbsLeft() + (Width() - bw) / 2 + BarShiftX, AbsTop() + offset.Y + p,
                    PictureAlpha(), std::nullopt);
    }
  }
  if (!Up.Picture().empty()) Up.Draw();
  if (!Down.Picture().empty()) Down.Draw();
}

// Empty names are left out, and a picture used in several places is listed once for each use.
std::vector<std::string> TZelSlider::GetPictureNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&Picture(), &OverBar, &Bar}) {
    if (!name->empty()) names.push_back(*name);
  }
  for (const TSliderButton* button : {&Up, &Down}) {
    for (const std::string& name : button->GetPictureNames()) names.push_back(name);
  }
  return names;
}

// ---- progress bar ----

void TZelProgressBar::Assign(const TZelObject& source) {
  TZelInterfaceObject::Assign(source);
  const auto* s = dynamic_cast<const TZelProgressBar*>(&source);
  if (!s || s == this) return;
  Bar = s->Bar;
  MinValue = s->MinValue;
  MaxValue = s->MaxValue;
  PositionValue = s->PositionValue;
  StepWidthValue = s->StepWidthValue;
  BarShiftX = s->BarShiftX;
  BarShiftY = s->BarShiftY;
}

void TZelProgressBar::SetBarPicture(const std::string& value) {
  Bar = value;
  Invalidate();
}
void TZelProgressBar::SetBarShiftLeft(int32_t value) {
  BarShiftX = value;
  Invalidate();
}
void TZelProgressBar::SetBarShiftTop(int32_t value) {
  BarShiftY = value;
  Invalidate();
}
void TZelProgressBar::SetMin(int32_t value) {
  MinValue = value;
  Invalidate();
}
void TZelProgressBar::SetMax(int32_t value) {
  MaxValue = value;
  Invalidate();
}
void TZelProgressBar::SetPosition(int32_t value) {
  // Kept even outside Min and Max; BarCount limits what is drawn, so the three properties can be
  // set in any order.
  PositionValue = value;
  Invalidate();
}
void TZelProgressBar::SetStepWidth(int32_t value) {
  StepWidthValue = value;
  Invalidate();
}

// The filled share of the room, in whole pictures. A width of 210 with a shift of 5 leaves 200,
// which fits 10 steps of 20; position 30 of 0 to 100 then gives 3. A zero step or an empty range
// gives none.
int64_t TZelProgressBar::BarCount() const {
  if (StepWidthValue == 0 || MaxValue == MinValue) return 0;
  const double room = static_cast<double>(Width()) - 2.0 * BarShiftX;
  const double n = std::nearbyint(room / StepWidthValue * (static_cast<double>(PositionValue) - MinValue) /
                                  (static_cast<double>(MaxValue) - MinValue));
  const int64_t fit = std::max<int64_t>(0, static_cast<int64_t>(room) / StepWidthValue);
  if (!std::isfinite(n) || n <= 0) return 0;
  // Compared as doubles before the cast, so a position far above Max yields the number that fits
  // and the cast only sees smaller values.
  return n >= static_cast<double>(fit) ? fit : static_cast<int64_t>(n);
}

void TZelProgressBar::Draw() {
  TZelInterfaceObject::Draw();
  IZelGraphic* graphic = Graphic();
  if (!graphic || Bar.empty()) return;
  const int64_t n = BarCount();
  for (int64_t i = 0; i < n; ++i) {
    // The pictures start StepWidth apart, whatever their own width: from a left edge of 100, a
    // shift of 5 and steps of 20 they stand at 105, 125 and 145.
    const int64_t x = int64_t{AbsLeft()} + BarShiftX + i * StepWidthValue;
    graphic->Draw(Bar, "", BlendingMode, static_cast<int>(x), AbsTop() + BarShiftY, PictureAlpha(), std::nullopt);
  }
}

std::vector<std::string> TZelProgressBar::GetPictureNames() const {
  std::vector<std::string> names;
  if (!Picture().empty()) names.push_back(Picture());
  if (!Bar.empty()) names.push_back(Bar);
  return names;
}

}  // namespace bf
