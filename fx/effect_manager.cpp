// effect_manager.cpp: the records of running effects, their creation from files and prototypes,
// their deletion and the once-a-pass timer.
#include "fx/effect_manager.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "base/zel_exception.h"
#include "fx/piecewise_func.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

// The state-bound prototypes, which run from start-up on.
constexpr const char* StartedPrototypes[] = {"efDropSection.xml", "efTitle.xml", "efBomb.xml", "efMap.xml",
                                             "efMapCat.xml"};

// A time of the game clock as the effects count it; they wrap together.
uint32_t EffectTime(int64_t tick) { return static_cast<uint32_t>(tick); }

// A start not later than `now`, by the signed difference, so a wrap of the clock changes nothing.
bool StartedBy(const TZelParticleEffect& effect, uint32_t now) {
  // A start of 5 seen at tick 0xFFFFFFFE, just before the clock wraps, gives a difference of 7 and
  // so is still to come, while a plain comparison would call it long past.
  return static_cast<int32_t>(effect.EffectStart - now) <= 0;
}

// ScreenClip is inclusive and the boxes are exclusive, hence the + 1: the right edge may reach
// 800. A box wholly off the screen shrinks to an empty one on the border, so 900 to 950 becomes
// 800 to 800.
TRect LimitToScreen(TRect r) {
  r.Left = std::clamp(r.Left, 0, ScreenClip.Right + 1);
  r.Right = std::clamp(r.Right, 0, ScreenClip.Right + 1);
  r.Top = std::clamp(r.Top, 0, ScreenClip.Bottom + 1);
  r.Bottom = std::clamp(r.Bottom, 0, ScreenClip.Bottom + 1);
  return r;
}

// This frame's box joined with the last frame's goes to the redraw list. An effect that stops
// drawing leaves its last box to be recomposed once, or its image would stay on the screen.
void PassOnBox(std::optional<TRect> box, std::optional<TRect>& previous, TRects& redraw) {
  if (box) {
    const TRect limited = LimitToScreen(*box);
    // The join covers both the place left and the place entered: a box that moved from 10..20 to
    // 15..25 redraws 10..25. Only this frame's box is kept afterwards, so the area does not grow
    // from frame to frame.
    redraw.push_back(*JoinBoxes(limited, previous));
    previous = limited;
  } else if (previous) {
    redraw.push_back(*previous);
    previous.reset();
  }
}

// Returns false after logging when `body` fails; the message is the operation's own.
template <typename Body>
bool Logged(const std::string& message, Body&& body) {
  // Only ZelException ends here; anything else that leaves GuardOperation goes on to the caller.
  try {
    GuardOperation(message, body);
    return true;
  } catch (const ZelException&) {
    return false;  // written to the log when it was made
  }
}

}  // namespace

// The surfaces, the random source and the fonts are held by reference, so they must outlive the
// manager.
TEffectManager::TEffectManager(TSurfEngine& surfaces, TMembers members, TRandomSource& random, IEffectFonts& fonts)
    : Surfaces(surfaces), Members(std::move(members)), Random(random), Fonts(fonts) {}

// Records go first without callbacks: a callback at shutdown would reach a game that is gone.
TEffectManager::~TEffectManager() {
  Screen.clear();
  Level.clear();
}

// The order matters: Prototypes holds the effect of files[i] at the same index i, and Prototype()
// relies on that.
const std::vector<std::string>& TEffectManager::PrototypeFiles() {
  static const std::vector<std::string> files{
      "efBreakFishka.xml", "efMove.xml",  "efColorBonus1.xml",  "efColorBonus2.xml", "efBlickMove.xml",
      "efMap.xml",         "efMapCat.xml", "efBombMove.xml",    "efBomb.xml",        "efFireBallMove.xml",
      "efAlphaNul.xml",    "efColorRed.xml", "efSparkle.xml",   "efDropSection.xml", "efTitle.xml"};
  return files;
}

// The second bound of the loop makes this answer null until LoadGameEffects has filled the
// prototypes. The manager keeps ownership, and another load frees what an earlier pointer led to.
TZelParticleEffect* TEffectManager::Prototype(const std::string& file) const {
  const auto& files = PrototypeFiles();
  for (size_t i = 0; i < files.size() && i < Prototypes.size(); ++i)
    if (files[i] == file) return Prototypes[i].get();
  return nullptr;
}

std::unique_ptr<TZelParticleEffect> TEffectManager::ReadMember(const std::string& name) {
  const std::optional<TMemberBytes> bytes = Members ? Members(name) : std::nullopt;
  if (!bytes) throw ZelException("Can not find " + name + "in file folder");
  // The size is checked before the bytes are turned into text and parsed. This is a plain
  // runtime_error and not a ZelException, a difference CreateZelEffectFromFile uses to decide what
  // it still has to log.
  if (bytes->Size() > MaxEffectFileSize) throw std::runtime_error("The effect " + name + " is too large");
  const std::string text = bytes->Text();
  return ReadEffect(text, name, &Random);
}

void TEffectManager::LoadGameEffects() {
  GuardOperation("Exception error in TZelGameEngine.LoadGameEffects!", [&] {
    // The files are gathered in a local list and moved over only when the last one has been read,
    // so a failure halfway keeps the prototypes that were there before.
    std::vector<std::unique_ptr<TZelParticleEffect>> loaded;
    for (const std::string& file : PrototypeFiles()) loaded.push_back(ReadMember(file));
    Prototypes = std::move(loaded);
    for (const char* file : StartedPrototypes) {
      // Not checked for null, because each name in StartedPrototypes is also in PrototypeFiles()
      // and the full list was stored just above. A name added to the first must be added to the
      // second as well.
      TZelParticleEffect* p = Prototype(file);
      p->StartAt(NowTick);
      p->Init();
    }
  });
}

// Fills in what the request alone decides. Effect, FontIndex and Script keep their defaults until
// the creating method sets them, so the record is not ready for a list yet.
TPartEffect TEffectManager::NewRecord(const TEffectRequest& request) const {
  TPartEffect r;
  r.Name = request.Name;
  r.Text = request.Text;
  r.X = request.Position.X;
  r.Y = request.Position.Y;
  r.ClipRect = request.Clip.value_or(ScreenClip);
  r.UseFont = !request.Font.empty();
  r.Scrollable = request.Scrollable;
  r.Color = request.Color;
  r.Active = request.Active;
  r.Period = request.Period;
  r.CallbackData = request.CallbackData;
  r.OnDelete = request.OnDelete;
  return r;
}

// Needs record.Effect to be set. An inactive record gets its start time but no Init, and as its
// RestartTime stays -1, neither loop of TickList will touch it.
void TEffectManager::Start(TPartEffect& record, int64_t start) {
  record.Effect->StartAt(start == -1 ? NowTick : EffectTime(start));
  if (record.Active) record.Effect->Init();
}

// The record joins the list only complete, so a failed creation leaves nothing that would never
// finish.
bool TEffectManager::Append(TEffectList list, TPartEffect record, const std::string& failure) {
  std::vector<TPartEffect>& records = Records(list);
  const int limit = list == TEffectList::Screen ? MaxScreenEffects : MaxLevelEffects;
  if (static_cast<int>(records.size()) >= limit) {
    // The exception is built but not thrown: making it writes the log line, and the caller just
    // gets false. The screen list takes its 512th record and refuses the next.
    ZelException logged(failure + ": the list is full");
    return false;
  }
  records.push_back(std::move(record));
  return true;
}

bool TEffectManager::CreateZelEffectFromFile(TEffectList list, const TEffectRequest& request) {
  const std::string failure = "Exception error in TZelGameEngine.CreateZelEffectFromFile " + request.Name;
  TPartEffect record = NewRecord(request);
  const bool made = Logged(failure, [&] {
    // The font or picture is looked up before the file is read, so a wrong name fails without any
    // parsing. A request with neither a font nor a text skips both checks.
    if (record.UseFont) {
      record.FontIndex = Fonts.FindFont(request.Font);
      if (record.FontIndex < 0) throw ZelException("Can not find font " + request.Font + " in Effect " + request.Name + "!");
    } else if (!record.Text.empty() && Surfaces.SurfaceIndex(record.Text) < 0) {
      throw ZelException("Can not find surface " + record.Text + " in Effect " + request.Name + "!");
    }
    try {
      record.Effect = ReadMember(request.File);
    } catch (const std::exception& e) {
      // A ZelException was logged when it was made; any other error is logged here, since the
      // general message thrown next replaces it and the cause would be lost.
      if (!dynamic_cast<const ZelException*>(&e)) LogPlainError(e);
      throw ZelException("Error in CTZelGameEngine.CreateZelEffectFromFile. Could not LoadFromStream");
    }
    Start(record, request.Start);
  });
  // Append is reached only when the guarded part succeeded, so a record without an effect is not
  // added.
  return made && Append(list, std::move(record), failure);
}

bool TEffectManager::CreateEffectFromPrototype(const TEffectRequest& request) {
  const TZelParticleEffect* prototype = Prototype(request.File);
  // An unknown prototype is answered with false and no log line, unlike in CreateMoveEffect.
  if (!prototype) return false;
  TPartEffect record = NewRecord(request);
  const std::string failure = "Exception error in TZelGameEngine.CreateEffectFromPrototype " + request.Name;
  const bool made = Logged(failure, [&] {
    // The record runs its own copy, so several records of one prototype can be at different points
    // of their run at once.
    record.Effect = prototype->Clone();
    Start(record, request.Start);
  });
  return made && Append(TEffectList::Screen, std::move(record), failure);
}

bool TEffectManager::CreateMoveEffect(const TEffectRequest& request, const std::string& function, const std::string& script,
                                      std::optional<int> lifetime) {
  const std::string failure = "Exception error in TZelGameEngine.CreateMoveEffect " + request.File;
  const TZelParticleEffect* prototype = Prototype(request.File);
  if (!prototype) {
    ZelException logged(failure + ": no such prototype");
    return false;
  }
  TPartEffect record = NewRecord(request);
  record.Script = script;
  const bool made = Logged(failure, [&] {
    record.Effect = prototype->Clone();
    // The path goes into the copy, which leaves the prototype's own function as it was, and it
    // goes in before Start so that Init already runs with the new path.
    ApplyScript(record.Effect->PiecewiseFunc(function), script);
    Start(record, request.Start);
    // A negative lifetime becomes 0 before the cast; without that, -5 would turn into 4294967291
    // ms.
    if (lifetime) record.Effect->SetLifetime(static_cast<uint32_t>(std::max(*lifetime, 0)));
  });
  return made && Append(TEffectList::Screen, std::move(record), failure);
}

// Answers null for an index outside the list. The pointer leads into the vector, so it must not be
// kept across a creation or a deletion.
const TPartEffect* TEffectManager::Record(TEffectList list, int index) const {
  const auto& records = Records(list);
  return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<size_t>(index)] : nullptr;
}

// Records are appended at the end and erasing keeps their order, so with equal names the oldest
// one is found.
int TEffectManager::IndexOfName(TEffectList list, const std::string& name) const {
  const auto& records = Records(list);
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].Name == name) return static_cast<int>(i);
  return -1;
}

void TEffectManager::RunCallback(TPartEffect& record) {
  if (record.OnDelete != TEffectCallback::None && OnDeleteHandler) OnDeleteHandler(record.OnDelete, record.CallbackData);
}

// The record leaves the list before its callback runs, so a callback may create or delete
// records freely; the effect is freed last.
void TEffectManager::DeleteZelScreenEffect(TEffectList list, int index) {
  Logged("Exception error in DeleteZelScreenEffect", [&] {
    auto& records = Records(list);
    // Also takes the -1 that IndexOfName gives for an unknown name, which makes deleting by such a
    // name do nothing.
    if (index < 0 || index >= static_cast<int>(records.size())) return;
    TPartEffect record = std::move(records[static_cast<size_t>(index)]);
    records.erase(records.begin() + index);
    // Set before the callback, so the screen is still redrawn when the callback throws.
    FullScreenMark = true;
    RunCallback(record);
  });
}

void TEffectManager::DeleteZelScreenEffectByName(TEffectList list, const std::string& name) {
  Logged("Exception error in DeleteZelScreenEffectByName", [&] { DeleteZelScreenEffect(list, IndexOfName(list, name)); });
}

void TEffectManager::DeleteAllScreenEffectByName(TEffectList list, const std::string& name) {
  Logged("Exception error in DeleteAllScreenEffectByName", [&] {
    // The name is searched again after each deletion, because a callback may have added or removed
    // records and an index kept from before could point at another one.
    for (int i = IndexOfName(list, name); i >= 0; i = IndexOfName(list, name)) DeleteZelScreenEffect(list, i);
  });
}

void TEffectManager::ClearList(TEffectList list) {
  // An empty list has left nothing on the screen, so clearing it asks for no redraw.
  if (!Records(list).empty()) FullScreenMark = true;
  Records(list).clear();
}

// Works in two walks and a tail: the first advances the active records and sorts out those that
// ended, the second restarts the periodic ones that are due, and the callbacks come last.
void TEffectManager::TickList(TEffectList list, uint32_t now) {
  auto& records = Records(list);
  std::vector<TPartEffect> finished;
  for (size_t i = 0; i < records.size();) {
    TPartEffect& r = records[i];
    if (r.Active && r.Effect) {
      r.Effect->UpdateEffect(now);
      // An EndTime of 0 or less sets no limit; then only the effect itself decides when it is
      // finished.
      if (r.Effect->Finished || (r.EndTime > 0 && static_cast<int64_t>(r.EndTime) < static_cast<int64_t>(now))) {
        if (r.Period > 0) {
          r.Active = false;
          // The period counts from the start of the run, not from its end. A run started at 1000
          // with period 5000 that ends at 1800 restarts on the first pass after 6000. With period
          // 500 the restart time, 1500, has already passed, so the second loop restarts it in this
          // same call.
          r.RestartTime = static_cast<int64_t>(r.Effect->EffectStart) + r.Period;
        } else {
          finished.push_back(std::move(r));
          records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
          // Skips the ++i, since erasing moved the next record into place i.
          continue;
        }
      }
    }
    ++i;
  }
  for (TPartEffect& r : records) {
    if (r.Active || r.RestartTime <= 0 || r.RestartTime >= static_cast<int64_t>(now) || !r.Effect) continue;
    // A new run starts from nothing: the last run's particles would come back and pile up.
    r.Effect->Systems.ForEach([](TZelParticleSystem& s) {
      s.Reset();
      return true;
    });
    // The new run counts from this pass and not from RestartTime, so a late pass shifts the later
    // periods too.
    r.Effect->StartAt(now);
    r.Active = true;
    r.RestartTime = -1;
    r.Effect->Init();
  }
  if (!finished.empty()) FullScreenMark = true;
  // Runs only after both walks: a callback may create records, which can reallocate the list and
  // would leave the references held by the loops dangling.
  for (TPartEffect& r : finished) RunCallback(r);
}

void TEffectManager::TickEffectsTimer(uint32_t now, TStatePrototypes states) {
  // Set before anything else, so a record created by a callback during this pass with start -1
  // begins at this tick.
  NowTick = now;
  // One guard covers the whole pass: a failure skips whatever had not been advanced yet, and the
  // next tick tries again.
  Logged("Exception error in TickEffectsTimer", [&] {
    TickList(TEffectList::Screen, now);
    TickList(TEffectList::Level, now);
    if (CursorEffect) CursorEffect->UpdateEffect(now);
    for (size_t i = 0; i < Cats.size(); ++i) {
      if (!Cats[i]) continue;
      Cats[i]->UpdateEffect(now);
      // Finished stays set on later passes, so the flag keeps the end from being reported again.
      // Index i holds animation i + 1.
      if (Cats[i]->Finished && !CatEndReported[i]) {
        CatEndReported[i] = true;
        EndedCats.push_back(static_cast<int>(i) + 1);
      }
    }
    const auto update = [&](const char* file) {
      // The test for null lets the timer run before the prototypes are loaded.
      if (TZelParticleEffect* p = Prototype(file)) p->UpdateEffect(now);
    };
    if (states.PlayArea) {
      update("efDropSection.xml");
      update("efBomb.xml");
    }
    if (states.Map) {
      update("efMap.xml");
      update("efMapCat.xml");
    }
    if (states.Title) update("efTitle.xml");
  });
}

bool TEffectManager::ChangeCursorEffect(const std::string& file) {
  return Logged("Exception error in TZelGameEngine.ChangeCursorEffect " + file, [&] {
    std::unique_ptr<TZelParticleEffect> next = ReadMember(file);
    next->StartAt(NowTick);
    next->Init();
    CursorEffect = std::move(next);
  });
}

void TEffectManager::ChangeCursorType(int type) {
  // Choosing the current type again must not restart the cursor effect or ask for another redraw.
  if (type == CurrentCursorType) return;
  Logged("Exception error in TZelGameEngine.ChangeCursorType!", [&] {
    PreviousCursorType = CurrentCursorType;
    if (type == 1) {
      FullRedrawAt = NowTick + 300;
      // An unnamed record whose deletion, when its short life ends, redraws the whole screen once.
      TEffectRequest trail;
      trail.File = "efMove.xml";
      // The results of this call and the next are not used: each logs its own failure, and the
      // type and offset change all the same.
      CreateMoveEffect(trail, "FContour", "", std::nullopt);
      ChangeCursorEffect("efMouseCursor.xml");
      Offset = {15, 21};
    } else if (type == 2) {
      Offset = {0, 0};
      FullRedrawAt = NowTick;
    } else if (type == 3) {
      ChangeCursorEffect("efMagicArrow.xml");
      Offset = {15, 21};
      FullRedrawAt = NowTick;
    }
    CurrentCursorType = type;
  });
}

std::optional<uint32_t> TEffectManager::TakeFullRedrawRequest() {
  // The signed difference holds across a wrap of the clock. A redraw asked for at tick 1000 with
  // type 1 is due at 1300: at 1250 the difference is 50 and nothing is given, at 1300 it is 0 and
  // the request is handed out.
  if (!FullRedrawAt || static_cast<int32_t>(*FullRedrawAt - NowTick) > 0) return std::nullopt;
  const uint32_t due = *FullRedrawAt;
  FullRedrawAt.reset();
  return due;
}

bool TEffectManager::TakeFullScreenMark() {
  const bool mark = FullScreenMark;
  FullScreenMark = false;
  return mark;
}

TZelParticleEffect* TEffectManager::CatEffect(int animation) const {
  return animation >= 1 && animation <= CatAnimationCount ? Cats[static_cast<size_t>(animation - 1)].get() : nullptr;
}

int TEffectManager::StartCatAnimation(int animation, uint32_t start) {
  if (animation < 1 || animation > CatAnimationCount) return 0;
  const size_t i = static_cast<size_t>(animation - 1);
  Cats[i].reset();
  CatEndReported[i] = false;
  // An end of the previous run that was not fetched yet must go, or it would be taken for the end
  // of the run starting now.
  std::erase(EndedCats, animation);
  int lifetime = 0;
  Logged("Exception error in TZelGameEngine.DrawCat!", [&] {
    std::unique_ptr<TZelParticleEffect> next = ReadMember(CatFiles[i]);
    next->StartAt(start);
    next->Init();
    // The cap of 1073741824 keeps a very long lifetime from turning negative in the int.
    if (next->Lifetime != NoLifetime) lifetime = static_cast<int>(std::min<uint32_t>(next->Lifetime, 1u << 30));
    Cats[i] = std::move(next);
  });
  return lifetime;
}

std::vector<int> TEffectManager::TakeEndedCatAnimations() { return std::exchange(EndedCats, {}); }

void TEffectManager::ClearCatAnimations() {
  for (auto& cat : Cats) cat.reset();
  CatEndReported = {};
  EndedCats.clear();
}

void TEffectManager::DrawRecords(TSurfaceId target, TEffectList list, TRects& redraw) {
  TEffectCanvas canvas{Surfaces, Fonts, target, Scratch.Id(Surfaces)};
  std::optional<TRect> box;
  for (const TPartEffect& r : Records(list)) {
    if (!r.Effect || !r.Active || !StartedBy(*r.Effect, NowTick)) continue;
    TEffectDrawing how;
    // Only x follows the scroll: a scrollable record at X 500 with ScrollX 120 is drawn at 380.
    how.Base = {r.X - (r.Scrollable ? ScrollX : 0), r.Y};
    how.Clip = r.ClipRect;
    // Points into the record, which is enough because `how` lasts for this one drawing only.
    how.Picture = &r.Text;
    how.UseFont = r.UseFont;
    how.FontIndex = r.FontIndex;
    how.FontColor = r.Color;
    box = JoinBoxes(box, DrawEffect(canvas, *r.Effect, how));
  }
  // The whole list passes on a single box around all its records. Each list has its own previous
  // box, since the two are drawn by separate calls.
  PassOnBox(box, list == TEffectList::Screen ? ScreenBox : LevelBox, redraw);
}

void TEffectManager::DrawZelScreenEffects(TSurfaceId target, TEffectList list, TRects& redraw) {
  // When drawing throws, PassOnBox is not reached, so the last frame's box is kept and joins the
  // next drawing that succeeds.
  Logged("Exception error it TZelGameEngine.DrawZelScreenEffects!", [&] { DrawRecords(target, list, redraw); });
}

std::optional<TRect> TEffectManager::DrawCursorEffect(TSurfaceId target, TPoint mouse) {
  std::optional<TRect> box;
  if (CursorEffect && StartedBy(*CursorEffect, NowTick)) {
    TEffectCanvas canvas{Surfaces, Fonts, target, Scratch.Id(Surfaces)};
    TEffectDrawing how;
    how.Base = {mouse.X + Offset.X, mouse.Y + Offset.Y};
    box = DrawEffect(canvas, *CursorEffect, how);
    if (box) box = LimitToScreen(*box);
  }
  const std::optional<TRect> area = JoinBoxes(box, CursorBox);
  // Only the new box is kept. When the cursor effect stops drawing, the next call still answers
  // its old area once, and the one after that answers none.
  CursorBox = box;
  return area;
}

void TEffectManager::DrawZelParticleEffect(const TZelParticleEffect& effect, TSurfaceId target, uint8_t tint,
                                           uint32_t color, uint8_t alpha, std::optional<TRect> clip,
                                           std::optional<TRect>& previous, TPoint at, TRects& redraw,
                                           bool fractional) {
  Logged("Exception error in TZelGameEngine.DrawZelParticleEffect!", [&] {
    std::optional<TRect> box;
    // An effect that has not started leaves the box empty but still reaches PassOnBox, which
    // clears what the caller's `previous` remembers. The caller needs one `previous` for each
    // effect it draws.
    if (StartedBy(effect, NowTick)) {
      TEffectCanvas canvas{Surfaces, Fonts, target, Scratch.Id(Surfaces)};
      TEffectDrawing how;
      how.Base = at;
      how.Clip = clip.value_or(ScreenClip);
      how.TintOverride = tint;
      how.ColorOverride = color;
      how.AlphaScale = alpha;
      how.Fractional = fractional;
      box = DrawEffect(canvas, effect, how);
    }
    PassOnBox(box, previous, redraw);
  });
}

}  // namespace bf
