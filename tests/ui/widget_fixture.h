// widget_fixture.h: what the widget tests share: an engine that records the scripts widgets
// queue, a drawing interface that records draws and knows the sizes of a few pictures, and
// helpers that build objects from property texts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/zel_graphic.h"
#include "ui/widget_engine.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"

namespace bf_test {

// prefix + number, built by appending: GCC 12 at -O3 warns of an overlapping copy in
// "literal" + std::to_string(n).
inline std::string Numbered(const char* prefix, int number) {
  std::string text(prefix);
  return text.append(std::to_string(number));
}

class TRecordingGraphic : public bf::IZelGraphic {
 public:
  struct TDraw {
    std::string Picture;
    int X = 0;
    int Y = 0;
    uint8_t Opacity = 0;
    std::optional<bf::TRect> Source;
  };
  struct TGlyph {
    int X = 0;
    int Y = 0;
    uint32_t Color = 0;
  };

  std::map<std::string, std::pair<int, int>> Sizes;  // pictures that are loaded
  std::vector<TDraw> Draws;
  std::vector<TGlyph> Glyphs;  // every glyph drawn, in order
  const bf::TZelFontEngine* Fonts = nullptr;

  void Draw(const std::string& picture, const std::string&, bf::TBlendingMode, int x, int y,
            uint8_t opacity, std::optional<bf::TRect> source) override {
    Draws.push_back({picture, x, y, opacity, source});
  }
  void ExtDraw(const std::string&, int glyphCount) override {
    if (!Fonts) return;
    for (int i = 0; i < glyphCount; ++i) {
      const bf::TCharRect& g = Fonts->Glyphs()[static_cast<size_t>(i)];
      Glyphs.push_back({g.X, g.Y, g.Color});
    }
  }
  void GetPictureSize(int& w, int& h, const std::string& picture) override {
    const auto it = Sizes.find(picture);
    w = it == Sizes.end() ? 0 : it->second.first;
    h = it == Sizes.end() ? 0 : it->second.second;
  }
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, bf::TRect, uint32_t, uint8_t, uint8_t) override {}
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  void GetScreenSize(int& w, int& h) override { w = 800, h = 600; }
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, bf::TRect, const std::string&, int, int, uint32_t, uint8_t) override {}

  std::vector<std::string> DrawnPictures() const {
    std::vector<std::string> names;
    for (const TDraw& d : Draws) names.push_back(d.Picture);
    return names;
  }
};

class TTestEngine : public bf::TWidgetEngine {
 public:
  struct TScript {
    std::string Sender;
    std::string Text;
    bool operator==(const TScript&) const = default;
  };

  TTestEngine() { SetGraphic(&Graphic); }

  void QueueScript(std::string_view sender, std::string_view script) override {
    if (!script.empty()) Scripts.push_back({std::string(sender), std::string(script)});
  }
  void Reading(bool on) { SetReading(on); }
  void Screen(int w, int h) { SetScreenSize(w, h); }
  void ResetBumpFlag() { ClearBumpFlag(); }

  // Makes an object of a registered class and applies its properties in order, as a document
  // would: parents resolved and children collected first, the properties read in the reading
  // state.
  template <typename T = bf::TZelInterfaceObject>
  T& Make(const char* cls, const std::string& name, const std::string& parent,
          std::initializer_list<std::pair<const char*, const char*>> props = {}) {
    const int index = CreateObject(name, parent, cls);
    EXPECT_GE(index, 0) << cls;
    Link();
    Apply(name, props);
    return *dynamic_cast<T*>(Object(index));
  }

  // Adds an object made here (a class the registry does not list).
  template <typename T>
  T& Add(const std::string& name, const std::string& parent,
         std::initializer_list<std::pair<const char*, const char*>> props = {}) {
    auto made = std::make_unique<T>();
    T& ref = *made;
    AddObject(std::move(made));
    ref.ParentName = parent;
    ref.SetName(name);
    Link();
    Apply(name, props);
    return ref;
  }

  void Apply(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> props) {
    Reading(true);
    for (const auto& [prop, text] : props) SetProp(name, prop, text);
    Reading(false);
  }

  // Resolves parents, lets every form collect its children and build its focus list.
  void Link() {
    ResolveParents();
    for (int i = 0; i < Count(); ++i) {
      if (auto* form = dynamic_cast<bf::TZelForm*>(Object(i))) {
        form->CollectChildren();
        form->BuildFocusList();
      }
    }
  }

  template <typename T = bf::TZelInterfaceObject>
  T& Get(const std::string& name) {
    T* found = dynamic_cast<T*>(FindObject(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  TRecordingGraphic Graphic;
  std::vector<TScript> Scripts;
};

}  // namespace bf_test
