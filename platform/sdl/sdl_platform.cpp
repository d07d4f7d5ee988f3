// sdl_platform.cpp: window, events, message box, clipboard and the install window over SDL2.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <sstream>

#include "base/utf_text.h"
#include "platform/letterbox.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

// "24,16" -> {24, 16}: depths a test makes the display refuse.
std::set<int> RefusedDepthsFromEnvironment() {
  std::set<int> depths;
  const char* text = std::getenv("BRACKENFOLD_REFUSE_DEPTHS");
  if (!text) return depths;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const int bits = std::atoi(item.c_str());
    if (bits > 0) depths.insert(bits);
  }
  return depths;
}

// The keys held as of `mod`; by default the keyboard's state now, which a batch of events has
// already moved past its earlier events.
uint32_t ShiftState(Uint16 mod = static_cast<Uint16>(SDL_GetModState())) {
  uint32_t shift = 0;
  if (mod & KMOD_SHIFT) shift |= ssShift;
  if (mod & KMOD_ALT) shift |= ssAlt;
  if (mod & KMOD_CTRL) shift |= ssCtrl;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (buttons & SDL_BUTTON_LMASK) shift |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) shift |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) shift |= ssMiddle;
  return shift;
}

class TSdlPlatform : public IPlatform {
 public:
  ~TSdlPlatform() override {
    HideInstallWindow();
    if (Window) SDL_DestroyWindow(Window);
    SDL_Quit();
  }

  bool CreateMainWindow(const TWindowSettings& settings, std::string& error) override {
    Width = settings.Width;
    Height = settings.Height;
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (settings.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Window = SDL_CreateWindow(settings.Caption.c_str(), settings.X, settings.Y, Width, Height, flags);
    if (!Window) {
      error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(Window, Width / 4, Height / 4);
    SDL_StartTextInput();
    return true;
  }

  void ApplyWindowStyle(bool fullScreen, int x, int y) override {
    if (!Window) return;
    SDL_SetWindowFullscreen(Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
      SDL_SetWindowBordered(Window, SDL_TRUE);
      SDL_SetWindowSize(Window, Width, Height);
      SDL_SetWindowPosition(Window, x, y);
    }
  }

  void ShowMainWindow() override {
    if (!Window) return;
    SDL_ShowWindow(Window);
    SDL_RaiseWindow(Window);
    // Without a window manager no focus event may ever come; a shown window is the foreground.
    if (!Active) {
      Active = true;
      TEvent event;
      event.Kind = TEventKind::Activate;
      Pending.push_back(event);
    }
  }

  void CloseMainWindow() override {
    if (Window) SDL_HideWindow(Window);
  }

  // The window manager takes the focus away, which the focus events then report.
  void MinimizeMainWindow() override {
    if (Window) SDL_MinimizeWindow(Window);
  }

  void SetCaption(const std::string& caption) override {
    CurrentCaption = caption;
    if (Window) SDL_SetWindowTitle(Window, caption.c_str());
  }
  std::string Caption() const override { return CurrentCaption; }

  std::unique_ptr<IDisplay> CreateDisplay(std::string& error) override {
    if (!Window) {
      error = "no window";
      return nullptr;
    }
    auto display = std::make_unique<TSdlDisplay>(Window, RefusedDepthsFromEnvironment());
    Display = display.get();
    return display;
  }

  std::unique_ptr<IAudioOutput> CreateAudioOutput() override { return CreateSdlAudioOutput(); }

  bool PollEvent(TEvent& event) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
    return PopPending(event);
  }

  bool WaitEvent(TEvent& event, int timeoutMs) override {
    if (PollEvent(event)) return true;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) Translate(e);
    return PollEvent(event);
  }

  void PostEvent(const TEvent& event) override { Pending.push_back(event); }
  bool IsActive() const override { return Active; }

  void ShowErrorBox(const std::string& caption, const std::string& message) override {
    const char* mode = std::getenv("BRACKENFOLD_ERRORS");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noDesktop = !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
    if (noDesktop || (mode && std::strcmp(mode, "stderr") == 0) ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), Window) != 0)
      std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
  }

  std::string ClipboardText() override {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  void SetClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  void ShowSystemCursor(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
  void SetScreenSaverEnabled(bool enabled) override { enabled ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }
  // The game's text entry reads characters, which SDL delivers with text input on; the input
  // method switch has nothing further to do here.
  void SetInputMethodEnabled(bool) override {}

  void ShowInstallWindow(const std::string& caption, const std::string& text) override {
    if (!InstallWindow)
      InstallWindow = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 330, 191, 0);
    InstallText = text;
    DrawInstallWindow(0);
  }

  void UpdateInstallWindow(const std::string& caption, const std::string& item, int percent) override {
    if (!InstallWindow) return;
    // The archive's fonts are not unpacked yet, so the current item goes into the caption.
    SDL_SetWindowTitle(InstallWindow, (caption + "  " + item).c_str());
    DrawInstallWindow(percent);
  }

  void HideInstallWindow() override {
    if (InstallWindow) SDL_DestroyWindow(InstallWindow);
    InstallWindow = nullptr;
  }

 private:
  void DrawInstallWindow(int percent) {
    SDL_Surface* s = SDL_GetWindowSurface(InstallWindow);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 36, 32));
    const SDL_Rect frame{16, 72, 289, 19};
    SDL_FillRect(s, &frame, SDL_MapRGB(s->format, 90, 84, 76));
    const SDL_Rect inner{18, 74, 285, 15};
    SDL_FillRect(s, &inner, SDL_MapRGB(s->format, 20, 18, 16));
    const SDL_Rect bar{18, 74, 285 * std::clamp(percent, 0, 100) / 100, 15};
    SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 222, 170, 84));
    SDL_UpdateWindowSurface(InstallWindow);
  }

  bool DropPendingDeactivate() {
    const auto loss = std::find_if(Pending.begin(), Pending.end(),
                                   [](const TEvent& e) { return e.Kind == TEventKind::Deactivate; });
    if (loss == Pending.end()) return false;
    Pending.erase(loss);
    return true;
  }

  bool PopPending(TEvent& event) {
    if (Pending.empty()) return false;
    event = Pending.front();
    Pending.pop_front();
    return true;
  }

  // Window pixels to game-screen pixels, through the letterbox of a scaled frame. Asked at every
  // event, so it follows a switch between window and full screen at once.
  void ToScreen(int wx, int wy, int& x, int& y) const {
    if (!Display) {
      x = wx;
      y = wy;
      return;
    }
    const bf::TPoint p = WindowToFrame(Display->FrameInWindow(), Display->FrameW(), Display->FrameH(), wx, wy);
    x = p.X;
    y = p.Y;
  }

  void Translate(const SDL_Event& e) {
    TEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.Kind = TEventKind::Close;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID != SDL_GetWindowID(Window)) return;
        ev.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TEventKind::MouseDown : TEventKind::MouseUp;
        ev.Button = e.button.button == SDL_BUTTON_RIGHT ? TMouseButton::Right
                    : e.button.button == SDL_BUTTON_MIDDLE ? TMouseButton::Middle
                                                            : TMouseButton::Left;
        ToScreen(e.button.x, e.button.y, ev.X, ev.Y);
        ev.Shift = ShiftState();
        // SDL counts a third quick press as a triple click; the desktop makes it a new single
        // press, so every second press of a run is the double-click.
        ev.DoubleClick = e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID != SDL_GetWindowID(Window)) return;
        ev.Kind = TEventKind::MouseMove;
        ToScreen(e.motion.x, e.motion.y, ev.X, ev.Y);
        ev.Shift = ShiftState();
        break;
      case SDL_MOUSEWHEEL: {
        ev.Kind = TEventKind::MouseWheel;
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches == 0) return;
        ev.WheelDelta = notches * WheelDeltaPerNotch;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ToScreen(mx, my, ev.X, ev.Y);
        ev.Shift = ShiftState();
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        ev.Kind = e.type == SDL_KEYDOWN ? TEventKind::KeyDown : TEventKind::KeyUp;
        ev.Key = VirtualKeyOf(e.key.keysym.sym);
        if (ev.Key == 0) return;
        // The keys held with this key, not after the batch: Alt let go in the same batch as
        // Enter would otherwise make Alt+Enter a plain Enter.
        ev.Shift = ShiftState(e.key.keysym.mod);
        Pending.push_back(ev);
        // Keys whose character text input does not deliver (control keys, Ctrl with a letter)
        // still give one, as on the desktop.
        const char16_t typed = e.type == SDL_KEYDOWN ? KeyPressCharOf(ev.Key, ev.Shift) : 0;
        if (typed != 0) {
          TEvent press;
          press.Kind = TEventKind::KeyPress;
          press.Char = typed;
          Pending.push_back(press);
        }
        return;
      }
      case SDL_TEXTINPUT:
        for (char16_t c : bf::Utf8ToUtf16(e.text.text)) {
          TEvent press;
          press.Kind = TEventKind::KeyPress;
          press.Char = c;
          Pending.push_back(press);
        }
        return;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(Window)) return;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (Active) return;
            Active = true;
            // Some window managers take the focus away and give it back while they switch the
            // window to or from full screen; a loss not yet handed on is forgotten with its
            // return, so play is not paused under the menu by the switch.
            if (DropPendingDeactivate()) return;
            ev.Kind = TEventKind::Activate;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!Active) return;
            Active = false;
            ev.Kind = TEventKind::Deactivate;
            break;
          case SDL_WINDOWEVENT_MOVED:
            ev.Kind = TEventKind::WindowMove;
            ev.X = e.window.data1;
            ev.Y = e.window.data2;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.Kind = TEventKind::Paint;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            ev.Kind = TEventKind::Close;
            break;
          default:
            return;
        }
        break;
      default:
        return;
    }
    Pending.push_back(ev);
  }

  SDL_Window* Window = nullptr;
  SDL_Window* InstallWindow = nullptr;
  TSdlDisplay* Display = nullptr;
  int Width = 800, Height = 600;
  bool Active = false;
  std::string CurrentCaption, InstallText;
  std::deque<TEvent> Pending;
};

}  // namespace

std::unique_ptr<IPlatform> CreateSdlPlatform(std::string& error) {
  // Native window framebuffers present a changed rectangle far faster than a renderer that
  // pushes the whole window every time.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL_Init failed: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<TSdlPlatform>();
}

}  // namespace platform
