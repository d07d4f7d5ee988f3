// zel_moving.h: a looping frame animation: a list of pictures, each cut into equal columns that
// are shown one after the other for a frame time, with a pause after the entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/geometry.h"
#include "ui/zel_widget.h"

namespace bf {

struct TMovingPic {
  std::string Picture;
  int32_t Frames = 1;     // at least 1
  int32_t FrameTime = 0;  // ms, at least 0
  int32_t Pause = 0;      // ms, at least 0
  int64_t EndTime = 0;    // ms from the start of the loop to the end of this entry
  TRects FrameRects;      // inclusive corners in the picture; empty (right < left) when unloaded
};

class TZelMoving : public TZelInterfaceObject {
 public:
  static const TClassInfo Info;
  // A document cannot make the list or the frames of an entry longer than this.
  static constexpr size_t MaxEntries = 64;
  static constexpr int32_t MaxFrames = 1024;

  const TClassInfo& Class() const override { return Info; }
  void Assign(const TZelObject& source) override;

  // "picture:frames:frameMs:pauseMs;..." (missing numbers are 0; a frame count below 1 counts
  // as 1, negative times as 0). A number that is no integer raises TPropertyError and leaves
  // the animation as it was.
  void SetPicture(const std::string& value) override;
  // Cuts the pictures into frames again (their sizes may have changed), then lays out.
  void Relayout() override;
  // The first entry's first frame is the size (asPicture) and is placed by the picture alignment.
  void FitToPicture() override;
  void UpdatePictureOffset() override;
  std::vector<std::string> GetPictureNames() const override;

  // Shows the entry and frame of the loop at `now` (ms); a change is redrawn.
  void Step(TTick now);
  // The current frame, fully opaque, at the place and offset.
  void Draw() override;

  const std::vector<TMovingPic>& Entries() const { return List; }
  size_t CurrentEntry() const { return Entry; }
  int32_t CurrentFrame() const { return Frame; }

 private:
  void CutFrames();
  const TRect* FirstFrame() const;

  std::vector<TMovingPic> List;
  size_t Entry = 0;
  int32_t Frame = 0;
};

}  // namespace bf
