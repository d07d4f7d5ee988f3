// demo.h: a recorded game: the text file "Demo.dat" of timed inputs of play and new stack pieces,
// its recorder on the one input path of play, and its playback, which hands the inputs back
// through the same path and the pieces to the stack where they first arrived.
//
// Line 0 is the level's index in its scene. Then one event a line:
//   <MouseMove x="X" y="Y" time="T" />   (also MouseLDown, MouseLUp, MouseRDown, MouseRUp)
//   <NewFishkaInSteck time="T" fishtype="N" bonus="false" colour="C" kind="K"/>
//   <DemoStart scene="S" level="L" seed="N" mode="M" />   the scene, seed and mode it was played in
//   <DemoSync state="1" time="T"/>   the game entered that state: playback waits for it there
// Times are ms of the game clock since the level started. A reader takes an attribute's value
// from after the first `name="` up to the next quote; a missing one reads as 0. Lines of no known
// kind are skipped, so a reader that knows only the first six kinds still reads our files, and
// our reader reads theirs (without a seed such a file replays only roughly).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace bf {

enum class TDemoKind { MouseMove, MouseLDown, MouseLUp, MouseRDown, MouseRUp, NewFishka, Start, Sync };

struct TDemoEvent {
  TDemoKind Kind = TDemoKind::MouseMove;
  int X = 0;
  int Y = 0;
  int64_t Time = 0;
  // A new piece; HasPiece when the line gives its colour and kind (else both are 0).
  int FishType = 0;
  bool Bonus = false;
  bool HasPiece = false;
  int Colour = 0;
  int PieceKind = 0;
  bool Shift = false;  // a right press that turns back
  // The start line.
  int Scene = 1;
  int Level = 0;
  uint64_t Seed = 0;
  int Mode = 2;
  // A sync line.
  int State = 1;
  bool operator==(const TDemoEvent&) const = default;
};

// Caps on a file read: larger files are refused; longer lines are skipped.
constexpr size_t MaxDemoBytes = 8u << 20;
constexpr size_t MaxDemoLines = 500000;
constexpr size_t MaxDemoLineBytes = 4096;
constexpr int MaxDemoCoordinate = 10000;

std::optional<TDemoEvent> ParseDemoLine(std::string_view line);
std::string FormatDemoEvent(const TDemoEvent& event);
// The lines of a file (CR LF or LF); none, with a logged error, when it is over the caps.
std::optional<std::vector<std::string>> SplitDemoText(std::string_view text);

class TDemoRecorder {
 public:
  // Starts a recording of the level about to start at `now`.
  void Begin(int level, int scene, uint64_t seed, int mode, int64_t now);
  // Inputs the game took, the pieces of the timer and the button, and the end of each pass.
  void OnInput(const TPlayInput& input, int64_t now);
  void OnArrival(const TFishka& piece, int64_t now);
  void OnPass(int state, int64_t now);
  const std::vector<std::string>& Lines() const { return Recorded; }
  // The file's text, CR LF after every line.
  std::string Text() const;

 private:
  void Add(const TDemoEvent& event) { Recorded.push_back(FormatDemoEvent(event)); }
  std::vector<std::string> Recorded;
  int64_t StartTick = 0;
  int LastState = -1;
};

struct TDemoLevelStart;

class TDemoPlayback {
 public:
  explicit TDemoPlayback(std::vector<std::string> lines);
  // Line 0, and the start line or its defaults (scene 1, the normal mode, seed 0).
  int LevelIndex() const { return Level; }
  const TDemoEvent& Start() const { return StartLine; }
  bool HasStartLine() const { return HasStart; }
  void Begin(int64_t now);
  // In the play timer's arrival step: the next line when it is a new piece due by now.
  std::optional<TDemoEvent> NextArrival(int64_t now);
  // After the pass: the next input due by now. A sync line holds the rest back until the game
  // is in its state, then sets the demo clock to its time; new pieces wait for the arrival step.
  std::optional<TDemoEvent> NextInput(int64_t now, int state);
  bool Finished() const { return Next >= Lines.size(); }
  size_t LineCount() const { return Lines.size(); }
  size_t LinesPlayed() const { return std::min(Next, Lines.size()); }

 private:
  // The next line that does something, skipping those due by now that do nothing.
  std::optional<TDemoEvent> Peek(int64_t now);
  void Advance();
  std::vector<std::string> Lines;
  size_t Next = 1;
  int Level = 0;
  TDemoEvent StartLine;
  bool HasStart = false;
  int64_t StartTick = 0;
  bool Reported = false;
  // The player's progress, level list and rescue bomb, which the demo leaves as it found them.
  TGameProgress SavedProgress;
  std::vector<std::string> SavedLevels;
  bool SavedRescueBombUsed = false;
  friend bool StartDemoPlayback(TGame& game, TDemoPlayback& playback, const TDemoLevelStart& start);
  friend void StopDemoPlayback(TGame& game);
};

// How a recording or a playback starts its level. Empty members: `SceneLevels` already is the
// scene's list, and TGame::StartLevel starts the level. The engine gives its own, which read the
// scene's list from the archive and load the level's pictures.
struct TDemoLevelStart {
  std::function<void(int scene)> LoadScene;   // may raise; the playback then does not start
  std::function<bool(int index)> StartLevel;  // false: the level did not start
};

// Records from a fresh start of the current level, seeded. False when the level does not start.
bool StartDemoRecording(TGame& game, TDemoRecorder& recorder, uint64_t seed, const TDemoLevelStart& start = {});
void StopDemoRecording(TGame& game);

// Starts the playback's level in its scene, seeded and in its mode; refuses (logged) the lesson
// levels, a scene that cannot be read and a level that does not start, and then leaves the
// player's progress and level list as they were.
bool StartDemoPlayback(TGame& game, TDemoPlayback& playback, const TDemoLevelStart& start = {});
// Detaches the playback and gives the player's progress and level list back.
void StopDemoPlayback(TGame& game);

// What must be equal after a replay: state, score, layers, stack, held piece, bonuses; with
// boardOnly the layers and the stack only.
std::string GameDigest(const TGame& game, bool boardOnly);

}  // namespace bf
