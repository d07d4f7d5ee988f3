// demo.cpp: the demo file's lines, the recorder, the playback, and the game's side of both.
#include "game/demo.h"

#include <algorithm>

#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"

namespace bf {

namespace {

// Turns demo lines into events and back, records a running game as such lines, and plays them back
// in place of arrivals and input. Event times count from StartTick, which a sync line shifts
// during playback to absorb a different loading or waiting time. Both playback readers share one
// cursor, so lines are consumed strictly in file order. Starting a playback saves the game's
// progress, levels and rescue bomb flag in the playback object, and stopping it puts them back.
struct TKindText {
  TDemoKind Kind;
  const char* Opening;
};
// Serves both directions: parsing matches the opening with its blank, and formatting starts a line
// with it.
const TKindText KindTexts[] = {
    {TDemoKind::MouseMove, "<MouseMove "},     {TDemoKind::MouseLDown, "<MouseLDown "},
    {TDemoKind::MouseLUp, "<MouseLUp "},       {TDemoKind::MouseRDown, "<MouseRDown "},
    {TDemoKind::MouseRUp, "<MouseRUp "},       {TDemoKind::NewFishka, "<NewFishkaInSteck "},
    {TDemoKind::Start, "<DemoStart "},         {TDemoKind::Sync, "<DemoSync "},
};

// The characters after the first `name="` up to the next quote; empty when either is missing.
std::string_view Attribute(std::string_view line, std::string_view name) {
  // The search is plain text, not whole names: asking for "type" would find fishtype="3". An
  // attribute must therefore not end in the name of another that is read from the same kind of
  // line.
  const std::string key = std::string(name) + "=\"";
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return {};
  const size_t from = at + key.size();
  const size_t to = line.find('"', from);
  if (to == std::string_view::npos) return {};
  return line.substr(from, to - from);
}

// The leading digits with an optional sign; anything else reads as 0. Values beyond `limit`
// are clamped to it.
int64_t LenientInteger(std::string_view text, int64_t limit) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int64_t digit = text[i] - '0';
    // Tested before multiplying, so the sum cannot overflow. With limit 100, "125" reaches 12,
    // then 12 > (100 - 5) / 10 = 9 gives 100, and further digits leave it there.
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  return negative ? -value : value;
}

// For seeds, which use the full unsigned range that LenientInteger cannot hold. There is no sign
// here, so "-5" reads as 0, and too large a number gives UINT64_MAX.
uint64_t LenientUnsigned(std::string_view text) {
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// The limit must fit an int, or the cast would change the value.
int IntAttribute(std::string_view line, std::string_view name, int64_t limit = INT32_MAX) {
  return static_cast<int>(LenientInteger(Attribute(line, name), limit));
}

std::string Quoted(const char* name, int64_t value) { return std::string(" ") + name + "=\"" + std::to_string(value) + "\""; }

std::string ProgressText(const TGameProgress& p) {
  return std::to_string(p.CurrentScene) + ":" + std::to_string(p.CurrentLevel) + ":" + std::to_string(p.GlobalCurrentLevel) +
         ":" + std::to_string(p.CurrentScore) + ":" + std::to_string(p.PrevScore) + ":" + std::to_string(p.GameMode);
}

}  // namespace

// Only an overlong line or an unknown opening is refused. Missing or malformed numbers read as 0,
// so callers must check ranges themselves before using a value as an index.
std::optional<TDemoEvent> ParseDemoLine(std::string_view line) {
  if (line.size() > MaxDemoLineBytes) return std::nullopt;
  const TKindText* kind = nullptr;
  for (const TKindText& k : KindTexts)
    if (line.substr(0, std::char_traits<char>::length(k.Opening)) == k.Opening) kind = &k;
  if (!kind) return std::nullopt;
  TDemoEvent e;
  e.Kind = kind->Kind;
  // The clamp to a quarter of the range leaves room for adding and subtracting ticks without
  // overflow.
  e.Time = LenientInteger(Attribute(line, "time"), INT64_MAX / 4);
  switch (e.Kind) {
    case TDemoKind::NewFishka:
      e.FishType = IntAttribute(line, "fishtype");
      e.Bonus = Attribute(line, "bonus") == "true";
      // Either attribute is enough; the one that is absent then reads as 0.
      e.HasPiece = !Attribute(line, "colour").empty() || !Attribute(line, "kind").empty();
      e.Colour = IntAttribute(line, "colour");
      e.PieceKind = IntAttribute(line, "kind");
      break;
    case TDemoKind::Start:
      e.Scene = IntAttribute(line, "scene");
      e.Level = IntAttribute(line, "level");
      e.Seed = LenientUnsigned(Attribute(line, "seed"));
      e.Mode = IntAttribute(line, "mode");
      break;
    case TDemoKind::Sync:
      e.State = IntAttribute(line, "state");
      break;
    default:
      e.X = IntAttribute(line, "x", MaxDemoCoordinate);
      e.Y = IntAttribute(line, "y", MaxDemoCoordinate);
      e.Shift = IntAttribute(line, "shift") != 0;
      break;
  }
  return e;
}

std::string FormatDemoEvent(const TDemoEvent& e) {
  const char* opening = "";
  for (const TKindText& k : KindTexts)
    if (k.Kind == e.Kind) opening = k.Opening;
  std::string line(opening);
  // "<DemoSync " loses its blank and Quoted brings its own, giving <DemoSync state="1"
  // time="250"/>. A new kind needs a row in KindTexts, as an empty opening has nothing to pop.
  line.pop_back();  // the blank goes with the first attribute
  switch (e.Kind) {
    case TDemoKind::NewFishka:
      line += Quoted("time", e.Time) + Quoted("fishtype", e.FishType) + " bonus=\"" + (e.Bonus ? "true" : "false") + "\"";
      if (e.HasPiece) line += Quoted("colour", e.Colour) + Quoted("kind", e.PieceKind);
      return line + "/>";
    case TDemoKind::Start:
      // The seed bypasses Quoted, whose signed parameter would turn a large seed negative, and
      // that would read back as 0. No time is written, so it parses as 0.
      return line + Quoted("scene", e.Scene) + Quoted("level", e.Level) + " seed=\"" + std::to_string(e.Seed) + "\"" +
             Quoted("mode", e.Mode) + " />";
    case TDemoKind::Sync:
      return line + Quoted("state", e.State) + Quoted("time", e.Time) + "/>";
    default:
      line += Quoted("x", e.X) + Quoted("y", e.Y) + Quoted("time", e.Time);
      if (e.Shift) line += Quoted("shift", 1);
      return line + " />";
  }
}

std::optional<std::vector<std::string>> SplitDemoText(std::string_view text) {
  if (text.size() > MaxDemoBytes) {
    WriteLog("Demo.dat: " + std::to_string(text.size()) + " bytes is more than a demo may hold");
    return std::nullopt;
  }
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string_view::npos) to = text.size();
    std::string_view line = text.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Checked before adding, so exactly MaxDemoLines lines still pass. Empty lines in the middle
    // are kept and counted, while a final newline adds none.
    if (lines.size() == MaxDemoLines) {
      WriteLog("Demo.dat: more than " + std::to_string(MaxDemoLines) + " lines");
      return std::nullopt;
    }
    lines.emplace_back(line);
    from = to + 1;
  }
  return lines;
}

void TDemoRecorder::Begin(int level, int scene, uint64_t seed, int mode, int64_t now) {
  Recorded = {std::to_string(level)};
  TDemoEvent start;
  start.Kind = TDemoKind::Start;
  start.Scene = scene;
  start.Level = level;
  start.Seed = seed;
  start.Mode = mode;
  Add(start);
  StartTick = now;
  // Differs from any real state, so the first pass counts as a change.
  LastState = -1;
}

void TDemoRecorder::OnInput(const TPlayInput& input, int64_t now) {
  TDemoEvent e;
  switch (input.Action) {
    // Take and Lay are stored alike as a left press; on playback ClickInput decides again from the
    // position.
    case TPlayAction::Take:
    case TPlayAction::Lay:
      e.Kind = TDemoKind::MouseLDown;
      break;
    case TPlayAction::Turn:
    case TPlayAction::TurnBack:
      e.Kind = TDemoKind::MouseRDown;
      e.Shift = input.Action == TPlayAction::TurnBack;
      break;
    case TPlayAction::Move:
      e.Kind = TDemoKind::MouseMove;
      break;
  }
  e.X = input.At.X;
  e.Y = input.At.Y;
  e.Time = now - StartTick;
  Add(e);
}

void TDemoRecorder::OnArrival(const TFishka& piece, int64_t now) {
  TDemoEvent e;
  e.Kind = TDemoKind::NewFishka;
  e.Time = now - StartTick;
  e.FishType = piece.Type;
  e.Bonus = piece.Bonus != 0;
  // Written out so that playback can hand the same colour and kind to NewFishkaInSteck.
  e.HasPiece = true;
  e.Colour = piece.Colour;
  e.PieceKind = piece.Kind;
  Add(e);
}

void TDemoRecorder::OnPass(int state, int64_t now) {
  if (state == LastState) return;
  // Updated for other states too, so that coming back to 1 counts as a new entry: passes in states
  // 1, 1, 4, 1 write two sync lines.
  LastState = state;
  if (state != 1) return;
  TDemoEvent e;
  e.Kind = TDemoKind::Sync;
  e.State = state;
  e.Time = now - StartTick;
  Add(e);
}

std::string TDemoRecorder::Text() const {
  std::string text;
  for (const std::string& line : Recorded) text += line + "\r\n";
  return text;
}

TDemoPlayback::TDemoPlayback(std::vector<std::string> lines) : Lines(std::move(lines)) {
  if (!Lines.empty()) Level = static_cast<int>(LenientInteger(Lines[0], INT32_MAX));
  StartLine.Kind = TDemoKind::Start;
  StartLine.Level = Level;
  // Unreadable lines are passed over. Without a start line HasStart stays unset, and StartLine
  // carries only the level.
  for (size_t i = 1; i < Lines.size(); ++i) {
    const auto e = ParseDemoLine(Lines[i]);
    if (e && e->Kind == TDemoKind::Start) {
      StartLine = *e;
      StartLine.Level = Level;  // line 0 decides, as for every reader
      HasStart = true;
      break;
    }
    if (e) break;  // the start line comes first or not at all
  }
}

void TDemoPlayback::Begin(int64_t now) {
  StartTick = now;
  Next = 1;
  Reported = false;
}

void TDemoPlayback::Advance() {
  ++Next;
  if (Finished() && !Reported) {
    Reported = true;
    WriteLog("Demo: " + std::to_string(LinesPlayed()) + " of " + std::to_string(Lines.size()) + " lines played");
  }
}

// Returns the next meaningful event without consuming it, even when it is not due yet; the callers
// compare its time and then advance.
std::optional<TDemoEvent> TDemoPlayback::Peek(int64_t now) {
  while (!Finished()) {
    const auto e = ParseDemoLine(Lines[Next]);
    const bool inert = !e || e->Kind == TDemoKind::MouseLUp || e->Kind == TDemoKind::MouseRUp || e->Kind == TDemoKind::Start;
    if (!inert) return e;
    // Releases and start lines do nothing but still wait for their time, so the end is not
    // reported early. An unreadable line has no time and goes at once.
    if (e && e->Time > now - StartTick) return std::nullopt;
    Advance();
  }
  return std::nullopt;
}

std::optional<TDemoEvent> TDemoPlayback::NextArrival(int64_t now) {
  const auto e = Peek(now);
  // An input at the cursor holds back an arrival behind it, even one already due, which keeps the
  // recorded order.
  if (!e || e->Kind != TDemoKind::NewFishka || e->Time > now - StartTick) return std::nullopt;
  Advance();
  return e;
}

std::optional<TDemoEvent> TDemoPlayback::NextInput(int64_t now, int state) {
  for (;;) {
    const auto e = Peek(now);
    if (!e || e->Kind == TDemoKind::NewFishka) return std::nullopt;
    if (e->Kind == TDemoKind::Sync) {
      // Playback waits here, however long, until the game reaches the recorded state.
      if (state != e->State) return std::nullopt;
      // Realigns the clock: a sync recorded at 5000 and met at tick 21300 sets StartTick to 16300,
      // so an input at 5200 falls due at 21500.
      StartTick = now - e->Time;
      Advance();
      continue;
    }
    if (e->Time > now - StartTick) return std::nullopt;
    Advance();
    return e;
  }
}

namespace {

bool StartDemoLevel(TGame& game, const TDemoLevelStart& start, int index) {
  return start.StartLevel ? start.StartLevel(index) : game.StartLevel(index);
}

}  // namespace

bool StartDemoRecording(TGame& game, TDemoRecorder& recorder, uint64_t seed, const TDemoLevelStart& start) {
  // Detached first, so arrivals while the level starts are not recorded. If the start fails the
  // game stays detached.
  game.DemoRecorder = nullptr;
  // Seeded before the level starts, so draws made during the start already come from the recorded
  // seed.
  game.SeedRandom(seed);
  const int level = game.Progress.CurrentLevel;
  recorder.Begin(level, game.Progress.CurrentScene, seed, game.Progress.GameMode, game.NowTick);
  if (!StartDemoLevel(game, start, level)) return false;
  game.DemoRecorder = &recorder;
  return true;
}

void StopDemoRecording(TGame& game) { game.DemoRecorder = nullptr; }

bool StartDemoPlayback(TGame& game, TDemoPlayback& playback, const TDemoLevelStart& levelStart) {
  // Saved before the first refusal below, which returns with the game untouched. The game then
  // holds a pointer to the playback, so it must live until StopDemoPlayback.
  playback.SavedProgress = game.Progress;
  playback.SavedLevels = game.SceneLevels;
  playback.SavedRescueBombUsed = game.RescueBombUsed;
  const TDemoEvent& start = playback.Start();
  const int scene = playback.HasStartLine() ? start.Scene : 1;
  const std::string what = "level " + std::to_string(playback.LevelIndex()) + " of scene " + std::to_string(scene);
  // The first levels teach the game with windows a demo cannot confirm.
  if (scene == 1 && playback.LevelIndex() < 3) {
    WriteLog("Demo: level " + std::to_string(playback.LevelIndex()) + " of scene 1 is a lesson and is not played");
    return false;
  }
  // From here on a failure gives everything back.
  game.DemoFeed = &playback;
  game.Progress.CurrentScene = scene;
  // Any mode other than ModeNoLose, or a missing start line, plays as normal.
  game.Progress.GameMode = playback.HasStartLine() && start.Mode == ModeNoLose ? ModeNoLose : ModeNormal;
  if (levelStart.LoadScene) {
    try {
      levelStart.LoadScene(scene);
    } catch (const std::exception& e) {
      WriteLog("Demo: scene " + std::to_string(scene) + " cannot be read: " + e.what());
      StopDemoPlayback(game);
      return false;
    }
  }
  // Seeded after the scene is loaded, so draws made by loading cannot shift the sequence the level
  // sees.
  if (playback.HasStartLine()) game.SeedRandom(start.Seed);
  game.Level.HeldFishka = -1;
  // The clock starts before the level does, as in StartDemoRecording, so both count times from the
  // same point.
  playback.Begin(game.NowTick);
  if (!StartDemoLevel(game, levelStart, playback.LevelIndex())) {
    WriteLog("Demo: " + what + " does not start");
    StopDemoPlayback(game);
    return false;
  }
  return true;
}

void StopDemoPlayback(TGame& game) {
  TDemoPlayback* playback = game.DemoFeed;
  // Makes a repeated call harmless: the saved values are restored once and cannot overwrite later
  // progress.
  if (!playback) return;
  game.DemoFeed = nullptr;
  game.Progress = playback->SavedProgress;
  game.SceneLevels = playback->SavedLevels;
  game.RescueBombUsed = playback->SavedRescueBombUsed;
}

// Text for comparing two games. With `boardOnly` it holds just the layers and the stack, leaving
// out state, score, progress, held piece and bonuses.
std::string GameDigest(const TGame& game, bool boardOnly) {
  const TLevelState& L = game.Level;
  std::string d;
  // Numbers joined by a separator each; appended piecewise (short literals before a temporary
  // string trip a false warning of the optimiser).
  const auto put = [&d](char separator, int64_t value) {
    d += separator;
    d += std::to_string(value);
  };
  if (!boardOnly) {
    d += "state";
    put(' ', game.GameState());
    put(' ', L.LevelFinished);
    put(' ', game.Progress.CurrentScore);
    d += " progress " + ProgressText(game.Progress) + "\n";
  }
  for (const TLayer& layer : L.Layers) {
    d += "layer";
    put(' ', layer.Active);
    put(' ', layer.Complete);
    d += ':';
    for (size_t i = 0; i < layer.PlacedFrags.size(); ++i) {
      // Pairs of frag and type in the layer's own order, so the same pieces stored in another
      // order give a different digest.
      put(' ', layer.PlacedFrags[i]);
      put('=', layer.PlacedTypes[i]);
    }
    d += '\n';
  }
  d += "stack:";
  for (int slot : L.Steck.Slots) {
    // An empty slot is written as "-", so a gap shows and later pieces keep their position.
    if (slot < 0) {
      d += " -";
      continue;
    }
    const TFishka& F = L.Fishkas[slot];
    put(' ', F.Type);
    put('/', F.Colour);
    put('/', F.Kind);
  }
  d += '\n';
  if (boardOnly) return d;
  d += "held";
  put(' ', L.HeldFishka < 0 ? -1 : L.Fishkas[L.HeldFishka].Type);
  d += "\nbonuses:";
  for (const TBonus& b : L.Bonuses) {
    put(' ', b.Layer);
    put('/', b.Frag);
    put('/', b.Kind);
  }
  d += '\n';
  return d;
}

// The game's side: new pieces in the arrival step, inputs after the pass.
void TGame::PlayDemoArrivals() {
  while (const auto e = DemoFeed->NextArrival(NowTick)) {
    // The type comes from the file and must be a valid index into Tables.Types. NextArrival has
    // already consumed the line, so skipping it cannot loop forever.
    if (e->FishType < 0 || e->FishType >= static_cast<int>(Tables.Types.size())) {
      WriteLog("Demo: a new piece of type " + std::to_string(e->FishType) + " is skipped: there is no such type");
      continue;
    }
    const int colour = e->Colour >= 0 && e->Colour <= 2 ? e->Colour : 0;
    const int kind = e->PieceKind >= KindNormal && e->PieceKind <= KindStar ? e->PieceKind : KindNormal;
    NewFishkaInSteck(e->FishType, colour, kind);  // refused, as any arrival, on a full stack
  }
}

void TGame::PlayDemoEvents() {
  GuardOperation("Exception error in TZelGameEngine.PlayGameDemo!", [&] {
    // Tested anew each round, as a handled input may end the playback and clear the pointer.
    while (DemoFeed) {
      const auto e = DemoFeed->NextInput(NowTick, State);
      if (!e) return;
      const TPoint at{e->X, e->Y};
      switch (e->Kind) {
        case TDemoKind::MouseMove:
          HandlePlayInput({TPlayAction::Move, at});
          break;
        case TDemoKind::MouseLDown:
          HandlePlayInput(ClickInput(at));
          break;
        case TDemoKind::MouseRDown:
          HandlePlayInput({e->Shift ? TPlayAction::TurnBack : TPlayAction::Turn, at});
          break;
        default:
          break;
      }
    }
  });
}

void TGame::RecordArrival(int lastIdBefore) {
  // An unchanged last id means no piece was added, so a refused arrival is not recorded. Just the
  // newest piece is written, so this must be called after each single arrival.
  if (DemoRecorder && Level.Fishkas.LastId() != lastIdBefore) DemoRecorder->OnArrival(Level.Fishkas[Level.Fishkas.LastId()], NowTick);
}

}  // namespace bf
