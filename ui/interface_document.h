// interface_document.h: the interface document: its grammar, the defaults of the TZelDefaults
// object, making its objects and applying their properties (optionally recording the values
// they replace, for language overlays).
//
//   <ZelInterface Version="1.0">
//     <o c="TZelDefaults"><p n="DefLine">TZelLabel;FontName;Artistik</p></o>
//     <o c="TZelForm"><p n="ParentName">Screen</p><p n="Name">WTitle</p>...</o>
//   </ZelInterface>
#pragma once

#include <optional>
#include <string>

#include "storage/zel_xml.h"

namespace bf {

class TZelEngine;
class TModificationRecord;

// Bounds on what one document may make, so that hostile input cannot exhaust memory or time: a
// document past one of them stops like a grammar error (one with too many object tags before
// any object is made). Property tags include those the defaults add; each DefLine scans every
// object tag, so their count bounds that work.
struct TInterfaceLimits {
  static constexpr size_t DocumentBytes = 4 * 1024 * 1024;
  static constexpr int Objects = 10000;
  static constexpr size_t PropertyTags = 200000;
  static constexpr int DefLines = 1000;
};

// The Version attribute of the document's first top-level tag, when it has one.
std::optional<std::string> InterfaceVersion(const TZelXMLTag& document);

// Walks the root's object tags in order, checks the grammar, applies each DefLine to the
// document when it is met, and creates every other object by class, last ParentName and last
// Name. The first grammar error stops the walk (objects made so far stay); its text, already
// logged, is returned; "" when the whole document was read. An unknown class is logged and
// passed over.
std::string CreateInterfaceObjects(TZelXMLTag& document, TZelEngine& engine);

// Sets the properties of every object tag (the defaults object excepted) on the object its
// last Name finds, tags in document order. The first child that is not a "p" tag with exactly
// the attribute n ends applying altogether. A property that does not set is logged and the next
// one is applied. With a record, each property but Name has its value before recorded.
void ApplyInterfaceProperties(const TZelXMLTag& document, TZelEngine& engine,
                              TModificationRecord* record);

}  // namespace bf
