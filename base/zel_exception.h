// zel_exception.h: the engine's exception; creating one writes its message to the log, so nested
// failures leave a chain of lines even when they are caught later. Like the log it belongs to the
// main thread (base/main_thread.h): code on other threads reports through a queue instead.
#pragma once

#include <stdexcept>
#include <string>

namespace bf {

class ZelException : public std::runtime_error {
 public:
  explicit ZelException(const std::string& message);
};

// Runs `body`; any exception becomes a ZelException with `message` (the inner one was logged
// already when it was a ZelException; a plain error's text is logged first so the chain is kept).
template <typename Body>
auto GuardOperation(const std::string& message, Body&& body) -> decltype(body());

// The same for operations that run many times a frame: `makeMessage` makes the text only when
// there is an exception to report.
template <typename MakeMessage, typename Body>
auto GuardOperationLazy(MakeMessage&& makeMessage, Body&& body) -> decltype(body());

}  // namespace bf

namespace bf {
void LogPlainError(const std::exception& e);

template <typename Body>
auto GuardOperation(const std::string& message, Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const ZelException&) {
    throw ZelException(message);
  } catch (const std::exception& e) {
    LogPlainError(e);
    throw ZelException(message);
  }
}

template <typename MakeMessage, typename Body>
auto GuardOperationLazy(MakeMessage&& makeMessage, Body&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const ZelException&) {
    throw ZelException(makeMessage());
  } catch (const std::exception& e) {
    LogPlainError(e);
    throw ZelException(makeMessage());
  }
}
}  // namespace bf
