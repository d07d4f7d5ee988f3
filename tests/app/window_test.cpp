// Starts the real game under Xvfb with a small archive, lets it run, closes it as the desktop
// does when the player closes the window, and reads its log.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/file_system.h"
#include "storage/file_folder.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Waits for the process to end; its exit status, or -1 when it was still running at the deadline.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (bftest::ReadFile(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class XvfbDisplay {
 public:
  XvfbDisplay() {
    for (int n = 90 + getpid() % 400; n < 600 && Pid <= 0; ++n) {
      if (platform::FileExists("/tmp/.X11-unix/X" + std::to_string(n)) || platform::FileExists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      Name = std::to_string(n).insert(0, 1, ':');
      Pid = Spawn({"Xvfb", Name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {});
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int i = 0; i < 100 && Pid > 0 && !platform::FileExists(socket); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        struct stat st{};
        if (stat(socket.c_str(), &st) == 0) break;
      }
    }
  }
  ~XvfbDisplay() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      WaitFor(Pid, std::chrono::seconds(5));
    }
  }
  bool Running() const { return Pid > 0; }
  std::string Name;

 private:
  pid_t Pid = -1;
};

// A data folder whose archive holds one member.
void WriteSmallData(const std::string& data) {
  platform::CreateDirectories(data);
  auto folder = bf::TFileFolder::NewFolder(data + "/game.zxc");
  folder->AddFile("Readme.txt", 1, bf::TMemoryStream(std::string("hello")));
  folder->SaveFolder();
}

struct TRun {
  bool Started = false;  // the log reached the end of the start-up
  int Status = -1;       // the exit status, -1 when it had to be killed
};

// Starts the game with SDL's audio driver `audio`, waits for its start-up to end, then closes it
// with the terminate signal, which SDL turns into the same quit event as the window's close button.
TRun StartAndClose(const XvfbDisplay& xvfb, const std::string& data, const std::string& user, const std::string& audio) {
  TRun run;
  const pid_t game = Spawn({BF_GAME_EXECUTABLE, "--data-dir", data, "--user-dir", user},
                           {"DISPLAY=" + xvfb.Name, "SDL_AUDIODRIVER=" + audio, "BRACKENFOLD_ERRORS=stderr",
                            std::string("LSAN_OPTIONS=suppressions=") + BF_LSAN_SUPPRESSIONS});
  if (game <= 0) return run;
  run.Started = WaitForText(user + "/Brackenfold.log", "Free Space on drive ", std::chrono::seconds(30));
  kill(game, SIGTERM);
  run.Status = WaitFor(game, std::chrono::seconds(30));
  if (run.Status < 0) kill(game, SIGKILL);
  return run;
}

TEST(Window, RealGameStartsUnderXvfbAndClosesCleanly) {
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running()) << "Xvfb could not be started (scripts/setup installs it)";
  bftest::TTempDir dir;
  const std::string data = dir.File("data"), user = dir.File("user");
  WriteSmallData(data);

  const std::string log = user + "/Brackenfold.log";
  const TRun first = StartAndClose(xvfb, data, user, "dummy");
  ASSERT_TRUE(first.Started) << bftest::ReadFile(log);
  EXPECT_EQ(first.Status, 0);
  const std::string text = bftest::ReadFile(log);
  for (const char* line : {"Init Direct Draw Ok...", "Surface mode: B8G8R8", "Game Started...", "Average FPS: "})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(bftest::ReadFile(user + "/options.cfg").find("Build=106"), std::string::npos);
  // The first start unpacked the archive; the next start uses it as it is.
  const std::string unpacked = user + "/temp/game.zxc";
  ASSERT_TRUE(platform::FileExists(unpacked));
  bftest::WriteFile(unpacked, bftest::ReadFile(unpacked));
  struct stat before{};
  stat(unpacked.c_str(), &before);
  platform::RemoveFile(log);
  ASSERT_TRUE(StartAndClose(xvfb, data, user, "dummy").Started);
  struct stat after{};
  stat(unpacked.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced by a new conversion
}

TEST(Window, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running());
  bftest::TTempDir dir;
  const std::string data = dir.File("data"), user = dir.File("user");
  WriteSmallData(data);
  const TRun run = StartAndClose(xvfb, data, user, "nosuch");
  const std::string text = bftest::ReadFile(user + "/Brackenfold.log");
  ASSERT_TRUE(run.Started) << text;
  EXPECT_EQ(run.Status, 0);
  const size_t silent = text.find("Audio output unavailable (");
  ASSERT_NE(silent, std::string::npos) << text;
  EXPECT_EQ(text.find("Audio output unavailable (", silent + 1), std::string::npos);
  EXPECT_NE(text.find("); the game runs silent", silent), std::string::npos);
  EXPECT_GT(text.find("Bass init Ok..."), silent);
}

TEST(Window, MissingArchiveEndsWithAnErrorAndExitCode) {
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running());
  bftest::TTempDir dir;
  const pid_t game = Spawn({BF_GAME_EXECUTABLE, "--data-dir", dir.File("none"), "--user-dir", dir.File("user")},
                           {"DISPLAY=" + xvfb.Name, "BRACKENFOLD_ERRORS=stderr",
                            std::string("LSAN_OPTIONS=suppressions=") + BF_LSAN_SUPPRESSIONS});
  ASSERT_GT(game, 0);
  const int status = WaitFor(game, std::chrono::seconds(30));
  if (status < 0) kill(game, SIGKILL);
  EXPECT_EQ(status, 1);
  EXPECT_NE(bftest::ReadFile(dir.File("user/Brackenfold.log")).find("game.zxc"), std::string::npos);
}

}  // namespace
