// game.h: the game object: the rules of play over three values cut by lifetime (the tables and
// types of start-up, the saved progress, the state of the level being played) and the game
// state. The engine owns one and forwards input and the tick of each main-loop pass; everything
// else it needs goes through the services of game/game_services.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/random_source.h"
#include "game/board_tables.h"
#include "game/cat_state.h"
#include "game/game_services.h"
#include "game/level_pictures.h"
#include "game/level_model.h"
#include "game/level_state.h"
#include "game/piece_types.h"
#include "game/play_input.h"

namespace bf {

class TZelXMLTag;
class TDemoRecorder;
class TDemoPlayback;

// An idle hint: the stack piece in Slot, turned to Type, fits on Frag of Layer.
struct TGameHint {
  int Slot = -1;
  int Fishka = -1;
  int Type = -1;
  int Layer = -1;
  int Frag = -1;
  bool operator==(const TGameHint&) const = default;
};

enum TGameState : int {
  StatePlay = 1,
  StateLevelComplete = 2,
  StateMap = 3,
  StateWindow = 4,
  StateTitle = 5,
  StateIntro = 11,
  StateLayerFall = 12,
  StateSceneFinish = 13,
  StateElementsIn = 14,
};
enum TGameMode : int { ModeNoLose = 1, ModeNormal = 2 };

// Read once at start-up from "GameParams.xml".
struct TGameParams {
  int FishkaShiftYUp = 0;
  double BonusBornProb = 0;
  int CheckBornBonusTime = 0;
  int BonusLifeTime = 0;
};

// The board tables, the piece types and the game parameters: constant after start-up.
struct TGameTables {
  TRombTables Board;
  TCompFishkaTypes Types;
  std::vector<TFishCombination> FishCombinations;
  TGameParams Params;
};

// What the player's saved game keeps.
struct TGameProgress {
  int CurrentScene = 1;
  int CurrentLevel = 0;
  int GlobalCurrentLevel = 0;
  int CurrentScore = 0;
  int PrevScore = 0;
  int GameMode = ModeNormal;
};

// Where the held piece would go: the layer, the anchor and the frag of every part.
struct TPlacement {
  bool Fits = false;
  TPoint Anchor;
  int Layer = -1;
  TIntegers Frags;
};

class TGame {
 public:
  TGame(const TGameServices& services, TRandomSource& random);

  // From here on the rules draw from sources of their own, seeded from `seed`: one for the type
  // and colour of new pieces, one for everything else. A replayed game gets its pieces from the
  // record and so draws nothing for them, and every other draw still lines up.
  void SeedRandom(uint64_t seed);

  // Start-up: board tables and piece types (raise std::runtime_error on bad tables); then
  // "GameParams.xml" of the game folder, plain or enciphered (an absent file leaves all four 0).
  void LoadRombTables(const std::string& prefix);
  // The pictures of the piece types, which the engine loads at start-up; and every picture whose
  // size the rules read, which the engine measures when a level starts.
  std::vector<std::string> TypePictures() const;
  std::vector<std::string> MeasuredPictures() const;
  void SetPictureFacts(TPictureFacts facts);
  void LoadGameParams(const std::string& directory);
  void ReadGameParams(const std::vector<uint8_t>& bytes);

  // Level model. A level whose frags are not on the board (or that lists one twice) is logged
  // and not loaded: LoadLevelFromXML then returns false. Section faults raise ZelException.
  bool LoadLevelFromXML(const std::string& fileName);
  void ClearLevel();
  TPoint FragAnchor(int frag) const;
  int FragAtPoint(int x, int y, int layer) const;

  // Pieces and placement.
  bool InspectConnects(int frag, int simpleType, bool showWarnings, int layer);
  TPlacement CanPutFishka(int fishka);
  int NeededFishInLayerFrag(int layer, int frag) const;
  void DeleteFishka(int id);
  void AddFishkaScore(int fishka);
  void SubFishkaScore(int fishka);
  void CheckColorFishka(int layer, int frag);
  void PutStarFishka();
  // Input of play. Everything that plays (the player, a demo, a bot) goes through
  // HandlePlayInput, which holds all the gating: only in play, no taking or laying once the
  // level is finished, turning only with a piece held. False when the game had no use for it.
  bool HandlePlayInput(const TPlayInput& input);
  // The player's left click: a take with nothing held, a lay otherwise.
  TPlayInput ClickInput(TPoint at) const;
  // The steps behind the inputs, ungated: the left button, turning, and the held piece
  // following the cursor.
  void TakeFishkaFromLevel(int x, int y);
  void LeftMouseDownInGamePlay(int x, int y);
  void RotateHeldFishka(bool backwards);
  void MouseMoveInGamePlay(int x, int y);
  TPoint FishkaCenter(int fishka);
  std::string FishkaPictureName(int fishka) const;

  // The stack and the drop section.
  bool NewFishkaInSteck(int type, int colour, int kind);
  void ResortSteck(bool animate);
  void CreateMoveSteckEffect();
  int SteckFishkaAtPoint(int x, int y);
  void BombFishkaInSteck(int k);
  void PutfishkaInOtboynic();
  int CheckCloseToFinishHelp();
  // The weights a new piece is drawn with: each type present in the stack loses 30 % once.
  TIntegers WorkingWeights() const;
  // The play timers stop while the game is in another state; resuming shifts the deadlines of
  // the drop section, the next piece and the last action by the time paused.
  void PauseGameClock(int64_t now);
  void ResumeGameClock(int64_t now);
  static TPoint SlotPosition(int k);
  void GenerateFishButton();  // WGame_BGenerateFish
  void TickGamePlayTimer(int64_t now);

  // Bonus signs (bonuses.cpp).
  void BornBonus();
  void DeleteBonus(int i);
  bool BonusOnFrag(int frag) const;
  void CheckBonusPresent(int layer, int frag);
  void CreateMoveBonusEffect(int x, int y, int kind);

  // The cat (cat_magic.cpp): its animation, its thought and the six magics.
  void SetCatAnimation(int animation, int delay);
  // A scheduled switch that is due, or a reaction whose effect has ended, runs.
  void TickCat(int64_t now);
  // The effect of `animation` ended by itself: if the cat still plays it, it returns to rest.
  void CatAnimationEnded(int animation, int64_t now);
  void ChangeCatMind();
  void MakeCatMind();
  // Whether a click at p is a click on the cat: the cat at rest and p in one of its areas.
  bool CatClick(TPoint p) const;
  // The end of a rain drop: "layer frag colour serial", made by the Rain magic.
  void RainLanding(const std::string& text);
  // Debug keys F5 to F8: reaction 2 to 5 in 1000 ms, and a random thought.
  void DebugCatReaction(int animation);

  // The lessons of scene 1's levels 0 to 2 (tutorial.cpp): the current step's hint or window;
  // whether the lesson lets the player take the stack piece in a slot (a pick may move the step
  // on); the OK of a lesson's window.
  void DoNexttutorialStep();
  bool TutorialAllowsPick(int slot);
  void TutorialWindowConfirmed(const std::string& window);

  // The idle hint (game_hint.cpp): the first stack piece and empty frag where it fits, none
  // when nothing fits; and the timer step that shows it.
  std::optional<TGameHint> FindGameHint();
  void MakeGameHint();

  // Layers, completion and the level flow.
  bool StartLevel(int index);
  void TickIntro(int64_t now);
  void TickIntroEnd(int64_t now);
  void CheckLevelComplete();
  bool AllFragsUnderLayerComplete(int layer) const;
  void RemaleLayerLights(int layer);
  void CreateLayerSparkleFishEffect(int layer);
  void CreateGamePlayElemetsEffect(bool in);
  void TickLayerFallTimer(int64_t now);
  void TickLevelCompleteTimer(int64_t now);
  void TickSceneFinish(int64_t now);
  // At a scene's end the effects of all its finished levels play together over the whole scene,
  // each name once (scene_finish.cpp).
  void AddSceneEffects();
  // The score side of confirming WLevelComplete and WGameOver; the windows' handlers do the rest.
  void LevelCompleteConfirmed();
  void GameOverConfirmed();
  // The cat's thought on the map about the level to play next (map_thought.cpp): its frame is
  // shown at once and fades in from a second after the map opened, over half a second.
  void MakeCatThinkOnMap();
  void TickCatThinkTimer(int64_t now);
  std::string ThinkFrameName() const;
  // Debug keys in play: Ctrl+F2 completes the first active layer, Ctrl+F1 the level.
  void DebugCompleteLayer();
  void DebugCompleteLevel();
  // Runs the per-frame work of the current game state.
  void TickGameState(int64_t now);

  // The game state selects the per-pass work and the drawing; every change goes through
  // SetGameState, which tells the observers (old state, new state).
  int GameState() const { return State; }
  void SetGameState(int state);
  void ObserveGameState(std::function<void(int from, int to)> observer);

  TGameTables Tables;      // constant after start-up
  TGameProgress Progress;  // saved with the player
  TLevelState Level;       // the level being played; ClearLevel makes it fresh
  std::vector<std::string> SceneLevels;  // level files of the current scene

  int64_t NowTick = 0;
  TPoint Cursor;
  bool RescueBombUsed = false;  // lives for the program run
  TCatState Cat;                // lives for the program run
  int64_t ThinkFadeStart = -1;  // the map thought's fade; -1 when it is done
  // Counts the levels cleared, so that a rain drop still falling when its level ends lands on nothing.
  int LevelSerial = 0;
  // Set from the options: no idle-hint arrows and no placement warnings (the search still runs).
  bool TurnOffHint = false;
  // A recording takes every input of play and every new piece; a playback gives them back.
  // Null when off; the caller owns them.
  TDemoRecorder* DemoRecorder = nullptr;
  TDemoPlayback* DemoFeed = nullptr;

 private:
  // Returns the first fault of the level that keeps it from starting, "" when none.
  std::string ReadLevel(const TZelXMLTag& root, const std::string& fileName);
  void LoadComplexFishkaTypes();
  void LoadFishcombinations();
  int ChooseWeighted(const TIntegers& weights, const char* listName);
  int ChoosePieceWeighted(const TIntegers& weights, const char* listName);
  void WarnZeroWeights(const TIntegers& weights, const char* listName);
  TRandomSource& Rng() { return *Random; }
  void BonusTimerSteps();
  void MakeMagic(int magic);
  void BombMagic();
  void StarMagic();
  void RainMagic();
  void ShowScoreUp(int points);
  bool TakePlayInput(const TPlayInput& input);
  void PlayDemoEvents();
  void ShowPositionHint(const std::string& hint, int slot);
  void MakeLessonJoker(int kind, const std::string& hint);
  void PlayDemoArrivals();
  void RecordArrival(int lastIdBefore);
  bool FragPlaced(int layer, int frag) const;
  int PlacedIndex(int layer, int frag) const;
  std::string NeededName(int layer, int frag) const;
  // Puts the piece on the board at the frag's anchor and enters the frag into the layer's lists.
  void EnterPlaced(int layer, int frag, int simpleType, int fishka);
  void RemovePlacedFishka(int layer, int fishka);
  void PlaceHeldFishka(const TPlacement& placement);
  void ReturnHeldToSteck();
  void TakeFromSteck(int slot);
  void CentreHeld();
  void ShowScore();
  void ShowWarning(const std::string& hint);
  void FullRedraw();
  void RequestBackground();
  void StartMoveEffect(int fishka, TPoint from, TPoint to, const std::string& timing);
  void RemoveSteckFishka(int slot, bool blast);
  void CompleteLayer(int layer, int offsetRange, int speedRange, bool effects);
  void CompleteLevel();
  void SceneFinished();

  void GameOver();
  int64_t Now() const { return NowTick; }

  IGameAudio& Audio;
  IGameInterface& Interface;
  IGameEffects& Effects;
  IGameScreen& Screen;
  IMemberSource& Assets;
  TPictureFacts PictureFacts;
  int State = StateTitle;
  std::vector<std::function<void(int, int)>> StateObservers;
  // The game clock pauses across levels, too: a pause on the map shifts the next level's deadlines.
  bool ClockPaused = false;
  int64_t PausedAt = 0;
  TRandomSource* Random;       // the rules' draws
  TRandomSource* PieceRandom;  // the type and colour of new pieces; the same source until SeedRandom
  TRandomSource OwnRandom, OwnPieceRandom;
  int FailedBorder = -1;  // border of the last fit failure against an occupied neighbour's missing line
};

}  // namespace bf
