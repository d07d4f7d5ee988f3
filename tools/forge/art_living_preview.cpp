// art_living_preview.cpp: preview pictures of the cat, the map and the signs.
#include "tools/forge/art_living_preview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "base/helpers.h"
#include "graphics/picture_codec.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"
#include "tools/forge/art_canvas.h"
#include "tools/forge/art_cat.h"
#include "tools/forge/art_signs.h"
#include "tools/forge/piece_catalog.h"

namespace forge {

namespace {

// Composes preview PNGs from the pictures of a finished archive, placed at fixed spots that
// imitate the game's screens. SaveLivingPreviews fetches pictures by name through a cache that
// decodes each one on first use, lays them on canvases, cutting single cells out of the cat
// sheets, and writes every canvas to the given directory. A picture that is not found or a file
// that cannot be written throws, which ends the run but leaves the previews already saved.
class TDerived {
 public:
  explicit TDerived(const std::string& path) : Folder(bf::TFileFolder::OpenFolder(path)) {}
  // The reference stays good for the life of this object, because a std::map does not move its
  // elements when others are inserted. Callers rely on this by holding one picture while fetching
  // more.
  const bf::TPicture& Get(const std::string& name) {
    auto it = Cache.find(name);
    if (it != Cache.end()) return it->second;
    const int index = Folder->FileIndex(name);
    if (index < 0) throw std::runtime_error("preview: no " + name);
    const std::vector<uint8_t> bytes = Folder->ReadMember(index).Vector();
    // Any ending other than png is decoded as JPEG, so names must carry their extension.
    const bool png = bf::LowerCase(name.substr(name.size() - 3)) == "png";
    return Cache.emplace(name, png ? bf::DecodePng(bytes) : bf::DecodeJpeg(bytes)).first->second;
  }

 private:
  std::unique_ptr<bf::TFileFolder> Folder;
  std::map<std::string, bf::TPicture> Cache;
};

void Save(const bf::TPicture& picture, const std::string& path) {
  const std::vector<uint8_t> png = bf::EncodePng(picture);
  std::string error;
  if (!platform::ReplaceFile(path, png.data(), png.size(), false, error)) throw std::runtime_error(error);
}

// Covers the whole canvas with opaque colour, so it must run before anything else is drawn there.
void Sand(TCanvas& canvas) {
  cairo_set_source_rgb(canvas.Cr(), 0.86, 0.76, 0.59);
  cairo_paint(canvas.Cr());
}

// Cuts one cell out of a sheet as the game's frame grid does.
void PutCell(TCanvas& canvas, const bf::TPicture& sheet, const TCatSheet& s, int cell, double x, double y) {
  const int w = s.CellWidth(), h = s.CellHeight();
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The whole sheet is shifted until the wanted cell lies at x, y, and the clip hides the rest.
  // With 4 columns, cell 6 is column 2, row 1, so the sheet moves left by two cells and up by one.
  // Without the restore afterwards, the clip would also cut later drawing.
  canvas.PutPicture(sheet, x - cell % CatSheetColumns * w, y - cell / CatSheetColumns * h);
  cairo_restore(cr);
}

}  // namespace

void SaveLivingPreviews(const std::string& derivedArchive, const std::vector<bf::TPoint>& points, const std::string& directory) {
  TDerived pictures(derivedArchive);
  for (const TCatSheet& s : CatSheets()) {
    const bf::TPicture& sheet = pictures.Get(std::string(s.Name) + ".png");
    // Both divisions round up: 12 cells give (12 + 4) / 5 = 3 shown, which are cells 0, 5 and 10,
    // in one row of eight.
    const int shown = (s.Cells() + 4) / 5, columns = 8, rows = (shown + columns - 1) / columns;
    TCanvas canvas(columns * s.CellWidth(), rows * s.CellHeight());
    Sand(canvas);
    for (int k = 0; k < shown; ++k) PutCell(canvas, sheet, s, k * 5, k % columns * s.CellWidth(), k / columns * s.CellHeight());
    Save(canvas.Picture(), platform::JoinPath(directory, std::string(s.Name) + ".png"));
  }

  // The map as the game draws it with the thirteenth level current.
  TCanvas map(800, 600);
  map.PutPicture(pictures.Get("map.jpg"), 0, 0);
  const int current = 12;
  for (size_t i = 0; i < points.size(); ++i) {
    const char* name = i < current ? "MapPointDone.png" : i == current ? "MapPointNow.png" : "MapPoint.png";
    const bf::TPicture& p = pictures.Get(name);
    map.PutPicture(p, points[i].X - p.Width / 2, points[i].Y - p.Height / 2);
  }
  // With twelve points or fewer there is no current level: all markers are drawn as done and the
  // cat is left out.
  if (points.size() > current) {
    const bf::TPicture& cat = pictures.Get("MapCat.png");
    map.PutPicture(cat, points[current].X - cat.Width / 2, points[current].Y - cat.Height / 2);
  }
  const bf::TPicture& thinking = pictures.Get("MapCatThink.png");
  // Anchored by the middle of its bottom edge, unlike the markers, which are centred on their
  // points.
  map.PutPicture(thinking, 325 - thinking.Width / 2, 430 - thinking.Height);
  Save(map.Picture(), platform::JoinPath(directory, "map_screen.png"));

  // The resting cat with each thought as play shows it, the signs and the title's pictures.
  const TCatSheet& rest = CatSheetOf(TCatMotion::Rest);
  const bf::TPicture& restSheet = pictures.Get(std::string(rest.Name) + ".png");
  const bf::TPicture& bubble = pictures.Get("CatMind.png");
  // One column of 150 pixels for each magic; a seventh would need a wider canvas.
  TCanvas signs(6 * 150, 330);
  Sand(signs);
  for (int mind = 0; mind < MagicCount; ++mind) {
    const double cx = 60 + mind * 150, cy = 130;
    PutCell(signs, restSheet, rest, 0, cx - rest.CellWidth() / 2, cy - rest.CellHeight() / 2);
    signs.PutPicture(bubble, cx + 20, cy - 100);
    const bf::TPicture& sign = pictures.Get(MindSignName(mind) + ".png");
    // 41, 28 is where the sign's centre sits inside the bubble, measured from the bubble's top
    // left corner.
    signs.PutPicture(sign, cx + 20 + 41 - sign.Width / 2, cy - 100 + 28 - sign.Height / 2);
  }
  double x = 10;
  for (const char* name : {"BonusSignFlake.png", "BonusSignSun.png", "BonusSignWater.png", "BonusSignBoom.png", "TitleWave.png",
                           "TitleGlint.png", "MapPoint.png", "MapPointDone.png", "MapPointNow.png", "MapCat.png"}) {
    const bf::TPicture& p = pictures.Get(name);
    signs.PutPicture(p, x, 250);
    x += p.Width + 14;
  }
  // The title as it moves: both fish streams rising under the walking cat with the game's alpha
  // rule, foam along the shore and sparkles on the sun's path.
  TCanvas title(800, 600);
  title.PutPicture(pictures.Get("Title.jpg"), 0, 0);
  for (int stream = 0; stream < 2; ++stream)
    for (int fish = 0; fish < 6; ++fish) {
      // Spaces six fish evenly along the path, with the second stream half a step further on: 0,
      // 1/6, 2/6 against 1/12, 3/12, 5/12.
      const double t = (fish + 0.5 * stream) / 6.0;
      const double x = stream == 0 ? 390 + 186 * t : 420 + 186 * t, y = stream == 0 ? 550 - 150 * t : 575 - 150 * t;
      const double u = 550 - y, v = y - (stream == 0 ? 412 : 425);
      // Fades in over the start of the climb and out near its top, four alpha steps a pixel, with
      // 200 between. In the first stream, y = 525 gives u = 25 and alpha 100, while y = 450 gives
      // v = 38 and alpha 152.
      double alpha = stream == 0 ? (u <= 49 ? u * 4 : v <= 49 ? v * 4 : 200) : (u < 38 ? (u + 12) * 4 : v <= 49 ? v * 4 : 200);
      // The second stream starts below 550, where u is negative: its first fish has u = -12.5,
      // which gives -2.
      alpha = std::max(0.0, alpha);
      // The multipliers vary the types: 0, 5, 10 repeat in one stream and 3, 8, 13 in the other.
      // Rounding keeps the pictures on whole pixels.
      title.PutPicture(pictures.Get(SimpleTypes()[static_cast<size_t>((fish * 5 + stream * 3) % 15)].Name + ".png"), std::nearbyint(x), std::nearbyint(y), alpha / 255);
    }
  for (int k = 0; k < 6; ++k) {
    const bf::TPicture& wave = pictures.Get("TitleWave.png");
    title.PutPicture(wave, 90 + k * 110 - wave.Width / 2, 356 + (k % 2) * 8 - wave.Height / 2, 0.6);
    const bf::TPicture& glint = pictures.Get("TitleGlint.png");
    // The remainder scatters the heights without a random source: 0, 17, 34, 1, 18, 35 below 285.
    title.PutPicture(glint, 580 + k * 27 - glint.Width / 2, 285 + (k * 17) % 50 - glint.Height / 2);
  }
  const TCatSheet& walk = CatSheetOf(TCatMotion::Walk);
  PutCell(title, pictures.Get(std::string(walk.Name) + ".png"), walk, 0, 500 - walk.CellWidth() / 2, 450 - walk.CellHeight() / 2);
  Save(title.Picture(), platform::JoinPath(directory, "title_screen.png"));

  TCanvas twice(signs.Width() * 2, signs.Height() * 2);
  // Scaling affects only what is drawn after it, so it has to come before PutPicture.
  cairo_scale(twice.Cr(), 2, 2);
  twice.PutPicture(signs.Picture(), 0, 0);
  Save(twice.Picture(), platform::JoinPath(directory, "cat_signs.png"));
}

}  // namespace forge
