// added_logos.h: logos a file beside the game ("AddLogo.xml") adds to named windows without a
// change to the interface document: one clickable label per logo, with its pictures loaded from
// the game folder, and the link each one opens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TUserStore;
}

namespace bf {

class TWidgetEngine;
class TZelXMLTag;

// Loads a picture file into a surface of the given name, for the logos.
class ILogoPictures {
 public:
  virtual ~ILogoPictures() = default;
  virtual bool HasPicture(const std::string& name) const = 0;
  // False with `error` when the file is missing or does not decode; nothing is added then.
  virtual bool LoadPicture(const std::string& name, const std::string& path, bool png, std::string& error) = 0;
};

class TAddedLogos {
 public:
  // The file is not read past these sizes; entries past MaxEntries are ignored (a logo's name
  // carries three digits).
  static constexpr size_t MaxFileBytes = 1 << 20;
  static constexpr size_t MaxEntries = 1000;
  static constexpr size_t MaxUrlBytes = 2048;
  static constexpr size_t MaxNameBytes = 255;
  static constexpr size_t MaxStoreValueBytes = 255;
  // The script a logo with a link runs when it is released; the main form's handler of that
  // name calls OpenLink.
  static constexpr const char* MouseUpScript = "ExecMethod Method=\"AddLogoMouseUp\";";

  // `gameFolder` ends with a separator; `store` (may be nullptr) holds the links that the file
  // names by key.
  TAddedLogos(TWidgetEngine& engine, ILogoPictures& pictures, const platform::TUserStore* store,
              std::string gameFolder);

  // Reads the file and makes its logos. A missing file does nothing; a malformed one, a bad
  // entry or a picture that does not load is logged and left out, and the game goes on.
  void Load(const std::string& path);
  // Makes the logos of a document's text (what Load does after reading the file).
  void LoadText(std::string_view text, const std::string& path);

  // One entry for each child of the file's root, empty where it has no link.
  const std::vector<std::string>& Links() const { return LinkList; }
  // The pictures loaded for logos, each once.
  const std::vector<std::string>& Pictures() const { return PictureList; }

  // The handler of a logo's release: the number after "AddLogo" in the sender's name picks the
  // link. http, https and mailto addresses open through the desktop, a ".url" file inside the
  // game folder opens its address; anything else is refused and logged. False when nothing
  // was opened.
  bool OpenLink(std::string_view senderName) const;

 private:
  std::string ReadUrl(const TZelXMLTag& url) const;
  void AddLogo(const TZelXMLTag& entry, size_t index);
  // The lower-cased picture name when the file is (or already was) loaded; "" otherwise.
  std::string LoadLogoPicture(const std::string& fileName);

  TWidgetEngine& Engine;
  ILogoPictures& PictureStore;
  const platform::TUserStore* Store;
  std::string GameFolder;
  std::vector<std::string> LinkList;
  std::vector<std::string> PictureList;
};

}  // namespace bf
