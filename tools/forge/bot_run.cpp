// bot_run.cpp: the pack as the rules' host (members, the drawn pictures' sizes and alpha) and the
// bot's run over every level.
#include "tools/forge/bot_run.h"

#include <algorithm>
#include <stdexcept>

#include "base/random_source.h"
#include "game/demo.h"
#include "game/game.h"
#include "game/level_pictures.h"
#include "game/null_services.h"
#include "tools/forge/rules_bench.h"
#include "tools/forge/rules_bot.h"

namespace forge {

namespace {

// The drawn pictures as the engine's picture store; a picture an image script makes has no size here.
class TPackPictures : public bf::IPictureStore {
 public:
  explicit TPackPictures(const TContentPack& pack) : Pack(pack) {}
  void LoadPicture(const std::string&) override {}
  void FreeLevelPicture(const std::string&) override {}
  // The lookup uses the exact name, case included, under which the pack keeps its drawn pictures,
  // such as "CubicPlate0.png".
  std::optional<bf::TPoint> PictureSize(const std::string& name) override {
    const auto it = Pack.Pictures().find(name);
    if (it == Pack.Pictures().end()) return std::nullopt;
    return bf::TPoint{it->second.Width, it->second.Height};
  }
  // Answers -1 both for a picture the pack did not draw and for a point outside it, so a caller
  // can tell "nothing there" from a fully transparent pixel, which gives 0. A picture without an
  // alpha channel counts as 255 all over.
  int PictureAlpha(const std::string& name, int x, int y) override {
    const auto it = Pack.Pictures().find(name);
    if (it == Pack.Pictures().end()) return -1;
    const bf::TPicture& p = it->second;
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return -1;
    return p.HasAlpha ? p.AlphaAt(x, y) : 255;
  }
  void ReopenDataArchive() override {}

 private:
  // Held by reference, so the pack must outlive this store and the game built on it.
  const TContentPack& Pack;
};

// The interface of a proof: it only notes that the game is over.
class TProofInterface : public bf::TNullInterface {
 public:
  // Once set, the flag stays set: windows shown after "WGameOver" do not clear it.
  void ShowWindow(const std::string& name) override { Over = Over || name == "WGameOver"; }
  bool Over = false;
};

// A game over the pack, in a scene, with its tables and parameters read.
struct TPackGame {
  TPackGame(const TContentPack& pack, const std::vector<std::string>& levels, int scene, int index,
            const std::string& gameParams, int mode)
      : Members(pack), Pictures(pack), Game({Audio, Ui, Effects, Screen, Members}, Random) {
    Game.LoadRombTables("Romb");
    Game.ReadGameParams(std::vector<uint8_t>(gameParams.begin(), gameParams.end()));
    Game.Progress = {scene, index, 0, 0, 0, mode};
    Game.SceneLevels = levels;
  }
  // After the level was read: the sizes and the slot mask, as the engine's level-load step gives them.
  void Measure() { Game.SetPictureFacts(bf::MeasurePictures(Pictures, Game.MeasuredPictures())); }
  // The order of these members matters: C++ builds them as declared, whatever the initialiser list
  // says. Game comes last because its constructor is handed the services and Random, and being
  // destroyed first it never outlives them.
  TPackHost Members;
  TPackPictures Pictures;
  bf::TNullAudio Audio;
  TProofInterface Ui;
  bf::TNullEffects Effects;
  bf::TNullScreen Screen;
  bf::TRandomSource Random;
  bf::TGame Game;
};

// The names keep the scene's order, so a 0-based level index means the same level here as in the
// scene.
std::vector<std::string> LevelNames(const TScene& scene) {
  std::vector<std::string> levels;
  for (const TLevel& level : scene.Levels) levels.push_back(level.Name);
  return levels;
}

}  // namespace

// A bad scene, a bad index or a level that does not start gives back a result with Won and
// Overflowed both false instead of raising. Level stays empty unless scene and index were in
// range. stepMs must be positive, because game time moves on by it alone and the time limit
// depends on that.
TBotResult PlayLevelWithBot(const TContentPack& pack, const std::vector<TScene>& scenes, const std::string& gameParams,
                            int scene, int index, uint64_t seed, int stepMs) {
  TBotResult result;
  result.Seed = seed;
  if (scene < 1 || scene > static_cast<int>(scenes.size())) return result;
  const std::vector<std::string> levels = LevelNames(scenes[static_cast<size_t>(scene - 1)]);
  if (index < 0 || index >= static_cast<int>(levels.size())) return result;
  result.Level = levels[static_cast<size_t>(index)];
  TPackGame played(pack, levels, scene, index, gameParams, bf::ModeNormal);
  bf::TGame& game = played.Game;
  // Seeded before StartLevel, so that random draws made while the level starts follow the seed as
  // well.
  game.SeedRandom(seed);
  if (!game.StartLevel(index)) return result;
  played.Measure();
  TRulesBot bot(game);
  const int64_t start = game.NowTick;
  int64_t now = start;
  // Both minimums start from an empty stack of 15 slots and can only fall during the run.
  int spare = 15;
  int64_t timeLeft = 15 * int64_t{game.Level.NewFishkaPeriod};
  while (!game.Level.LevelFinished && !played.Ui.Over && now - start < 30 * 60 * 1000) {
    game.TickGameState(now += stepMs);
    bot.Pass();
    int used = 0;
    // A slot holding a negative number is free. The count is taken after the bot's pass, so a
    // piece that came and was used within the same pass does not show in the minimum.
    for (size_t k = 0; k < game.Level.Steck.Slots.size() && k < 15; ++k) used += game.Level.Steck.Slots[k] >= 0 ? 1 : 0;
    spare = std::min(spare, 15 - used);
    // The free slots times the period, less the part of the current period already gone. With a
    // period of 4000 ms, 5 slots used and the next piece due in 1500 ms, that is 10 * 4000 - 2500
    // = 37500 ms, which is also 1500 + 9 * 4000, when the tenth piece would come.
    timeLeft = std::min(timeLeft, (15 - used) * int64_t{game.Level.NewFishkaPeriod} - std::max<int64_t>(0, now - game.Level.NextFishkaTime + game.Level.NewFishkaPeriod));
  }
  // A game over outranks a finished level if both come in one pass. When neither flag is set after
  // a run, the time limit ended it.
  result.Won = game.Level.LevelFinished && !played.Ui.Over;
  result.Overflowed = played.Ui.Over;
  result.PlayMs = now - start;
  result.Moves = bot.Moves();
  result.SpareSlots = spare;
  // With all 15 slots used the product above is 0 and the elapsed part makes it negative, so the
  // report stops at 0.
  result.TimeLeft = std::max<int64_t>(0, timeLeft);
  return result;
}

// Unlike PlayLevelWithBot this raises on failure, so a text that is returned has passed every
// replay below.
std::string RecordShippedDemo(const TContentPack& pack, const std::vector<TScene>& scenes, const std::string& gameParams,
                              int scene, int index, uint64_t seed, int stepMs) {
  const std::string what = "the demo of level " + std::to_string(index) + " of scene " + std::to_string(scene);
  if (scene < 1 || scene > static_cast<int>(scenes.size())) throw std::runtime_error(what + ": no such scene");
  const std::vector<std::string> levels = LevelNames(scenes[static_cast<size_t>(scene - 1)]);
  // 20 minutes in ms, compared with the game clock itself and used for the recording and the
  // replays alike.
  constexpr int64_t Limit = 20 * 60 * 1000;
  TPackGame recording(pack, levels, scene, index, gameParams, bf::ModeNormal);
  bf::TGame& game = recording.Game;
  bf::TDemoRecorder recorder;
  if (!bf::StartDemoRecording(game, recorder, seed)) throw std::runtime_error(what + ": the level does not start");
  recording.Measure();
  TRulesBot bot(game);
  int64_t now = game.NowTick;
  // Any window state ends the recording, not only a game over; if the level is unfinished by then,
  // the check after the loop raises.
  while (!game.Level.LevelFinished && game.GameState() != bf::StateWindow && now < Limit) {
    game.TickGameState(now += stepMs);
    bot.Pass();
  }
  bf::StopDemoRecording(game);
  if (!game.Level.LevelFinished) throw std::runtime_error(what + ": the bot did not finish the level");
  // The digest of the recorded end state is what every replay has to reproduce.
  const std::string board = bf::GameDigest(game, true);
  // The steps lie on both sides of common frame times, so a record that only works at the pass
  // length it was made with is caught.
  for (int step : {10, 16, 33, 50}) {
    // Each step gets a fresh game, so nothing carries over from the recording or an earlier
    // replay. The recorded scene and index are not passed in; the playback has the recorder's
    // lines and the level list to work from.
    TPackGame replay(pack, levels, 0, 0, gameParams, bf::ModeNormal);
    bf::TDemoPlayback playback(recorder.Lines());
    if (!bf::StartDemoPlayback(replay.Game, playback)) throw std::runtime_error(what + ": its playback does not start");
    replay.Measure();
    int64_t t = replay.Game.NowTick;
    while (!(playback.Finished() && replay.Game.Level.LevelFinished) && t < Limit) replay.Game.TickGameState(t += step);
    // Three conditions, since each can fail alone: lines left unplayed, a level still open at the
    // limit, or a finished level with a different board.
    if (!playback.Finished() || !replay.Game.Level.LevelFinished || bf::GameDigest(replay.Game, true) != board)
      throw std::runtime_error(what + " does not replay to its end at a pass of " + std::to_string(step) + " ms");
  }
  return recorder.Text();
}

// Seconds and the rate are cut to whole numbers: 45 results in 2 seconds read as 22 levels a
// second. A time of 0 gives a rate of 0 instead of a division by zero.
std::string BotReport(const std::vector<TBotResult>& results, double seconds) {
  std::string report;
  int won = 0;
  for (const TBotResult& r : results) {
    won += r.Won ? 1 : 0;
    report += r.Level + " seed " + std::to_string(r.Seed) + (r.Won ? " won in " : r.Overflowed ? " lost by an overflow after " : " not won in ") +
              std::to_string(r.PlayMs / 1000) + " s of play, " + std::to_string(r.Moves) + " moves, " +
              std::to_string(r.SpareSlots) + " slots spare at the tightest\n";
  }
  const double rate = seconds > 0 ? static_cast<double>(results.size()) / seconds : 0;
  report += std::to_string(won) + " of " + std::to_string(results.size()) + " levels won; " +
            std::to_string(static_cast<int>(rate)) + " levels a second\n";
  return report;
}

}  // namespace forge
