// image_script.cpp: TPNGMorf::RunImageScript, the interpreter of the image scripts. Each line is
// searched for every operation's tag in the order of the table below, by plain substring search,
// so one line may carry several operations; their attributes are read with LineAttribute.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "base/helpers.h"
#include "graphics/picture_codec.h"
#include "imagegen/picture_ops.h"
#include "imagegen/png_morf.h"

namespace bf {

namespace {

// Crop edges are summed in 64 bits and cut here, so a left of 2147483647 plus a width of 10 stays
// 2147483647 instead of overflowing.
int CutToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// What the operations of one script share. Only the canvas comes in from the script before; sizes,
// rectangle and flags start afresh. Line must be set before an operation runs, since the attribute
// readers dereference it.
struct TScriptState {
  TScriptState(TFileFolder& archive, TPicture canvas) : Archive(archive), Canvas(std::move(canvas)) {}

  TFileFolder& Archive;
  TPicture Canvas;
  TPicture Output;
  // Stays false when no operation but AutoImage ran, because that one makes a canvas without
  // calling CanvasChanged. The script's member is then added without bytes.
  bool HasOutput = false;
  std::string OutputName;
  bool First = true;
  bool AutoSize = false;
  int Width = 0;
  int Height = 0;
  TRect Rect;
  const std::string* Line = nullptr;

  std::string Attribute(const char* name) const { return TPNGMorf::LineAttribute(*Line, name); }
  // An attribute with an empty value counts as absent, so alfa="" gives the fallback just as a
  // missing alfa does.
  bool Given(const char* name) const { return !Attribute(name).empty(); }
  int Required(const char* name) const { return StrToIntStrict(Attribute(name)); }
  int Optional(const char* name, int fallback) const { return Given(name) ? Required(name) : fallback; }
  // Operations on the canvas leave the output equal to it.
  void CanvasChanged() {
    Output = Canvas;
    HasOutput = true;
  }
};

double Radians(int degrees) { return degrees * std::numbers::pi / 180; }

// With autosize the old canvas stays until the next AddImage makes one of the right size; width
// and height are not read then.
void AutoImage(TScriptState& s) {
  s.OutputName = s.Attribute("name");
  s.AutoSize = LowerCase(s.Attribute("autosize")) == "true";
  if (s.AutoSize) return;
  s.Width = s.Required("width");
  s.Height = s.Required("height");
  s.Canvas = MakePicture(s.Width, s.Height, false);
}

void AddImage(TScriptState& s) {
  const std::string name = s.Attribute("name");
  const int index = s.Archive.FileIndex(name);
  if (index < 0) throw std::runtime_error("File " + name + " does not exist in File Folder!");
  const TPicture picture = DecodePng(MemberBytes(s.Archive, index).Vector());
  if (s.AutoSize) {
    s.Width = picture.Width;
    s.Height = picture.Height;
  }
  TDrawParams params;
  params.X = s.Required("left");
  params.Y = s.Required("top");
  const std::string srcrect = s.Attribute("srcrect");
  // The corners are inclusive, so a 64 x 32 picture without srcrect is drawn from 0, 0 to 63, 31.
  params.Source = srcrect.empty() ? TRect{0, 0, picture.Width - 1, picture.Height - 1}
                                  : TRect{StrToIntStrict(TPNGMorf::WordAt(srcrect, 1)), StrToIntStrict(TPNGMorf::WordAt(srcrect, 2)),
                                          StrToIntStrict(TPNGMorf::WordAt(srcrect, 3)), StrToIntStrict(TPNGMorf::WordAt(srcrect, 4))};
  // The canvas takes the size of the source rectangle, and left and top, though required above,
  // give way to 0. Columns 10 to 19 make a width of 10, hence the + 1. The size is worked out in
  // 64 bits and checked before the casts, as script corners may lie further apart than an int can
  // hold.
  if (s.AutoSize) {
    const int64_t width = int64_t{params.Source.Right} - params.Source.Left + 1;
    const int64_t height = int64_t{params.Source.Bottom} - params.Source.Top + 1;
    CheckPictureSize(width, height);
    s.Canvas = MakePicture(static_cast<int>(width), static_cast<int>(height), false);
    params.X = params.Y = 0;
    s.Width = s.Canvas.Width;
    s.Height = s.Canvas.Height;
  }
  params.Tint = s.Optional("colorvalue", 0);
  const std::string color = s.Attribute("color");
  if (!color.empty()) {
    params.Red = StrToIntStrict(TPNGMorf::WordAt(color, 1));
    params.Green = StrToIntStrict(TPNGMorf::WordAt(color, 2));
    params.Blue = StrToIntStrict(TPNGMorf::WordAt(color, 3));
  }
  params.Opacity = s.Optional("alfa", 255);
  params.First = s.First;
  // A later CropImage takes the edges it is not given from this rectangle.
  s.Rect = params.Source;

  if (!s.Given("Rotate")) {
    ComposePicture(picture, s.Canvas, params);
    if (picture.HasAlpha) MergeAlpha(picture, s.Canvas, params);
  } else {
    const TPicture turned = RotatePicture(picture, Radians(s.Required("Rotate")), picture.Width / 2, picture.Height / 2);
    // The turned picture's colours are drawn without tint or opacity. MergeAlpha below still gets
    // the original params, so alfa acts on the canvas's alpha alone.
    TDrawParams plain = params;
    plain.Tint = 0;
    plain.Red = plain.Green = plain.Blue = 0;
    plain.Opacity = 255;
    ComposePicture(turned, s.Canvas, plain);
    // A picture without alpha gains alpha when its corners turn out of it, so those stay clear.
    if (turned.HasAlpha) MergeAlpha(turned, s.Canvas, params);
  }
  s.CanvasChanged();
  // Later pictures of the script blend into this canvas instead of replacing its colours and
  // alpha, and no longer resize it.
  s.First = false;
  s.AutoSize = false;
}

// Horizontal names the axis of the mirror: the top row changes places with the bottom one.
void FlipImageHorizontal(TScriptState& s) {
  FlipRows(s.Canvas);
  s.CanvasChanged();
}

// Mirrors left and right, the first column changing places with the last.
void FlipImageVertical(TScriptState& s) {
  FlipColumns(s.Canvas);
  s.CanvasChanged();
}

// Shifts of 0 still send each pixel through the 0..240 scale, where rounding can alter it: a grey
// of 9 gets lightness 9 and comes back as 10.
void ImageHueChange(TScriptState& s) {
  ChangeHue(s.Canvas, s.Optional("hue", 0), s.Optional("saturation", 0), s.Optional("lightness", 0));
  s.CanvasChanged();
}

// Without x and y the centre is half the tracked size, rounded down: 65 gives 32. The canvas keeps
// its size, so Width and Height need no update.
void RotateImage(TScriptState& s) {
  const int angle = s.Optional("angle", 0);
  const int x = s.Optional("x", s.Width / 2);
  const int y = s.Optional("y", s.Height / 2);
  s.Canvas = RotatePicture(s.Canvas, Radians(angle), x, y);
  s.CanvasChanged();
}

// A side that is not given keeps its tracked value, so giving width alone does not keep the
// proportions.
void ScaleImage(TScriptState& s) {
  s.Width = s.Optional("width", s.Width);
  s.Height = s.Optional("height", s.Height);
  s.Canvas = ScalePicture(s.Canvas, s.Width, s.Height);
  s.CanvasChanged();
}

void CropImage(TScriptState& s) {
  s.Rect.Left = s.Optional("left", s.Rect.Left);
  s.Rect.Top = s.Optional("top", s.Rect.Top);
  // Counted from the Left just set, so the order matters. The right edge is exclusive: left 10 and
  // width 20 give 30 and keep columns 10 to 29.
  if (s.Given("width")) s.Rect.Right = CutToInt(int64_t{s.Rect.Left} + s.Required("width"));
  if (s.Given("height")) s.Rect.Bottom = CutToInt(int64_t{s.Rect.Top} + s.Required("height"));
  s.Canvas = CropPicture(s.Canvas, s.Rect.Left, s.Rect.Top, s.Rect.Right, s.Rect.Bottom);
  s.CanvasChanged();
}

struct TScriptOperation {
  const char* Tag;
  const char* Closing;  // must occur in the line too; "" when the tag is complete
  void (*Run)(TScriptState&);
};

// The order here, not the order within the line, decides what runs first: AutoImage must precede
// AddImage so that a line holding both sets up the canvas before drawing on it.
constexpr TScriptOperation ScriptOperations[] = {
    {"<AutoImage ", ">", AutoImage},
    {"<AddImage ", "/>", AddImage},
    {"<FlipImageHorizontal/>", "", FlipImageHorizontal},
    {"<FlipImageVertical/>", "", FlipImageVertical},
    {"<ImageHueChange ", "/>", ImageHueChange},
    {"<RotateImage ", "/>", RotateImage},
    {"<ScaleImage ", "/>", ScaleImage},
    {"<CropImage ", "/>", CropImage},
};


// The canvas is kept as a PNG between scripts; a picture without pixels is kept as no bytes.
TPicture PictureOf(const TMemoryStream& stream) {
  return stream.Size() == 0 ? TPicture{} : DecodePng(stream.Bytes());
}

TMemoryStream StreamOf(const TPicture& picture) {
  return picture.PixelCount() == 0 ? TMemoryStream() : TMemoryStream(EncodePng(picture));
}

}  // namespace

// The canvas and the new member are stored only after the last line has run, so an exception from
// an operation leaves the caller's canvas as it was and adds no member.
void TPNGMorf::RunImageScript(const TMemoryStream& script, TFileFolder& archive, TMemoryStream& canvas) {
  const std::vector<std::string> lines = SplitLines(script.Text());
  TScriptState state(archive, PictureOf(canvas));
  for (const std::string& line : lines) {
    state.Line = &line;
    // Each operation runs at most once per line, even if its tag occurs twice.
    for (const TScriptOperation& op : ScriptOperations)
      if (line.find(op.Tag) != std::string::npos && line.find(op.Closing) != std::string::npos) op.Run(state);
  }
  canvas = StreamOf(state.Canvas);
  archive.AddFile(state.OutputName + ".pNg", 2, state.HasOutput ? StreamOf(state.Output) : TMemoryStream());
}

}  // namespace bf
