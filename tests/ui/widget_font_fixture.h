// widget_font_fixture.h: what the tests of the input widgets share: an engine with a font whose
// characters all advance 10 pixels, the recording drawing interface, and a desktop that records
// the clipboard and the links it was asked to open.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/shell_open.h"
#include "tests/ui/widget_fixture.h"
#include "ui/widget_desktop.h"

namespace bf_test {

class TRecordingDesktop : public bf::IWidgetDesktop {
 public:
  std::string Clipboard;
  std::vector<std::string> Opened;  // links the widgets asked to open, refused ones included
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  bool OpenLink(const std::string& url) override {
    Opened.push_back(url);
    return platform::IsOpenableUrl(url);
  }
};

// Every character below advances 10 pixels (glyph 8, gap 2) and is 16 pixels high.
inline std::string TenPixelFont(const char* name = "ZelUnicode") {
  std::string metrics = "0:0:0:0:8:2,32:0:0:0:0:10";
  int x = 0;
  for (char16_t c : std::u16string(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"';,.:!?-{}/"
                                   u"\u00f6\u00fc\u00dc\u0416\u0443\u043a")) {
    metrics.append(",").append(std::to_string(int(c))).append(":").append(std::to_string(x += 10)).append(":0:0:8:2");
  }
  return std::string("<Font Name=\"") + name + "\" Height=\"16\" Picture=\"font.png\" Metrics=\"" + metrics + "\"/>";
}

struct TWidgetFontFixture : testing::Test {
  TTestEngine Engine;
  bf::TZelFontEngine Fonts;
  TRecordingDesktop Desktop;

  void SetUp() override {
    Fonts.SetGraphic(&Engine.Graphic);
    Engine.Graphic.Fonts = &Fonts;
    LoadFont(TenPixelFont());
    Engine.SetFonts(&Fonts);
    Engine.SetDesktop(&Desktop);
    Engine.Make("TZelForm", "F", "Screen", {{"Left", "100"}, {"Top", "50"}, {"Width", "600"}, {"Height", "500"}});
  }
  void LoadFont(const std::string& doc) {
    Fonts.LoadFont(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()));
  }
  template <typename T>
  T& Make(const char* cls, std::initializer_list<std::pair<const char*, const char*>> props) {
    return Engine.Make<T>(cls, Numbered("W", Engine.Count()), "F", props);
  }
  // The glyphs drawn since the last call, as (x, y) relative to the form.
  std::vector<bf::TPoint> Glyphs() {
    std::vector<bf::TPoint> places;
    for (const auto& g : Engine.Graphic.Glyphs) places.push_back({g.X - 100, g.Y - 50});
    Engine.Graphic.Glyphs.clear();
    return places;
  }
  std::vector<std::string> Scripts() {
    std::vector<std::string> texts;
    for (const auto& s : Engine.Scripts) texts.push_back(s.Text);
    Engine.Scripts.clear();
    return texts;
  }
};

}  // namespace bf_test
