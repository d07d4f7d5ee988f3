// zel_xml_tag.cpp: one XML element: lookups, editing, reading a start tag, writing, selectors.
#include <charconv>

#include "base/log.h"
#include "storage/xml_strings.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Text written inline between the start and closing tag when shorter than this.
constexpr size_t InlineTextLimit = 80;

// What the writer leaves out is logged under this name.
constexpr std::string_view WriterWhere = "[TZelXMLTag.TagToText] ";

std::string ValueMissing(const TZelXMLTag& tag, std::string_view which, const std::string& name) {
  return "[TZelXMLTag.AddTagByString] Expected " + std::string(which) +
         " \" in Attribute value but found nothing! Tag name: \"" + tag.Name + "\", Attribute name: \"" + name +
         "\".";
}

// Reads the attributes of a start tag behind its name; the message of the first malformed one,
// or "" when all were read.
std::string ReadAttributes(TZelXMLTag& tag, std::string_view s, size_t pos) {
  while (pos < s.size()) {
    const size_t equals = s.find('=', pos);
    if (equals == std::string_view::npos)
      return "[TZelXMLTag.AddTagByString] Expected Attribute name but found nothing! Tag name: \"" + tag.Name + "\".";
    const std::string name(TrimControls(s.substr(pos, equals - pos)));
    const size_t open = s.find('"', equals + 1);
    if (open == std::string_view::npos) return ValueMissing(tag, "open", name);
    const size_t close = s.find('"', open + 1);
    if (close == std::string_view::npos) return ValueMissing(tag, "closed", name);
    tag.AddAttribute(name, std::string(s.substr(open + 1, close - open - 1)));
    pos = close + 1;
  }
  return {};
}

// Takes the first `open` ... `close` part out of `s`; true (and `part` set) when both were found.
bool TakeOut(std::string& s, char open, char close, std::string& part) {
  const size_t from = s.find(open);
  if (from == std::string::npos) return false;
  const size_t to = s.find(close, from + 1);
  if (to == std::string::npos) return false;
  part = s.substr(from + 1, to - from - 1);
  s.erase(from, to - from + 1);
  return true;
}

// A selector split into its parts: Name[index]"text"(inner), each part optional.
struct TSelector {
  std::string Name, Index, Text, Inner;
  bool HasName = false, HasText = false, HasInner = false;
  int First = 0, Last = 0;  // the range of indexes to visit, Last exclusive

  TSelector(std::string_view selector, bool withInner, int count) {
    std::string rest(selector);
    HasInner = withInner && TakeOut(rest, '(', ')', Inner);
    // The quoted text goes before the index, so a text may hold square brackets.
    HasText = TakeOut(rest, '"', '"', Text);
    const bool hasIndex = TakeOut(rest, '[', ']', Index);
    Name = rest;
    HasName = !Name.empty();
    Last = count;
    int index = -1;
    const auto [end, ec] = std::from_chars(Index.data(), Index.data() + Index.size(), index);
    if (hasIndex && ec == std::errc() && end == Index.data() + Index.size() && index >= 0 && index < count) {
      First = index;
      Last = index + 1;
    }
  }
};

}  // namespace

TZelXMLTag::TZelXMLTag(std::string name, TZelXMLTag* parent, std::string text)
    : Name(std::move(name)), Text(std::move(text)), Parent(parent) {}

TZelXMLTag::~TZelXMLTag() = default;

TZelXMLTag* TZelXMLTag::FindChild(std::string_view name) const {
  for (const auto& child : Children)
    if (child->Name == name) return child.get();
  return nullptr;
}

TZelParserAttribute* TZelXMLTag::FindAttribute(std::string_view name) const {
  for (const auto& attribute : Attributes)
    if (attribute->Name == name) return attribute.get();
  return nullptr;
}

TZelXMLTag* TZelXMLTag::ChildByIndex(int index) const {
  return index >= 0 && index < ChildCount() ? Children[static_cast<size_t>(index)].get() : nullptr;
}

TZelParserAttribute* TZelXMLTag::AttributeByIndex(int index) const {
  return index >= 0 && index < AttributeCount() ? Attributes[static_cast<size_t>(index)].get() : nullptr;
}

TZelXMLTag* TZelXMLTag::LastChild() const { return Children.empty() ? nullptr : Children.back().get(); }

TZelXMLTag* TZelXMLTag::AddChild(std::string name, std::string text) {
  Children.push_back(std::make_unique<TZelXMLTag>(std::move(name), this, std::move(text)));
  return Children.back().get();
}

TZelParserAttribute* TZelXMLTag::AddAttribute(std::string name, std::string value) {
  Attributes.push_back(std::make_unique<TZelParserAttribute>(std::move(name), std::move(value)));
  return Attributes.back().get();
}

TZelXMLTag* TZelXMLTag::AddTagByString(std::string_view s) {
  TZelXMLTag* child = AddChild(std::string(FrontTagName(s)));
  const size_t space = s.find(' ');
  if (space == std::string_view::npos) return child;
  const std::string error = ReadAttributes(*child, s, space);
  if (!error.empty()) WriteLog(error);
  return child;
}

void TZelXMLTag::DeleteChild(int index) {
  if (index >= 0 && index < ChildCount()) Children.erase(Children.begin() + index);
}

void TZelXMLTag::ClearChildren() { Children.clear(); }

void TZelXMLTag::ClearAttributes() { Attributes.clear(); }

void TZelXMLTag::AssignTag(const TZelXMLTag* other) {
  if (other == nullptr || other == this) return;
  // Copy first: `other` may live inside this tag's own subtree.
  TZelXMLTag copy(other->Name, nullptr, other->Text);
  for (const auto& attribute : other->Attributes) copy.AddAttribute(attribute->Name, attribute->Value);
  for (const auto& child : other->Children) copy.AddChild("")->AssignTag(child.get());
  Name = std::move(copy.Name);
  Text = std::move(copy.Text);
  Attributes = std::move(copy.Attributes);
  Children = std::move(copy.Children);
  for (const auto& child : Children) child->Parent = this;
}

std::string TZelXMLTag::TagToText(int depth) const {
  std::string out;
  AppendTagText(out, depth);
  return out;
}

void TZelXMLTag::AppendAttributesText(std::string& out, bool inHead) const {
  for (const auto& attribute : Attributes) {
    if (!IsWritableAttribute(attribute->Name, attribute->Value, inHead)) {
      WriteLog(std::string(WriterWhere) + "Attribute \"" + attribute->Name + "\" of tag \"" + Name +
               "\" cannot be written so that it reads back; it is left out.");
      continue;
    }
    out += ' ';
    out += attribute->Name;
    out += "=\"";
    out += attribute->Value;
    out += '"';
  }
}

void TZelXMLTag::AppendTagText(std::string& out, int depth) const {
  if (depth >= MaxTagDepth) {
    WriteLog(std::string(WriterWhere) + "Tag \"" + Name + "\" is nested deeper than " + std::to_string(MaxTagDepth) +
             " levels; it is left out.");
    return;
  }
  std::string attributes;
  AppendAttributesText(attributes, false);
  const bool bare = attributes.empty();
  if (!IsWritableTagName(Name, !bare)) {
    WriteLog(std::string(WriterWhere) + "Tag name \"" + Name + "\" cannot be written so that it reads back; the tag is left out.");
    return;
  }
  const bool textWritable = IsWritableText(Text);
  if (!textWritable)
    WriteLog(std::string(WriterWhere) + "Text of tag \"" + Name + "\" cannot be written so that it reads back; it is left out.");
  const std::string_view text = textWritable ? std::string_view(Text) : std::string_view();

  const std::string indent(static_cast<size_t>(depth > 0 ? depth : 0), '\t');
  out += indent;
  out += '<';
  // A space in front keeps a name such as "/b", "?b" or "!--b" from reading as a closing tag, a
  // head or a comment; the reader trims it away again.
  if (Name.starts_with('/') || Name.starts_with('?') || Name.starts_with("!--")) out += ' ';
  out += Name;
  out += attributes;
  if (Children.empty() && text.empty()) {
    out += " />\r\n";
    return;
  }
  // Likewise behind a bare name that is empty ("<>" is no tag) or ends in "/" (an empty tag).
  if (bare && (Name.empty() || Name.ends_with('/'))) out += ' ';
  const bool inlineText = !text.empty() && text.size() < InlineTextLimit;
  const std::string_view lineBreak = inlineText ? "" : "\r\n";
  const std::string_view innerIndent = inlineText ? std::string_view() : std::string_view(indent);
  out += '>';
  out += lineBreak;
  if (!text.empty()) {
    out += innerIndent;
    out += EncodeEntities(text);
    out += lineBreak;
  }
  for (const auto& child : Children) child->AppendTagText(out, depth + 1);
  out += innerIndent;
  out += "</";
  out += Name;
  out += ">\r\n";
}

TZelXMLTag* TZelXMLTag::SelectTag(std::string_view selector) const {
  const TSelector s(selector, true, ChildCount());
  for (int i = s.First; i < s.Last; ++i) {
    TZelXMLTag* child = Children[static_cast<size_t>(i)].get();
    if (s.HasName && child->Name != s.Name) continue;
    if (s.HasText && child->Text != s.Text) continue;
    if (s.HasInner && child->SelectAttribute(s.Inner) == nullptr) continue;
    return child;
  }
  return nullptr;
}

TZelParserAttribute* TZelXMLTag::SelectAttribute(std::string_view selector) const {
  const TSelector s(selector, false, AttributeCount());
  for (int i = s.First; i < s.Last; ++i) {
    TZelParserAttribute* attribute = Attributes[static_cast<size_t>(i)].get();
    if (s.HasName && attribute->Name != s.Name) continue;
    if (s.HasText && attribute->Value != s.Text) continue;
    return attribute;
  }
  return nullptr;
}

}  // namespace bf
