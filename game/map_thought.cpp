// map_thought.cpp: the cat's thought on the map: the frame of the level to play next, faded in.
#include <cmath>

#include "game/game.h"

namespace bf {

namespace {

constexpr int64_t ThinkFadeDelay = 1000;
constexpr int64_t ThinkFadeTime = 500;

// The frame's parts that fade together, with the property each fades by.
constexpr struct {
  const char* Suffix;
  const char* Property;
} ThinkParts[] = {{"", "PictureAlpha"}, {"_BClose", "PictureAlpha"}, {"_LArrow", "PictureAlpha"},
                  {"_LThink", "Alpha"}, {"_BReadComments", "Alpha"}};

}  // namespace

std::string TGame::ThinkFrameName() const {
  int scene = Progress.CurrentScene, level = Progress.CurrentLevel;
  // After a scene's last level the map looks ahead to the next scene's first.
  if (!SceneLevels.empty() && level >= static_cast<int>(SceneLevels.size())) {
    ++scene;
    level = 0;
  }
  return "WBetweenLevel_TFThink" + std::to_string(scene) + "." + std::to_string(level + 1);
}

void TGame::MakeCatThinkOnMap() {
  const std::string frame = ThinkFrameName();
  Interface.SetWidgetProperty(frame, "Visible", "true");
  for (const auto& part : ThinkParts) Interface.SetWidgetProperty(frame + part.Suffix, part.Property, "0");
  ThinkFadeStart = Now() + ThinkFadeDelay;
}

void TGame::TickCatThinkTimer(int64_t now) {
  NowTick = now;
  if (ThinkFadeStart < 0 || now < ThinkFadeStart) return;
  int alpha = 255;
  if (now < ThinkFadeStart + ThinkFadeTime) {
    const double left = static_cast<double>(ThinkFadeStart + ThinkFadeTime - now) * 255.0 / ThinkFadeTime;
    alpha = 255 - static_cast<int>(std::nearbyint(left));
  } else {
    ThinkFadeStart = -1;
  }
  const std::string frame = ThinkFrameName();
  for (const auto& part : ThinkParts)
    Interface.SetWidgetProperty(frame + part.Suffix, part.Property, std::to_string(alpha));
}

}  // namespace bf
