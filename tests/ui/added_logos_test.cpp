// Logo files beside the game: the labels they make on named windows, the pictures loaded once,
// links read as written, from the per-user store or as files of the game folder, which links a
// click opens, and files and entries that are broken.
#include "ui/added_logos.h"

#include <gtest/gtest.h>

#include <map>

#include "base/log.h"
#include "platform/user_store.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/widget_font_fixture.h"
#include "ui/zel_label.h"

namespace {

using bf::TAddedLogos;
using bf::TZelLabel;

// Loads the files it knows, into the recording graphic's sizes.
class TFakePictures : public bf::ILogoPictures {
 public:
  // Keeps a reference, so the graphic has to outlive this object. In the fixture it belongs to the
  // engine of the base class, which is destroyed later.
  explicit TFakePictures(bf_test::TRecordingGraphic& graphic) : Graphic(graphic) {}
  std::map<std::string, std::pair<int, int>> Files;  // by path; a size of 0 does not decode
  std::vector<std::string> Loaded;
  // Having a size in the graphic is what counts as being loaded. LoadPicture enters the size under
  // the same name, so a caller that asks here first can load each picture once.
  bool HasPicture(const std::string& name) const override { return Graphic.Sizes.count(name) > 0; }
  bool LoadPicture(const std::string& name, const std::string& path, bool, std::string& error) override {
    const auto it = Files.find(path);
    // An unknown path and a width of 0 fail alike, with the error text set and neither the sizes
    // nor the list of loads touched.
    if (it == Files.end() || it->second.first == 0) {
      error = "cannot decode";
      return false;
    }
    Graphic.Sizes[name] = it->second;
    Loaded.push_back(name);
    return true;
  }

 private:
  bf_test::TRecordingGraphic& Graphic;
};

struct TLogoFixture : bf_test::TWidgetFontFixture {
  bftest::TTempDir Dir;
  // Members are built in the order they are declared, and these depend on each other: Folder needs
  // Dir, and Logos needs Pictures, Store and Folder. Moving one up would hand over an object that
  // is not built yet.
  std::string Folder = Dir.Path() + "/";
  platform::TUserStore Store{Dir.File("store")};
  TFakePictures Pictures{Engine.Graphic};
  TAddedLogos Logos{Engine, Pictures, &Store, Folder};

  void SetUp() override {
    TWidgetFontFixture::SetUp();
    // The entries name WTitle as their parent, and an entry whose window does not exist makes no
    // label, so the form has to be there before any load.
    Engine.Make("TZelForm", "WTitle", "Screen", {{"Width", "800"}, {"Height", "600"}});
    // Both spellings are listed so that the file is found by either one. That way the test for a
    // single load depends on the name of the picture and not on a path that is missing.
    Pictures.Files = {{Folder + "Logo.png", {64, 32}}, {Folder + "LOGO.PNG", {64, 32}}, {Folder + "over.png", {64, 32}},
                      {Folder + "broken.png", {0, 0}}};
  }
  void Load(const std::string& logos) { Logos.LoadText("<Logos>" + logos + "</Logos>", Folder + "AddLogo.xml"); }
  // Gives null when no such object exists and also when the object is not a label.
  TZelLabel* Logo(int n) { return dynamic_cast<TZelLabel*>(Engine.FindObject(bf_test::Numbered("AddLogo", n))); }
};

// Every entry made here sits at 20, 540 on WTitle. The click test relies on that place.
std::string Entry(const std::string& inside, const char* tag = "Logo") {
  return std::string("<") + tag + "><Position x=\"20\" y=\"540\"/><Parent>WTitle</Parent>" + inside + "</" + tag + ">";
}

TEST_F(TLogoFixture, ALogoWithAPictureAndALinkOnItsWindow) {
  Load(Entry("<Picture>Logo.png</Picture><PictureMouseOn>over.png</PictureMouseOn>"
             "<URL Source=\"web\">https://example.invalid/</URL>"));
  TZelLabel* logo = Logo(0);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->ParentName, "WTitle");
  EXPECT_EQ(logo->AbsLeft(), 20);
  EXPECT_EQ(logo->AbsTop(), 540);
  // The picture is known by its name in lower case, though the entry says "Logo.png".
  EXPECT_EQ(logo->Picture(), "logo.png");
  EXPECT_EQ(logo->MouseOverPicture(), "over.png");
  EXPECT_EQ(logo->MouseDownPicture(), "logo.png") << "a missing state picture is the picture";
  EXPECT_EQ(logo->Width(), 64);
  EXPECT_EQ(logo->Height(), 32);
  EXPECT_TRUE(logo->Visible());
  auto& form = Engine.Get<bf::TZelForm>("WTitle");
  EXPECT_NE(std::find(form.Children().begin(), form.Children().end(), logo), form.Children().end());
  EXPECT_EQ(Logos.Links(), (std::vector<std::string>{"https://example.invalid/"}));

  // A click on it queues the handler's script; the handler opens the link of its sender.
  form.Draw();
  EXPECT_EQ(Engine.Graphic.DrawnPictures(), (std::vector<std::string>{"logo.png"}));
  // The logo covers 64 by 32 from 20, 540, that is up to 84 across and 572 down, so 30, 550 hits
  // it.
  form.MouseDown(bf::TMouseButton::Left, {}, 30, 550);
  form.MouseUp(bf::TMouseButton::Left, {}, 30, 550);
  ASSERT_FALSE(Engine.Scripts.empty());
  // The script is only recorded here, not run, so the test itself calls OpenLink with the recorded
  // sender.
  EXPECT_EQ(Engine.Scripts.back().Sender, "AddLogo0");
  EXPECT_EQ(Engine.Scripts.back().Text, TAddedLogos::MouseUpScript);
  EXPECT_TRUE(Logos.OpenLink("AddLogo0"));
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"https://example.invalid/"}));
}

TEST_F(TLogoFixture, EntriesMakeLabelsLinksAndPictures) {
  std::string error;
  // The key is written without "HKEY_CURRENT_USER\". In the entry "...\Maker\Links.Home" the part
  // after the dot is the name of the value, and what stands before it is the key.
  ASSERT_TRUE(Store.WriteValue("Software\\Maker\\Links", "Home", "https://home.invalid/", error));
  ASSERT_TRUE(Store.WriteValue("Software\\Maker\\Links", "Shop", "https://shop.invalid/", error));
  const struct {
    const char* Case;
    std::string Logos;
    std::vector<bool> Made;
    // There is one link for each entry of the file, empty when the entry made no label or has no
    // link. This keeps the position in the list equal to the number in the name of the label.
    std::vector<std::string> Links;
    std::vector<std::string> Loaded;
  } cases[] = {
      {"an entry that is no logo", Entry("<URL Source=\"web\">https://a.invalid/</URL>", "Other"), {false}, {""}, {}},
      {"a window that does not exist",
       "<Logo><Position x=\"1\" y=\"1\"/><Parent>WNope</Parent><URL Source=\"web\">https://a.invalid/</URL></Logo>",
       {false}, {""}, {}},
      {"no place", "<Logo><Position x=\"1\"/><Parent>WTitle</Parent></Logo>", {false}, {""}, {}},
      {"the same picture twice in mixed case", Entry("<Picture>Logo.png</Picture>") + Entry("<Picture>LOGO.PNG</Picture>"),
       {true, true}, {"", ""}, {"logo.png"}},
      {"links from the store, and a value that is missing",
       Entry("<URL Source=\"registry\">HKEY_CURRENT_USER\\Software\\Maker\\Links.Home</URL>") +
           Entry("<URL Source=\"registry\">HKEY_CURRENT_USER\\Software\\Maker\\Links.Shop</URL>") +
           Entry("<URL Source=\"registry\">HKEY_CURRENT_USER\\Software\\Maker\\Links.Gone</URL>"),
       {true, true, true}, {"https://home.invalid/", "https://shop.invalid/", ""}, {}},
      {"a link without a source is a file of the game folder", Entry("<URL>site.url</URL>"), {true}, {"site.url"}, {}},
      {"a picture that does not decode", Entry("<Picture>broken.png</Picture>"), {true}, {""}, {}},
      {"a picture outside the game folder", Entry("<Picture>../Logo.png</Picture>"), {true}, {""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Sizes left from an earlier row would make "logo.png" count as loaded, and the expected load
    // would not happen.
    Engine.Graphic.Sizes.clear();
    Pictures.Loaded.clear();
    // No row makes more than three labels. One left over from the row before would pass for a
    // label made by this one.
    for (int n = 0; n < 3; ++n) Engine.DeleteObjectByName(bf_test::Numbered("AddLogo", n));
    Load(c.Logos);
    for (size_t n = 0; n < c.Made.size(); ++n) EXPECT_EQ(Logo(static_cast<int>(n)) != nullptr, c.Made[n]) << n;
    std::vector<std::string> links = c.Links;
    // The expected link is the full path, and the folder differs from run to run, so the table
    // holds the bare name and the folder is put in front here.
    for (std::string& l : links) {
      if (l == "site.url") l = Folder + l;
    }
    EXPECT_EQ(Logos.Links(), links);
    EXPECT_EQ(Pictures.Loaded, c.Loaded);
  }
  EXPECT_EQ(Logo(0)->Picture(), "") << "the last case's picture did not load";
}

TEST_F(TLogoFixture, ACaptionIsMeasuredInCharacters) {
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x9C
  // would swallow the "b" and "e" of "ber".
  Load(Entry("<Caption>\xC3\x9C" "ber</Caption><Color Caption=\"255\" MouseOverCaption=\"65280\"/>"));
  ASSERT_NE(Logo(0), nullptr);
  // The four characters take 40, so 10 each; counting the five bytes of the UTF-8 text would give
  // 50.
  EXPECT_EQ(Logo(0)->Width(), 40);
  EXPECT_EQ(Logo(0)->Height(), 16);
  EXPECT_EQ(Logo(0)->Caption(), u"\u00dcber");
  EXPECT_EQ(Logo(0)->Color(), 255);
  EXPECT_EQ(Logo(0)->MouseOverColor(), 65280);
}

TEST_F(TLogoFixture, OnlyWebAndMailAddressesAndLinkFilesOfTheFolderOpen) {
  bftest::WriteFile(Folder + "site.url", "[InternetShortcut]\r\nURL=https://site.invalid/\r\n");
  bftest::WriteFile(Folder + "bad.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  std::string logos;
  // Twelve entries without a link push the others to two-digit numbers. The sender "AddLogo12"
  // must be read as 12, since entries 1 and 2 have nothing to open.
  for (int i = 0; i < 12; ++i) logos += Entry("");
  logos += Entry("<URL Source=\"web\">mailto:a@example.invalid</URL>");
  logos += Entry("<URL Source=\"web\">javascript:alert(1)</URL>");
  logos += Entry("<URL Source=\"web\">file:///etc/passwd</URL>");
  logos += Entry("<URL>site.url</URL>");
  logos += Entry("<URL>bad.url</URL>");
  logos += Entry("<URL>missing.url</URL>");
  Load(logos);
  // Number 15 is the link file site.url, and what opens is the address inside it, not its path.
  // Number 16 is a link file too, but the address it holds is refused. The last four senders have
  // an empty link, no number at all, or a number beyond the list.
  const struct {
    const char* Sender;
    bool Opened;
  } cases[] = {{"AddLogo12", true},  {"AddLogo13", false}, {"AddLogo14", false}, {"AddLogo15", true},
               {"AddLogo16", false}, {"AddLogo17", false}, {"AddLogo0", false},  {"AddLogoX", false},
               {"AddLogo", false},   {"AddLogo99", false}};
  bf::TLogCapture log;
  for (const auto& c : cases) EXPECT_EQ(Logos.OpenLink(c.Sender), c.Opened) << c.Sender;
  // Exactly two addresses reached the desktop, in the order of the calls; a refused link leaves no
  // entry.
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"mailto:a@example.invalid", "https://site.invalid/"}));
  EXPECT_TRUE(log.Contains("Added logos: the link 'javascript:alert(1)' is refused"));
}

TEST_F(TLogoFixture, ABrokenOrMissingFileIsLoggedOrIgnored) {
  bf::TLogCapture log;
  Logos.Load(Folder + "AddLogo.xml");
  EXPECT_TRUE(log.Lines().empty()) << "no file is the normal case";
  bftest::WriteFile(Folder + "AddLogo.xml", "this is no document");
  Logos.Load(Folder + "AddLogo.xml");
  EXPECT_TRUE(log.Contains(Folder + "AddLogo.xml" + "XML file does not has tags!"));
  EXPECT_TRUE(Logos.Links().empty());
  bftest::WriteFile(Folder + "AddLogo.xml", "<Logos>" + Entry("") + "</Logos>");
  Logos.Load(Folder + "AddLogo.xml");
  // The failed load before this one does not get in the way of a later good one on the same
  // object.
  EXPECT_NE(Logo(0), nullptr);
}

}  // namespace
