// headless_platform.h: the platform without a desktop: an in-memory display, injected events and
// recorded requests. Tests drive the real engine through it; the game runs on it with
// --headless (useful on machines without a display).
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct THeadlessDisplayState {
  std::set<int> RefusedDepths;  // full-screen depths the display refuses
  bool RefuseFullScreen = false;  // a desktop that cannot show the game full screen
  bool FullScreen = false;
  // The desktop a full-screen window covers; a window's client area is the 800 x 600 frame.
  int DesktopWidth = 1280, DesktopHeight = 720;
  int ModeWidth = 0, ModeHeight = 0, ModeBits = 0;
  std::vector<bf::TRects> Presents;  // the rectangles of every Present call, in order
  int Restores = 0;
  bool ModeRestored = false;
};

class THeadlessPlatform : public IPlatform {
 public:
  bool CreateMainWindow(const TWindowSettings& settings, std::string& error) override;
  void ApplyWindowStyle(bool fullScreen, int x, int y) override;
  void ShowMainWindow() override { Visible = true; }
  void CloseMainWindow() override;
  void MinimizeMainWindow() override;
  void SetCaption(const std::string& caption) override { WindowCaption = caption; }
  std::string Caption() const override { return WindowCaption; }
  std::unique_ptr<IDisplay> CreateDisplay(std::string& error) override;
  bool PollEvent(TEvent& event) override;
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  void PostEvent(const TEvent& event) override { Queue.push_back(event); }
  bool IsActive() const override { return Active; }
  void ShowErrorBox(const std::string& caption, const std::string& message) override;
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  // Refuses what the desktop's would and records the rest in OpenedUrls, starting nothing.
  bool OpenUrl(const std::string& url, std::string& error) override;
  void ShowSystemCursor(bool visible) override { CursorVisible = visible; }
  void SetScreenSaverEnabled(bool enabled) override { ScreenSaverEnabled = enabled; }
  void SetInputMethodEnabled(bool enabled) override { InputMethodEnabled = enabled; }
  void ShowInstallWindow(const std::string& caption, const std::string& text) override;
  void UpdateInstallWindow(const std::string& caption, const std::string& item, int percent) override;
  void HideInstallWindow() override { InstallVisible = false; }

  // Test side: events as the desktop would send them. Activation changes IsActive at once.
  void Inject(const TEvent& event);
  void InjectActivation(bool active);
  // A key struck as the desktop sends it: key down, the character it types besides text input
  // (KeyPressCharOf), key up.
  void InjectKey(int key, uint32_t shift = 0);
  // Typed text: one character event each.
  void InjectText(const std::u16string& text);
  // `clicks` presses and releases of a button at one place, as a quick run: every second press
  // is a double-click. Presses carry the button in their shift state.
  void InjectClick(int x, int y, TMouseButton button = TMouseButton::Left, int clicks = 1, uint32_t shift = 0);
  bool HasPendingEvents() const { return !Queue.empty(); }
  // The window's size in desktop pixels in the display's present mode, and a point of it in the
  // game's 800 x 600 pixels, through the same letterbox as the SDL backend.
  bf::TPoint WindowSize() const;
  bf::TPoint ScreenPointOfWindow(int windowX, int windowY) const;

  THeadlessDisplayState DisplayState;
  TWindowSettings Settings;
  bool WindowCreated = false, Visible = false, Closed = false, FullScreen = false, Minimized = false;
  bool Active = true;
  bool CursorVisible = true, ScreenSaverEnabled = true, InputMethodEnabled = true;
  std::string WindowCaption, Clipboard;
  std::vector<std::string> ErrorBoxes;
  std::vector<std::string> OpenedUrls;
  bool InstallVisible = false;
  bool InstallWasShown = false;
  std::string InstallCaption, InstallItem;
  std::vector<int> InstallPercents;

 private:
  std::deque<TEvent> Queue;
};

}  // namespace platform
