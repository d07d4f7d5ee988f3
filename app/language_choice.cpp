// language_choice.cpp
#include "app/language_choice.h"

#include <algorithm>

#include "app/language_store.h"
#include "base/helpers.h"
#include "base/log.h"
#include "platform/file_system.h"
#include "ui/zel_check_box.h"
#include "ui/zel_form.h"
#include "ui/zel_interface_engine.h"

namespace bf {

namespace {

// Finds the interface's languages by the names of the overlay files in one folder, offers them as
// radio buttons and applies the chosen one. Start settles the language, builds the buttons and
// then applies the overlays, in that order. Current is the language shown and Confirmed the one
// CancelOptions returns to. Later changes go through ChangeTo, which applies before it stores.
// Codes occur in both cases, lower from file names and upper from button names, so they are
// compared without regard to case.
constexpr int RowStep = 24;
constexpr int RowsPerColumn = 5;
constexpr int ColumnStep = 200;

// Plain ranges keep the answer independent of the C locale, and a byte outside ASCII is simply no
// letter.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "deu" gives "WLanguage_RBDEU", the form of TemplateButton; an empty code gives the bare prefix
// that ChooseCheckedLanguage looks for.
std::string ButtonName(const std::string& code) { return std::string(TLanguageChoice::Window) + "_RB" + UpperCase(code); }

// "de_DE.UTF-8", "de" or "de:en" as a language code; "" when it names none.
std::string CodeOfLocale(std::string_view locale) {
  static const std::pair<const char*, const char*> Codes[] = {{"de", "deu"}, {"fr", "fra"}, {"ru", "rus"}, {"en", "enu"}};
  const std::string two = LowerCase(locale.substr(0, 2));
  // Only a whole two-letter language counts: "de_DE" passes because its third character is "_",
  // while "POSIX" names none.
  if (locale.size() > 2 && IsAsciiLetter(locale[2])) return "";
  for (const auto& [prefix, code] : Codes)
    if (two == prefix) return code;
  return "";
}

}  // namespace

std::optional<TLanguageFileName> ParseLanguageFileName(std::string_view name) {
  const std::string lower = LowerCase(name);
  // Seven is three letters and ".lng". The length is tested first, so the look at the first three
  // characters stays inside the string.
  if (lower.size() < 7 || !lower.ends_with(".lng") || !std::all_of(lower.begin(), lower.begin() + 3, IsAsciiLetter)) return std::nullopt;
  TLanguageFileName parsed;
  parsed.Code = lower.substr(0, 3);
  const size_t underscore = lower.find('_'), dot = lower.find('.');
  // In "deu_1.lng" the underscore is at 3 and the dot at 5, so one character, "1", is read. With a
  // dot before the underscore the order stays 0.
  if (underscore != std::string::npos && dot > underscore) parsed.Order = StrToIntOrZero(lower.substr(underscore + 1, dot - underscore - 1));
  parsed.Offered = lower.find("scn") == std::string::npos;
  return parsed;
}

std::string DesktopLanguage(const TEnvironment& environment, const std::vector<std::string>& available) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    // A variable set to nothing counts as not set, and the next one is asked.
    if (value == nullptr || *value == '\0') continue;
    for (std::string_view rest = value; !rest.empty();) {
      const size_t colon = std::min(rest.find(':'), rest.size());
      const std::string code = CodeOfLocale(rest.substr(0, colon));
      // English is accepted without a file. With "de:en" and no German file, "de" is passed over
      // and "en" gives "enu".
      if (code == "enu" || std::find(available.begin(), available.end(), code) != available.end()) return code;
      // The last entry has no colon after it; the limit keeps the step from running past the end
      // and leaves rest empty, which ends the loop.
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    // The first variable with a value decides even if none of its languages is available; later
    // ones are not asked.
    break;
  }
  return "enu";
}

TLanguageChoice::TLanguageChoice(TZelInterfaceEngine& ui, platform::TUserStore& store, std::string folder)
    : Ui(ui), Store(store), Folder(std::move(folder)) {}

std::vector<std::string> TLanguageChoice::ListFolder() const {
  std::vector<std::string> files = platform::ListFiles(Folder);
  if (files.size() > MaxFiles) {
    WriteLog("The language folder holds " + std::to_string(files.size()) + " files; the first " + std::to_string(MaxFiles) + " are read");
    files.resize(MaxFiles);
  }
  return files;
}

void TLanguageChoice::Start(const TEnvironment& environment) {
  // LoadReg leaves its argument alone when nothing is stored, so an empty Current afterwards means
  // no stored language.
  Current.clear();
  LoadReg(Store, Current);
  if (Current.empty()) {
    std::vector<std::string> available;
    // Files that are not offered count too: a language with only a "scn" file can still be the
    // desktop's choice.
    for (const std::string& file : ListFolder())
      if (const auto parsed = ParseLanguageFileName(file)) available.push_back(parsed->Code);
    Current = DesktopLanguage(environment, available);
  }
  // The buttons must exist before ApplyLanguage, which checks the one of the current language.
  FillLanguageList();
  ApplyLanguage();
  // Taken last, because ApplyLanguage may have fallen back to English.
  Confirmed = Current;
}

void TLanguageChoice::FillLanguageList() {
  if (!platform::DirectoryExists(Folder)) return;
  std::vector<TLanguageFileName> offered;
  for (const std::string& file : ListFolder())
    if (auto parsed = ParseLanguageFileName(file); parsed && parsed->Offered) offered.push_back(*parsed);
  // Stable, so files with the same number keep the folder's order.
  std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
  auto* english = dynamic_cast<TZelRadioButton*>(Ui.FindObject(TemplateButton));
  if (english == nullptr) {
    if (!offered.empty()) WriteLog(std::string("The interface has no radio button ") + TemplateButton + "; no other language is offered");
    return;
  }
  int k = 0;
  for (const TLanguageFileName& language : offered) {
    // One button a language, however many of its files are offered.
    const std::string name = ButtonName(language.Code);
    // The lookup also finds buttons made by an earlier call, so a repeated call adds none twice.
    if (language.Code == "enu" || Ui.FindObject(name) != nullptr) continue;
    const int index = Ui.CreateObject(name, english->ParentName, english->ClassName());
    auto* button = dynamic_cast<TZelRadioButton*>(Ui.Object(index));
    if (button == nullptr) continue;
    button->Assign(*english);
    // The copy starts unchecked whatever the English button's state; ApplyLanguage checks the
    // right one.
    button->SetChecked(false);
    ++k;
    // k counts the buttons made, so skipped files leave no gap. The fifth is at 5 * 24 = 120 below
    // the English one; the sixth is at 144 - 144 = 0 in the second column, which takes all the
    // rest.
    const bool firstColumn = k <= RowsPerColumn;
    button->MoveTo(english->Left() + (firstColumn ? 0 : ColumnStep),
                   english->Top() + (firstColumn ? k * RowStep : k * RowStep - (RowsPerColumn + 1) * RowStep));
  }
  Ui.ResolveParents();
  if (auto* window = dynamic_cast<TZelForm*>(Ui.FindObject(english->ParentName))) {
    window->CollectChildren();
    window->UpdateAbsolutePosition();
  }
}

bool TLanguageChoice::LoadOverlays(const std::string& code, const std::vector<std::string>& files) {
  bool matched = false;
  for (const std::string& file : files) {
    const auto parsed = ParseLanguageFileName(file);
    if (!parsed || !SameTextIgnoringCase(parsed->Code, code)) continue;
    // Set before the file is read: a file that is unreadable or too large still counts as the
    // language's own, and ApplyLanguage does not fall back to English.
    matched = true;
    const std::string path = platform::JoinPath(Folder, file);
    const std::optional<platform::TBytes> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
      WriteLog("Cannot read the language file " + path);
    } else if (bytes->size() > MaxOverlayBytes) {
      WriteLog("The language file " + path + " of " + std::to_string(bytes->size()) + " bytes is too large; it is passed over");
    } else {
      Ui.LoadOverlay(*bytes);
    }
  }
  return matched;
}

void TLanguageChoice::ApplyLanguage() {
  // Without the folder the language stays as it is, but the button and the captions are still
  // brought up to date.
  if (platform::DirectoryExists(Folder)) {
    const std::vector<std::string> files = ListFolder();
    // Once for all files of the language: each overlay records only what it changes first, so
    // restoring between two files of one language would undo the first.
    Ui.RestoreOverlay();
    // English is the document's own: it needs no file, and only another language falls back.
    if (!LoadOverlays(Current, files) && !SameTextIgnoringCase(Current, English)) {
      Current = English;
      SaveLanguageToReg(Store, Current);
      LoadOverlays(Current, files);
    }
  }
  // A language with only files that are not offered has no button to check.
  if (Ui.FindObject(ButtonName(Current)) != nullptr) Ui.SetProp(ButtonName(Current), "Checked", "true");
  if (RefreshCaptions) RefreshCaptions();
}

void TLanguageChoice::ChangeTo(const std::string& code) {
  Current = code;
  ApplyLanguage();
  // Stored after applying, so a fallback to English is what gets remembered.
  SaveLanguageToReg(Store, Current);
}

bool TLanguageChoice::ChooseCheckedLanguage() {
  const std::string prefix = ButtonName("");
  for (int k = 0; k < Ui.Count(); ++k) {
    const auto* button = dynamic_cast<const TZelRadioButton*>(Ui.Object(k));
    if (button == nullptr || button->ParentName != Window || !button->Checked()) continue;
    const std::string& name = button->Name();
    // The length test makes sure that three characters follow the prefix, as in "WLanguage_RBDEU",
    // which gives "DEU".
    if (name.size() < prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string chosen = name.substr(prefix.size(), 3);
    if (SameTextIgnoringCase(chosen, Current)) return false;
    // Must come before ChangeTo overwrites Current, so that CancelOptions can bring back the
    // language shown until now.
    Confirmed = Current;
    ChangeTo(chosen);
    return true;
  }
  return false;
}

bool TLanguageChoice::CancelOptions() {
  if (SameTextIgnoringCase(Current, Confirmed)) return false;
  ChangeTo(Confirmed);
  return true;
}

}  // namespace bf
