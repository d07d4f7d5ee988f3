// headless_platform.cpp
#include "platform/headless/headless_platform.h"

#include <cstdio>

#include "platform/letterbox.h"

namespace platform {

namespace {

// Simulates the desktop in memory: the display class keeps surfaces and writes what it is asked
// into a THeadlessDisplayState, while the platform class records window, link and install requests
// in public fields. Input enters through the Inject methods, which build events and append them to
// one queue, and PollEvent takes them from its front. The display holds only a reference to the
// platform's DisplayState, so it must not outlive the platform, but its records remain readable
// after the display is gone. The cooperative level and mode have to be set before the primary
// surface is created, because its size and pixel format come from them.
class THeadlessDisplay : public IDisplay {
 public:
  explicit THeadlessDisplay(THeadlessDisplayState& state) : State(state) {}

  bool SetCooperativeLevel(bool fullScreen, std::string& error) override {
    if (fullScreen && State.RefuseFullScreen) {
      error = "The desktop refuses full screen";
      return false;
    }
    State.FullScreen = fullScreen;
    return true;
  }
  bool SetDisplayMode(int width, int height, int bits, std::string& error) override {
    // A refusal leaves the previous mode and format as they were, so the caller can try another
    // depth. With 32 in RefusedDepths, for instance, 32 fails and 16 still succeeds.
    if ((bits != 16 && bits != 32) || State.RefusedDepths.count(bits)) {
      error = "The display refuses the mode " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits);
      return false;
    }
    State.ModeWidth = width;
    State.ModeHeight = height;
    State.ModeBits = bits;
    Format = bits == 16 ? TPixelFormat::B5G6R5 : TPixelFormat::B8G8R8X8;
    return true;
  }
  bool CreatePrimarySurface(bool withBackBuffer, std::string&) override {
    // The mode's size counts only in full screen: after a 1024 x 768 mode a windowed surface is
    // still 800 x 600. Full screen without a mode set also falls back to 800 x 600.
    const int w = State.FullScreen && State.ModeWidth ? State.ModeWidth : 800;
    const int h = State.FullScreen && State.ModeHeight ? State.ModeHeight : 600;
    // Assigning here destroys the earlier surfaces, so pointers taken from PrimarySurface or
    // BackBuffer before this call no longer hold.
    Primary = std::make_unique<TDisplaySurface>(w, h, Format);
    Back = withBackBuffer ? std::make_unique<TDisplaySurface>(w, h, Format) : nullptr;
    return true;
  }
  TDisplaySurface* PrimarySurface() override { return Primary.get(); }
  TDisplaySurface* BackBuffer() override { return Back.get(); }
  TPixelFormat PixelFormat() const override { return Format; }
  std::unique_ptr<TDisplaySurface> CreateSurface(int width, int height) override {
    return std::make_unique<TDisplaySurface>(width, height, Format);
  }
  bf::TRect VisibleRegion() override {
    // Before a primary surface exists the region is a default rectangle.
    return Primary ? bf::TRect{0, 0, Primary->Width(), Primary->Height()} : bf::TRect{};
  }
  void Present(const bf::TRects& rects) override { State.Presents.push_back(rects); }
  bool RestoreSurfaces() override {
    ++State.Restores;
    if (Primary) Primary->Restore();
    if (Back) Back->Restore();
    return true;
  }
  void RestoreDisplayMode() override { State.ModeRestored = true; }
  void SetPacing(bool) override {}

 private:
  THeadlessDisplayState& State;
  TPixelFormat Format = TPixelFormat::B8G8R8X8;
  std::unique_ptr<TDisplaySurface> Primary, Back;
};

}  // namespace

bool THeadlessPlatform::CreateMainWindow(const TWindowSettings& settings, std::string&) {
  Settings = settings;
  WindowCaption = settings.Caption;
  FullScreen = settings.FullScreen;
  WindowCreated = true;
  return true;
}

// Only the platform's own FullScreen changes here. WindowSize follows DisplayState.FullScreen,
// which the display sets in SetCooperativeLevel.
void THeadlessPlatform::ApplyWindowStyle(bool fullScreen, int x, int y) {
  FullScreen = fullScreen;
  Settings.X = x;
  Settings.Y = y;
}

void THeadlessPlatform::CloseMainWindow() {
  Closed = true;
  Visible = false;
}

void THeadlessPlatform::MinimizeMainWindow() {
  Minimized = true;
  // The check keeps a window that is already inactive from queuing a second Deactivate. Minimized
  // stays set until an Activate event is injected.
  if (Active) InjectActivation(false);
}

bf::TPoint THeadlessPlatform::WindowSize() const {
  if (DisplayState.FullScreen) return {DisplayState.DesktopWidth, DisplayState.DesktopHeight};
  return {Settings.Width, Settings.Height};
}

// On the 1280 x 720 desktop an 800 x 600 frame is fitted to 960 x 720 with bars of 160 at the
// sides. Window point (640, 360) then gives (400, 300), while (0, 0) lies in the left bar and
// gives x = -134.
bf::TPoint THeadlessPlatform::ScreenPointOfWindow(int windowX, int windowY) const {
  const bf::TPoint size = WindowSize();
  return WindowToFrame(FitFrame(size.X, size.Y, Settings.Width, Settings.Height), Settings.Width, Settings.Height,
                       windowX, windowY);
}

std::unique_ptr<IDisplay> THeadlessPlatform::CreateDisplay(std::string&) {
  return std::make_unique<THeadlessDisplay>(DisplayState);
}

bool THeadlessPlatform::PollEvent(TEvent& event) {
  if (Queue.empty()) return false;
  event = Queue.front();
  Queue.pop_front();
  return true;
}

// The timeout is ignored: an empty queue returns false at once, so a caller's loop does not block.
bool THeadlessPlatform::WaitEvent(TEvent& event, int) { return PollEvent(event); }

void THeadlessPlatform::ShowErrorBox(const std::string& caption, const std::string& message) {
  ErrorBoxes.push_back(message);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
}

bool THeadlessPlatform::OpenUrl(const std::string& url, std::string& error) {
  if (!IsOpenableUrl(url)) {
    error = "not an http, https or mailto address: " + url;
    return false;
  }
  OpenedUrls.push_back(url);
  return true;
}

void THeadlessPlatform::ShowInstallWindow(const std::string& caption, const std::string& text) {
  // InstallWasShown is not cleared by HideInstallWindow, so a caller can still tell afterwards
  // that the window appeared.
  InstallVisible = InstallWasShown = true;
  InstallCaption = caption;
  InstallItem = text;
}

void THeadlessPlatform::UpdateInstallWindow(const std::string& caption, const std::string& item, int percent) {
  InstallCaption = caption;
  InstallItem = item;
  InstallPercents.push_back(percent);
}

// Activation state changes when the event is injected, before anyone polls it. PostEvent only
// queues, so an Activate sent that way leaves IsActive and Minimized alone.
void THeadlessPlatform::Inject(const TEvent& event) {
  if (event.Kind == TEventKind::Activate) {
    Active = true;
    Minimized = false;
  }
  if (event.Kind == TEventKind::Deactivate) Active = false;
  Queue.push_back(event);
}

void THeadlessPlatform::InjectActivation(bool active) {
  TEvent event;
  event.Kind = active ? TEventKind::Activate : TEventKind::Deactivate;
  Inject(event);
}

void THeadlessPlatform::InjectKey(int key, uint32_t shift) {
  TEvent event;
  event.Kind = TEventKind::KeyDown;
  event.Key = key;
  event.Shift = shift;
  Inject(event);
  // A zero character means the key types nothing, and then only the down and up events are queued.
  if (const char16_t typed = KeyPressCharOf(key, shift)) {
    TEvent press;
    press.Kind = TEventKind::KeyPress;
    press.Char = typed;
    Inject(press);
  }
  event.Kind = TEventKind::KeyUp;
  Inject(event);
}

void THeadlessPlatform::InjectText(const std::u16string& text) {
  for (char16_t c : text) {
    TEvent press;
    press.Kind = TEventKind::KeyPress;
    press.Char = c;
    Inject(press);
  }
}

void THeadlessPlatform::InjectClick(int x, int y, TMouseButton button, int clicks, uint32_t shift) {
  // Any button other than left or right counts as the middle one here.
  const uint32_t held = button == TMouseButton::Left ? ssLeft : button == TMouseButton::Right ? ssRight : ssMiddle;
  for (int i = 1; i <= clicks; ++i) {
    TEvent event;
    event.Kind = TEventKind::MouseDown;
    event.X = x;
    event.Y = y;
    event.Button = button;
    event.Shift = shift | held;
    // Three clicks give a single, a double and a single press. A count of zero or less queues
    // nothing.
    event.DoubleClick = i % 2 == 0;
    Inject(event);
    event.Kind = TEventKind::MouseUp;
    // The button is already up at the release, so its bit leaves the shift state and only the
    // caller's keys remain.
    event.Shift = shift;
    event.DoubleClick = false;
    Inject(event);
  }
}

}  // namespace platform
