// application.cpp
#include "platform/application.h"

#include <cstdio>

namespace platform {

// Turns platform events into handler calls. RunOnce drains the queue through Handle, which offers
// each event to the hook and then to the dispatcher, and afterwards runs one idle pass or waits
// for an event. Handlers run inside Guarded, so a std::exception ends that one call and the loop
// goes on.
template <typename F>
void TApplication::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(e);
    } else {
      std::fprintf(stderr, "%s\n", e.what());
    }
  }
}

void TApplication::PostRestoreMessage() {
  TEvent event;
  event.Kind = TEventKind::Private;
  event.Message = RestoreMessage;
  event.Value = RestoreMessageValue;
  Platform.PostEvent(event);
}

void TApplication::Handle(const TEvent& event) {
  Guarded([&] {
    bool handled = false;
    if (Hook) Hook(event, handled);
    if (!handled && Dispatch) Dispatch(event);
  });
}

void TApplication::ProcessMessages() {
  TEvent event;
  while (!Terminated && Platform.PollEvent(event)) Handle(event);
}

void TApplication::RunOnce(int waitMs) {
  ProcessMessages();
  // A handler may have called Terminate during the drain; no idle pass or wait may follow then.
  if (Terminated) return;
  if (Idle && Platform.IsActive()) {
    // Copy, so an idle pass may remove or replace the handler.
    auto idle = Idle;
    Guarded([&] { idle(); });
    return;
  }
  TEvent event;
  if (Platform.WaitEvent(event, waitMs)) Handle(event);
}

void TApplication::Run() {
  while (!Terminated) RunOnce();
}

}  // namespace platform
