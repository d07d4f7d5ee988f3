// The language shown: overlay file names, the buttons of the language window, the overlays
// applied and undone, the fall back to English, the window's OK, the options' Cancel and the
// store across a restart; over a small interface and overlay files in a temporary folder.
#include "app/language_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/language_store.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/interface_text.h"
#include "ui/zel_check_box.h"
#include "ui/zel_form.h"
#include "ui/zel_interface_engine.h"

namespace {

using bf_test::Obj;
using bf_test::P;

// The English button at (40, 72), 24 high, is the template for the buttons made for other
// languages, and the places expected in the tests follow from it. The title's two captions are the
// ones the overlays change.
const std::string Document = "<ZelInterface Version=\"1.0\">\r\n" +
                             Obj("TZelForm", "WLanguage", "Screen", P("Width", "400") + P("Height", "300")) +
                             Obj("TZelRadioButton", "WLanguage_RBENU", "WLanguage",
                                 P("Left", "40") + P("Top", "72") + P("Width", "180") + P("Height", "24") + P("RadioGroup", "1") +
                                     P("Caption", "English")) +
                             Obj("TZelForm", "WTitle", "Screen", P("Width", "800") + P("Height", "600")) +
                             Obj("TZelLabel", "WTitle_BStartGame", "WTitle", P("Caption", "Play")) +
                             Obj("TZelLabel", "WTitle_BQuit", "WTitle", P("Caption", "Quit")) + "</ZelInterface>\r\n";

// Builds an overlay that names objects already in the document and gives each only a new caption.
// An object left out of the map keeps the caption it had.
std::string Overlay(const std::map<std::string, std::string>& captions) {
  std::string text = "<ZelInterface Version=\"1.0\">\r\n";
  for (const auto& [object, caption] : captions) text += "<o c=\"TZelLabel\">" + P("Name", object) + P("Caption", caption) + "</o>\r\n";
  return text + "</ZelInterface>\r\n";
}

// Stands for a desktop with no language variables set, so that the machine running the tests
// cannot influence the result.
const char* NoEnvironment(const char*) { return nullptr; }

struct TLanguageFixture {
  explicit TLanguageFixture(const std::map<std::string, std::string>& files = {}) {
    platform::CreateDirectories(Folder());
    for (const auto& [name, text] : files) bftest::WriteFile(platform::JoinPath(Folder(), name), text);
    Restart();
  }
  std::string Folder() const { return Dir.File("lng"); }
  // A new run: a fresh interface, the same folder and store.
  void Restart() {
    // The choice was given a reference to the old interface, so it has to go before that interface
    // is replaced.
    Choice.reset();
    Ui = std::make_unique<bf::TZelInterfaceEngine>();
    Ui->LoadInterface(bf_test::Bytes(Document));
    Choice = std::make_unique<bf::TLanguageChoice>(*Ui, Store, Folder());
  }
  // The fallback text keeps a missing object or property apart from an empty caption.
  std::string Caption(const char* object) const { return Ui->GetProp(object, "Caption").value_or("(none)"); }
  std::optional<std::string> Stored() const { return Store.ReadValue(bf::ProductKey, "LangStr"); }
  void StoreLanguage(const std::string& code) { bf::SaveLanguageToReg(Store, code); }
  bool Checked(const std::string& button) const { return Ui->GetProp(button, "Checked") == "true"; }

  // The order of the fields matters: the store's path comes from the folder above it, and since
  // members are destroyed in reverse, the choice goes before the interface and the store it was
  // built on.
  bftest::TTempDir Dir;
  platform::TUserStore Store{Dir.File("cfg")};
  std::unique_ptr<bf::TZelInterfaceEngine> Ui;
  std::unique_ptr<bf::TLanguageChoice> Choice;
};

// The two German overlays change one caption each, so a test can tell whether both files of a
// language were applied. The French one changes both in a single file.
const std::string German = Overlay({{"WTitle_BStartGame", "Spielen"}});
const std::string GermanQuit = Overlay({{"WTitle_BQuit", "Beenden"}});
const std::string French = Overlay({{"WTitle_BStartGame", "Jouer"}, {"WTitle_BQuit", "Quitter"}});

TEST(LanguageChoice, FileNamesGiveCodeOrderAndWhetherOffered) {
  struct TCase {
    const char* Name;
    bool Valid;
    const char* Code;
    int Order;
    bool Offered;
  };
  // A name needs three letters and the .lng ending, in either case, and the code comes back in
  // lower case. The order is 0 when there is no number right after the code, as in "deu.x_3.lng",
  // or when the number is too large to hold. A name such as "deu_scn.lng" is valid, but gives its
  // language no button.
  const TCase cases[] = {
      {"deu_1.lng", true, "deu", 1, true},      {"FRA_2.LNG", true, "fra", 2, true},     {"deu_scn.lng", true, "deu", 0, false},
      {"rus.lng", true, "rus", 0, true},        {"deu_99999999999999999999.lng", true, "deu", 0, true},
      {"deu.x_3.lng", true, "deu", 0, true},    {"de.lng", false, "", 0, false},         {"12x_1.lng", false, "", 0, false},
      {"deu_1.txt", false, "", 0, false},       {".lng", false, "", 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto parsed = bf::ParseLanguageFileName(c.Name);
    ASSERT_EQ(parsed.has_value(), c.Valid);
    if (!parsed) continue;
    EXPECT_EQ(parsed->Code, c.Code);
    EXPECT_EQ(parsed->Order, c.Order);
    EXPECT_EQ(parsed->Offered, c.Offered);
  }
}

TEST(LanguageChoice, OneButtonPerOfferedLanguageInOrderWithASecondColumnAfterFive) {
  struct TCase {
    const char* Fault;
    std::vector<const char*> Files;
    std::vector<std::string> Buttons;  // "name left top", in the order made
  };
  // The English button takes the first row at top 72, so the first new one stands at 96 and the
  // fifth at 192. The sixth starts the second column at (240, 72), level with the English one. Two
  // files of one language share a button, and English gets no second one even with a file of its
  // own.
  const TCase cases[] = {
      {"by number", {"deu_2.lng", "fra_1.lng", "rus_3.lng"}, {"WLanguage_RBFRA 40 96", "WLanguage_RBDEU 40 120", "WLanguage_RBRUS 40 144"}},
      {"seven", {"aaa_1.lng", "bbb_2.lng", "ccc_3.lng", "ddd_4.lng", "eee_5.lng", "fff_6.lng", "ggg_7.lng"},
       {"WLanguage_RBAAA 40 96", "WLanguage_RBBBB 40 120", "WLanguage_RBCCC 40 144", "WLanguage_RBDDD 40 168",
        "WLanguage_RBEEE 40 192", "WLanguage_RBFFF 240 72", "WLanguage_RBGGG 240 96"}},
      {"two files of one language", {"deu_1.lng", "deu_2.lng"}, {"WLanguage_RBDEU 40 96"}},
      {"English and not offered", {"enu_0.lng", "deu_scn.lng", "de.lng", "12x_1.lng", "fra_1.lng"}, {"WLanguage_RBFRA 40 96"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fault);
    std::map<std::string, std::string> files;
    // Every file has the same content, because only the names decide the buttons.
    for (const char* f : c.Files) files[f] = German;
    TLanguageFixture t(files);
    // The list is filled without Start, so no overlay is applied and the new buttons keep the
    // template's caption.
    t.Choice->FillLanguageList();
    std::vector<std::string> made;
    auto* window = dynamic_cast<bf::TZelForm*>(t.Ui->FindObject("WLanguage"));
    ASSERT_NE(window, nullptr);
    // Objects are walked in the interface's own order, which gives the buttons in the order they
    // were made. The document's English button is skipped.
    for (int k = 0; k < t.Ui->Count(); ++k) {
      auto* button = dynamic_cast<bf::TZelRadioButton*>(t.Ui->Object(k));
      if (button == nullptr || button->Name() == "WLanguage_RBENU") continue;
      made.push_back(button->Name() + " " + std::to_string(button->Left()) + " " + std::to_string(button->Top()));
      EXPECT_FALSE(button->Checked());
      EXPECT_EQ(t.Caption(button->Name().c_str()), "English");  // the template's, until an overlay names it
      EXPECT_EQ(button->Parent(), window);
      // The button must be placed relative to the window and also be in the window's list of
      // children, not just point to it as its parent.
      EXPECT_EQ(button->AbsTop(), window->AbsTop() + button->Top());
      EXPECT_NE(std::find(window->Children().begin(), window->Children().end(), button), window->Children().end());
    }
    EXPECT_EQ(made, c.Buttons);
  }
}

TEST(LanguageChoice, EveryFileOfTheLanguageTakesEffectAndEnglishComesBackWhole) {
  TLanguageFixture t({{"deu_1.lng", German}, {"deu_scn.lng", GermanQuit}, {"fra_2.lng", French}});
  // The code is stored in upper case while the file names are in lower case, so the match must
  // ignore case.
  t.StoreLanguage("DEU");
  int refreshed = 0;
  std::string seen;
  // The callback reads a caption at the moment it is called, which shows that it runs after the
  // overlays were applied and not before.
  t.Choice->SetCaptionRefresh([&] {
    ++refreshed;
    seen = t.Caption("WTitle_BStartGame");
  });
  t.Choice->Start(NoEnvironment);
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Spielen");
  EXPECT_EQ(t.Caption("WTitle_BQuit"), "Beenden");
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(seen, "Spielen");  // the composed captions are made from the language shown
  EXPECT_TRUE(t.Checked("WLanguage_RBDEU"));
  EXPECT_EQ(t.Choice->ConfirmedLanguage(), "deu");

  // French over German: nothing of the German stays.
  t.Ui->SetProp("WLanguage_RBFRA", "Checked", "true");
  EXPECT_TRUE(t.Choice->ChooseCheckedLanguage());
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Jouer");
  EXPECT_EQ(t.Caption("WTitle_BQuit"), "Quitter");
  EXPECT_EQ(t.Stored(), "FRA");

  // English has no file here: every caption the document gave comes back.
  t.Ui->SetProp("WLanguage_RBENU", "Checked", "true");
  EXPECT_TRUE(t.Choice->ChooseCheckedLanguage());
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Play");
  EXPECT_EQ(t.Caption("WTitle_BQuit"), "Quit");
  EXPECT_EQ(t.Stored(), "ENU");
  EXPECT_EQ(t.Choice->CurrentLanguage(), "ENU");
  EXPECT_FALSE(t.Choice->ChooseCheckedLanguage());  // the same language again changes nothing
  // One refresh each for the start, for French and for English makes 3. Choosing English a second
  // time must not add another.
  EXPECT_EQ(refreshed, 3);
}

// The fallback is complete: the current, confirmed and stored language all become ENU, and the
// English button is checked. The unusable code is overwritten in the store, so the next start does
// not meet it again.
TEST(LanguageChoice, AStoredLanguageWithoutFilesStartsInEnglishAndStoresIt) {
  TLanguageFixture t({{"deu_1.lng", German}});
  t.StoreLanguage("xyz");
  t.Choice->Start(NoEnvironment);
  EXPECT_EQ(t.Choice->CurrentLanguage(), "ENU");
  EXPECT_EQ(t.Choice->ConfirmedLanguage(), "ENU");
  EXPECT_EQ(t.Stored(), "ENU");
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Play");
  EXPECT_TRUE(t.Checked("WLanguage_RBENU"));
  EXPECT_FALSE(t.Checked("WLanguage_RBDEU"));
}

TEST(LanguageChoice, CancelOfTheOptionsReturnsToTheConfirmedLanguageAndARestartKeepsTheChoice) {
  TLanguageFixture t({{"deu_1.lng", German}, {"fra_2.lng", French}});
  t.Choice->Start(NoEnvironment);
  // Lower case marks the language taken from the desktop, while the fallback from a stored code
  // without files gives "ENU".
  EXPECT_EQ(t.Choice->CurrentLanguage(), "enu");
  EXPECT_FALSE(t.Stored());  // the desktop's language is not stored

  t.Ui->SetProp("WLanguage_RBDEU", "Checked", "true");
  EXPECT_TRUE(t.Choice->ChooseCheckedLanguage());
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Spielen");
  // The choice made in the language window was already applied and stored. Cancel goes back to the
  // language last confirmed, here the one from the start, and writes that to the store as well.
  EXPECT_TRUE(t.Choice->CancelOptions());
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Play");
  EXPECT_EQ(t.Stored(), "enu");
  // The result tells whether anything was undone. The confirmed language is already shown, so a
  // second Cancel has nothing to do.
  EXPECT_FALSE(t.Choice->CancelOptions());

  t.Ui->SetProp("WLanguage_RBDEU", "Checked", "true");
  EXPECT_TRUE(t.Choice->ChooseCheckedLanguage());
  // Confirming makes German the language that Cancel returns to, so the Cancel that follows
  // changes nothing and German stays stored.
  t.Choice->ConfirmOptions();
  EXPECT_FALSE(t.Choice->CancelOptions());
  EXPECT_EQ(t.Stored(), "DEU");

  // The new run gets a fresh interface with the English captions but keeps the store, so the
  // German caption can only come from the stored choice.
  t.Restart();
  t.Choice->Start(NoEnvironment);
  EXPECT_EQ(t.Choice->CurrentLanguage(), "deu");
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Spielen");

  // Without a checked button the window's OK changes nothing.
  t.Ui->SetProp("WLanguage_RBDEU", "Checked", "false");
  EXPECT_FALSE(t.Choice->ChooseCheckedLanguage());
  EXPECT_EQ(t.Choice->CurrentLanguage(), "deu");
}

TEST(LanguageChoice, AFirstStartTakesTheDesktopsLanguageWhenItHasFiles) {
  struct TCase {
    std::map<std::string, const char*> Environment;
    const char* Language;
  };
  // Only German and French have files. LANGUAGE goes before LANG and is a list: in "pt:fr" the
  // first entry has no files, so French is taken. LC_MESSAGES set to "C" means English even though
  // LANG names French, and "defr" must not pass for German by its first two letters.
  const TCase cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "deu"},
      {{{"LANG", "ja_JP.UTF-8"}}, "enu"},
      {{{"LANGUAGE", "pt:fr"}, {"LANG", "de_DE.UTF-8"}}, "fra"},
      {{{"LC_ALL", "ru_RU.UTF-8"}}, "enu"},  // no Russian files here
      {{{"LC_MESSAGES", "C"}, {"LANG", "fr_FR"}}, "enu"},
      {{{"LANG", "defr"}}, "enu"},
      {{}, "enu"},
  };
  for (const TCase& c : cases) {
    TLanguageFixture t({{"deu_1.lng", German}, {"fra_2.lng", French}});
    // Answers as getenv does, with a null pointer for a variable that is not set.
    t.Choice->Start([&](const char* name) {
      const auto it = c.Environment.find(name);
      return it == c.Environment.end() ? nullptr : it->second;
    });
    EXPECT_EQ(t.Choice->CurrentLanguage(), c.Language) << c.Language;
    // A language found this way is used but not stored, so a later start looks at the desktop
    // again.
    EXPECT_FALSE(t.Stored());
  }
}

TEST(LanguageChoice, WithoutTheFolderOnlyEnglishExistsAndNothingIsStored) {
  TLanguageFixture t;
  // The fixture made the folder but put no files in it, and remove deletes a directory only when
  // it is empty. It goes before Start, which is where the overlays are looked for.
  std::filesystem::remove(t.Folder());
  t.StoreLanguage("DEU");
  t.Choice->Start(NoEnvironment);
  EXPECT_EQ(t.Caption("WTitle_BStartGame"), "Play");
  // Unlike a stored language whose files are missing from an existing folder, the choice stays in
  // the store here, so German can return once the folder is back.
  EXPECT_EQ(t.Stored(), "DEU");
  EXPECT_EQ(t.Ui->FindObject("WLanguage_RBDEU"), nullptr);
}

}  // namespace
