// language_choice.h: the languages of the interface: which ones the "lng" folder beside the game
// offers (a radio button each in the window "WLanguage", copied from the English one), the one
// shown (its overlays set over the English of the interface document), and the one remembered
// in the per-user store. English is the document's own language and needs no file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_store.h"

namespace bf {

class TZelInterfaceEngine;

// An overlay's file name: "deu_1.lng" is German, offered in place 1; "deu_scn.lng" is German,
// applied but not offered.
struct TLanguageFileName {
  std::string Code;  // three ASCII letters, lower case
  int Order = 0;     // the number between the first "_" and the first "."; 0 without one
  bool Offered = true;
};
// Nothing for a name that does not end in ".lng" (in any case) or does not start with three
// ASCII letters.
std::optional<TLanguageFileName> ParseLanguageFileName(std::string_view name);

// Reads an environment variable; nullptr when it is not set.
using TEnvironment = std::function<const char*(const char*)>;

// The language of the desktop for a first start: the first of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG that is set decides ("de_DE.UTF-8" is German; LANGUAGE may list several, the first
// available wins). Only languages in `available` count; anything else is "enu".
std::string DesktopLanguage(const TEnvironment& environment, const std::vector<std::string>& available);

class TLanguageChoice {
 public:
  static constexpr const char* English = "ENU";
  static constexpr const char* Window = "WLanguage";
  static constexpr const char* TemplateButton = "WLanguage_RBENU";
  // A folder of more entries than this is read only this far.
  static constexpr size_t MaxFiles = 64;
  // A larger overlay is passed over (logged): no translation comes near it.
  static constexpr size_t MaxOverlayBytes = 1024 * 1024;

  // `folder` holds the overlays (the data folder's "lng").
  TLanguageChoice(TZelInterfaceEngine& ui, platform::TUserStore& store, std::string folder);

  // Run after every change of language, once the overlays are applied: the captions the code
  // composes from translated parts (the greeting, the counts, the mode markers).
  void SetCaptionRefresh(std::function<void()> refresh) { RefreshCaptions = std::move(refresh); }

  // Start-up: the stored language, else the desktop's (not stored); the buttons; the overlays.
  // The language confirmed is then the one shown.
  void Start(const TEnvironment& environment);

  // One radio button per offered language but English, in the order of the file names'
  // numbers, 24 pixels apart below the English one; from the sixth on in a second column 200
  // pixels to the right, starting level with the English one.
  void FillLanguageList();
  // Sets the English back, then applies every overlay of the current language in the folder's
  // order. Another language without files falls back to English, which is stored. Checks the
  // language's button and refreshes the composed captions.
  void ApplyLanguage();

  // The OK of "WLanguage": the checked button's language becomes the current one, applied and
  // stored; nothing without a checked button. True when the language changed. Closing the window
  // and redrawing are the caller's.
  bool ChooseCheckedLanguage();
  // The options window's OK keeps the language shown; its Cancel goes back to the one confirmed
  // before (true when that changed the language).
  void ConfirmOptions() { Confirmed = Current; }
  bool CancelOptions();

  const std::string& CurrentLanguage() const { return Current; }
  const std::string& ConfirmedLanguage() const { return Confirmed; }

 private:
  std::vector<std::string> ListFolder() const;
  // Applies every file of `code`; false when none belongs to it.
  bool LoadOverlays(const std::string& code, const std::vector<std::string>& files);
  void ChangeTo(const std::string& code);

  TZelInterfaceEngine& Ui;
  platform::TUserStore& Store;
  std::string Folder;
  std::function<void()> RefreshCaptions;
  std::string Current;
  std::string Confirmed;
};

}  // namespace bf
