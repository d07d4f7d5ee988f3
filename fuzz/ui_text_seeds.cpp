// ui_text_seeds.cpp: seed texts for the widgets' readers; the first byte picks the reader (0 rich
// mark-up, 1 logo file, 2 grid cells, 3 edit keys).
#include <string>

#include "fuzz/seed_writer.h"

namespace {

// Writes one sample per widget reader, with the reader's number as the first byte of the file. The
// number is a raw byte, not a digit, and the counted string constructor keeps it even when it is
// 0. The samples mix well-formed input with closing tags that match nothing, odd values and
// unknown names.
void Seed(const std::string& dir, const char* name, char kind, const std::string& text) {
  bffuzz::WriteSeed(dir, name, std::string(1, kind) + text);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  Seed(dir, "rich.txt", 0,
       "{Justify}aa bb {$0000FF}cc{/$} {Font Small }dd{/F} ee ff gg{/Justify}{BR/}{Center}x{/Center}"
       "{Table}a{TRight 50/}b{TCenter 80/}c{/Table}{Link Action=https://a.invalid/}go{/Link}{HR 9/}{BR 4/}{{}}");
  Seed(dir, "rich_pops.txt", 0, "{/$}{/F}{/Left}{/Table}{/Link}{F}{$}{BR -99999/}zz");
  // The literal is split before "ber" because b and e are hex digits and would otherwise join the
  // \x9C escape.
  Seed(dir, "logo.xml", 1,
       "<Logos><Logo><Position x=\"20\" y=\"540\"/><Parent>WTitle</Parent><Picture>Logo.png</Picture>"
       "<Caption>\xC3\x9C" "ber</Caption><Color Caption=\"255\"/><URL Source=\"web\">https://a.invalid/</URL></Logo>"
       "<Logo><Position x=\"1\" y=\"2\"/><Parent>WTitle</Parent><URL Source=\"registry\">HKCU\\K.V</URL></Logo>"
       "<Other/><Logo><Position x=\"q\"/><Parent>None</Parent><URL>../x.url</URL></Logo></Logos>");
  Seed(dir, "grid.txt", 2,
       "Width=\"50\" FontName=\"ZelUnicode\";Width=\"60\" Alignment=\"taRight\";"
       "Text=\"1234567\";Text=\"ab\" Layout=\"tlCenter\";Text=\";\" Color=\"x\";Text=\"-12345\";");
  const char keys[] = "\x24\x23" "abc\x25\x08\x2e\x41\x42\x43\x40";
  // The explicit length leaves out the literal's closing NUL. The reader halves the 21 + 12 = 33
  // bytes, so the first 16 become the clipboard and the tab and "more" are already typed as keys.
  Seed(dir, "edit.txt", 3, "pasted \"text\";\r\n\tmore" + std::string(keys, sizeof keys - 1));
  return 0;
}
