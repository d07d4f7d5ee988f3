// platform_desktop.h: the widgets' desktop services over the platform: its clipboard, and links
// opened through the platform after its scheme check (http, https and mailto only).
#pragma once

#include <string>

#include "platform/platform.h"
#include "ui/widget_desktop.h"

namespace bf {

class TPlatformDesktop : public IWidgetDesktop {
 public:
  explicit TPlatformDesktop(platform::IPlatform& platform) : Platform(platform) {}

  std::string ClipboardText() override { return Platform.ClipboardText(); }
  void SetClipboardText(const std::string& text) override { Platform.SetClipboardText(text); }
  // A refused address or a failed start is logged.
  bool OpenLink(const std::string& url) override;

 private:
  platform::IPlatform& Platform;
};

}  // namespace bf
