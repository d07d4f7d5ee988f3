// zel_slider.h: a track with a bar to drag and two step buttons (volume sliders), which may
// scroll a linked grid; and the progress bar, a row of repeated bar pictures.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zel_label.h"
#include "ui/zel_widget.h"

namespace bf {

class TZelGrid;

enum class TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
constexpr const char* TrackBarOrientationNames[] = {"trHorizontal", "trVertical"};
constexpr TEnumIdents EnumIdentsOf(TTrackBarOrientation) { return {"TTrackBarOrientation", TrackBarOrientationNames}; }

// The slider's step buttons: labels the slider owns, outside the engine's list.
class TSliderButton : public TZelLabel {
 public:
  // Forgets a press, or the mouse over it, without an event of its own.
  void ClearPress() { ReleaseBox(TMouseButton::Left, INT32_MIN, INT32_MIN); }
  void ClearMouseOver() { TZelLabel::MouseMove({}, INT32_MIN, INT32_MIN); }
};

class TZelSlider : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }
  // The widget copy, then the orientation, the range and steps, the position and the bar's
  // pictures, stored without their setters.
  void Assign(const TZelObject& source) override;

  // ---- properties ----
  const std::string& LinkedObjectName() const { return LinkName; }
  // Links the named grid both ways; Max follows its rows.
  void SetLinkedObjectName(const std::string& value);
  const std::string& BarPicture() const { return Bar; }
  void SetBarPicture(const std::string& value);
  const std::string& MouseOverBarPicture() const { return OverBar; }
  void SetMouseOverBarPicture(const std::string& value);
  int32_t BarShiftLeft() const { return BarShiftX; }
  void SetBarShiftLeft(int32_t value);
  int32_t BarShiftTop() const { return BarShiftY; }
  void SetBarShiftTop(int32_t value);
  int32_t Min() const { return MinValue; }
  void SetMin(int32_t value);
  int32_t Max() const { return MaxValue; }
  // With a linked grid the grid's rows decide, whatever the value.
  void SetMax(int32_t value);
  int32_t Step = 0;
  int32_t BigStep = 0;
  TTrackBarOrientation Orientation() const { return OrientationValue; }
  void SetOrientation(TTrackBarOrientation value);
  int32_t Position() const { return PositionValue; }
  // Kept within Min..Max (Min when Min > Max); a change queues OnChange and moves a linked grid.
  void SetPosition(int32_t value);
  const std::string& UpPicture() const { return Up.Picture(); }
  void SetUpPicture(const std::string& value);
  const std::string& UpMouseOverPicture() const { return Up.MouseOverPicture(); }
  void SetUpMouseOverPicture(const std::string& value);
  const std::string& UpMouseDownPicture() const { return Up.MouseDownPicture(); }
  void SetUpMouseDownPicture(const std::string& value);
  const std::string& DownPicture() const { return Down.Picture(); }
  void SetDownPicture(const std::string& value);
  const std::string& DownMouseOverPicture() const { return Down.MouseOverPicture(); }
  void SetDownMouseOverPicture(const std::string& value);
  const std::string& DownMouseDownPicture() const { return Down.MouseDownPicture(); }
  void SetDownMouseDownPicture(const std::string& value);
  std::string ButtonsSound;  // stored only
  std::string OnChange;

  // ---- the linked grid ----
  // The grid scrolled: the position follows it without being passed back.
  void FollowGrid(int32_t position);
  // The grid's rows changed: Max follows them.
  void GridRowsChanged();

  // ---- geometry ----
  // The bar's offset along the track from the slider's picture place.
  int BarOffset() const;
  bool Dragging() const { return DragActive; }

  void UpdateAbsolutePosition() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The track, the bar, then the buttons that have pictures.
  void Draw() override;
  std::vector<std::string> GetPictureNames() const override;

 private:
  TZelGrid* LinkedGrid() const;
  void StorePosition(int32_t value, bool moveGrid);
  void LayoutButtons();
  bool Horizontal() const { return OrientationValue == TTrackBarOrientation::trHorizontal; }
  void BarSize(int& w, int& h) const;
  int TrackLength() const;

  std::string LinkName;
  std::string Bar, OverBar;
  int32_t BarShiftX = 0, BarShiftY = 0;
  int32_t MinValue = 0, MaxValue = 0, PositionValue = 0;
  TTrackBarOrientation OrientationValue = TTrackBarOrientation::trHorizontal;
  TSliderButton Up, Down;
  bool DragActive = false;
  bool OverFlag = false;
};

class TZelProgressBar : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }
  void Assign(const TZelObject& source) override;

  const std::string& BarPicture() const { return Bar; }
  void SetBarPicture(const std::string& value);
  int32_t BarShiftLeft() const { return BarShiftX; }
  void SetBarShiftLeft(int32_t value);
  int32_t BarShiftTop() const { return BarShiftY; }
  void SetBarShiftTop(int32_t value);
  int32_t Min() const { return MinValue; }
  void SetMin(int32_t value);
  int32_t Max() const { return MaxValue; }
  void SetMax(int32_t value);
  int32_t Position() const { return PositionValue; }
  void SetPosition(int32_t value);
  int32_t StepWidth() const { return StepWidthValue; }
  void SetStepWidth(int32_t value);

  // How many bar pictures the position fills: never more than fit in the bar's width, so a
  // position far past Max cannot make the drawing endless.
  int64_t BarCount() const;
  void Draw() override;
  std::vector<std::string> GetPictureNames() const override;

 private:
  std::string Bar;
  int32_t BarShiftX = 0, BarShiftY = 0;
  int32_t MinValue = 0, MaxValue = 0, PositionValue = 0, StepWidthValue = 0;
};

}  // namespace bf
