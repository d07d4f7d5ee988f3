// application.h: the application object: the message loop with its hook, the idle handler that
// runs pass after pass while the game is in the foreground, the exception handler, private
// messages and termination.
#pragma once

#include <exception>
#include <functional>

#include "platform/platform.h"

namespace platform {

class TApplication {
 public:
  explicit TApplication(IPlatform& platform) : Platform(platform) {}

  void InstallIdleHandler(std::function<void()> idle) { Idle = std::move(idle); }
  void RemoveIdleHandler() { Idle = nullptr; }
  bool IdleInstalled() const { return static_cast<bool>(Idle); }

  // Receives every exception that escapes a handler of the loop.
  void SetExceptionHandler(std::function<void(const std::exception&)> handler) { OnException = std::move(handler); }
  // Sees every message before it is dispatched; setting `handled` swallows it.
  void SetMessageHook(std::function<void(const TEvent&, bool& handled)> hook) { Hook = std::move(hook); }
  // Where messages go after the hook: the main window's handlers.
  void SetDispatcher(std::function<void(const TEvent&)> dispatch) { Dispatch = std::move(dispatch); }

  void PostRestoreMessage();
  // Handles every pending message (used from inside long operations such as progress callbacks).
  void ProcessMessages();
  // One turn of the loop: pending messages, then one idle pass when the idle handler is
  // installed and the application is in the foreground, else a short wait for a message.
  void RunOnce(int waitMs = 50);
  // Turns until Terminate.
  void Run();
  void Terminate() { Terminated = true; }
  bool IsTerminated() const { return Terminated; }

  IPlatform& Host() { return Platform; }

 private:
  void Handle(const TEvent& event);
  template <typename F>
  void Guarded(F&& f);

  IPlatform& Platform;
  std::function<void()> Idle;
  std::function<void(const std::exception&)> OnException;
  std::function<void(const TEvent&, bool&)> Hook;
  std::function<void(const TEvent&)> Dispatch;
  bool Terminated = false;
};

}  // namespace platform
