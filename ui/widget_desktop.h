// widget_desktop.h: the desktop services a widget may ask for through its engine: the clipboard
// (UTF-8 text) and opening a link in the desktop's browser or mail program. The game's engine
// hands in the platform's; tests hand in a recording one.
#pragma once

#include <string>

namespace bf {

class IWidgetDesktop {
 public:
  virtual ~IWidgetDesktop() = default;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Opens an http, https or mailto address; anything else is refused (false, logged).
  virtual bool OpenLink(const std::string& url) = 0;
};

}  // namespace bf
