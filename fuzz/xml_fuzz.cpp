// xml_fuzz.cpp: any bytes as an XML document: load it, write it back, load that again; the second
// tree must equal the first wherever the writer can express the first one's names.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "storage/zel_xml.h"

namespace {

using bf::TZelXMLTag;

// Tag names are written without escapes, so a name that itself reads as other markup cannot come
// back: "/x", "?x", "!--x"; without attributes behind it "x/" before ">" and a name ending in a
// control byte, which the reader trims; an empty one before anything but " />".
bool NamesWritable(const TZelXMLTag& tag) {
  for (const auto& child : tag.Children) {
    const std::string_view name = child->Name;
    const bool bare = child->Attributes.empty();
    const bool emptyTag = bare && child->Children.empty() && child->Text.empty();
    if (name.empty() && !emptyTag) return false;
    if (name.starts_with('/') || name.starts_with('?') || name.starts_with("!--")) return false;
    if (name.ends_with('/') && bare && !emptyTag) return false;
    if (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ' && bare) return false;
    if (!NamesWritable(*child)) return false;
  }
  return true;
}

bool SameAttributes(const TZelXMLTag& a, const TZelXMLTag& b) {
  if (a.Attributes.size() != b.Attributes.size()) return false;
  for (size_t i = 0; i < a.Attributes.size(); ++i)
    if (a.Attributes[i]->Name != b.Attributes[i]->Name || a.Attributes[i]->Value != b.Attributes[i]->Value)
      return false;
  return true;
}

bool SameChildren(const TZelXMLTag& a, const TZelXMLTag& b) {
  if (a.Children.size() != b.Children.size()) return false;
  for (size_t i = 0; i < a.Children.size(); ++i) {
    const TZelXMLTag& x = *a.Children[i];
    const TZelXMLTag& y = *b.Children[i];
    if (x.Name != y.Name || x.Text != y.Text || y.Parent != &b || !SameAttributes(x, y) || !SameChildren(x, y))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bf::TZelParser first;
  first.LoadFromText(text);
  // The input's opening bytes also serve as a selector, whatever they hold.
  first.SelectTag(text.substr(0, 64));

  const std::string written = first.SaveToText();
  bf::TZelParser second;
  second.LoadFromText(written);
  if (!NamesWritable(first)) return 0;

  // Only a root named "xml" writes a head; the root's own text is never written.
  FUZZ_CHECK(second.Name == (first.Name == "xml" ? "xml" : "root"));
  if (first.Name == "xml") FUZZ_CHECK(SameAttributes(first, second));
  FUZZ_CHECK(SameChildren(first, second));
  FUZZ_CHECK(second.SaveToText() == written);
  return 0;
}
