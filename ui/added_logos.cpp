// added_logos.cpp: reading the logo file, making the logo labels with their pictures, and
// opening a logo's link with the refusals logged.
#include "ui/added_logos.h"

#include <algorithm>
#include <exception>

#include "base/helpers.h"
#include "base/log.h"
#include "base/utf_text.h"
#include "platform/file_system.h"
#include "platform/shell_open.h"
#include "platform/user_store.h"
#include "storage/zel_xml.h"
#include "ui/widget_engine.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"
#include "ui/zel_label.h"

namespace bf {

namespace {

// Turns the entries of a small XML document into clickable labels on existing windows and later
// opens the link behind a released label. Load hands the file's text to LoadText, which runs
// AddLogo once per child of the root and catches what it throws, so one bad entry does not stop
// the rest. The entry's position is the shared key: it forms the label's name and indexes
// LinkList, and OpenLink gets it back from the sender's name. Links are stored as read and judged
// only when opened.
constexpr const char* LogoFont = "ZelUnicode";

// A name of a file in the game folder itself: no folder part, no way up.
bool PlainFileName(std::string_view name) {
  // "logo.png" passes; "art/logo.png", "..\logo.png" and an empty name do not. Two dots in a row
  // are refused anywhere, so "a..b.png" fails too.
  return !name.empty() && name.size() <= TAddedLogos::MaxNameBytes && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // The length test comes first because the subtraction is unsigned: a text shorter than the
  // ending would wrap to a huge offset.
  return text.size() >= end.size() && SameTextIgnoringCase(text.substr(text.size() - end.size()), end);
}

int32_t IntAttribute(const TZelXMLTag& tag, const char* name) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  // The throw ends the current entry in LoadText's catch, so optional attributes must be looked up
  // before this is called.
  if (!a) throw std::runtime_error(tag.Name + " has no " + name);
  return StrToIntStrict(a->Value);
}

}  // namespace

// The engine and the picture store are kept by reference and the user store by pointer, so all
// three must outlive this object; only the folder name is owned.
TAddedLogos::TAddedLogos(TWidgetEngine& engine, ILogoPictures& pictures, const platform::TUserStore* store,
                         std::string gameFolder)
    : Engine(engine), PictureStore(pictures), Store(store), GameFolder(std::move(gameFolder)) {}

void TAddedLogos::Load(const std::string& path) {
  if (!platform::FileExists(path)) return;  // no logos: the normal case
  const auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    WriteLog("Added logos: cannot read " + path);
    return;
  }
  if (bytes->size() > MaxFileBytes) {
    WriteLog("Added logos: " + path + " is larger than " + std::to_string(MaxFileBytes) + " bytes");
    return;
  }
  // The view points into `bytes` without copying, which holds because LoadText finishes before
  // `bytes` is destroyed.
  LoadText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

void TAddedLogos::LoadText(std::string_view text, const std::string& path) {
  TZelParser doc;
  try {
    doc.LoadFromText(text);
  } catch (const std::exception& e) {
    WriteLog("Added logos: " + path + ": " + e.what());
    // Drops whatever was parsed before the error, so that half a document makes no logos; the
    // empty test below then ends the load.
    doc.ClearChildren();
  }
  // A damaged file of extras costs its logos, never the game.
  if (doc.Children.empty()) {
    WriteLog(path + "XML file does not has tags!");
    return;
  }
  const TZelXMLTag& root = *doc.Children.front();
  const size_t count = std::min(root.Children.size(), MaxEntries);
  // Every entry gets its empty slot before any is made, so indices stay aligned with the document:
  // if entry 1 of 3 fails, entry 2 still owns LinkList[2].
  LinkList.assign(count, std::string());
  PictureList.clear();
  for (size_t n = 0; n < count; ++n) {
    try {
      AddLogo(*root.Children[n], n);
    } catch (const std::exception& e) {
      WriteLog("Added logos: entry " + std::to_string(n) + " left out: " + e.what());
    }
  }
}

std::string TAddedLogos::ReadUrl(const TZelXMLTag& url) const {
  std::string text = url.Text;
  if (text.size() > MaxUrlBytes) {
    WriteLog("Added logos: a link longer than " + std::to_string(MaxUrlBytes) + " bytes is left out");
    return {};
  }
  const TZelParserAttribute* source = url.FindAttribute("Source");
  // Without a Source attribute even a web address gets the folder put before it, and OpenLink will
  // then refuse it. A web link therefore needs a Source with some value other than "registry".
  if (!source) return GameFolder + text;  // a file of the game folder
  if (source->Value != "registry") return text;
  // "HKEY_CURRENT_USER\Software\Maker\Links.Home": key "Software\Maker\Links", value "Home",
  // read from the per-user store.
  const size_t slash = text.find('\\');
  if (slash == std::string::npos) return text;
  const std::string rest = text.substr(slash + 1);
  // The first dot after the root key splits key from value, so a key path cannot contain a dot
  // itself, while a value name can.
  const size_t dot = rest.find('.');
  if (dot == std::string::npos) return text;
  const std::optional<std::string> value = Store ? Store->ReadValue(rest.substr(0, dot), rest.substr(dot + 1)) : std::nullopt;
  // A value that is not found, or a null store, gives an empty link, which OpenLink treats as
  // nothing to open.
  return value ? value->substr(0, MaxStoreValueBytes) : std::string();
}

std::string TAddedLogos::LoadLogoPicture(const std::string& fileName) {
  if (!PlainFileName(fileName)) {
    WriteLog("Added logos: the picture name '" + fileName.substr(0, MaxNameBytes) + "' is no file of the game folder");
    return {};
  }
  // Surfaces are named in lower case, so the lookup is too: a name written in mixed case is
  // loaded once.
  const std::string name = LowerCase(fileName);
  // A picture the store already holds under this name is used as it is and not added to
  // PictureList, which lists only what was loaded here.
  if (std::find(PictureList.begin(), PictureList.end(), name) != PictureList.end() || PictureStore.HasPicture(name)) {
    return name;
  }
  std::string error;
  // The surface gets the lower-case name, but the path keeps the spelling of the document, since
  // file systems may tell letter case apart. "Logo.PNG" is loaded from that very path as
  // "logo.png", with the png flag set.
  if (!PictureStore.LoadPicture(name, GameFolder + fileName, EndsWithNoCase(name, "png"), error)) {
    WriteLog("Added logos: the picture " + fileName + " did not load: " + error);
    return {};
  }
  PictureList.push_back(name);
  return name;
}

void TAddedLogos::AddLogo(const TZelXMLTag& entry, size_t index) {
  const TZelXMLTag* url = entry.FindChild("URL");
  const std::string link = url ? ReadUrl(*url) : std::string();
  // An entry of another kind makes no label but still uses up its index, so the logos after it
  // keep the numbers of their places in the document.
  if (entry.Name != "Logo") return;
  const TZelXMLTag* position = entry.FindChild("Position");
  const TZelXMLTag* parent = entry.FindChild("Parent");
  if (!position || !parent) throw std::runtime_error("a logo needs a Position and a Parent");
  // Position and parent window are checked before CreateObject, so an entry that fails here leaves
  // no label behind.
  const int32_t x = IntAttribute(*position, "x"), y = IntAttribute(*position, "y");
  if (!Engine.FindObject(parent->Text)) throw std::runtime_error("no window named '" + parent->Text.substr(0, MaxNameBytes) + "'");

  const std::string name = std::string("AddLogo").append(std::to_string(index));
  const int made = Engine.CreateObject(name, parent->Text, "TZelLabel");
  auto* label = dynamic_cast<TZelLabel*>(Engine.Object(made));
  // An object whose name was already in use does not carry the requested one, so comparing names
  // finds the clash. The new object is deleted again, because OpenLink could not tell its index
  // from its name.
  if (!label || label->Name() != name) {
    Engine.DeleteObject(made);
    throw std::runtime_error("the name " + name + " is taken");
  }
  label->SetAlpha(255);
  label->SetPictureAlpha(255);
  label->ResolveParent();
  // The form gathers its children again to take in a label made after the form; this needs the
  // parent resolved first.
  if (auto* form = dynamic_cast<TZelForm*>(label->Parent())) form->CollectChildren();
  label->SetLeft(x);
  label->SetTop(y);

  if (const TZelXMLTag* picture = entry.FindChild("Picture")) {
    const std::string loaded = LoadLogoPicture(picture->Text);
    if (!loaded.empty()) {
      // The sizes stay 0 when there is no graphic to ask, and the label then has no area from its
      // picture.
      int w = 0, h = 0;
      if (IZelGraphic* graphic = Engine.Graphic()) graphic->GetPictureSize(w, h, loaded);
      label->SetWidth(w);
      label->SetHeight(h);
      label->SetPicture(loaded);
    }
  }
  const TZelXMLTag* over = entry.FindChild("PictureMouseOn");
  // A missing tag falls back to the normal picture, whereas a tag whose picture does not load sets
  // an empty name. The normal picture must be set before this.
  label->SetMouseOverPicture(over ? LoadLogoPicture(over->Text) : label->Picture());
  const TZelXMLTag* down = entry.FindChild("PictureMouseDown");
  label->SetMouseDownPicture(down ? LoadLogoPicture(down->Text) : label->Picture());
  label->SetVisible(true);

  if (const TZelXMLTag* caption = entry.FindChild("Caption")) {
    if (!label->Picture().empty()) label->SetAutoSize(TAutoSizeType::asPicture);
    label->SetFontName(LogoFont);
    // Measured in the font's characters (UTF-16 units), not in the bytes of the UTF-8 text.
    const std::u16string text = Utf8ToUtf16(caption->Text);
    const TZelFont* font = Engine.Fonts() ? Engine.Fonts()->FindFont(LogoFont) : nullptr;
    // This replaces the width and height taken from the picture above; without the font both
    // become 0.
    label->SetWidth(font ? font->TextWidth(text) : 0);
    label->SetHeight(font ? font->Height : 0);
    label->SetCaption(text);
  }
  if (const TZelXMLTag* colour = entry.FindChild("Color")) {
    if (colour->FindAttribute("Caption")) label->SetColor(IntAttribute(*colour, "Caption"));
    if (colour->FindAttribute("MouseOverCaption")) label->SetMouseOverColor(IntAttribute(*colour, "MouseOverCaption"));
  }
  if (url) {
    label->OnMouseUp = MouseUpScript;
    // Stored last, so an entry that threw on the way keeps an empty link.
    LinkList[index] = link;
  }
}

bool TAddedLogos::OpenLink(std::string_view senderName) const {
  // The number after "AddLogo" (characters 8 to 10); a sender without one opens nothing.
  const std::string_view digits = senderName.size() > 7 ? senderName.substr(7, 3) : std::string_view();
  // "AddLogo12" gives "12". At most three characters are taken, so the number is 999 at most and
  // std::stoi cannot overflow.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const size_t index = static_cast<size_t>(std::stoi(std::string(digits)));
  if (index >= LinkList.size() || LinkList[index].empty()) return false;
  const std::string& link = LinkList[index];
  IWidgetDesktop* desktop = Engine.Desktop();
  if (!desktop) return false;
  if (platform::IsOpenableUrl(link)) return desktop->OpenLink(link);
  // A local link may only be a ".url" file of the game folder itself.
  const bool inFolder = !GameFolder.empty() && link.compare(0, GameFolder.size(), GameFolder) == 0 &&
                        PlainFileName(std::string_view(link).substr(GameFolder.size()));
  if (inFolder && EndsWithNoCase(link, ".url") && platform::FileExists(link)) {
    const std::string address = platform::ReadUrlFile(link);
    // The address inside the file must pass the same test as a direct link; one that fails falls
    // through to the refusal below.
    if (platform::IsOpenableUrl(address)) return desktop->OpenLink(address);
  }
  WriteLog("Added logos: the link '" + link.substr(0, MaxUrlBytes) + "' is refused");
  return false;
}

}  // namespace bf
