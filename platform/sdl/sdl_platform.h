// sdl_platform.h: the platform over SDL2 (window, events, display, message box, clipboard).
#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform {

// Creates the SDL2 backend; nothing when SDL's video cannot start (no display).
std::unique_ptr<IPlatform> CreateSdlPlatform(std::string& error);

}  // namespace platform
