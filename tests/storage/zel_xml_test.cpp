// XML documents: reading, absorbed failures, writing, editing and selectors.
#include "storage/zel_xml.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TZelParser;
using bf::TZelXMLTag;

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
  EXPECT_EQ(doc.Name, "root");
}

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
  };
  for (const auto& c : cases) {
    TZelParser doc;
    doc.LoadFromText(c.Document);
    ASSERT_EQ(doc.ChildCount(), 1) << c.Document;
    EXPECT_EQ(doc.ChildByIndex(0)->Text, c.Text) << c.Document;
  }
}

TEST(ZelXml, LessThanWithoutGreaterThanIsDropped) {
  TZelParser doc;
  doc.LoadFromText("<a/> 1 < 2");
  EXPECT_EQ(doc.ChildCount(), 1);
  EXPECT_EQ(doc.Text, "2");  // top-level text lands on the root: "1", then "2"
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
    doc.LoadFromText("<old/>");
    doc.LoadFromText(c.Document);
    EXPECT_EQ(doc.ChildCount(), 0) << c.Document;
    EXPECT_EQ(doc.Name, "root") << c.Document;
    if (!c.Logged.empty()) {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.Document;
    }
  }
}

TEST(ZelXml, NestingDeeperThanTheLimitHasNoTags) {
  std::string deep;
  for (int i = 0; i < bf::MaxTagDepth; ++i) deep += "<a>";
  TZelParser doc;
  doc.LoadFromText(deep);
  EXPECT_EQ(doc.ChildCount(), 1);
  bf::TLogCapture log;
  doc.LoadFromText(deep + "<b/>");
  EXPECT_EQ(doc.ChildCount(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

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
    const TZelXMLTag* tag = parent.AddTagByString(c.Inside);
    EXPECT_EQ(tag->Name, "a");
    EXPECT_EQ(Attributes(*tag), c.Attributes) << c.Inside;
    if (c.Logged.empty()) {
      EXPECT_TRUE(log.Lines().empty()) << c.Inside;
    } else {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.Inside;
    }
  }
}

TEST(ZelXml, ClosingTagClosesTheCurrentElementWhateverItsName) {
  TZelParser doc;
  doc.LoadFromText("<a><b></c><d/></a>");
  ASSERT_EQ(doc.ChildCount(), 1);
  const TZelXMLTag& a = *doc.ChildByIndex(0);
  ASSERT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(a.ChildByIndex(0)->Name, "b");
  EXPECT_EQ(a.ChildByIndex(1)->Name, "d");
}

TEST(ZelXml, WritesTheDocumentsOwnForm) {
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
    EXPECT_EQ(doc.SaveToText(), c.Written) << c.Document;
  }
}

TEST(ZelXml, HeadGivesTheRootItsNameAndAttributes) {
  TZelParser doc;
  doc.LoadFromText("<a/><?xml version=\"1.0\"?>\r\n<b/>");
  EXPECT_EQ(doc.Name, "xml");
  EXPECT_EQ(Attributes(doc), "version=1.0;");
  ASSERT_EQ(doc.ChildCount(), 1);  // the head drops the tags read before it
  EXPECT_EQ(doc.ChildByIndex(0)->Name, "b");
  EXPECT_EQ(doc.ChildByIndex(0)->Parent, &doc);
}

TEST(ZelXml, StreamsAndFiles) {
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("doc.xml"), "<a>\r\n\t<b />\r\n</a>\r\n");
  TZelParser doc;
  doc.LoadFromFile(dir.File("doc.xml"));
  EXPECT_EQ(doc.Lines.size(), 3u);  // the typified lines: start, empty, closing
  bf::TMemoryStream out(std::string_view("head:"));
  out.SetPosition(5);
  doc.SaveToStream(out);
  EXPECT_EQ(out.Text(), "head:<a>\r\n\t<b />\r\n</a>\r\n");
  EXPECT_EQ(doc.Lines, (std::vector<std::string>{"<a>", "\t<b />", "</a>"}));

  out.SetPosition(5);
  TZelParser again;
  again.LoadFromStream(out);
  ASSERT_EQ(again.ChildCount(), 1);
  EXPECT_EQ(again.ChildByIndex(0)->ChildCount(), 1);
  EXPECT_THROW(doc.LoadFromFile(dir.File("missing.xml")), std::runtime_error);
}

TEST(ZelXml, EditingTags) {
  TZelParser doc;
  TZelXMLTag* a = doc.AddChild("a", "text");
  a->AddAttribute("k", "1");
  a->AddAttribute("k", "2");
  a->AddChild("b")->AddChild("c");
  EXPECT_EQ(a->FindAttribute("k")->Value, "1");
  EXPECT_EQ(a->FindAttribute("K"), nullptr);
  EXPECT_EQ(a->FindChild("b")->LastChild()->Name, "c");
  EXPECT_EQ(a->ChildByIndex(1), nullptr);
  EXPECT_EQ(a->AttributeByIndex(-1), nullptr);
  EXPECT_EQ(a->LastChild()->LastChild()->LastChild(), nullptr);

  // A copy of a tag's own child replaces the tag's contents with it.
  TZelXMLTag copy;
  copy.AssignTag(a);
  a->AssignTag(a->FindChild("b"));
  EXPECT_EQ(a->Name, "b");
  EXPECT_EQ(a->ChildByIndex(0)->Parent, a);
  EXPECT_EQ(copy.TagToText(1), "\t<a k=\"1\" k=\"2\">text\t\t<b>\r\n\t\t\t<c />\r\n\t\t</b>\r\n</a>\r\n");
  copy.AssignTag(nullptr);
  EXPECT_EQ(copy.Name, "a");

  copy.DeleteChild(5);
  copy.DeleteChild(0);
  EXPECT_EQ(copy.ChildCount(), 0);
  copy.ClearAttributes();
  EXPECT_EQ(copy.TagToText(0), "<a>text</a>\r\n");
}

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
