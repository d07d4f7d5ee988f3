// effect_manager.h: every running effect of the game: the screen effects and the level effects
// (lists of records), the prototypes loaded at start-up and cloned for each use, the cursor
// effect that follows the mouse, and the cat's six animations. It advances them once a pass and
// draws them into the frame with the boxes they touched.
//
// The manager owns every effect. A record is addressed by its place within one call only: any
// creation, deletion or callback may move the others.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/random_source.h"
#include "fx/effect_draw.h"
#include "fx/effect_record.h"
#include "graphics/surf_engine.h"
#include "storage/member_bytes.h"

namespace bf {

class TSurfEngine;

enum class TEffectList : uint8_t { Screen, Level };

// Lists are bounded so a runaway caller cannot grow them for ever.
constexpr int MaxScreenEffects = 512;
constexpr int MaxLevelEffects = 64;
constexpr int CatAnimationCount = 6;

// What a new record is made of.
struct TEffectRequest {
  std::string Name;
  std::string File;  // archive member, or the prototype's file for a clone
  TPoint Position;
  int64_t Start = -1;  // -1: now
  std::string Text;    // picture name, or with a font the text
  std::string Font;    // non-empty: Text is drawn with this font
  std::optional<TRect> Clip;  // inclusive; none: the whole screen
  bool Scrollable = false;
  int32_t Color = -1;
  bool Active = true;
  int32_t Period = 0;
  std::string CallbackData;
  TEffectCallback OnDelete = TEffectCallback::None;
};

// Which state-bound prototypes the timer advances this pass.
struct TStatePrototypes {
  bool PlayArea = false;  // the drop section and the stack's bomb (play, falling layer, window)
  bool Map = false;       // the map and its cat
  bool Title = false;     // the title's sea and shore
};

class TEffectManager {
 public:
  using TMembers = std::function<std::optional<TMemberBytes>(const std::string& name)>;
  using TDeleteHandler = std::function<void(TEffectCallback, const std::string& data)>;

  TEffectManager(TSurfEngine& surfaces, TMembers members, TRandomSource& random, IEffectFonts& fonts);
  ~TEffectManager();
  TEffectManager(const TEffectManager&) = delete;
  TEffectManager& operator=(const TEffectManager&) = delete;

  // The tick that "now" means for creations with start -1 and for drawing.
  void SetNow(uint32_t now) { NowTick = now; }
  uint32_t Now() const { return NowTick; }
  // The scene's horizontal scroll that scrollable records follow.
  void SetScroll(int x) { ScrollX = x; }
  void SetDeleteHandler(TDeleteHandler handler) { OnDeleteHandler = std::move(handler); }

  // The prototypes the game clones, in their fixed order; the state-bound ones are started. A
  // failure raises "Exception error in TZelGameEngine.LoadGameEffects!".
  void LoadGameEffects();
  static const std::vector<std::string>& PrototypeFiles();
  TZelParticleEffect* Prototype(const std::string& file) const;

  // An effect read from its member. False (after logging the message) when it could not be
  // made; no record is left behind then.
  bool CreateZelEffectFromFile(TEffectList list, const TEffectRequest& request);
  // A screen record with a copy of the prototype of request.File.
  bool CreateEffectFromPrototype(const TEffectRequest& request);
  // A copy of a move prototype whose path function gets `script`; `lifetime` ms when given.
  bool CreateMoveEffect(const TEffectRequest& request, const std::string& function, const std::string& script,
                        std::optional<int> lifetime);

  int Count(TEffectList list) const { return static_cast<int>(Records(list).size()); }
  const TPartEffect* Record(TEffectList list, int index) const;
  int IndexOfName(TEffectList list, const std::string& name) const;
  // Deletions run the record's callback after it left the list, then free it, and mark the
  // whole screen.
  void DeleteZelScreenEffect(TEffectList list, int index);
  void DeleteZelScreenEffectByName(TEffectList list, const std::string& name);
  void DeleteAllScreenEffectByName(TEffectList list, const std::string& name);
  // Frees every record of the list without callbacks (a level cleared, the shutdown).
  void ClearList(TEffectList list);

  // Advances everything; finished records are collected and deleted after the walk.
  void TickEffectsTimer(uint32_t now, TStatePrototypes states);

  // The cursor: the replacement is read before the old effect goes, so a failure keeps it.
  bool ChangeCursorEffect(const std::string& file);
  void ChangeCursorType(int type);
  int CursorType() const { return CurrentCursorType; }
  bool HasCursor() const { return CursorEffect != nullptr; }
  TPoint CursorOffset() const { return Offset; }
  // A full redraw the cursor change asked for, due at that tick; taken once.
  std::optional<uint32_t> TakeFullRedrawRequest();

  // The cat's animations 1 to 6 (rest, the four reactions, the walk). The rules decide which one
  // plays and when it ends; the manager only reads, runs and draws it.
  void SetCatFiles(const std::array<std::string, CatAnimationCount>& files) { CatFiles = files; }
  // Reads the animation's file again and starts it at `start`; answers its lifetime in ms, 0 when
  // it loops. A file that cannot be read leaves that animation without an effect (nothing is
  // drawn for it) and answers 0, so the rules return the cat to rest at once.
  int StartCatAnimation(int animation, uint32_t start);
  TZelParticleEffect* CatEffect(int animation) const;
  // The animations whose effects ended by themselves since the last call, each reported once.
  std::vector<int> TakeEndedCatAnimations();
  // Frees every cat effect (their sheets are leaving memory with the screen that needed them).
  void ClearCatAnimations();

  // Drawing into `target` ("MemoryBufer"); boxes go to `redraw` (exclusive).
  void DrawZelScreenEffects(TSurfaceId target, TEffectList list, TRects& redraw);
  // The cursor at mouse + offset; answers its area, joined with the last frame's, or none.
  std::optional<TRect> DrawCursorEffect(TSurfaceId target, TPoint mouse);
  // Any effect at `at`; the box drawn joins `previous`, goes to `redraw`, and replaces it.
  void DrawZelParticleEffect(const TZelParticleEffect& effect, TSurfaceId target, uint8_t tint, uint32_t color,
                             uint8_t alpha, std::optional<TRect> clip, std::optional<TRect>& previous, TPoint at,
                             TRects& redraw, bool fractional = false);

  // Every record's deletion marks the whole screen here until the frame takes it.
  bool TakeFullScreenMark();

 private:
  std::vector<TPartEffect>& Records(TEffectList list) { return list == TEffectList::Screen ? Screen : Level; }
  const std::vector<TPartEffect>& Records(TEffectList list) const {
    return list == TEffectList::Screen ? Screen : Level;
  }
  std::unique_ptr<TZelParticleEffect> ReadMember(const std::string& name);
  bool Append(TEffectList list, TPartEffect record, const std::string& failure);
  TPartEffect NewRecord(const TEffectRequest& request) const;
  void Start(TPartEffect& record, int64_t start);
  void RunCallback(TPartEffect& record);
  void TickList(TEffectList list, uint32_t now);
  void DrawRecords(TSurfaceId target, TEffectList list, TRects& redraw);

  TSurfEngine& Surfaces;
  TMembers Members;
  TRandomSource& Random;
  IEffectFonts& Fonts;
  TNamedSurface Scratch{"MemoryBuferAdd"};
  uint32_t NowTick = 0;
  int ScrollX = 0;
  TDeleteHandler OnDeleteHandler;
  bool FullScreenMark = false;

  std::vector<std::unique_ptr<TZelParticleEffect>> Prototypes;  // by PrototypeFiles()
  std::vector<TPartEffect> Screen, Level;
  std::optional<TRect> ScreenBox, LevelBox;

  std::unique_ptr<TZelParticleEffect> CursorEffect;
  int CurrentCursorType = 0, PreviousCursorType = 0;
  TPoint Offset;
  std::optional<TRect> CursorBox;
  std::optional<uint32_t> FullRedrawAt;

  std::array<std::string, CatAnimationCount> CatFiles{"efCatIdle.xml",   "efCatFlake.xml",  "efCatPlay.xml",
                                                      "efCatOtrah.xml",  "efCatScared.xml", "efCatWalk.xml"};
  std::array<std::unique_ptr<TZelParticleEffect>, CatAnimationCount> Cats;
  std::array<bool, CatAnimationCount> CatEndReported{};
  std::vector<int> EndedCats;
};

}  // namespace bf
