// xml_seeds.cpp: seed documents for the XML fuzz target: one of each kind of markup the reader
// knows, a document written by our own writer, and the malformed forms it absorbs.
#include <string>

#include "fuzz/seed_writer.h"
#include "storage/zel_xml.h"

// Writes the starting documents for the XML round-trip target. The first is built as a tree and
// saved by the project's own parser class, so the corpus holds the writer's exact layout; the
// others are literal texts, from a typical interface file to broken markup.
int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  bf::TZelParser players;
  players.LoadFromText("<?xml version=\"1.0\"?>");
  bf::TZelXMLTag* player = players.AddChild("Player");
  player->AddAttribute("Name", "Ann &lt;1&gt;");
  player->AddAttribute("Scene", "2");
  player->AddChild("Score", "1200");
  // A long text with a bare ampersand and angle brackets, which the writer has to store so that
  // they read back as text.
  player->AddChild("Note", std::string(90, 'n') + " & <more>");
  player->AddChild("Done");
  bffuzz::WriteSeed(dir, "players.xml", players.SaveToText());

  bffuzz::WriteSeed(dir, "interface.xml",
                    "<ZelInterface>\r\n\t<!-- windows -->\r\n\t<o c=\"TZelDefaults\" Font=\"Big\"/>\r\n"
                    "\t<WTitle Left = \"10\" Top=\"20\">\r\n\t\t<Script>ExecMethod WTitle_BStartGame_MouseUp</Script>\r\n"
                    "\t\t<B Name='x' Text=\"a 'b'\">Start\r\n game</B>\r\n\t</WTitle>\r\n</ZelInterface>\r\n");
  // Doubly escaped entities: &amp;quot; stands for the text &quot; and must not be decoded a
  // second time.
  bffuzz::WriteSeed(dir, "entities.xml", "<a>&amp;quot; &lt;&gt;&apos; &unknown; &amp;amp;</a>");
  bffuzz::WriteSeed(dir, "texts.xml", "top <a>one<b/>two</a>\n<c>\tline\rline\n</c> 1 < 2");
  bffuzz::WriteSeed(dir, "doctype.xml", "<!DOCTYPE level>\n<Level><Layer N=\"1\"/></Level>");
  bffuzz::WriteSeed(dir, "unclosed_comment.xml", "<a><!-- never closed </a>");
  bffuzz::WriteSeed(dir, "unclosed_head.xml", "<?xml version=\"1.0\"\n<a/>");
  bffuzz::WriteSeed(dir, "top_close.xml", "<a></a></b>");
  // A name without a value, a quoted value containing another equals sign, stray characters after
  // a closing quote, and a last value that is never closed.
  bffuzz::WriteSeed(dir, "attributes.xml", "<a x y=\"1\" z=\"2 w=junk\"3\" v=\"4/>");
  return 0;
}
