// zel_moving.cpp: the animation list read from its text, the frames cut from each picture, and
// the entry and frame shown at a time.
#include "ui/zel_moving.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "base/helpers.h"
#include "base/log.h"

namespace bf {

namespace {

// A field of an entry: missing or empty is 0.
int32_t NumberField(const std::vector<std::string_view>& fields, size_t i) {
  if (i >= fields.size() || fields[i].empty()) return 0;
  try {
    return StrToIntStrict(fields[i]);
  } catch (const std::runtime_error& e) {
    // Callers of the setter expect a property error, so the conversion failure is raised again as
    // one, with the property named in front.
    throw TPropertyError(std::string("TZelMoving.Picture: ") + e.what());
  }
}

// Empty parts are kept, so "a::5" gives "a", "" and "5", and an empty text gives one empty part;
// the caller may therefore read the first part unchecked. The parts are views into `text` and must
// not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<TMovingPic> ParseEntries(std::string_view text, const std::string& owner) {
  std::vector<TMovingPic> list;
  int64_t end = 0;
  for (std::string_view piece : Split(text, ';')) {
    // A trailing or doubled ';' makes no entry.
    if (piece.empty()) continue;
    // Tested before the numbers are read, so a bad number past the limit raises nothing.
    if (list.size() == TZelMoving::MaxEntries) {
      WriteLog("[TZelMoving.SetPicture] " + owner + ": only the first " +
               std::to_string(TZelMoving::MaxEntries) + " entries of the animation are kept");
      break;
    }
    const std::vector<std::string_view> fields = Split(piece, ':');
    TMovingPic pic;
    pic.Picture = std::string(fields[0]);
    // A missing count is read as 0 and becomes 1. CutFrames divides by this count, so it must
    // never be 0.
    pic.Frames = std::clamp(NumberField(fields, 1), 1, TZelMoving::MaxFrames);
    pic.FrameTime = std::max(NumberField(fields, 2), 0);
    pic.Pause = std::max(NumberField(fields, 3), 0);
    // Summed in 64 bits, since 1024 frames of a large frame time overflow 32. "a:4:100:200;b:2:50"
    // ends its entries at 200 + 4 * 100 = 600 and 600 + 2 * 50 = 700.
    end += int64_t{pic.Pause} + int64_t{pic.Frames} * pic.FrameTime;
    pic.EndTime = end;
    list.push_back(std::move(pic));
  }
  return list;
}

// With inclusive corners {0, 0, 0, 0} is one pixel, and {0, 0, -1, -1} is empty.
bool IsEmpty(const TRect& inclusive) { return inclusive.Right < inclusive.Left || inclusive.Bottom < inclusive.Top; }

}  // namespace

// The property table is empty: lookups go straight on to the base class's properties.
const TClassInfo TZelMoving::Info{"TZelMoving", &TZelInterfaceObject::Info, {}, &MakeObject<TZelMoving>};

void TZelMoving::Assign(const TZelObject& source) {
  TZelInterfaceObject::Assign(source);
  if (const auto* s = dynamic_cast<const TZelMoving*>(&source); s && s != this) {
    // The frame rectangles come along with the list, so no picture is measured again here.
    List = s->List;
    Entry = s->Entry;
    Frame = s->Frame;
  }
}

void TZelMoving::SetPicture(const std::string& value) {
  // Parsing comes before any change, because it may throw and the old animation must then stay
  // whole.
  std::vector<TMovingPic> parsed = ParseEntries(value, Name());
  StorePicture(value);
  List = std::move(parsed);
  Entry = 0;
  Frame = 0;
  // Must precede the layout below, which takes its size and offset from the first frame's
  // rectangle.
  CutFrames();
  if (AutoSize() == TAutoSizeType::asCaption) return;
  Invalidate();
  FitToPicture();
  Align();
  UpdateAbsolutePosition();
  UpdatePictureOffset();
}

void TZelMoving::CutFrames() {
  IZelGraphic* graphic = Graphic();
  for (TMovingPic& pic : List) {
    int w = 0, h = 0;
    if (graphic && !pic.Picture.empty()) graphic->GetPictureSize(w, h, pic.Picture);
    // Each entry gets exactly Frames rectangles, even when its picture has no size, so a frame
    // index stays valid and Draw skips the empty ones.
    pic.FrameRects.assign(static_cast<size_t>(pic.Frames), TRect{0, 0, -1, -1});
    if (w < 1 || h < 1) continue;
    // A picture narrower than its frame count gets columns of one pixel; the frames past its
    // right edge stay empty.
    const int column = std::max(w / pic.Frames, 1);
    // A picture 100 wide with 3 frames has columns of 33: 0..32, 33..65 and 66..98; the last pixel
    // column is not used.
    for (int f = 0; f < pic.Frames && f * column < w; ++f) {
      pic.FrameRects[static_cast<size_t>(f)] = {f * column, 0, std::min((f + 1) * column, w) - 1, h - 1};
    }
  }
}

// nullptr when there is nothing to measure; the callers then leave size and offset as they were.
const TRect* TZelMoving::FirstFrame() const {
  if (List.empty() || List[0].FrameRects.empty() || IsEmpty(List[0].FrameRects[0])) return nullptr;
  return &List[0].FrameRects[0];
}

void TZelMoving::Relayout() {
  CutFrames();
  FitToPicture();
  Align();
  UpdateAbsolutePosition();
  // Comes after the fit, as centred, right and bottom placement read the widget's current size.
  UpdatePictureOffset();
}

void TZelMoving::FitToPicture() {
  if (AutoSize() != TAutoSizeType::asPicture) return;
  if (const TRect* frame = FirstFrame()) {
    // The corner is inclusive: a right edge of 32 is a width of 33.
    StoreWidth(int64_t{frame->Right} + 1);
    StoreHeight(int64_t{frame->Bottom} + 1);
  }
}

void TZelMoving::UpdatePictureOffset() {
  const TRect* frame = FirstFrame();
  if (!frame) return;
  // The frame's right and bottom as they are kept (inclusive); the picture shifts take no part.
  const int64_t w = frame->Right, h = frame->Bottom;
  int64_t x = 0, y = 0;
  switch (PictureHAlign()) {
    case TPictureHAlignType::phaLeft: x = 0; break;
    // In a widget 100 wide, a frame with right edge 32 is centred at 50 - 16 = 34 and
    // right-aligned at 100 - 32 - 1 = 67.
    case TPictureHAlignType::phaCenter: x = Width() / 2 - (w + 1) / 2; break;
    case TPictureHAlignType::phaRight: x = Width() - w - 1; break;
  }
  switch (PictureVAlign()) {
    case TPictureVAlignType::pvaTop: y = 0; break;
    case TPictureVAlignType::pvaCenter: y = Height() / 2 - (h + 1) / 2; break;
    case TPictureVAlignType::pvaBottom: y = Height() - h - 1; break;
  }
  SetPictureOffset(static_cast<int>(x), static_cast<int>(y));
}

std::vector<std::string> TZelMoving::GetPictureNames() const {
  std::vector<std::string> names;
  for (const TMovingPic& pic : List) {
    if (!pic.Picture.empty()) names.push_back(pic.Picture);
  }
  return names;
}

void TZelMoving::Step(TTick now) {
  if (List.empty()) return;
  const int64_t loop = List.back().EndTime;
  // An animation of no time (every frame time and pause 0) stays on its first frame.
  if (loop < 1) return;
  // The second modulo brings a negative remainder into range: -50 in a loop of 700 becomes 650.
  const int64_t t = (now % loop + loop) % loop;
  size_t entry = 0;
  while (entry + 1 < List.size() && List[entry].EndTime < t) ++entry;
  const TMovingPic& pic = List[entry];
  const int64_t span = int64_t{pic.Frames} * pic.FrameTime;
  // The test also guards the division: a frame time of 0 makes both `span` and the divisor 0.
  const int32_t frame = pic.FrameTime >= 1 ? static_cast<int32_t>((t % span) / pic.FrameTime) : 0;
  // Calls that fall within the same frame cause no redraw.
  if (entry == Entry && frame == Frame) return;
  Entry = entry;
  Frame = frame;
  Invalidate();
}

void TZelMoving::Draw() {
  IZelGraphic* graphic = Graphic();
  if (!graphic || Entry >= List.size()) return;
  const TMovingPic& pic = List[Entry];
  if (pic.Picture.empty() || static_cast<size_t>(Frame) >= pic.FrameRects.size()) return;
  const TRect& frame = pic.FrameRects[static_cast<size_t>(Frame)];
  if (IsEmpty(frame)) return;
  // This offset was worked out from the first entry's first frame, so pictures of other sizes
  // share its top left corner.
  const TPoint offset = PictureOffset();
  graphic->Draw(pic.Picture, "", BlendingMode, AbsLeft() + offset.X, AbsTop() + offset.Y, 255, frame);
}

}  // namespace bf
