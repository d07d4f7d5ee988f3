// soak.cpp: the bot plays level after level through the real engine on the headless platform,
// the game's clock stepped by hand, for a given time of the machine's; the resident memory after
// the first level and at the end tell whether a long session grows. scripts/soak runs it under
// the sanitizers, whose leak check at exit covers the rest.
// Usage: soak DATA_DIR USER_DIR [MINUTES] [SEED]
//   exit 0: the end is within 5 % of the first level's resident memory; 1: it grew or no level
//   could be played; 2: usage.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/application.h"
#include "platform/directories.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "tools/forge/rules_bot.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime answers this; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr uint32_t PassMs = 16;                    // one frame at 60 a second
constexpr int64_t LevelLimitMs = 20 * 60 * 1000;   // of game time; the bot gives up after it
constexpr int64_t RevealMs = 15 * 1000;            // of the level's end, before the next starts

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The bytes the program's heap holds (the sanitizer's count; nothing without it).
std::string HeapText() {
#if defined(__SANITIZE_ADDRESS__)
  const double mib = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
  char text[64];
  std::snprintf(text, sizeof text, ", heap %.1f MiB", mib);
  return text;
#else
  return "";
#endif
}

class TSoak {
 public:
  TSoak(const std::string& data, const std::string& user)
      : Engine(Host, Loop, platform::ResolveDirectories("", data, user)) {}

  bool Start() {
    if (!Engine.FormCreate()) return false;
    Host.InjectActivation(true);
    for (int i = 0; i < 100 && Engine.GameState() != bf::StateTitle; ++i) Pass();
    return Engine.GameState() == bf::StateTitle && !Loop.IsTerminated();
  }

  // Starts level `level` of `scene` as the development start does, in the mode where an
  // overflow loses nothing; false when the scene has no such level.
  bool StartLevel(int scene, int level) {
    bf::TCommandLine line;
    line.PlayScene = scene;
    line.PlayLevel = level;
    Engine.SetCommandLine(line);
    Engine.Game().Progress.GameMode = bf::ModeNoLose;
    Engine.StartPlayFromCommandLine();
    return !Engine.Game().Level.LevelFinished && level < static_cast<int>(Engine.Game().SceneLevels.size()) &&
           Engine.GameState() != bf::StateTitle;
  }

  // Plays the level started last until it is complete; then lets its end run and confirms it,
  // as the level-complete window's button does. The game time it took, or -1 when the bot gave up.
  int64_t PlayLevel() {
    bf::TGame& game = Engine.Game();
    forge::TRulesBot bot(game);
    const int64_t start = game.NowTick;
    while (!game.Level.LevelFinished && game.NowTick - start < LevelLimitMs && !Loop.IsTerminated()) {
      Pass();
      bot.Pass();
    }
    if (!game.Level.LevelFinished) return -1;
    const int64_t played = game.NowTick - start;
    const int64_t end = game.NowTick + RevealMs;
    while (game.NowTick < end && game.GameState() != bf::StateSceneFinish && !Loop.IsTerminated()) Pass();
    if (game.GameState() == bf::StateLevelComplete) game.LevelCompleteConfirmed();
    Pass();
    return played;
  }

  void SeedRules(unsigned seed) { Engine.Game().SeedRandom(seed); }

  void Stop() {
    platform::TEvent close;
    close.Kind = platform::TEventKind::Close;
    Host.Inject(close);
    Loop.RunOnce(0);
    Engine.FormDestroy();
  }

  int64_t Passes = 0;

 private:
  void Pass() {
    Clock.Advance(PassMs);
    Loop.RunOnce(0);
    // The headless display records every present for tests; a long run must not keep them.
    Host.DisplayState.Presents.clear();
    ++Passes;
  }

  bf::TManualClock Clock{100000};
  platform::THeadlessPlatform Host;
  platform::TApplication Loop{Host};
  bf::TZelGameEngine Engine;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fputs("usage: soak DATA_DIR USER_DIR [MINUTES] [SEED]\n", stderr);
    return 2;
  }
  const std::string data = argv[1], user = argv[2];
  const double minutes = argc > 3 ? std::atof(argv[3]) : 60.0;
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1u;
  if (!platform::CreateDirectories(user)) {
    std::fprintf(stderr, "soak: cannot make %s\n", user.c_str());
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  const auto deadline = began + std::chrono::duration<double, std::ratio<60>>(minutes);
  double first = 0, last = 0;
  int levels = 0, givenUp = 0;
  {
    TSoak soak(data, user);
    if (!soak.Start()) {
      std::fputs("soak: the game did not reach its title\n", stderr);
      return 1;
    }
    soak.SeedRules(seed);
    int scene = 1, level = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!soak.StartLevel(scene, level)) {
        if (scene == 1 && level == 0) break;  // nothing to play at all
        // Past a scene's last level comes the next scene; past the last scene, the first again.
        scene = level == 0 ? 1 : scene + 1;
        level = 0;
        continue;
      }
      const int64_t played = soak.PlayLevel();
      ++levels;
      if (played < 0) ++givenUp;
      last = ResidentMiB();
      if (levels == 1) first = last;
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      std::printf("soak: %5.0f s  level %d of scene %d %s in %.0f s of play; resident %.1f MiB%s\n", seconds, level,
                  scene, played < 0 ? "given up" : "won", static_cast<double>(played < 0 ? LevelLimitMs : played) / 1000.0,
                  last, HeapText().c_str());
      std::fflush(stdout);
      ++level;
    }
    soak.Stop();
    std::printf("soak: %d levels (%d given up), %lld passes\n", levels, givenUp, static_cast<long long>(soak.Passes));
  }
  if (levels == 0) {
    std::fputs("soak: no level could be played\n", stderr);
    return 1;
  }
  const double growth = (last - first) / first * 100.0;
  std::printf("soak: resident after the first level %.1f MiB, at the end %.1f MiB (%+.1f %%)\n", first, last, growth);
  if (growth > 5.0) {
    std::puts("soak: the resident memory grew by more than 5 %");
    return 1;
  }
  return 0;
}
