// bot_run.cpp: the pack as the rules' host (members, the drawn pictures' sizes and alpha) and the
// bot's run over every level.
#include "tools/forge/bot_run.h"

#include <chrono>

#include "base/random_source.h"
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
  std::optional<bf::TPoint> PictureSize(const std::string& name) override {
    const auto it = Pack.Pictures().find(name);
    if (it == Pack.Pictures().end()) return std::nullopt;
    return bf::TPoint{it->second.Width, it->second.Height};
  }
  int PictureAlpha(const std::string& name, int x, int y) override {
    const auto it = Pack.Pictures().find(name);
    if (it == Pack.Pictures().end()) return -1;
    const bf::TPicture& p = it->second;
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return -1;
    return p.HasAlpha ? p.AlphaAt(x, y) : 255;
  }
  void ReopenDataArchive() override {}

 private:
  const TContentPack& Pack;
};

TBotResult PlayLevel(const TContentPack& pack, const std::vector<std::string>& levels, int scene, int index,
                     const std::string& gameParams, uint64_t seed, int stepMs) {
  TPackHost members(pack);
  TPackPictures pictures(pack);
  bf::TNullAudio audio;
  bf::TNullInterface ui;
  bf::TNullEffects effects;
  bf::TNullScreen screen;
  bf::TRandomSource random(seed);
  bf::TGame game({audio, ui, effects, screen, members}, random);
  game.LoadRombTables("Romb");
  game.ReadGameParams(std::vector<uint8_t>(gameParams.begin(), gameParams.end()));
  game.Progress = {scene, index, 0, 0, 0, bf::ModeNoLose};
  game.SceneLevels = levels;
  game.SeedRandom(seed);
  TBotResult result{levels[static_cast<size_t>(index)], false, 0};
  if (!game.StartLevel(index)) return result;
  game.SetPictureFacts(bf::MeasurePictures(pictures, game.MeasuredPictures()));
  TRulesBot bot(game);
  const int64_t start = game.NowTick;
  int64_t now = start;
  while (!game.Level.LevelFinished && now - start < 20 * 60 * 1000) {
    game.TickGameState(now += stepMs);
    bot.Pass();
  }
  result.Won = game.Level.LevelFinished;
  result.PlayMs = now - start;
  return result;
}

}  // namespace

std::vector<TBotResult> PlayLevelsWithBot(const TContentPack& pack, const std::vector<TScene>& scenes,
                                          const std::string& gameParams, uint64_t seed, int stepMs) {
  std::vector<TBotResult> results;
  for (const TScene& scene : scenes) {
    std::vector<std::string> levels;
    for (const TLevel& level : scene.Levels) levels.push_back(level.Name);
    for (size_t k = 0; k < levels.size(); ++k)
      results.push_back(PlayLevel(pack, levels, scene.Number, static_cast<int>(k), gameParams, seed, stepMs));
  }
  return results;
}

std::string BotReport(const std::vector<TBotResult>& results, double seconds) {
  std::string report;
  int won = 0;
  for (const TBotResult& r : results) {
    won += r.Won ? 1 : 0;
    report += r.Level + (r.Won ? " won in " : " not won in ") + std::to_string(r.PlayMs / 1000) + " s of play\n";
  }
  const double rate = seconds > 0 ? static_cast<double>(results.size()) / seconds : 0;
  report += std::to_string(won) + " of " + std::to_string(results.size()) + " levels won; " +
            std::to_string(static_cast<int>(rate)) + " levels a second\n";
  return report;
}

}  // namespace forge
