// map_title_drawing.cpp: the map between levels, and the title's animation over its window.
#include "game/play_layout.h"
#include "screen/game_screen.h"

namespace bf {

namespace {

// The cursor over the walking cat of the title lights it up, a little less than in play.
constexpr TRect TitleCatHotArea{420, 420, 581, 541};
constexpr uint8_t TitleCatHighlight = 200;

}  // namespace

void TGameScreen::DrawMapFrame(TSurfaceId buffer) {
  Surfaces.DrawSurface(MapPicture.Id(Surfaces), buffer, 0, 0);
  Layers.DrawMapEffect(buffer);
  const int done = Game.Progress.GlobalCurrentLevel;
  for (int i = 0; i < static_cast<int>(PathPoints.size()); ++i) {
    TNamedSurface& marker = MapPointPictures[static_cast<int>(PathPointState(i, done))];
    const TSurfaceId picture = marker.Id(Surfaces);
    const TSurfaceSize size = Surfaces.GetSurfaceSize(picture);
    const TPoint at = PathPoints[static_cast<size_t>(i)].At;
    Surfaces.DrawWithAlphaChannel(picture, buffer, at.X - size.Width / 2, at.Y - size.Height / 2, 255);
  }
  Layers.DrawMapCat(buffer, NextPathPoint(PathPoints, done));
}

void TGameScreen::DrawTitleExtras() {
  const TSurfaceId buffer = BufferSurface.Id(Surfaces);
  bool fish = false;
  for (size_t f = 0; f < TitleFishes.Fishes.size(); ++f) {
    const TTitleFish& one = TitleFishes.Fishes[f];
    if (one.Picture < 0 || one.Picture >= static_cast<int>(Game.Tables.Types.size())) continue;
    fish = true;
    const uint8_t alpha = TitleFishAlpha(static_cast<int>(f) / TitleFishPerStream, one.At.Y);
    if (alpha > 0)
      Surfaces.DrawWithAlphaChannel(Surfaces.SurfaceId(Game.Tables.Types[static_cast<size_t>(one.Picture)].Image + ".png"),
                                    buffer, one.At.X, one.At.Y, alpha);
  }
  // Moving fish are drawn again every frame; without piece pictures there are none.
  if (fish) {
    Mark(TitleFishArea);
    Mark(TitleFishTrackArea);
  }
  Layers.DrawTitleEffect(buffer);
  Layers.DrawTitleCat(buffer, Game.Cat.Position, RectContains(TitleCatHotArea, FrameCursor) ? TitleCatHighlight : 0);
}

}  // namespace bf
