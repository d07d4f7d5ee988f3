// language_store.h: the chosen language, kept per user as the value "LangStr" of the key
// Software\Nimblewick\Brackenfold.
#pragma once

#include <string>

#include "platform/user_store.h"

namespace bf {

inline constexpr const char* ProductKey = "Software\\Nimblewick\\Brackenfold";

// The stored code's first three characters, lower-cased; `language` is left as it is when the key
// or the value is missing. Errors raise "Exception Error in TZelGameEngine.LoadReg.".
void LoadReg(const platform::TUserStore& store, std::string& language);

// Writes the first three characters of `language` when it has at least three. Errors raise
// "Exception Error in TZelGameEngine.SaveLanguageToReg.".
void SaveLanguageToReg(platform::TUserStore& store, const std::string& language);

}  // namespace bf
