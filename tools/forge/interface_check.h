// interface_check.h: the checks the builder runs on the interface document before it is packed:
// the document's grammar as the game's loader reads it, the pictures and sounds widgets name,
// the scripts of their events, tab orders, every window and widget the game's code opens, sets
// or reads, with its class, and the captions: every character in its font, and every label's
// caption inside its widget as the labels' own layout wraps and places it.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/text_blocks.h"

namespace forge {

// A refused document; the message names the window and the widget at fault.
class TInterfaceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object the game's code names, with its class and the property values the code relies on.
struct TRequiredObject {
  std::string Name;
  std::string Class;
  std::vector<std::pair<std::string, std::string>> Values;  // property, value as written
};

// The fonts of the pack as the checks of captions need them.
class IInterfaceFonts {
 public:
  virtual ~IInterfaceFonts() = default;
  // The font's measures as the labels' layout takes them; nullptr when the pack has no such font.
  virtual const bf::ITextMeasure* Measure(const std::string& font) const = 0;
  virtual bool HasGlyph(const std::string& font, char16_t c) const = 0;
};

struct TInterfaceFacts {
  std::function<bool(const std::string&)> HasPicture;  // a picture the pack holds, by the name the game asks for
  std::function<bool(const std::string&)> HasMember;   // any other member (sounds)
  // A packed picture's width and height; (0, 0) when it is not drawn by the pack.
  std::function<std::pair<int, int>(const std::string&)> PictureSize;
  std::vector<TRequiredObject> Required;
  std::vector<std::string> Handlers;  // the names ExecMethod may call
  // Without fonts the captions are not measured.
  const IInterfaceFonts* Fonts = nullptr;
};

// An object of the document as the game's loader makes it: its last value of every property, the
// document's defaults filled in.
struct TInterfaceObject {
  std::string Class, Name, Parent;
  std::map<std::string, std::string> Values;
  std::string Window;  // the top-level window it belongs to (its own name for a window)
  bool Has(const std::string& property) const { return Values.count(property) > 0; }
  std::string Get(const std::string& property) const;
};

// Reads the document's objects in order. Throws TInterfaceError on a fault of the grammar.
std::vector<TInterfaceObject> ReadInterfaceObjects(const std::string& document);

// Throws TInterfaceError at the first fault.
void CheckInterface(const std::string& document, const TInterfaceFacts& facts);

// The commands of a script: split at every ";" outside double quotes. `rest` gets the text after
// the last ";", which the game drops.
std::vector<std::string> SplitScript(const std::string& script, std::string& rest);

}  // namespace forge
