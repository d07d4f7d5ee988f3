// platform.h: what the game needs from the desktop besides the display: one window and its
// events, message boxes, the clipboard, links opened in the desktop's browser, the cursor, the
// screen saver and the install window of the first start, and the sound device. The SDL2 backend and the headless backend implement it.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/null_audio_output.h"
#include "platform/shell_open.h"

namespace platform {

struct TWindowSettings {
  std::string Caption;
  bool FullScreen = false;
  int X = 0;  // windowed: the window's top-left corner on the desktop
  int Y = 0;
  int Width = 800;  // the game screen; the window's client area in windowed mode at 1:1
  int Height = 600;
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  // Creates the hidden main window. False with `error` when no window can be made.
  virtual bool CreateMainWindow(const TWindowSettings& settings, std::string& error) = 0;
  // Full screen: borderless, desktop-sized, the frame scaled with its aspect kept. Windowed: a
  // normal resizable window at (x, y) with an 800 x 600 client area.
  virtual void ApplyWindowStyle(bool fullScreen, int x, int y) = 0;
  virtual void ShowMainWindow() = 0;
  virtual void CloseMainWindow() = 0;
  // Down to the task bar; the loss of the foreground follows as a Deactivate.
  virtual void MinimizeMainWindow() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;

  // The display over the main window (created after the window).
  virtual std::unique_ptr<IDisplay> CreateDisplay(std::string& error) = 0;
  // The sound device. Without one of its own a backend gives an output that opens and is never
  // pulled, so headless runs go through the whole audio path but hear nothing.
  virtual std::unique_ptr<IAudioOutput> CreateAudioOutput() { return std::make_unique<TNullAudioOutput>(); }

  virtual bool PollEvent(TEvent& event) = 0;
  // Waits up to `timeoutMs` for an event.
  virtual bool WaitEvent(TEvent& event, int timeoutMs) = 0;
  // Queues an event behind the pending ones (the private messages).
  virtual void PostEvent(const TEvent& event) = 0;
  virtual bool IsActive() const = 0;

  // A message box with an error icon and an OK button; where none can be shown, the message
  // goes to standard error.
  virtual void ShowErrorBox(const std::string& caption, const std::string& message) = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Opens an http, https or mailto address in the desktop's browser or mail program (xdg-open,
  // started without a shell); anything else is refused with `error`.
  virtual bool OpenUrl(const std::string& url, std::string& error) { return ::platform::OpenUrl(url, error); }
  virtual void ShowSystemCursor(bool visible) = 0;
  // The screen saver is held off while the game is in the foreground.
  virtual void SetScreenSaverEnabled(bool enabled) = 0;
  virtual void SetInputMethodEnabled(bool enabled) = 0;

  // The small window of the first start that shows the unpacking of the game's pictures.
  virtual void ShowInstallWindow(const std::string& caption, const std::string& text) = 0;
  virtual void UpdateInstallWindow(const std::string& caption, const std::string& item, int percent) = 0;
  virtual void HideInstallWindow() = 0;
};

}  // namespace platform
