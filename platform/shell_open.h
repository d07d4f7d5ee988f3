// shell_open.h: opening an address, or a ".url" link file, in the desktop's browser or mail
// program.
#pragma once

#include <string>

namespace platform {

// The address of the file's "URL=" line; empty when the file or the line is missing.
std::string ReadUrlFile(const std::string& path);

// True for the addresses the game hands to the desktop: http, https and mailto.
bool IsOpenableUrl(const std::string& url);

// Opens an http, https or mailto address with xdg-open, started without a shell and with the
// address as a single argument. Other kinds of address are refused with `error`.
bool OpenUrl(const std::string& url, std::string& error);

// Reads the link file and opens its address with xdg-open, started without a shell and with the
// address as a single argument. Other kinds of address are refused.
bool OpenUrlFile(const std::string& path, std::string& error);

}  // namespace platform
