// language_store.cpp
#include "app/language_store.h"

#include <stdexcept>

#include "base/helpers.h"
#include "base/zel_exception.h"

namespace bf {

// Keeps the chosen language as one value in the per-user store, cut to three characters both on
// reading and on writing.
void LoadReg(const platform::TUserStore& store, std::string& language) {
  GuardOperation("Exception Error in TZelGameEngine.LoadReg.", [&] {
    const auto value = store.ReadValue(ProductKey, "LangStr");
    if (value) language = LowerCase(value->substr(0, 3));
  });
}

void SaveLanguageToReg(platform::TUserStore& store, const std::string& language) {
  GuardOperation("Exception Error in TZelGameEngine.SaveLanguageToReg.", [&] {
    if (language.size() < 3) return;
    std::string error;
    // WriteValue reports failure by its result; throwing turns that into an error GuardOperation
    // can handle.
    if (!store.WriteValue(ProductKey, "LangStr", language.substr(0, 3), error)) throw std::runtime_error(error);
  });
}

}  // namespace bf
