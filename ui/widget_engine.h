// widget_engine.h: what the interface widgets ask of the engine that owns them: the drawing
// interface, the fonts, the screen size, the reading state, the displacement flag, the queue of
// scripts and the desktop's clipboard and links. The interface engine is one; widget tests use a small one of their own.
#pragma once

#include <string>
#include <string_view>

#include "graphics/zel_graphic.h"
#include "ui/widget_desktop.h"
#include "ui/zel_object.h"

namespace bf {

class TZelFontEngine;

class TWidgetEngine : public TZelEngine {
 public:
  IZelGraphic* Graphic() const { return GraphicInterface; }
  void SetGraphic(IZelGraphic* graphic) { GraphicInterface = graphic; }
  TZelFontEngine* Fonts() const { return FontEngine; }
  void SetFonts(TZelFontEngine* fonts) { FontEngine = fonts; }
  // The clipboard and link opening; nullptr (no clipboard, no links) until one is handed in.
  IWidgetDesktop* Desktop() const { return DesktopServices; }
  void SetDesktop(IWidgetDesktop* desktop) { DesktopServices = desktop; }

  // The size objects without a parent align to; refreshed from the drawing interface.
  int ScreenWidth() const { return ScreenW; }
  int ScreenHeight() const { return ScreenH; }

  // True while the document's properties are first applied ("osReadingState"): setters that
  // depend on the whole document (a tab order) only store their value then.
  bool Reading() const { return ReadingState; }

  // Set when a displacement map must be rebuilt before the next draw.
  void SetBumpFlag() { BumpFlag = true; }
  bool BumpFlagSet() const { return BumpFlag; }

  // Queues a script of an event property for the run after the event (an empty one does
  // nothing); the sender becomes the engine's sender.
  virtual void QueueScript(std::string_view senderName, std::string_view script) = 0;

 protected:
  void SetScreenSize(int width, int height) {
    ScreenW = width;
    ScreenH = height;
  }
  void SetReading(bool reading) { ReadingState = reading; }
  void ClearBumpFlag() { BumpFlag = false; }

 private:
  IZelGraphic* GraphicInterface = nullptr;
  TZelFontEngine* FontEngine = nullptr;
  IWidgetDesktop* DesktopServices = nullptr;
  int ScreenW = 800;
  int ScreenH = 600;
  bool ReadingState = false;
  bool BumpFlag = false;
};

}  // namespace bf
