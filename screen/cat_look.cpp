// cat_look.cpp: the cat's look in one frame from the rules' state.
#include "screen/cat_look.h"

#include <algorithm>

namespace bf {

TCatLook CatLookAt(const TGame& game, int64_t now, bool intro) {
  const TCatState& cat = game.Cat;
  const TLevelState& level = game.Level;
  TCatLook look;
  look.Current = cat.Animation;
  const int scroll = intro ? level.Intro.ScrollX : level.BackPictureX;
  look.At = {level.CatPoint.X - scroll, level.CatPoint.Y};
  if (intro) return look;
  look.Highlight = level.CatHighlight ? CatHighlightStrength : 0;
  const int64_t a = now - cat.AnimationStart;
  uint8_t fade = 255;
  if (a >= 0 && a < CatFadeTime) {
    fade = static_cast<uint8_t>(255 * a / CatFadeTime);
    // An animation started again over itself has no other picture to fade from.
    if (cat.Previous != cat.Animation) {
      look.CurrentAlpha = fade;
      look.Previous = cat.Previous;
      look.PreviousAlpha = static_cast<uint8_t>(255 - fade);
    }
  }
  if (cat.AtRest() && level.CatMind >= 0) {
    // A thought past its time is not drawn, even where the step that clears it does not run.
    const int64_t left = level.CatMindTime + CatMindLifetime - now;
    if (left > 0) {
      const int64_t ending = left < CatFadeTime ? 255 * left / CatFadeTime : 255;
      look.Mind = level.CatMind;
      look.MindAlpha = static_cast<uint8_t>(std::min<int64_t>(fade, ending));
    }
  }
  return look;
}

}  // namespace bf
