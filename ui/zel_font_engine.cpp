// zel_font_engine.cpp: reading font documents into fonts, and finding them.
#include "ui/zel_font_engine.h"

#include <memory>

#include "base/zel_exception.h"
#include "storage/zel_xml.h"

namespace bf {

TZelFontEngine::TZelFontEngine(IZelGraphic* graphic)
    : GraphicInterface(graphic), GlyphList(MaxGlyphs) {}

TZelFont& TZelFontEngine::LoadFont(std::span<const uint8_t> document) {
  return GuardOperation("[TZelFontEngine.LoadFont] The font was not loaded", [&]() -> TZelFont& {
    TZelParser doc;
    doc.LoadFromBytes(document);
    if (doc.Children.empty()) throw ZelException("[TZelFontEngine.LoadFont] The document holds no tag");
    // The font knows its engine before its name is set, so a taken name is refused; it joins
    // the list only once every attribute is applied, so a failed document leaves no half font.
    auto font = std::make_unique<TZelFont>();
    font->SetEngine(this);
    for (const auto& attribute : doc.Children.front()->Attributes) {
      SetPropFromText(*font, attribute->Name, attribute->Value);
    }
    if (!font->GlyphRectsFit()) {
      throw ZelException("[TZelFontEngine.LoadFont] A glyph rectangle of font \"" + font->Name() +
                         "\" lies outside the integer range");
    }
    TZelFont& added = *font;
    AddObject(std::move(font));
    return added;
  });
}

TZelFont* TZelFontEngine::FindFont(std::string_view name) const {
  return dynamic_cast<TZelFont*>(FindObject(name));
}

std::string TZelFontEngine::FontPictures() const {
  std::string pictures;
  for (int i = 0; i < Count(); ++i) {
    const auto* font = dynamic_cast<const TZelFont*>(Object(i));
    if (!font || font->Picture.empty()) continue;
    if (!pictures.empty()) pictures += "\r\n";
    pictures += font->Picture;
  }
  return pictures;
}

}  // namespace bf
