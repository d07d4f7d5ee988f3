// game_host.h: what the rules ask of the rest of the program: sounds, widgets and windows,
// screen effects, the background and redraw, pictures and archive members. The engine object
// implements it; tests record the calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/board_tables.h"
#include "game/play_layout.h"

namespace bf {

// A screen effect cloned from an effect file template and started at `Start`.
struct TScreenEffectRequest {
  std::string Name;           // "BombFishka", "SparkleLayer", ...; empty when nothing deletes it by name
  std::string Template;       // "efMove.xml", "efSparkle.xml", ...
  std::string Picture;        // picture shown by the effect's particles; empty for a text effect
  std::string Text;           // text shown instead of a picture ("+50")
  std::string Font;           // font of the text
  TPoint Position;            // where the effect stands; unused when a path script moves it
  std::string MorphFunction;  // morph function that takes PathScript ("FContour"); empty for none
  std::string PathScript;     // "Set Linear; Set Timing 0.3; Path (x,y) (x,y); Ending Stop;"
  TPoint PictureSize;         // picture size given to a moving effect
  int64_t Start = 0;          // tick at which it starts (may lie in the past)
  int Duration = 0;           // ms, 0 when the template decides
  TRect Clip = WholeScreen;
  bool operator==(const TScreenEffectRequest&) const = default;
};

// A level background effect of a `LevelEffects` section.
struct TLevelEffectRequest {
  std::string Name;
  std::string FileName;
  TPoint Position;
  int Period = 0;
  bool Visible = true;
  bool Scrollable = true;
  int64_t Start = 0;
  TRect Clip = PlayArea;
};

class IGameHost : public IMemberSource {
 public:
  // Sounds and music.
  virtual void PlaySound(const std::string& name) = 0;
  // One entry of the sound queue: start -1 means now; one-shot entries play once.
  virtual void AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                              bool periodic) = 0;
  virtual void ClearSoundEffects() = 0;
  virtual void PlayMusic(const std::string& name, int fadeMs, int position) = 0;
  virtual void StopMusic() = 0;

  // Widgets and windows of the interface document.
  virtual void SetWidgetProperty(const std::string& widget, const std::string& property, const std::string& value) = 0;
  virtual void ShowWindow(const std::string& window) = 0;
  // A game hint beside a point; placement -1 uses the hint's own picture.
  virtual void ShowGameHint(const std::string& hint, TPoint at, int placement) = 0;
  virtual void HideGameHints() = 0;

  // Effects.
  virtual void StartScreenEffect(const TScreenEffectRequest& effect) = 0;
  // Deletes every screen effect of that name, or only the first one.
  virtual void DeleteScreenEffects(const std::string& name, bool firstOnly) = 0;
  // Creates a level effect and returns the names of its particle pictures.
  virtual std::vector<std::string> CreateLevelEffect(const TLevelEffectRequest& effect) = 0;
  // Deletes every screen effect and every level effect.
  virtual void DeleteAllEffects() = 0;
  // MaxLifetime of every particle system of the drop-section effect.
  virtual void SetDropSectionLifetime(int ms) = 0;

  // The background and the frame.
  virtual void DrawGameStateBackground() = 0;
  virtual void MakeSceneBack() = 0;
  // The level-complete reveal: the scene background at the level's back picture x inside the game
  // frame, then the shadows and picture pieces of layers 0 to lastLayer (-1: none).
  virtual void DrawLevelReveal(int lastLayer) = 0;
  virtual void MarkRedraw(const TRect& rect) = 0;  // exclusive right and bottom

  // Pictures: size of a loaded picture, nothing when it is not loaded; alpha at a pixel, -1
  // when the picture is not loaded or the pixel lies outside it.
  virtual std::optional<TPoint> PictureSize(const std::string& name) = 0;
  virtual int PictureAlpha(const std::string& name, int x, int y) = 0;
  // Loads a picture unless the picture list holds it already ("png" by the PNG loader, any other
  // ending by the JPEG loader).
  virtual void EnsurePictureLoaded(const std::string& name) = 0;
  // Frees a picture a level no longer needs, unless the start-up picture list names it.
  virtual void FreeLevelPicture(const std::string& name) = 0;

  // Closes the data archive and opens it again (after each level load).
  virtual void ReopenDataArchive() = 0;
};

}  // namespace bf
