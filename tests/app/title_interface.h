// title_interface.h: a small interface document with its pictures, for the engine's tests and
// benchmarks: the title with a quit and an options button and a half-clear pane, the options dialog, the play bar, the
// game menu and a notice, each picture a solid grey of its own so a pixel tells which lies there.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/picture_codec.h"
#include "tests/ui/interface_text.h"

namespace bftest::title_interface {

using bf_test::Obj;
using bf_test::P;


// Grey levels of the interface's pictures, so a pixel of the screen tells which one lies there.
enum : uint8_t {
  TitleGrey = 0x10,
  BarGrey = 0x30,
  ButtonGrey = 0x40,
  DialogGrey = 0x60,
  OverGrey = 0x80,
  DownGrey = 0xC0,
  GlassGrey = 0xF0,  // half opaque over the title
};

inline std::string Box(int left, int top, int width, int height) {
  return P("Left", std::to_string(left)) + P("Top", std::to_string(top)) + P("Width", std::to_string(width)) +
         P("Height", std::to_string(height));
}

inline std::string Button(const std::string& name, const std::string& form, int left, int top, const std::string& script) {
  return Obj("TZelLabel", name, form,
             Box(left, top, 120, 40) + P("Picture", "b.png") + P("MouseOverPicture", "b_over.png") +
                 P("MouseDownPicture", "b_down.png") + P("OnMouseUp", script));
}

// The title with a quit button, an options button and a link; the options dialog; the play bar,
// the game menu and the "name taken" notice.
inline std::string Document(const std::string& extra = "") {
  return "<ZelInterface Version=\"2.1\">\r\n<o c=\"TZelDefaults\">" + P("DefLine", "TZelLabel;Visible;true") +
         "</o>\r\n" + Obj("TZelForm", "WTitle", "Screen", Box(0, 0, 800, 600) + P("Picture", "title.png")) +
         Button("WTitle_BQuit", "WTitle", 100, 400, "ExecMethod Method=\"WTitle_BQuit_MouseUp\";") +
         Button("WTitle_BOptions", "WTitle", 300, 400, "ShowModal Form=\"WOptions\";") +
         Obj("TZelLabel", "WTitle_LGlass", "WTitle", Box(500, 400, 60, 40) + P("Picture", "glass.png")) + extra +
         Obj("TZelForm", "WOptions", "Screen", Box(200, 150, 400, 300) + P("Picture", "dialog.png")) +
         Button("WOptions_BClose", "WOptions", 150, 250, "HideModal;") +
         Obj("TZelForm", "WGame", "Screen", Box(0, 0, 800, 40) + P("Picture", "bar.png")) +
         Obj("TZelForm", "WGameMenu", "Screen", Box(250, 200, 300, 200) + P("Picture", "dialog.png")) +
         Obj("TZelForm", "WPlayerExist", "Screen", Box(250, 200, 300, 100) + P("Picture", "dialog.png")) +
         "</ZelInterface>\r\n";
}

// `alpha` below 255 gives the picture an alpha map of that opacity.
inline std::string Png(int width, int height, uint8_t grey, uint8_t alpha = 255) {
  bf::TPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Colour.assign(picture.PixelCount() * 3, grey);
  if (alpha < 255) {
    picture.HasAlpha = true;
    picture.Alpha.assign(picture.PixelCount(), alpha);
  }
  const std::vector<uint8_t> bytes = bf::EncodePng(picture);
  return std::string(bytes.begin(), bytes.end());
}

// The archive members of the document and its pictures.
inline std::map<std::string, std::string> Members(const std::string& document) {
  return {{"Brackenfold.li", document},       {"title.png", Png(800, 600, TitleGrey)},
          {"bar.png", Png(800, 40, BarGrey)},  {"dialog.png", Png(400, 300, DialogGrey)},
          {"b.png", Png(120, 40, ButtonGrey)}, {"b_over.png", Png(120, 40, OverGrey)},
          {"b_down.png", Png(120, 40, DownGrey)}, {"glass.png", Png(60, 40, GlassGrey, 128)}};
}

}  // namespace bftest::title_interface
