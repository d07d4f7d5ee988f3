// xml_fuzz.cpp: any bytes as an XML document: load it, write it back, load that again; the second
// tree must equal the first in every name, text and attribute, the root's included.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "storage/zel_xml.h"

namespace {

using bf::TZelXMLTag;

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

  FUZZ_CHECK(second.Name == first.Name);
  FUZZ_CHECK(second.Text == first.Text);
  FUZZ_CHECK(SameAttributes(first, second));
  FUZZ_CHECK(SameChildren(first, second));
  FUZZ_CHECK(second.SaveToText() == written);
  return 0;
}
