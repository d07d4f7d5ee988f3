// Save files against damage: the damaged file kept aside and the backup restored, a writer
// killed at random points, and a full disk; none leaves a file that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>

#include "base/log.h"
#include "base/zel_exception.h"
#include "platform/file_system.h"
#include "saves/high_scores.h"
#include "saves/players_store.h"
#include "storage/stream_codec.h"
#include "tests/saves/saves_fixture.h"

namespace {

using bf::TSaveFileState;

const std::string AnnFile = "<PlayersListXML CurrentPlayer=\"0\">\r\n\t<Player Name=\"Ann\" />\r\n</PlayersListXML>\r\n";
const std::string BobFile = "<PlayersListXML CurrentPlayer=\"0\">\r\n\t<Player Name=\"Bob\" />\r\n</PlayersListXML>\r\n";
const std::string CutFile = AnnFile.substr(0, 50);

struct TBackupCase {
  const char* What;
  const char* Main;  // nullptr: no file
  const char* Backup;
  TSaveFileState State;
  const char* Current;  // who is loaded; "" for a first start
  int DamagedCopies;    // files kept aside
};

TEST(SaveDamage, BackupRuleTable) {
  const TBackupCase cases[] = {
      {"good file", AnnFile.c_str(), BobFile.c_str(), TSaveFileState::Ok, "Ann", 0},
      {"cut file, good backup", CutFile.c_str(), BobFile.c_str(), TSaveFileState::Damaged, "Bob", 1},
      {"empty file, good backup", "", BobFile.c_str(), TSaveFileState::Damaged, "Bob", 1},
      {"cut file, no backup", CutFile.c_str(), nullptr, TSaveFileState::Damaged, "", 1},
      {"both damaged", "", "<Other />", TSaveFileState::Damaged, "", 2},
      {"no file, a backup", nullptr, BobFile.c_str(), TSaveFileState::Missing, "", 0},
  };
  for (const TBackupCase& c : cases) {
    bftest::TSavesDir dir;
    if (c.Main) dir.Write("players.dat", c.Main);
    if (c.Backup) dir.Write("players.dat.bak", c.Backup);
    bf::TLogCapture log;
    bf::TPlayersStore store(dir.UserDir());
    const bf::TOpenedSaveFile opened = store.Open();
    EXPECT_EQ(opened.State, c.State) << c.What;
    EXPECT_EQ(store.CurrentName(), c.Current) << c.What;
    const auto aside = dir.Starting("players.dat.damaged-");
    const auto backupAside = dir.Starting("players.dat.bak.damaged-");
    EXPECT_EQ(static_cast<int>(aside.size() + backupAside.size()), c.DamagedCopies) << c.What;
    if (c.State == TSaveFileState::Damaged) {
      // The damaged bytes are kept, and a good backup is the file again.
      EXPECT_TRUE(log.Contains("players.dat could not be read (" + opened.Reason + ")")) << c.What;
      ASSERT_EQ(aside.size(), 1u) << c.What;
      EXPECT_EQ(dir.Read(aside[0]), c.Main) << c.What;
      if (*c.Current) {
        EXPECT_TRUE(log.Contains("players restored from players.dat.bak")) << c.What;
        EXPECT_EQ(dir.Read("players.dat"), c.Backup) << c.What;
      }
    }
    // The first save keeps what was loaded as the backup; nothing good is lost.
    store.EnterName("Zed");
    bf::TPlayersStore again(dir.UserDir());
    EXPECT_EQ(again.Open().State, TSaveFileState::Ok) << c.What;
    EXPECT_EQ(again.CurrentName(), "Zed") << c.What;
    if (*c.Current) {
      EXPECT_EQ(bf::ReadPlayersFile(dir.Read("players.dat.bak")).List.Players[0].Name, c.Current) << c.What;
    }
  }
}

TEST(SaveDamage, AHighScoreFileOfWhichNoLineReadsFallsBackToTheBackup) {
  bftest::TSavesDir dir;
  dir.Write("HighScores.dat", "\x01\x02 nothing\r\n");
  dir.Write("HighScores.dat.bak", bf::EncodeLine("<High name=\"Ann\" score=\"1200\" />") + "\r\n");
  bf::THighScoreTable scores(dir.UserDir());
  EXPECT_EQ(scores.Load().State, TSaveFileState::Damaged);
  EXPECT_EQ(scores.Table(), (bf::THighScores{{"Ann", 1200, false}}));
  EXPECT_EQ(dir.Starting("HighScores.dat.damaged-").size(), 1u);
}

// Runs `body` in a child process; its exit code.
int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A writer that saves the players and the high scores over and over, killed at a random moment
// each time: after every kill both files, and their backups, read as good files.
TEST(SaveDamage, AWriterKilledAtRandomPointsNeverLeavesAnUnreadableFile) {
  const unsigned seed = std::random_device{}();
  std::printf("kill test seed %u\n", seed);
  std::mt19937 random(seed);
  bftest::TSavesDir dir;
  {
    bf::TPlayersStore store(dir.UserDir());
    store.Open();
    store.EnterName("Ann");
  }
  const auto readsWell = [](const std::string& path, const bf::TSaveFile::TCheck& check) {
    const auto bytes = platform::ReadFileBytes(path);
    return !bytes || check(std::string(bytes->begin(), bytes->end())).empty();
  };
  const bf::TSaveFile::TCheck playersCheck = [](std::string_view b) { return bf::ReadPlayersFile(b).Damage; };
  const bf::TSaveFile::TCheck scoresCheck = [](std::string_view b) {
    return bf::ReadHighScores(b).Skipped == 0 ? std::string() : std::string("lines skipped");
  };
  int32_t lastScore = 0;
  size_t cutShort = 0;  // temporary files of writes the kill interrupted
  for (int round = 0; round < 120; ++round) {
    const pid_t pid = fork();
    if (pid == 0) {
      bf::TPlayersStore store(dir.UserDir());
      bf::THighScoreTable scores(dir.UserDir());
      store.Open();
      for (int32_t score = lastScore + 1;; ++score) {
        store.SaveProgress({1, 0, 0, score, 0, 2});
        scores.Load();
        scores.Enter("Ann", score);
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    for (const char* name : {"players.dat", "players.dat.bak"})
      ASSERT_TRUE(readsWell(dir.Path(name), playersCheck)) << name << " after round " << round << ", seed " << seed;
    for (const char* name : {"HighScores.dat", "HighScores.dat.bak"})
      ASSERT_TRUE(readsWell(dir.Path(name), scoresCheck)) << name << " after round " << round << ", seed " << seed;
    cutShort += dir.Starting("players.dat.tmp").size();
    bf::TPlayersStore store(dir.UserDir());
    ASSERT_EQ(store.Open().State, TSaveFileState::Ok) << "round " << round << ", seed " << seed;
    bf::TSavedProgress progress;
    ASSERT_TRUE(store.Resume(progress));
    // Progress never goes back: the file holds the last save that finished, or the one after.
    ASSERT_GE(progress.CurrentScore, lastScore) << "round " << round << ", seed " << seed;
    lastScore = progress.CurrentScore;
    ASSERT_TRUE(dir.Starting("players.dat.tmp").empty());
  }
  std::printf("%zu of 120 kills cut a write of players.dat short; the last score saved is %d\n", cutShort, lastScore);
  EXPECT_TRUE(dir.Starting("players.dat.damaged").empty());
  EXPECT_TRUE(dir.Starting("HighScores.dat.damaged").empty());
}

// Fills the user directory's file system, or (where no file system can be mounted) limits the
// size of files, so every later write fails as on a full disk.
enum class TFullDisk { SmallFileSystem, FileSizeLimit };

int FullDiskScenario(const std::string& userDir, TFullDisk kind) {
  if (kind == TFullDisk::SmallFileSystem) {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", userDir.c_str(), "tmpfs", 0, "size=64k") != 0)
      return 77;
  }
  bf::TPlayersStore store(userDir + "/");
  bf::THighScoreTable scores(userDir + "/");
  store.Open();
  store.EnterName("Ann");
  store.SaveProgress({2, 1, 4, 500, 400, 2});
  scores.Enter("Ann", 500);
  const std::string before = bftest::ReadFile(userDir + "/players.dat");
  const std::string scoresBefore = bftest::ReadFile(userDir + "/HighScores.dat");
  if (kind == TFullDisk::SmallFileSystem) {
    std::FILE* filler = std::fopen((userDir + "/filler").c_str(), "wb");
    const std::string block(4096, 'x');
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
  } else {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  bf::TLogCapture log;
  try {
    store.SaveProgress({3, 0, 5, 900, 900, 2});
    return 1;  // a failed write reported as success
  } catch (const bf::ZelException& e) {
    if (std::string(e.what()) != "Exception error in TZelGameEngine.SavePlayerState!") return 2;
  }
  try {
    scores.Enter("Bob", 900);
    return 3;
  } catch (const bf::ZelException&) {
  }
  bool said = false;
  for (const std::string& line : log.Lines())
    said = said || (line.starts_with("players.dat could not be written (") && line.ends_with("); the previous file is kept"));
  if (!said) return 4;
  if (bftest::ReadFile(userDir + "/players.dat") != before || bftest::ReadFile(userDir + "/HighScores.dat") != scoresBefore) return 5;
  for (const std::string& name : platform::ListFiles(userDir))
    if (name.find(".tmp") != std::string::npos) return 6;  // a failed write leaves no temporary file
  bf::TPlayersStore again(userDir + "/");
  bf::TSavedProgress progress;
  if (again.Open().State != TSaveFileState::Ok || !again.Resume(progress) || progress.CurrentScore != 500) return 7;
  return 0;
}

TEST(SaveDamage, AFullDiskKeepsThePreviousFilesWholeAndSaysSo) {
  for (const TFullDisk kind : {TFullDisk::SmallFileSystem, TFullDisk::FileSizeLimit}) {
    bftest::TSavesDir dir;
    const std::string userDir = dir.Path("user");
    ASSERT_TRUE(platform::CreateDirectories(userDir));
    const int result = InChild([&] { return FullDiskScenario(userDir, kind); });
    if (result == 77) {
      std::printf("no small file system could be mounted; only the file size limit is tried\n");
      continue;
    }
    EXPECT_EQ(result, 0) << "full disk kind " << static_cast<int>(kind);
  }
}

}  // namespace
