// map_title_drawing.cpp: the map between levels, and the title's animation over its window.
#include "game/play_layout.h"
#include "screen/game_screen.h"

namespace bf {

namespace {

// The cursor over the walking cat of the title lights it up, gently.
constexpr TRect TitleCatHotArea{420, 420, 581, 541};
constexpr uint8_t TitleCatHighlight = 80;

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
  for (size_t f = 0; f < TitleFishes.Fishes.size(); ++f) {
    const TTitleFish& fish = TitleFishes.Fishes[f];
    if (fish.Picture < 0 || fish.Picture >= static_cast<int>(Game.Tables.Types.size())) continue;
    const uint8_t alpha = TitleFishAlpha(static_cast<int>(f) / TitleFishPerStream, fish.At.Y);
    if (alpha > 0)
      Surfaces.DrawWithAlphaChannel(Surfaces.SurfaceId(Game.Tables.Types[static_cast<size_t>(fish.Picture)].Image + ".png"),
                                    buffer, fish.At.X, fish.At.Y, alpha);
  }
  Layers.DrawTitleEffect(buffer);
  Layers.DrawTitleCat(buffer, Game.Cat.Position, RectContains(TitleCatHotArea, FrameCursor) ? TitleCatHighlight : 0);
}

}  // namespace bf
