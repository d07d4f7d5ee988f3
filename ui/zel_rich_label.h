// zel_rich_label.h: a label whose caption carries tags for colours, fonts, alignment, breaks,
// table cells and links, each link drawn by a label of its own that runs the link's script or
// opens its address; and the hint, a rich label that shows for a while over a translucent
// background.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/geometry.h"
#include "ui/rich_text.h"
#include "ui/zel_label.h"

namespace bf {

class TZelRichLabel : public TZelLabel {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }
  // The label's copy and the link colours, then the caption laid out anew.
  void Assign(const TZelObject& source) override;

  int32_t LinkColor() const { return LinkColorValue; }
  void SetLinkColor(int32_t value);
  int32_t LinkMouseOverColor() const { return LinkOverColor; }
  void SetLinkMouseOverColor(int32_t value);
  // The alignment and the text shift change where the words wrap.
  void SetRichAlignment(TTextAlignment value);
  void SetRichTextShiftLeft(int32_t value);

  // Lays the caption's words and links out; the label's own lines stay empty.
  void BuildTextBlocks() override;
  const TRichLayout& Words() const { return RichWords; }
  size_t LinkCount() const { return LinkLabels.size(); }
  const TZelLabel* LinkLabel(size_t i) const { return i < LinkLabels.size() ? LinkLabels[i].get() : nullptr; }

  // The picture, the words that are no links, then the link labels.
  void Draw() override;
  // The events go to the link labels: a press on a link runs its script, or opens its address
  // when the action is an http, https or mailto address.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  // How far the words move down for the layout (tlCenter, tlBottom).
  int LayoutOffset() const;
  void PlaceLinks();

 private:
  int32_t LinkColorValue = 0, LinkOverColor = 0;
  TRichLayout RichWords;
  std::vector<std::unique_ptr<TZelLabel>> LinkLabels;
};

class TZelHint : public TZelRichLabel {
 public:
  static const TClassInfo Info;
  const TClassInfo& Class() const override { return Info; }

  int32_t ShowTime = 0;  // ms
  int32_t BackGroundColor() const { return BackColor; }
  void SetBackGroundColor(int32_t value);
  uint8_t BackGroundAlpha() const { return BackAlpha; }
  void SetBackGroundAlpha(uint8_t value);

  // Also the widest the hint may grow for its caption.
  void SetWidth(int32_t value) override;
  // Without a picture the hint takes its caption's size, no wider than its widest.
  void SetCaption(const std::u16string& value) override;
  // The area it covered before is kept for the redraw.
  void SetLeft(int32_t value) override;
  void SetTop(int32_t value) override;

  // Shows a hidden hint that has words, from `now` on.
  void Show(TTick now);
  // Hides it once ShowTime has passed since it was shown.
  void Step(TTick now);
  // The rectangle, or without a picture the rectangle with a margin of 16 pixels left and right
  // and 10 above and below.
  TRect Area() const;
  void Draw() override;

 private:
  void RememberArea();

  int32_t BackColor = 0;
  uint8_t BackAlpha = 0;
  int32_t MaxWidthValue = 0;
  TTick ShownAt = 0;
};

}  // namespace bf
