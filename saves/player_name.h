// player_name.h: the one cleaning of a typed player name, applied before a name is stored.
#pragma once

#include <string>
#include <string_view>

namespace bf {

// Names are kept to this many characters (not bytes).
inline constexpr int MaxPlayerNameChars = 16;

// Drops the characters that would break the files' markup (" < > & ;) and control characters,
// trims blanks at both ends and keeps the first MaxPlayerNameChars characters, never cutting a
// character apart. Ill-formed UTF-8 becomes U+FFFD. An empty result means no name was given.
std::string CleanPlayerName(std::string_view typed);

}  // namespace bf
