// interface_content.h: the interface document "Brackenfold.li" as a member of the pack, expanded
// from content/interface/ and checked before it is added.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/font_sheet.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_source.h"
#include "tools/forge/level_model.h"

namespace forge {

// The sources of content/interface/: every "*.ui" file in name order, and the levels' thoughts
// ("thoughts.txt") in the order of the scenes' levels. Throws when a level has no thought or a
// thought names no level.
std::vector<TInterfaceSourceFile> ReadInterfaceSources(const std::string& contentDir);
std::vector<TLevelThought> ReadLevelThoughts(const std::string& contentDir, const std::vector<TScene>& scenes);

// The pack's fonts as the checks measure captions with them.
class TPackFonts : public IInterfaceFonts {
 public:
  explicit TPackFonts(const std::vector<TFontSheet>& fonts);
  const bf::ITextMeasure* Measure(const std::string& font) const override;
  bool HasGlyph(const std::string& font, char16_t c) const override;

 private:
  class TSheetMeasure : public bf::ITextMeasure {
   public:
    explicit TSheetMeasure(const TFontSheet& sheet) : Sheet(sheet) {}
    int CharWidth(char16_t c) const override { return Sheet.EntryFor(c).Advance(); }
    int TextWidth(std::u16string_view text) const override { return Sheet.TextWidth(text); }
    int FontHeight() const override { return Sheet.Height; }
    const TFontSheet& Sheet;
  };
  std::vector<TSheetMeasure> Measures;
};

// What the checks know of the pack: its pictures, members and fonts, the code's windows and
// handlers. The facts refer to the pack and the fonts, which must outlive them.
TInterfaceFacts PackInterfaceFacts(const TContentPack& pack, const std::vector<TLevelThought>& levels, const TPackFonts* fonts);

// Expands and checks the document and adds it to the pack. Run it after the interface pictures
// (AddInterfacePictures), the sounds and the fonts are packed: widgets and scripts name them.
void AddInterfaceDocument(TContentPack& pack, const std::string& contentDir, const std::vector<TScene>& scenes,
                          const std::vector<TFontSheet>& fonts);

}  // namespace forge
