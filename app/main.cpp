// main.cpp: program entry: the command line, the platform, the engine object, the loop.
#include <cstdio>

#include "app/command_line.h"
#include "app/game_engine.h"
#include "platform/application.h"
#include "platform/file_system.h"
#include "platform/sdl/sdl_platform.h"

// Where an installed copy keeps its data, relative to its executable; set by the build from the
// install directories.
#ifndef BF_INSTALLED_DATA_DIR
#define BF_INSTALLED_DATA_DIR "../share/brackenfold"
#endif

int main(int argc, char** argv) {
  const bf::TCommandLine line = bf::ParseCommandLine(argc, argv);
  if (!line.Error.empty()) {
    std::fprintf(stderr, "brackenfold: %s\n%s", line.Error.c_str(), bf::UsageText().c_str());
    return 2;
  }
  if (line.Help) {
    std::fputs(bf::UsageText().c_str(), stdout);
    return 0;
  }
  if (line.Version) {
    std::printf("Brackenfold %s (build %s)\n", bf::ProgramVersion, bf::BuildNumber);
    return 0;
  }

  std::string error;
  auto platform = platform::CreateSdlPlatform(error);
  if (!platform) {
    std::fprintf(stderr, "brackenfold: %s\n", error.c_str());
    return 1;
  }
  const auto dirs = platform::ResolveDirectories(platform::ExecutableDirectory(), line.DataDir, line.UserDir, BF_INSTALLED_DATA_DIR);

  platform::TApplication app(*platform);
  int exitCode = 0;
  {
    bf::TZelGameEngine engine(*platform, app, dirs);
    engine.SetPacing(!line.NoPacing);
    engine.SetCommandLine(line);
    if (engine.FormCreate()) {
      app.Run();
      engine.FormDestroy();
    }
    exitCode = engine.ExitCode();
  }
  return exitCode;
}
