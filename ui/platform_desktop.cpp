// platform_desktop.cpp: opening links for the widgets, with the refusals logged.
#include "ui/platform_desktop.h"

#include "base/log.h"

namespace bf {

bool TPlatformDesktop::OpenLink(const std::string& url) {
  std::string error;
  if (Platform.OpenUrl(url, error)) return true;
  WriteLog("Link not opened: " + error);
  return false;
}

}  // namespace bf
