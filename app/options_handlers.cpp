// options_handlers.cpp: the options window: filled from the options file (its Cancel, and once at
// start-up), confirmed into the file with the display switched when full screen or the colour
// depth changed, the volume sliders heard at once, and the language window's OK.
#include <cmath>

#include "app/options.h"
#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/helpers.h"

namespace bf {

namespace {

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

void TScreenHandlers::FillDisplayBoxes() {
  const bool full = Options.FullScreenMode == 1;
  Windows.SetProp("WOptions_CBFullScreen", "Checked", TrueFalse(full));
  // The depth is chosen only in full screen; a window shows at the desktop's.
  Windows.SetProp("WOptions_CB32bitColor", "Visible", TrueFalse(full));
  if (full) Windows.SetProp("WOptions_CB32bitColor", "Checked", TrueFalse(Options.BitsPerPixel == 32));
}

void TScreenHandlers::FillOptionsWindow() {
  FillDisplayBoxes();
  Windows.SetProp("WOptions_CBTurnOffHints", "Checked", TrueFalse(Options.TurnOffHint != 0));
  // The sliders' change handlers hear these too; a volume that does not change plays nothing.
  Windows.SetProp("WOptions_SMusicVolume", "Position", std::to_string(Options.MusicVolume));
  Windows.SetProp("WOptions_SSoundVolume", "Position", std::to_string(Options.SoundVolume));
  Services.Audio.Sounds().SetVolumes(Options.MusicVolume, Options.SoundVolume);
}

// Moving a slider and then Cancel gives back the saved volumes.
void TScreenHandlers::OptionsCancel() {
  if (Shell.RestoreConfirmedLanguage) Shell.RestoreConfirmedLanguage();
  Shell.ReloadOptions();
  FillOptionsWindow();
}

void TScreenHandlers::OptionsOk() {
  if (Shell.ConfirmLanguage) Shell.ConfirmLanguage();
  Options.TurnOffHint = Windows.GetProp("WOptions_CBTurnOffHints", "Checked") == "true" ? 1 : 0;
  Shell.SaveOptions();
  const bool full = Windows.GetProp("WOptions_CBFullScreen", "Checked") == "true";
  const bool deep = Windows.GetProp("WOptions_CB32bitColor", "Checked") == "true";
  bool depthChanged = false;
  if (Options.FullScreenMode == 1 && deep != (Options.BitsPerPixel == 32)) {
    Options.BitsPerPixel = deep ? 32 : 16;
    Shell.SaveOptions();
    depthChanged = true;
  }
  if (full != (Options.FullScreenMode == 1)) {
    if (Shell.ChangeWindowMode)
      Shell.ChangeWindowMode();
    else
      NotBuiltYet("ChangewindowMode");
  } else if (depthChanged) {
    if (Shell.RecreateDisplay)
      Shell.RecreateDisplay();
    else
      NotBuiltYet("RecreateDisplay");
  }
}

void TScreenHandlers::MusicVolumeChanged() {
  const int volume = static_cast<int>(std::lround(StrToFloatOrZero(Windows.GetProp("WOptions_SMusicVolume", "Position"))));
  Options.MusicVolume = volume;
  Services.Audio.Sounds().MusicVolumeChanged(volume);
}

void TScreenHandlers::SoundVolumeChanged() {
  const int volume = static_cast<int>(std::lround(StrToFloatOrZero(Windows.GetProp("WOptions_SSoundVolume", "Position"))));
  Options.SoundVolume = volume;
  Services.Audio.Sounds().SoundVolumeChanged(volume, false);
}

// The captions the code composes follow the language through its refresh (ShowWelcome,
// ShowProgressCaptions).
void TScreenHandlers::LanguageOk() {
  if (Shell.ChooseLanguage) Shell.ChooseLanguage();
  CloseTop();
  FullRedraw();
}

}  // namespace bf
