// options.cpp
#include "app/options.h"

#include "platform/ini_file.h"

namespace bf {

// The defaults live in TGameOptions alone: each read passes the field's present value as its
// fallback, so a key that cannot be read leaves the field as constructed. Several keys, such as
// DebugMode and WindowModeX, are only read here and not written by SaveOptions, so they change by
// editing the file.
TGameOptions LoadOptions(const std::string& path) {
  const platform::TIniFile ini(path);
  TGameOptions o;
  const std::string s = "Options";
  o.ScreenWidth = ini.ReadInteger(s, "ScreenWidth", o.ScreenWidth);
  o.ScreenHeight = ini.ReadInteger(s, "ScreenHeight", o.ScreenHeight);
  o.BitsPerPixel = ini.ReadInteger(s, "BitsPerPixel", o.BitsPerPixel);
  o.SoundVolume = ini.ReadInteger(s, "SoundVolume", o.SoundVolume);
  o.MusicVolume = ini.ReadInteger(s, "MusicVolume", o.MusicVolume);
  o.DebugMode = ini.ReadInteger(s, "DebugMode", o.DebugMode);
  o.FullScreenMode = ini.ReadInteger(s, "FullScreenMode", o.FullScreenMode);
  o.WindowModeX = ini.ReadInteger(s, "WindowModeX", o.WindowModeX);
  o.WindowModeY = ini.ReadInteger(s, "WindowModeY", o.WindowModeY);
  o.TurnOffHint = ini.ReadInteger(s, "TurnOffHint", o.TurnOffHint);
  o.PlayerName = ini.ReadString(s, "PlayerName", o.PlayerName);
  o.AnimationImages = ini.ReadInteger(s, "AnimationImages", o.AnimationImages);
  return o;
}

bool SaveOptions(const std::string& path, const TGameOptions& options, std::string& error) {
  // Opened on the existing path, not started empty, because keys that are not written below must
  // survive the save: a DebugMode of 317 set by hand is still there afterwards.
  platform::TIniFile ini(path);
  const std::string s = "Options";
  ini.WriteInteger(s, "BitsPerPixel", options.BitsPerPixel);
  ini.WriteInteger(s, "SoundVolume", options.SoundVolume);
  ini.WriteInteger(s, "MusicVolume", options.MusicVolume);
  ini.WriteInteger(s, "FullScreenMode", options.FullScreenMode);
  ini.WriteInteger(s, "TurnOffHint", options.TurnOffHint);
  ini.WriteString(s, "PlayerName", options.PlayerName);
  // Cached animation frames are switched off for one run at most (a nearly full disk), so the
  // file always says 0.
  ini.WriteInteger(s, "AnimationImages", 0);
  // Stamped on every save from the program's own constant; LoadOptions does not read it back.
  ini.WriteString("Version", "Build", BuildNumber);
  return ini.Save(error);
}

}  // namespace bf
