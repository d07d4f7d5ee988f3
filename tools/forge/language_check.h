// language_check.h: the checks the builder runs on every language overlay before it ships: the
// overlay reads as the game's reader reads it; it names only objects and properties the
// interface has; every caption that needs a translation has one, with the mark-up of the
// English; every character has a glyph in its widget's font; and every text, laid out by the
// game's own widgets in the real fonts, fits its widget without a word cut.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/picture_codec.h"
#include "tools/forge/font_sheet.h"
#include "tools/forge/language_source.h"

namespace forge {

// A refused overlay; the message names the file, and the window and widget at fault.
class TLanguageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Captions the code writes itself (counts, the greeting, the level on the map) or that are the
// same in every language (the game's name): no translation needs them.
bool CaptionNeedsNoTranslation(const std::string& object);

// The radio button of a language in the language window; the game makes it at run time as a
// copy of the English one.
std::string LanguageButtonName(const std::string& code);
constexpr const char* LanguageTemplateButton = "WLanguage_RBENU";

struct TLanguageFacts {
  std::string Document;                                 // the interface document
  const std::vector<TFontSheet>* Fonts = nullptr;       // the pack's fonts
  const std::map<std::string, bf::TPicture>* Pictures = nullptr;  // drawn pictures by the game's name
  std::vector<std::string> Codes;                       // every shipped language, "enu" included
};

// Every caption of the document that needs a translation has an entry. Throws TLanguageError.
void CheckCoverage(const std::string& fileName, const std::vector<TTranslation>& entries, const std::string& document);

// The overlay as it would ship under `fileName`. Throws TLanguageError at the first fault.
void CheckOverlay(const std::string& fileName, const std::string& overlay, const TLanguageFacts& facts);

}  // namespace forge
