// font_seeds.cpp: seed font documents (a small font of the game's shape, and the edge cases of
// the metrics) and seed texts for the conversions. The first byte picks the kind.
#include <string>

#include "fuzz/seed_writer.h"

namespace {

void Font(const std::string& dir, const char* name, const std::string& document) {
  // Byte 0 is below 0x80, so the target hands the rest to RunFont. It is built by count because a
  // "\0" literal would convert to an empty string.
  bffuzz::WriteSeed(dir, name, std::string(1, '\0') + document);
}

void Text(const std::string& dir, const char* name, const std::string& text) {
  // 0x80 is the lowest first byte that leads to RunText, which gets the text without it.
  bffuzz::WriteSeed(dir, name, std::string(1, '\x80') + text);
}

std::string FontTag(const std::string& metrics, const std::string& more = "") {
  return "<Font Name=\"Seed\" Height=\"16\" Picture=\"Seed.png\" Metrics=\"" + metrics + "\"" + more + "/>\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  const std::string small = "0:0:0:1:7:2,32:0:0:0:0:4,65:10:0:0:8:1,66:20:0:-1:7:1,1046:30:0:1:10:-1,228:42:0:0:7:1";
  Font(dir, "small.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + FontTag(small));
  Font(dir, "order.xml", "<Font Metrics=\"" + small + "\" Picture=\"a.png\" Height=\"12\" Name=\"Late\"/>");
  Font(dir, "duplicate.xml", FontTag("0:0:0:0:4:0,65:1:1:1:1:1,65:9:9:9:9:9"));
  // 70000 and -1 do not fit a 16-bit character; 65535 is the last value that does.
  Font(dir, "outside.xml", FontTag("0:0:0:0:4:0,70000:1:1:1:1:1,-1:0:0:0:1:0,65535:5:0:0:2:0"));
  Font(dir, "short.xml", FontTag("0:0:0:0:4:0,65:1:2,66"));
  // Numbers at the ends of the int range: the target compares a glyph's place only while the
  // line's width stays strictly inside that range.
  Font(dir, "huge.xml", FontTag("0:2147483640:0:0:7:0,65:0:0:-2147483648:2147483647:2147483647"));
  Font(dir, "bad_field.xml", FontTag("0:0:0:0:4:0,65:0:0:0:6x:1"));
  Font(dir, "empty_metrics.xml", FontTag(""));
  Font(dir, "unknown.xml", FontTag("0:0:0:0:4:0", " Colour=\"1\""));
  // If the second tag makes the load fail, the target demands that the engine holds no font, not
  // even the first.
  Font(dir, "two_tags.xml", FontTag("0:0:0:0:4:0") + "<Font Name=\"Second\"/>");
  Font(dir, "nested.xml", "<Fonts><Font Name=\"Inner\"/></Fonts>");
  Text(dir, "languages.txt", "M\xC3\xBC\xC3\x9F \xC5\x93 \xD0\x96\xD1\x8F \xE2\x82\xAC \xF0\x9F\x98\x80");
  // Overlong forms, an encoded surrogate, a value above 0x10FFFF, a cut sequence and stray bytes,
  // with blanks between them to show where decoding resumes.
  Text(dir, "ill_formed.txt", "\xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82 \x80\xFF");
  return 0;
}
