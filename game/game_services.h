// game_services.h: what the rules ask of the rest of the program, one small interface a concern:
// sounds and music, the interface's widgets and windows, screen effects, the screen, and the
// archive's members. The rules get them together as TGameServices; every one has a null form
// (game/null_services.h) and tests record them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/board_tables.h"
#include "game/play_layout.h"

namespace bf {

class IGameAudio {
 public:
  virtual ~IGameAudio() = default;
  virtual void PlaySound(const std::string& name) = 0;
  // One entry of the sound queue: start -1 means now; one-shot entries play once.
  virtual void AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                              bool periodic) = 0;
  virtual void ClearSoundEffects() = 0;
  virtual void PlayMusic(const std::string& name, int fadeMs, int position) = 0;
  virtual void StopMusic() = 0;
};

// Widgets and windows of the interface document.
class IGameInterface {
 public:
  virtual ~IGameInterface() = default;
  virtual void SetWidgetProperty(const std::string& widget, const std::string& property, const std::string& value) = 0;
  virtual void ShowWindow(const std::string& window) = 0;
  // A game hint beside a point; placement -1 uses the hint's own picture.
  virtual void ShowGameHint(const std::string& hint, TPoint at, int placement) = 0;
  virtual void HideGameHints() = 0;
};

// What the rules are told when a screen effect ends: a rain drop has landed.
enum class TEffectOnDelete : uint8_t { None, RainLanding };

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
  std::optional<int> Duration;  // ms; none when the template decides (0 ends it at once)
  TRect Clip = WholeScreen;
  TEffectOnDelete OnDelete = TEffectOnDelete::None;
  std::string CallbackData;  // handed back with OnDelete ("layer frag k")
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

class IGameEffects {
 public:
  virtual ~IGameEffects() = default;
  virtual void StartScreenEffect(const TScreenEffectRequest& effect) = 0;
  // Deletes every screen effect of that name, or only the first one.
  virtual void DeleteScreenEffects(const std::string& name, bool firstOnly) = 0;
  // Creates a level effect and returns the names of its particle pictures.
  virtual std::vector<std::string> CreateLevelEffect(const TLevelEffectRequest& effect) = 0;
  // Deletes every screen effect and every level effect.
  virtual void DeleteAllEffects() = 0;
  // MaxLifetime of every particle system of the drop-section effect.
  virtual void SetDropSectionLifetime(int ms) = 0;
  // Reads the effect of cat animation 1 to 6 again and starts it at `start`; returns its
  // Lifetime in ms, 0 when it loops. A host without the cat's effects answers 0.
  virtual int StartCatAnimation(int /*animation*/, int64_t /*start*/) { return 0; }
};

// What the rules want drawn. The screen carries requests out after the rules' step, from the
// state the step left, so each says what it needs of the moment it was made.
enum class TScreenDraw {
  Background,   // rebuild the static background as in game state State
  SceneBack,    // rebuild the scene background of the current level
  LevelReveal,  // the level-complete reveal of layers 0 to LastLayer (-1: none)
  Redraw,       // recompose Area (exclusive right and bottom)
};

struct TScreenRequest {
  TScreenDraw What = TScreenDraw::Redraw;
  int State = 0;
  int LastLayer = -1;
  TRect Area;

  static TScreenRequest Background(int state) { return {TScreenDraw::Background, state, -1, {}}; }
  static TScreenRequest SceneBack() { return {TScreenDraw::SceneBack, 0, -1, {}}; }
  static TScreenRequest LevelReveal(int state, int lastLayer) { return {TScreenDraw::LevelReveal, state, lastLayer, {}}; }
  static TScreenRequest Redraw(TRect area) { return {TScreenDraw::Redraw, 0, -1, area}; }
  bool operator==(const TScreenRequest&) const = default;
};

class IGameScreen {
 public:
  virtual ~IGameScreen() = default;
  virtual void Request(const TScreenRequest& request) = 0;
};

// The services the rules run on; all must outlive the game.
struct TGameServices {
  IGameAudio& Audio;
  IGameInterface& Interface;
  IGameEffects& Effects;
  IGameScreen& Screen;
  IMemberSource& Assets;
};

}  // namespace bf
