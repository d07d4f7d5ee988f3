// interface_source.h: the compact source of the interface document and its expansion into the
// "ZelInterface" XML the game reads.
//
// A source file is a list of blocks; a block is a header line and the indented lines under it.
// Lines whose first non-blank character is '#' are comments.
//
//   defaults                        the document's DefLines, one "Class Property Value" a line
//     TZelLabel FontName ZelUnicode
//   kind button TZelLabel           a kind: a class and the properties every object of it starts with
//     Picture Btn.png
//   button WTitle_BQuit 40 420      an object: kind (or class), name, optional Left Top [Width Height]
//     Caption Quit                  then "Property value" lines; the value runs to the line's end
//
// An object's parent is the window (a TZelForm or TZelTabForm made before it) whose name followed
// by "_" is the longest start of the object's name; a window without one is a top-level window of
// the screen. Values of properties whose name ends in "Color", and every Color="#rrggbb" inside a
// value, may be written #rrggbb and become the decimal the document needs (red in the low byte).
//
// A file whose first block is "per-level" is a template: its objects are made once for every level
// of the game, with {S} the scene, {L} the level (from 1), {Think} and {Tip} the level's texts.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace forge {

struct TInterfaceSourceFile {
  std::string Path;  // named in error messages
  std::string Text;
};

// The texts of one level's thought frame on the map.
struct TLevelThought {
  int Scene = 0, Level = 0;  // level counted from 1
  std::string Think, Tip;
};

// Reads "S.L | thought | tip" lines. Throws std::runtime_error naming the line at fault.
std::vector<TLevelThought> ParseThoughts(const std::string& text, const std::string& path);

// The document's name in the archive: the product's name and ".li".
constexpr const char* InterfaceDocumentName = "Brackenfold.li";
constexpr const char* ScreenParentName = "Screen";  // names no object: the parent of top-level windows

// Expands the files in order into the document text, CR LF lines, one property a line. Throws
// std::runtime_error naming the file and line at fault.
std::string ExpandInterface(const std::vector<TInterfaceSourceFile>& files, const std::vector<TLevelThought>& levels);

// Element text for the engine's reader: the entities it decodes, nothing more (a double quote in
// a script stays readable).
std::string EncodeText(const std::string& s);

// "#rrggbb" as the document's decimal colour; the text unchanged when it is no such colour.
std::string DecimalColour(const std::string& value);

}  // namespace forge
