// level_pictures.cpp: measuring pictures for the rules, and the engine's picture step of a level load.
#include "game/level_pictures.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"

namespace bf {

// Turns loaded pictures into plain values: MeasurePictures collects sizes and the slot's alpha
// mask from the store, and the two load steps hand the result to TGame. FinishLevelLoad loads the
// new level's pictures, then frees the leftovers, and measures last, so the facts describe what is
// loaded by then.
std::optional<TPoint> TPictureFacts::Size(const std::string& name) const {
  const auto it = Sizes.find(name);
  if (it == Sizes.end()) return std::nullopt;
  return it->second;
}

int TPictureFacts::SlotAlpha(int x, int y) const {
  // The bounds are tested first because the mask is one flat list: in a mask 60 wide, pixel (5, 2)
  // is entry 2 * 60 + 5 = 125.
  if (SlotMask.empty() || x < 0 || y < 0 || x >= SlotMaskSize.X || y >= SlotMaskSize.Y) return -1;
  return SlotMask[static_cast<size_t>(y) * SlotMaskSize.X + x];
}

TPictureFacts MeasurePictures(IPictureStore& store, const std::vector<std::string>& names) {
  TPictureFacts facts;
  for (const std::string& name : names)
    if (const auto size = store.PictureSize(name)) facts.Sizes[name] = *size;
  if (const auto slot = store.PictureSize(SlotPicture); slot && slot->X > 0 && slot->Y > 0) {
    facts.SlotMaskSize = *slot;
    facts.SlotMask.resize(static_cast<size_t>(slot->X) * slot->Y);
    // The store may answer -1 for a pixel; the clamp makes that 0, where a bare cast to a byte
    // would make it 255.
    for (int y = 0; y < slot->Y; ++y)
      for (int x = 0; x < slot->X; ++x)
        facts.SlotMask[static_cast<size_t>(y) * slot->X + x] =
            static_cast<uint8_t>(std::clamp(store.PictureAlpha(SlotPicture, x, y), 0, 255));
  }
  return facts;
}

void LoadTypePictures(TGame& game, IPictureStore& store) {
  for (const std::string& name : game.TypePictures()) store.LoadPicture(name);
  game.SetPictureFacts(MeasurePictures(store, game.MeasuredPictures()));
}

void FinishLevelLoad(TGame& game, IPictureStore& store, IGameInterface& ui, const std::vector<std::string>& previous) {
  // Begins as all the former pictures and loses each one the new level needs, so a picture shared
  // by both levels stays loaded.
  std::vector<std::string> left = previous;
  const std::vector<std::string>& pictures = game.Level.LevelPictures;
  const size_t n = pictures.size();
  // Progress is measured over n - 1 steps so that the last picture reaches 100: five pictures give
  // 0, 25, 50, 75 and 100.
  for (size_t i = 0; i < n; ++i) {
    std::erase(left, pictures[i]);
    store.LoadPicture(pictures[i]);
    // A level of one picture shows the bar full at once.
    const int percent =
        n > 1 ? static_cast<int>(std::lround(static_cast<double>(i) * 100.0 / static_cast<double>(n - 1))) : 100;
    ui.SetWidgetProperty("WLoadLevel_PBLoadLevel", "Position", std::to_string(percent));
  }
  for (const std::string& name : left) store.FreeLevelPicture(name);
  store.ReopenDataArchive();
  game.SetPictureFacts(MeasurePictures(store, game.MeasuredPictures()));
}

}  // namespace bf
