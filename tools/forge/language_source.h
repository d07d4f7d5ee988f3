// language_source.h: the translations of the interface in content/lng/ and the overlay files
// the game reads from its "lng" folder.
//
// A source "<code>.txt" (three lower-case letters) holds, besides '#' comments and blank lines:
//   language 1 Deutsch                   the order in the language window and the language's own name
//   WTitle_BStartGame = Spielen          a caption; the text runs to the line's end
//   WSome_LLabel:Hint = ...              another property than Caption
//   WBetweenLevel_TFThink{S}.{L}_BReadComments = ...   made once for every level of the game
//   1.1 | thought | tip                  a level's thought and tip on the map
// An overlay is a ZelInterface document of "o" tags, each naming an existing object first and
// then the properties it changes; the game sets them over the English of the interface
// document and can set the English back.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/interface_source.h"

namespace forge {

struct TTranslation {
  std::string Object, Prop = "Caption", Text;
  std::string Where;  // "lng/deu.txt:12", for messages
};

struct TLanguageSource {
  std::string Code;  // lower case, from the file name
  int Order = 0;
  std::string Endonym;
  std::vector<TTranslation> Entries;  // templates already made for every level
};

// The thought frame of a level on the map, whose "_LThink" and "_LTip" labels carry the texts.
std::string ThoughtFrameName(int scene, int level);

// Reads one source. `levels` are the game's levels (their English thoughts), over which {S}.{L}
// lines are made. Throws std::runtime_error naming the file and line at fault: a line of no known
// form, an object or thought given twice, a thought for no level, no "language" line.
TLanguageSource ParseLanguageSource(const std::string& text, const std::string& code, const std::string& path,
                                    const std::vector<TLevelThought>& levels);

// "deu_1.lng".
std::string OverlayFileName(const std::string& code, int order);

// The overlay of `entries`, each object with its class from `classOf` (which throws for an
// object it does not know), CR LF lines, objects in the order of their first entry.
struct TOverlayObject {
  std::string Class, Name;
  std::vector<std::pair<std::string, std::string>> Properties;
};
std::string OverlayDocument(const std::vector<TOverlayObject>& objects);

}  // namespace forge
