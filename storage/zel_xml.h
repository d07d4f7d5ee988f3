// zel_xml.h: the engine's XML documents: a two-pass reader (text to typified lines, lines to a
// tag tree), lookups by exact name or by selector, and a writer of indented CR LF text.
//
// Reading:
//   bf::TZelParser doc;
//   doc.LoadFromStream(stream);               // or LoadFromText(text), LoadFromFile(path)
//   if (doc.Children.empty()) throw ...;      // malformed markup loads as a document without tags
//   for (const auto& level : doc.Children) {
//     const bf::TZelParserAttribute* name = level->FindAttribute("Name");  // nullptr when absent
//     if (const bf::TZelXMLTag* size = level->FindChild("Size")) ... size->Text ...
//   }
//   doc.SelectTag("o(c\"TZelDefaults\")");   // child "o" with an attribute "c" valued TZelDefaults
//
// Writing:
//   bf::TZelParser doc;
//   bf::TZelXMLTag* player = doc.AddChild("Player");
//   player->AddAttribute("Name", "Ann");
//   player->AddChild("Score", "120");
//   doc.SaveToStream(stream);                 // or SaveToText(); both run MakeText first
//
// Names compare exactly. Attribute values are kept as written between the quotes: entities in
// them are neither decoded on reading nor encoded on writing. Element text is decoded on reading
// and encoded on writing. Text outside every element is neither kept nor written.
//
// What the writer writes reads back as the same tree. A name, attribute or text the reader could
// not give back unchanged (a line break or TAB, a ">" or a double quote in a value, spaces at the
// ends of a text, ...) is left out of the written document and the log says which.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/memory_stream.h"

namespace bf {

class TZelParserAttribute {
 public:
  TZelParserAttribute(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
  std::string Name;
  std::string Value;
};

class TZelXMLTag {
 public:
  explicit TZelXMLTag(std::string name = "", TZelXMLTag* parent = nullptr, std::string text = "");
  virtual ~TZelXMLTag();
  TZelXMLTag(const TZelXMLTag&) = delete;
  TZelXMLTag& operator=(const TZelXMLTag&) = delete;

  // First child / attribute with exactly this name; nullptr when none.
  TZelXMLTag* FindChild(std::string_view name) const;
  TZelParserAttribute* FindAttribute(std::string_view name) const;
  // The item at a 0-based index; nullptr when out of range.
  TZelXMLTag* ChildByIndex(int index) const;
  TZelParserAttribute* AttributeByIndex(int index) const;
  TZelXMLTag* LastChild() const;  // nullptr when there are no children
  int ChildCount() const { return static_cast<int>(Children.size()); }
  int AttributeCount() const { return static_cast<int>(Attributes.size()); }

  TZelXMLTag* AddChild(std::string name, std::string text = "");
  // Duplicates are allowed; lookups find the first.
  TZelParserAttribute* AddAttribute(std::string name, std::string value);
  // Appends a child read from the inside of a start tag, such as `Font Name="Big" Size="12"`.
  // Malformed attributes are logged and dropped; the child keeps the ones read before them.
  TZelXMLTag* AddTagByString(std::string_view s);
  void DeleteChild(int index);  // out of range: nothing happens
  void ClearChildren();
  void ClearAttributes();
  // Makes this tag a deep copy of `other` (name, text, attributes, children); keeps Parent.
  // Nothing happens for nullptr.
  void AssignTag(const TZelXMLTag* other);

  // This tag and its subtree as text: `depth` TABs of indentation, CR LF line ends.
  std::string TagToText(int depth) const;

  // Selector: Name[index]"text"(attribute selector), every part optional. The first child that
  // matches every given part; a valid 0-based index looks at that child only.
  TZelXMLTag* SelectTag(std::string_view selector) const;
  // Attribute selector: Name[index]"value", every part optional.
  TZelParserAttribute* SelectAttribute(std::string_view selector) const;

  std::string Name;
  std::string Text;
  TZelXMLTag* Parent = nullptr;
  std::vector<std::unique_ptr<TZelXMLTag>> Children;
  std::vector<std::unique_ptr<TZelParserAttribute>> Attributes;

 private:
  friend class TZelParser;
  void AppendTagText(std::string& out, int depth) const;
  // The attributes the reader can give back; each one left out is logged.
  void AppendAttributesText(std::string& out, bool inHead) const;
};

// Deepest nesting of elements a document may have; deeper documents load without tags, so that
// no reader, writer or destructor recurses without bound on hostile input.
constexpr int MaxTagDepth = 256;

// The document, and at the same time its invisible root tag: the top-level elements are its
// children. After reading a document with an XML head "<?xml ...?>" the root bears the head's
// name ("xml") and attributes; other processing instructions are skipped. A head or processing
// instruction inside an element keeps everything read before it, and reading goes on at the top
// level.
class TZelParser : public TZelXMLTag {
 public:
  TZelParser() : TZelXMLTag("root") {}

  // Reads the stream's bytes from its position to the end (the position is not moved), then
  // runs both passes. Malformed markup is logged and gives a document without tags.
  void LoadFromStream(const TMemoryStream& stream);
  void LoadFromBytes(std::span<const uint8_t> bytes);
  void LoadFromText(std::string_view text);
  // Raises std::runtime_error when the file cannot be read.
  void LoadFromFile(const std::string& path);

  // MakeText, then the lines each followed by CR LF (appended at the stream's position).
  void SaveToStream(TMemoryStream& stream);
  std::string SaveToText();

  // Text to typified lines: Lines holds raw lines before and typified lines after.
  void MakeTypifiedLines();
  // Typified lines to the tree. Raises std::runtime_error (leaving a document without tags) on a
  // closing tag at the top level or nesting deeper than MaxTagDepth.
  void BuildTree();
  // The tree to Lines, with the head "<?xml ...?>" first when the root is named "xml".
  void MakeText();

  std::vector<std::string> Lines;

 private:
  void LoadLines(std::string_view text);
  void ResetTree();
};

}  // namespace bf
