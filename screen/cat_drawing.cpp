// cat_drawing.cpp: the cat beside the figure and its thought bubble in the frame.
#include "screen/cat_look.h"
#include "screen/game_screen.h"

namespace bf {

namespace {

// The sign inside the bubble of each thought, by magic.
const char* MindSignPicture(int mind) {
  static const char* const Names[MagicCount] = {"CatMindBomb.png",  "CatMindColors.png", "CatMindDropSection.png",
                                                "CatMindScore.png", "CatMindStar.png",   "CatMindRain.png"};
  return mind >= 0 && mind < MagicCount ? Names[mind] : nullptr;
}

}  // namespace

void TGameScreen::DrawCat(TSurfaceId target, int64_t now, bool intro) {
  const TCatLook look = CatLookAt(Game, now, intro);
  Layers.DrawCat(target, look);
  const char* sign = MindSignPicture(look.Mind);
  if (!sign || look.MindAlpha == 0) return;
  const TPoint bubble{look.At.X + CatBubbleOffset.X, look.At.Y + CatBubbleOffset.Y};
  const TSurfaceId bubblePicture = MindBubble.Id(Surfaces);
  const TSurfaceSize bubbleSize = Surfaces.GetSurfaceSize(bubblePicture);
  Surfaces.DrawWithAlphaChannel(bubblePicture, target, bubble.X, bubble.Y, look.MindAlpha, std::nullopt,
                                CatHighlightColour, look.Highlight);
  const TSurfaceId picture = Surfaces.SurfaceId(sign);
  const TSurfaceSize size = Surfaces.GetSurfaceSize(picture);
  Surfaces.DrawWithAlphaChannel(picture, target, bubble.X + CatMindSignCentre.X - size.Width / 2,
                                bubble.Y + CatMindSignCentre.Y - size.Height / 2, look.MindAlpha);
  // It fades, so its area is drawn again every frame.
  Mark({bubble.X, bubble.Y, bubble.X + bubbleSize.Width, bubble.Y + bubbleSize.Height});
}

}  // namespace bf
