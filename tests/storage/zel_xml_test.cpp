// XML documents: reading, absorbed failures, writing, editing and selectors.
#include "storage/zel_xml.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TZelParser;
using bf::TZelXMLTag;

// Joins the attributes in stored order as "name=value;", so that one string comparison covers
// names, values, order and duplicates.
std::string Attributes(const TZelXMLTag& tag) {
  std::string out;
  for (const auto& a : tag.Attributes) out += a->Name + "=" + a->Value + ";";
  return out;
}

TEST(ZelXml, ReadsAttributesTextAndEntities) {
  TZelParser doc;
  doc.LoadFromText("<a x=\"1\" y = \"two words\">hi &amp; bye</a>");
  ASSERT_EQ(doc.ChildCount(), 1);
  const TZelXMLTag& a = *doc.ChildByIndex(0);
  EXPECT_EQ(a.Name, "a");
  EXPECT_EQ(Attributes(a), "x=1;y=two words;");
  EXPECT_EQ(a.Text, "hi & bye");
  EXPECT_EQ(a.Parent, &doc);
  // No head was read here, so the root still has its default name.
  EXPECT_EQ(doc.Name, "root");
}

// An element holds a single text. In "<a>first<b/>second</a>" the piece behind <b/> replaces
// "first" and is not appended to it. Tabs and breaks turn into spaces before the ends are trimmed,
// which is why "\t one\ttwo \r\n" gives "one two" while the two spaces of an indent inside the
// text survive next to the space made from the break.
TEST(ZelXml, TextPieces) {
  const struct {
    std::string Document, Text;
  } cases[] = {
      {"<a>one\r\n  two</a>", "one   two"},  // the break becomes a space, the indent stays
      {"<a>one\ntwo</a>", "one two"},
      {"<a>\t one\ttwo \r\n</a>", "one two"},
      {"<a>first<b/>second</a>", "second"},
      {"<a>&amp;quot;</a>", "\""},
      {"<a>x<y</a>", "x"},  // "<y</a>" is one start tag, named "y</a"
      {"<a>1 < 2", "2"},    // a "<" that no ">" follows is skipped
  };
  for (const auto& c : cases) {
    TZelParser doc;
    doc.LoadFromText(c.Document);
    // A fatal check, because the next line dereferences the first child.
    ASSERT_EQ(doc.ChildCount(), 1) << c.Document;
    EXPECT_EQ(doc.ChildByIndex(0)->Text, c.Text) << c.Document;
  }
}

TEST(ZelXml, LessThanWithoutGreaterThanIsDropped) {
  TZelParser doc;
  doc.LoadFromText("<a/> 1 < 2");
  EXPECT_EQ(doc.ChildCount(), 1);
  EXPECT_EQ(doc.Text, "");  // text outside every element is not kept: it could not be written
}

TEST(ZelXml, MalformedDocumentsHaveNoTags) {
  const struct {
    std::string Document, Logged;
  } cases[] = {
      {"", ""},
      {"<a><!-- never closed <b/></a>", "[TZelXMLTag.MakeTypifiedLines] Comments started, but never ended!"},
      {"<?xml version=\"1.0\"\r\n<a/>", "[TZelXMLTag.MakeTypifiedLines] XML Head started, but never ended!"},
      {"<a><></a>", "[TZelXMLTag.MakeTypifiedLines] Empty tag found!"},
      {"<a></a></b><c/>", "[TZelXMLTag.BuildTree] Closing tag without an open tag! Tag name: \"b\"."},
      {"<?xml version=\"1\"?></a>", "[TZelXMLTag.BuildTree] Closing tag without an open tag! Tag name: \"a\"."},
  };
  for (const auto& c : cases) {
    bf::TLogCapture log;
    TZelParser doc;
    // A good document goes in first so that the failed load has something to clear: no children
    // afterwards shows that the old tree is gone as well.
    doc.LoadFromText("<old/>");
    doc.LoadFromText(c.Document);
    EXPECT_EQ(doc.ChildCount(), 0) << c.Document;
    // In the last row the head is read before the stray closing tag, so this also checks that a
    // failed load gives the root its default name back.
    EXPECT_EQ(doc.Name, "root") << c.Document;
    // The empty document is the one row without a message, and for it the log is not looked at.
    if (!c.Logged.empty()) {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.Document;
    }
  }
}

TEST(ZelXml, NestingDeeperThanTheLimitHasNoTags) {
  std::string deep;
  // The opening tags are never closed, which the reader accepts at the end of the text. They nest
  // to exactly the allowed depth, so the first load succeeds with one child at the top.
  for (int i = 0; i < bf::MaxTagDepth; ++i) deep += "<a>";
  TZelParser doc;
  doc.LoadFromText(deep);
  EXPECT_EQ(doc.ChildCount(), 1);
  bf::TLogCapture log;
  // The extra <b/> lands inside the innermost <a>, one level too deep, although it is empty
  // itself. The whole document is then dropped, not just that tag, with a single log line.
  doc.LoadFromText(deep + "<b/>");
  EXPECT_EQ(doc.ChildCount(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A malformed attribute costs the attribute and not the tag: the tag is made and named in every
// row, and in the second row x="1", read before the broken y, stays. Characters between "=" and
// the opening quote are passed over, so x=junk"v" gives "v". Single quotes are ordinary
// characters, in names as well as in values.
TEST(ZelXml, MalformedAttributesAreDroppedAndLogged) {
  const struct {
    std::string Inside, Attributes, Logged;
  } cases[] = {
      {"a x", "", "[TZelXMLTag.AddTagByString] Expected Attribute name but found nothing! Tag name: \"a\"."},
      {"a x=\"1\" y=", "x=1;",
       "[TZelXMLTag.AddTagByString] Expected open \" in Attribute value but found nothing! Tag name: \"a\", "
       "Attribute name: \"y\"."},
      {"a x=\"1", "",
       "[TZelXMLTag.AddTagByString] Expected closed \" in Attribute value but found nothing! Tag name: \"a\", "
       "Attribute name: \"x\"."},
      {"a x=junk\"v\" 'y'=\"'s'\"", "x=v;'y'='s';", ""},
      {"a", "", ""},
  };
  for (const auto& c : cases) {
    bf::TLogCapture log;
    TZelXMLTag parent;
    // The string is what stands between "<" and ">", without the brackets. The returned tag is
    // looked at while its parent is still in scope.
    const TZelXMLTag* tag = parent.AddTagByString(c.Inside);
    EXPECT_EQ(tag->Name, "a");
    EXPECT_EQ(Attributes(*tag), c.Attributes) << c.Inside;
    // Unlike in the test of malformed documents, an empty Logged demands an empty log, so the
    // oddities that are accepted must also be accepted silently.
    if (c.Logged.empty()) {
      EXPECT_TRUE(log.Lines().empty()) << c.Inside;
    } else {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.Inside;
    }
  }
}

TEST(ZelXml, ClosingTagClosesTheCurrentElementWhateverItsName) {
  TZelParser doc;
  // Here </c> closes b, the element open at that point. Were it ignored for its name, <d/> would
  // become a child of b and a would have one child, not two.
  doc.LoadFromText("<a><b></c><d/></a>");
  ASSERT_EQ(doc.ChildCount(), 1);
  const TZelXMLTag& a = *doc.ChildByIndex(0);
  ASSERT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(a.ChildByIndex(0)->Name, "b");
  EXPECT_EQ(a.ChildByIndex(1)->Name, "d");
}

TEST(ZelXml, WritesTheDocumentsOwnForm) {
  // The two lengths sit on either side of the writer's limit: 79 bytes stay on the line of the
  // tag, while 80 go on a line of their own, indented like the tag.
  const std::string text79(79, 'x'), text80(80, 'x');
  const struct {
    std::string Document, Written;
  } cases[] = {
      {"<?xml version=\"1.0\"?><Players><P Name=\"Ann\"/></Players>",
       "<?xml version=\"1.0\"?>\r\n<Players>\r\n\t<P Name=\"Ann\" />\r\n</Players>\r\n"},
      {"<a>" + text79 + "</a>", "<a>" + text79 + "</a>\r\n"},
      {"<a>" + text80 + "</a>", "<a>\r\n" + text80 + "\r\n</a>\r\n"},
      {"<r><a>" + text80 + "</a></r>", "<r>\r\n\t<a>\r\n\t" + text80 + "\r\n\t</a>\r\n</r>\r\n"},
      {"<a v=\"&lt;\">&lt;&amp;&gt;&quot;&apos;</a>", "<a v=\"&lt;\">&lt;&amp;&gt;&quot;&apos;</a>\r\n"},
      {"<a>hi<b/></a>", "<a>hi\t<b />\r\n</a>\r\n"},
      {"<?other version=\"1\"?><a/>top-level text", "<a />\r\n"},
  };
  for (const auto& c : cases) {
    TZelParser doc;
    doc.LoadFromText(c.Document);
    // Three rows pin less obvious forms. With a short text and a child, the child follows the text
    // on the same line, so its indent shows as the tab in "hi\t<b />". The text of an attribute
    // value is encoded like element text. A "<?other ...?>" instruction leaves no trace in the
    // output, and neither does text behind the last element.
    EXPECT_EQ(doc.SaveToText(), c.Written) << c.Document;
  }
}

TEST(ZelXml, HeadGivesTheRootItsNameAndAttributes) {
  TZelParser doc;
  doc.LoadFromText("<a/><?xml version=\"1.0\"?>\r\n<b/>");
  EXPECT_EQ(doc.Name, "xml");
  // The head fills in the root itself and makes no child, so the two children are just a and b, on
  // either side of it.
  EXPECT_EQ(Attributes(doc), "version=1.0;");
  ASSERT_EQ(doc.ChildCount(), 2);  // the head keeps the tags read before it
  EXPECT_EQ(doc.ChildByIndex(0)->Name, "a");
  EXPECT_EQ(doc.ChildByIndex(1)->Name, "b");
  // The head changes the root in place, so tags added after it still hang under the same object.
  EXPECT_EQ(doc.ChildByIndex(1)->Parent, &doc);
}

// Name, text, attributes and children, recursively, with the parent links.
bool SameTree(const TZelXMLTag& a, const TZelXMLTag& b) {
  // The child counts are compared before the loop, which lets one index run over both trees
  // without ever leaving the range of either.
  if (a.Name != b.Name || a.Text != b.Text || Attributes(a) != Attributes(b) || a.ChildCount() != b.ChildCount())
    return false;
  // The parent links are checked in b alone, so the tree that was read back belongs on the right.
  // The parent of the outermost tag is not looked at.
  for (int i = 0; i < a.ChildCount(); ++i)
    if (b.ChildByIndex(i)->Parent != &b || !SameTree(*a.ChildByIndex(i), *b.ChildByIndex(i))) return false;
  return true;
}

// Each row passes three checks: the exact text written, the same tree when that text is read
// again, and no message during the second read. The tree comparison alone would miss a change of
// layout, and the text comparison alone would miss output that reads as something else.
TEST(ZelXml, WhatIsWrittenReadsBackAsTheSameTree) {
  const struct {
    std::string Document, Written;
  } cases[] = {
      // A processing instruction or head keeps what was read and goes on at the top level.
      {"<a/><?pi?>", "<a />\r\n"},
      {"<a><b/><?xml v=\"1\"?><c/>", "<?xml v=\"1\"?>\r\n<a>\r\n\t<b />\r\n</a>\r\n<c />\r\n"},
      {"<?xml-stylesheet href=\"s.xsl\"?><a/>", "<a />\r\n"},  // the root keeps its name
      {"<?xml v=\">\"?><a/>", "<?xml v=\">\"?>\r\n<a />\r\n"},  // the head ends at "?>" only
      {"<a/>text", "<a />\r\n"},
      // Names that would read as other markup get a space the reader trims away.
      {"< /b><c/></b>", "< /b>\r\n\t<c />\r\n<//b>\r\n"},
      {"< /b/>", "< /b />\r\n"},
      {"< ?b>x</b>", "< ?b>x</?b>\r\n"},
      {"< !--b>x</b>", "< !--b>x</!--b>\r\n"},
      {"< >x</>", "< >x</>\r\n"},
      {"<b/ >x</b>", "<b/ >x</b/>\r\n"},
      {"<b/ x=\"1\">y</b>", "<b/ x=\"1\">y</b/>\r\n"},
      {"<b\x01 junk>x</b>", "<b>x</b>\r\n"},  // the name loses its control byte on reading
  };
  for (const auto& c : cases) {
    TZelParser first;
    first.LoadFromText(c.Document);
    const std::string written = first.SaveToText();
    EXPECT_EQ(written, c.Written) << c.Document;
    // The capture is made after the first read and the write, so the empty log expected below is
    // about the second read alone.
    bf::TLogCapture log;
    TZelParser second;
    second.LoadFromText(written);
    EXPECT_TRUE(SameTree(first, second)) << c.Document;
    EXPECT_TRUE(log.Lines().empty()) << c.Document;
  }
}

// When a part of the tree could not be read back, the writer drops the smallest piece that holds
// it: one attribute, one text, or a tag together with its children, as with "a\nb", whose child c
// goes too. The rest is still written. In "<b/ >t</b/>" the space has to stay although the
// attribute is gone, since "<b/>" would read as an empty tag b.
TEST(ZelXml, WriterLeavesOutWhatCannotReadBackAndLogsIt) {
  const struct {
    const char* What;
    // Trees are built by hand because a name with a space or a value with a quote cannot come out
    // of the reader. The lambdas capture nothing and so convert to this plain function pointer.
    void (*Build)(TZelParser&);
    std::string Written, Logged;
  } cases[] = {
      {"space in a name", [](TZelParser& d) { d.AddChild("a b"); d.AddChild("c"); }, "<c />\r\n",
       "[TZelXMLTag.TagToText] Tag name \"a b\" cannot be written so that it reads back; the tag is left out."},
      {"break in a name", [](TZelParser& d) { d.AddChild("a\nb")->AddChild("c"); }, "", "Tag name \"a\nb\""},
      {"control byte at a name's end", [](TZelParser& d) { d.AddChild("a\x01"); }, "", "Tag name \"a\x01\""},
      {"no name but attributes", [](TZelParser& d) { d.AddChild("")->AddAttribute("x", "1"); }, "", "Tag name \"\""},
      {"quote in a value", [](TZelParser& d) { d.AddChild("a")->AddAttribute("x", "say \"hi\""); }, "<a />\r\n",
       "[TZelXMLTag.TagToText] Attribute \"x\" of tag \"a\" cannot be written so that it reads back; it is left "
       "out."},
      {"'>' in a value", [](TZelParser& d) { d.AddChild("a")->AddAttribute("x", "1>0"); }, "<a />\r\n",
       "Attribute \"x\""},
      {"'=' in an attribute name", [](TZelParser& d) { d.AddChild("a")->AddAttribute("x=y", "1"); }, "<a />\r\n",
       "Attribute \"x=y\""},
      {"the only attribute of a name ending in '/' left out",
       [](TZelParser& d) { d.AddChild("b/", "t")->AddAttribute("x", "\t"); }, "<b/ >t</b/>\r\n", "Attribute \"x\""},
      {"spaces round a text", [](TZelParser& d) { d.AddChild("a", " t "); }, "<a />\r\n",
       "[TZelXMLTag.TagToText] Text of tag \"a\" cannot be written so that it reads back; it is left out."},
      {"break in a text", [](TZelParser& d) { d.AddChild("a", "one\r\ntwo"); }, "<a />\r\n", "Text of tag \"a\""},
      {"entity in a text", [](TZelParser& d) { d.AddChild("a", "&quot;")->AddChild("b"); },
       "<a>\r\n\t<b />\r\n</a>\r\n", "Text of tag \"a\""},
      {"head attribute with '?>'", [](TZelParser& d) { d.Name = "xml"; d.AddAttribute("v", "?>"); },
       "<?xml?>\r\n", "Attribute \"v\" of tag \"xml\""},
      {"attributes of a root not named xml", [](TZelParser& d) { d.AddAttribute("v", "1"); }, "",
       "[TZelParser.MakeText] Only a root named \"xml\" is written, as the head; the attributes of \"root\" are "
       "left out."},
      {"text of the root", [](TZelParser& d) { d.Text.assign(1, 't'); }, "",
       "[TZelParser.MakeText] Text outside every element is never written; it is left out."},
  };
  for (const auto& c : cases) {
    TZelParser doc;
    c.Build(doc);
    // Made after the tree is built, so that only messages of the writer are caught.
    bf::TLogCapture log;
    const std::string written = doc.SaveToText();
    EXPECT_EQ(written, c.Written) << c.What;
    bool logged = false;
    // A search inside each line, because many rows give only the telling part of the message.
    for (const std::string& line : log.Lines()) logged = logged || line.find(c.Logged) != std::string::npos;
    EXPECT_TRUE(logged) << c.What;
    // What is left after the omissions must be stable: reading it and writing it again gives the
    // same bytes.
    TZelParser again;
    again.LoadFromText(written);
    EXPECT_EQ(again.SaveToText(), written) << c.What;
  }
}

TEST(ZelXml, WriterLeavesOutTagsNestedDeeperThanTheReaderTakes) {
  TZelParser doc;
  TZelXMLTag* tag = &doc;
  // Counting up to and including the limit makes one level more than the reader takes. The writer
  // drops only the innermost tag, so the text loads again with 256 levels. Without that, the
  // reader would refuse the whole document.
  for (int i = 0; i <= bf::MaxTagDepth; ++i) tag = tag->AddChild("a");
  bf::TLogCapture log;
  TZelParser again;
  again.LoadFromText(doc.SaveToText());
  EXPECT_TRUE(log.Contains("[TZelXMLTag.TagToText] Tag \"a\" is nested deeper than 256 levels; it is left out."));
  int depth = 0;
  // Follows the first child down to a tag without children, counting the levels below the root.
  for (const TZelXMLTag* t = &again; t->ChildCount() > 0; t = t->ChildByIndex(0)) ++depth;
  EXPECT_EQ(depth, bf::MaxTagDepth);
}

TEST(ZelXml, StreamsAndFiles) {
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("doc.xml"), "<a>\r\n\t<b />\r\n</a>\r\n");
  TZelParser doc;
  doc.LoadFromFile(dir.File("doc.xml"));
  EXPECT_EQ(doc.Lines.size(), 3u);  // the typified lines: start, empty, closing
  bf::TMemoryStream out(std::string_view("head:"));
  // The stream already holds five bytes, and the position is set behind them. Saving writes from
  // the current position and must leave "head:" standing.
  out.SetPosition(5);
  doc.SaveToStream(out);
  EXPECT_EQ(out.Text(), "head:<a>\r\n\t<b />\r\n</a>\r\n");
  // Saving replaces the lines left by the load with the written ones, cut at the breaks and with
  // their indents.
  EXPECT_EQ(doc.Lines, (std::vector<std::string>{"<a>", "\t<b />", "</a>"}));

  // Loading reads from the current position on, so the stream goes back to the first byte behind
  // "head:".
  out.SetPosition(5);
  TZelParser again;
  again.LoadFromStream(out);
  ASSERT_EQ(again.ChildCount(), 1);
  EXPECT_EQ(again.ChildByIndex(0)->ChildCount(), 1);
  // A file that cannot be read throws, whereas malformed text is only logged and leaves an empty
  // root.
  EXPECT_THROW(doc.LoadFromFile(dir.File("missing.xml")), std::runtime_error);
}

TEST(ZelXml, EditingTags) {
  TZelParser doc;
  TZelXMLTag* a = doc.AddChild("a", "text");
  a->AddAttribute("k", "1");
  a->AddAttribute("k", "2");
  a->AddChild("b")->AddChild("c");
  // Adding a name twice keeps both attributes, and the search returns the first one. Names are
  // compared with case, so "K" finds nothing.
  EXPECT_EQ(a->FindAttribute("k")->Value, "1");
  EXPECT_EQ(a->FindAttribute("K"), nullptr);
  EXPECT_EQ(a->FindChild("b")->LastChild()->Name, "c");
  // An index outside the list gives null here and for attributes, so callers can probe without
  // asking for the count.
  EXPECT_EQ(a->ChildByIndex(1), nullptr);
  EXPECT_EQ(a->AttributeByIndex(-1), nullptr);
  // The chain runs from a to b to c, and c has no children, so the last step gives null.
  EXPECT_EQ(a->LastChild()->LastChild()->LastChild(), nullptr);

  // A copy of a tag's own child replaces the tag's contents with it.
  TZelXMLTag copy;
  // The copy is deep: it still has b and c after a is replaced on the next line.
  copy.AssignTag(a);
  // The source lives in the target's own child list, so emptying a first would destroy b before it
  // was copied. Afterwards a is named b and holds c, whose parent link must lead to a and not to
  // the b that went away.
  a->AssignTag(a->FindChild("b"));
  EXPECT_EQ(a->Name, "b");
  EXPECT_EQ(a->ChildByIndex(0)->Parent, a);
  EXPECT_EQ(copy.TagToText(1), "\t<a k=\"1\" k=\"2\">text\t\t<b>\r\n\t\t\t<c />\r\n\t\t</b>\r\n</a>\r\n");
  // A null source leaves the tag as it was.
  copy.AssignTag(nullptr);
  EXPECT_EQ(copy.Name, "a");

  // Only one child exists, so index 5 is out of range and deletes nothing.
  copy.DeleteChild(5);
  copy.DeleteChild(0);
  EXPECT_EQ(copy.ChildCount(), 0);
  copy.ClearAttributes();
  EXPECT_EQ(copy.TagToText(0), "<a>text</a>\r\n");
}

// A selector may give a name, an [index], a "text" and an (attribute selector), and one child must
// meet all that are given; an empty selector takes the first child. The index counts all children,
// not those of that name: i[2] points at the j and so finds nothing. An index that is no number or
// lies beyond the last child is ignored, so i[7] and i[x] act like plain i and give child 0.
TEST(ZelXml, SelectTagMatchesEveryGivenPartAtOneChild) {
  TZelParser doc;
  doc.LoadFromText("<i n=\"a\">one</i><i n=\"b\" m=\"c\">two</i><j n=\"b\">two</j>");
  const struct {
    std::string Selector;
    int Index;  // -1: none
  } cases[] = {
      {"i", 0},        {"i[1]", 1},         {"i[7]", 0},           {"i[x]", 0},       {"[2]", 2},
      {"i[2]", -1},    {"\"two\"", 1},      {"j\"two\"", 2},       {"j\"one\"", -1},  {"i(n\"b\")", 1},
      {"(n\"b\")", 1}, {"(m)", 1},          {"i\"one\"(n\"b\")", -1}, {"k", -1},     {"", 0},
      {"i[1]\"two\"(n[0]\"b\")", 1},
  };
  for (const auto& c : cases) {
    const TZelXMLTag* found = doc.SelectTag(c.Selector);
    EXPECT_EQ(found, c.Index < 0 ? nullptr : doc.ChildByIndex(c.Index)) << c.Selector;
  }
}

// The same rules one level down. n[1] finds nothing because attribute 1 is m. In n[9]"b" the index
// is out of range and ignored, so name and value decide together, which rules out 0 by its value
// and 1 by its name and leaves 2.
TEST(ZelXml, SelectAttributeMatchesNameIndexAndValue) {
  TZelXMLTag tag;
  tag.AddAttribute("n", "a");
  tag.AddAttribute("m", "b");
  tag.AddAttribute("n", "b");
  const struct {
    std::string Selector;
    int Index;
  } cases[] = {{"n", 0}, {"[1]", 1}, {"n[1]", -1}, {"\"b\"", 1}, {"n\"b\"", 2}, {"x", -1}, {"n[9]\"b\"", 2}};
  for (const auto& c : cases) {
    const bf::TZelParserAttribute* found = tag.SelectAttribute(c.Selector);
    EXPECT_EQ(found, c.Index < 0 ? nullptr : tag.AttributeByIndex(c.Index)) << c.Selector;
  }
}

}  // namespace
