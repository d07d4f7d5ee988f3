// save_check.cpp: reads the save files a run of the game left in a user folder with the game's own
// readers, and fails when one of them, or its backup, no longer reads whole. The monkey test runs
// it after the game has closed; the typing check asks it for the names the players file holds.
// Usage: save_check USER_DIR   (exit 0: every save there reads; 1: one does not; 2: usage)
//        save_check --names USER_DIR   (the players' names, one a line; exit 1 when none read)
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "saves/high_scores.h"
#include "saves/players_file.h"
#include "saves/save_file.h"

namespace {

// Why the players file's bytes do not read, or "" when they do.
std::string PlayersDamage(const std::string& bytes, std::string& summary) {
  const bf::TPlayersRead read = bf::ReadPlayersFile(bytes);
  summary = std::to_string(read.List.Players.size()) + " players, current " + std::to_string(read.List.CurrentPlayer);
  return read.Damage;
}

// The game writes every line of its table, so a line that does not read is damage too.
std::string ScoresDamage(const std::string& bytes, std::string& summary) {
  const bf::THighScoresRead read = bf::ReadHighScores(bytes);
  summary = std::to_string(read.Table.size()) + " entries";
  if (read.Skipped > 0) return std::to_string(read.Skipped) + " lines do not read";
  return "";
}

using TReader = std::string (*)(const std::string&, std::string&);

// Checks one file; a missing file is fine (the game had nothing to write).
bool CheckFile(const std::string& path, TReader reader) {
  const std::optional<std::string> bytes = platform::ReadFileText(path);
  if (!bytes) {
    if (!platform::FileExists(path)) return true;
    std::printf("save_check: %s cannot be read\n", path.c_str());
    return false;
  }
  if (bytes->size() > bf::MaxSaveFileBytes) {
    std::printf("save_check: %s holds %zu bytes, more than a save file may\n", path.c_str(), bytes->size());
    return false;
  }
  std::string summary;
  const std::string damage = reader(*bytes, summary);
  if (!damage.empty()) {
    std::printf("save_check: %s is damaged: %s\n", path.c_str(), damage.c_str());
    return false;
  }
  std::printf("save_check: %s reads: %s\n", path.c_str(), summary.c_str());
  return true;
}

// The names of the players file in `dir`, one a line, as the game stored them (UTF-8).
int PrintNames(const std::string& dir) {
  const std::optional<std::string> bytes = platform::ReadFileText(platform::WithTrailingSlash(dir) + "players.dat");
  if (!bytes) return 1;
  const bf::TPlayersRead read = bf::ReadPlayersFile(*bytes);
  for (const bf::TPlayer& p : read.List.Players) std::printf("%s\n", p.Name.c_str());
  return read.Damage.empty() && !read.List.Players.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--names") return PrintNames(argv[2]);
  if (argc != 2) {
    std::fputs("usage: save_check USER_DIR | save_check --names USER_DIR\n", stderr);
    return 2;
  }
  const std::string dir = platform::WithTrailingSlash(argv[1]);
  bool good = true;
  for (const char* suffix : {"", ".bak"}) {
    good = CheckFile(dir + "players.dat" + suffix, PlayersDamage) && good;
    good = CheckFile(dir + "HighScores.dat" + suffix, ScoresDamage) && good;
  }
  // The game keeps a file it found damaged aside; in a folder only it wrote there must be none.
  for (const std::string& name : platform::ListFiles(dir)) {
    if (name.find(".damaged-") == std::string::npos) continue;
    std::printf("save_check: the game found a save damaged and kept it aside as %s\n", name.c_str());
    good = false;
  }
  return good ? 0 : 1;
}
