// options.h: the game's settings kept in "options.cfg" (INI format) in the user directory.
#pragma once

#include <string>

namespace bf {

// The build number written into every options file.
inline constexpr const char* BuildNumber = "106";
// DebugMode must hold exactly this value to unlock the debug keys and displays.
inline constexpr int DebugModeNumber = 317;

struct TGameOptions {
  int ScreenWidth = 800;   // used when the display mode is switched during play
  int ScreenHeight = 600;
  int BitsPerPixel = 32;
  int SoundVolume = 100;
  int MusicVolume = 100;
  int DebugMode = 0;
  int FullScreenMode = 0;  // 1 full screen, 0 window
  int WindowModeX = 0;
  int WindowModeY = 0;
  int TurnOffHint = 0;
  std::string PlayerName = "Player";
  int AnimationImages = 0;  // negative: no cached cat frames in the temp folder

  bool DebugEnabled() const { return DebugMode == DebugModeNumber; }
};

// A missing file gives every default; a value that is missing or no number gives its key's default.
TGameOptions LoadOptions(const std::string& path);

// Writes BitsPerPixel, SoundVolume, MusicVolume, FullScreenMode, TurnOffHint, PlayerName,
// AnimationImages (always as 0) and the Version section's Build; every other line of the file
// stays as it was. The file is replaced safely. False with `error` on failure.
bool SaveOptions(const std::string& path, const TGameOptions& options, std::string& error);

}  // namespace bf
