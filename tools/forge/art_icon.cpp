// art_icon.cpp: the icon is one glowing rune plate with three lines meeting in a knot, drawn with
// vector operations only, so the same drawing fills the pixel sizes and the scalable file.
#include "tools/forge/art_icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>

#include "platform/file_system.h"
#include "tools/forge/art_canvas.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

constexpr double Design = 64.0;  // the drawing's own square; every size scales it

// The plate seen from above at a slant, as the board shows it, in the design square.
void DrawIconDesign(cairo_t* cr) {
  const double x = 4, y = 10, w = 56, h = 38, edge = 9;
  // A soft shadow under the plate lifts it off any panel colour.
  cairo_save(cr);
  cairo_translate(cr, Design / 2, y + h / 2 + edge + 2);
  cairo_scale(cr, 1.0, 0.42);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 4, 0, 0, 30);
  cairo_pattern_add_color_stop_rgba(shadow, 0, style::Shade.R, style::Shade.G, style::Shade.B, 0.55);
  cairo_pattern_add_color_stop_rgba(shadow, 1, style::Shade.R, style::Shade.G, style::Shade.B, 0.0);
  cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
  cairo_set_source(cr, shadow);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);
  cairo_restore(cr);

  DrawSlab(cr, x, y, w, h, edge, style::PieceStone);
  // Three lines from the knot towards the midpoints of three borders, lit where they leave.
  const double cx = x + w / 2, cy = y + h / 2;
  const double ends[3][2] = {{x + w * 0.25, y + h * 0.25}, {x + w * 0.75, y + h * 0.25}, {x + w * 0.75, y + h * 0.75}};
  for (const auto& end : ends) DrawRuneLine(cr, cx, cy, end[0], end[1], style::PieceStone, true);
  DrawRuneKnot(cr, cx, cy, 3.2);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!platform::CreateDirectories(path.substr(0, path.rfind('/'))) || !platform::ReplaceFile(path, bytes.data(), bytes.size(), false, error))
    throw std::runtime_error("cannot write " + path + (error.empty() ? "" : ": " + error));
}

cairo_status_t CollectSvg(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<uint8_t>*>(closure)->insert(static_cast<std::vector<uint8_t>*>(closure)->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

const std::vector<int>& IconSizes() {
  static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
  return sizes;
}

bf::TPicture DrawIcon(int size) {
  TCanvas canvas(size, size);
  cairo_scale(canvas.Cr(), size / Design, size / Design);
  DrawIconDesign(canvas.Cr());
  return canvas.Picture();
}

void WriteIcons(const std::string& dir) {
  for (int size : IconSizes()) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    WriteBytes(platform::JoinPath(dir, "hicolor/" + name + "/apps/brackenfold.png"), bf::EncodePng(DrawIcon(size)));
  }
  std::vector<uint8_t> svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(CollectSvg, &svg, Design, Design);
  cairo_t* cr = cairo_create(surface);
  DrawIconDesign(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cannot draw the scalable icon: ") + cairo_status_to_string(status));
  WriteBytes(platform::JoinPath(dir, "hicolor/scalable/apps/brackenfold.svg"), svg);
}

}  // namespace forge
