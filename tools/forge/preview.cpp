// preview.cpp: contact sheet and composed play screens.
#include "tools/forge/preview.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "base/helpers.h"
#include "game/play_layout.h"
#include "imagegen/png_morf.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"
#include "tools/forge/art_canvas.h"
#include "tools/forge/art_living_preview.h"
#include "tools/forge/interface_preview.h"
#include "tools/forge/piece_catalog.h"

namespace forge {

namespace {

// Composes pictures of the pack as play shows them and saves them as PNG files. SavePreviews opens
// the derived archive in one TPictureBox, whose cache serves the small-picture sheets, the level
// screens and the scene backgrounds. Level screens are painted back to front, with positions from
// the board, the game's layout constants and a few offsets written here. A picture the archive
// lacks is left out of a screen without an error, while a PNG that cannot be written raises and
// ends the run.
void SavePng(const bf::TPicture& picture, const std::string& path) {
  const std::vector<uint8_t> png = bf::EncodePng(picture);
  std::string error;
  if (!platform::ReplaceFile(path, png.data(), png.size(), false, error)) throw std::runtime_error(error);
}

// The derived archive's pictures by the name the game asks for, decoded once.
class TPictureBox {
 public:
  explicit TPictureBox(const std::string& archive) : Folder(bf::TFileFolder::OpenFolder(archive)) {}
  // Gives null when the archive has no such member. The pointer stays good as long as the box
  // lives, since a std::map does not move its entries when others are added; SaveSheet gathers
  // many pointers across further calls and relies on this.
  const bf::TPicture* Find(const std::string& name) {
    auto it = Cache.find(name);
    if (it != Cache.end()) return &it->second;
    const int index = Folder->FileIndex(name);
    if (index < 0) return nullptr;
    const bf::TMemberBytes bytes = bf::MemberBytes(*Folder, index);
    // Lower-cased because the image scripts' members end in "pNg". Whatever is not a PNG is
    // decoded as JPEG. A name shorter than three characters makes substr raise.
    const bool png = bf::LowerCase(name.substr(name.size() - 3)) == "png";
    return &Cache.emplace(name, png ? bf::DecodePng(bytes.Vector()) : bf::DecodeJpeg(bytes.Vector())).first->second;
  }

 private:
  std::unique_ptr<bf::TFileFolder> Folder;
  std::map<std::string, bf::TPicture> Cache;
};

// One play screen of 800 by 600. It borrows the picture box, which must outlive it.
class TScreen {
 public:
  explicit TScreen(TPictureBox& pictures) : Pictures(pictures), Canvas(800, 600) {}
  void Draw(const std::string& name, double x, double y) {
    if (const bf::TPicture* p = Pictures.Find(name)) Canvas.PutPicture(*p, x, y);
  }
  // Shows the w by h piece of a picture that begins at (sx, sy), with its corner at (x, y). The
  // whole picture is shifted and the clip hides the rest: with sx 100 and x 20 its left edge lands
  // at -80, and its column 100 shows at 20. Save and restore keep the clip off later drawing.
  void DrawPart(const std::string& name, int sx, int sy, int w, int h, int x, int y) {
    const bf::TPicture* p = Pictures.Find(name);
    if (!p) return;
    cairo_t* cr = Canvas.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Canvas.PutPicture(*p, x - sx, y - sy);
    cairo_restore(cr);
  }
  TCanvas& Surface() { return Canvas; }

 private:
  TPictureBox& Pictures;
  TCanvas Canvas;
};

// With `done`, every layer's picture blocks are drawn in layer order, with shadows under the
// ground layer only. Without it, only the ground layer's plates and pieces appear. The frame,
// gauge and stack follow in both cases.
void DrawLevelScreen(TScreen& s, const TLevel& level, const TBoard& board, bool done) {
  s.DrawPart(level.BackPicture, level.BackX, 0, bf::SceneViewWidth, bf::SceneViewHeight, bf::SceneView.Left, bf::SceneView.Top);
  int variant = 0;  // the game draws a random variant per frag; the preview cycles them
  for (const TLevelLayer& layer : level.Layers) {
    // Each step of altitude raises a layer by 25 pixels, so altitude 2 is drawn 50 higher.
    const int lift = layer.Altitude * 25;
    if (done) {
      if (layer.Altitude == 0)
        for (int f : layer.Frags) s.Draw("ShadowOreol.png", board.Anchor(f).X - 12, board.Anchor(f).Y - 11);
      for (const TPictureOnFrag& p : layer.Pics) {
        const bf::TPoint a = board.Anchor(p.Frag);
        s.Draw(level.Pictures[p.Picture], a.X, a.Y - lift - bf::PictureRaise);
      }
      continue;
    }
    if (layer.Altitude != 0) continue;
    // The glow starts 8 pixels outside its frag and so reaches its neighbours. It gets a pass of
    // its own before the plates, or it would be painted over plates already there.
    for (int f : layer.Frags) s.Draw("CubicOreol.png", board.Anchor(f).X - 8, board.Anchor(f).Y - 8 - lift);
    for (int f : layer.Frags) s.Draw("CubicPlate" + std::to_string(variant++ % 3) + ".png", board.Anchor(f).X, board.Anchor(f).Y - lift);
    for (const TPlacedPiece& p : layer.Pieces)
      s.Draw(SimpleTypes()[p.Type].Name + ".png", board.Anchor(p.Frag).X, board.Anchor(p.Frag).Y - lift - 4);
  }
  // The frame comes after the board, so that it covers what reaches past the edge of the view.
  s.Draw("GamePlay_Bottom.png", bf::FrameBottomAt.X, bf::FrameBottomAt.Y);
  s.Draw("GamePlay_Left.png", bf::FrameLeftAt.X, bf::FrameLeftAt.Y);
  s.Draw("GamePlay_Top.png", bf::FrameTopAt.X, bf::FrameTopAt.Y);
  s.Draw("GamePlay_Right.png", bf::FrameRightAt.X, bf::FrameRightAt.Y);
  s.Draw("DropSection.png", bf::DropSectionPictureAt.X, bf::DropSectionPictureAt.Y);
  s.Draw("Stack.png", bf::SteckPictureAt.X, bf::SteckPictureAt.Y);
  s.Draw("GProgress.png", bf::CountdownGaugeAt.X, bf::CountdownGaugeAt.Y);
  for (int k = 1; k <= 3; ++k)
    s.Draw("GProgressGreen.png", bf::CountdownBarArea.Left, bf::CountdownSegmentBaseY - bf::CountdownSegmentStep * k);
  // A fixed sample of eight pieces, the same for every level, not the level's real stack.
  const char* stackPictures[] = {"13.png", "134.png", "0.png", "12_1.png", "24_2.png", "3.png", "FishStar_1.png", "1234_2.png"};
  for (int k = 0; k < 8; ++k) s.Draw(stackPictures[k], bf::SteckSlotPosition(k).X, bf::SteckSlotPosition(k).Y);
  // A guide light and a bonus sign on the first empty frag, as play shows them.
  for (int f : done ? std::vector<int>{} : level.Layers[0].Frags) {
    // A frag counts as empty when no piece of the first layer names it. When all are taken,
    // neither sign is drawn.
    bool placed = false;
    for (const TPlacedPiece& p : level.Layers[0].Pieces) placed = placed || p.Frag == f;
    if (placed) continue;
    s.Draw("HelpShadowLine3.png", board.Anchor(f).X, board.Anchor(f).Y);
    s.Draw("BonusSignFlake.png", board.Anchor(f).X, board.Anchor(f).Y);
    break;
  }
}

// A sheet of the derived archive's small pictures, at twice their size on a neutral checker:
// either the drawn ones or the ones the image scripts made (members ending in "pNg").
void SaveSheet(TPictureBox& pictures, const std::string& derivedArchive, bool scripted, const std::string& path) {
  TCanvas sheet(1400, 1400);
  PaintChecker(sheet, 0.62, 0.55);
  std::vector<const bf::TPicture*> small;
  const std::unique_ptr<bf::TFileFolder> derived = bf::TFileFolder::OpenFolder(derivedArchive);
  for (const bf::TDirEntry& entry : derived->Directory()) {
    const std::string name = entry.Name();
    const std::string ending = name.substr(name.size() - 3);
    // The lower-cased test lets both spellings through, then the exact one parts them: "a.pNg"
    // goes on the scripted sheet and "a.png" on the drawn one.
    if (bf::LowerCase(ending) != "png" || (ending == "pNg") != scripted) continue;
    const bf::TPicture* picture = pictures.Find(name);
    // Both sides must be within 120 pixels, so a long, thin picture stays off the sheet. The
    // lookup uses the directory's own spelling of the name, in the archive the box was opened on.
    if (picture->Width <= 120 && picture->Height <= 120) small.push_back(picture);
  }
  LayOutAtTwice(sheet, small, 4);
  SavePng(sheet.Picture(), path);
}

}  // namespace

// WriteContent must have run first, because the pictures are read from the derived archive on
// disk. The directory is made before any picture is saved into it.
void SavePreviews(const TForgeOutput& output, const TBoard& board, const std::string& derivedArchive,
                  const std::string& directory) {
  TPictureBox pictures(derivedArchive);
  if (!platform::CreateDirectories(directory)) throw std::runtime_error("cannot create " + directory);
  SaveSheet(pictures, derivedArchive, false, platform::JoinPath(directory, "sheet.png"));
  SaveSheet(pictures, derivedArchive, true, platform::JoinPath(directory, "variants.png"));
  SaveFontPreviews(output.Fonts, derivedArchive, directory);
  SaveInterfacePreviews(output.Pack, output.Fonts, directory);
  SaveLivingPreviews(derivedArchive, output.MapPoints, directory);
  // Every level's screen at the start and when done, and all of them at half size on one page.
  int levels = 0;
  for (const TScene& scene : output.Scenes) levels += static_cast<int>(scene.Levels.size());
  // Two shots per level, four to a row, rounded up: 5 levels give 10 shots, (10 + 3) / 4 = 3 rows
  // and a height of 900.
  TCanvas overview(1600, 300 * ((levels * 2 + 3) / 4));
  int slot = 0;
  for (const TScene& scene : output.Scenes)
    for (const TLevel& level : scene.Levels)
      for (bool done : {false, true}) {
        TScreen screen(pictures);
        DrawLevelScreen(screen, level, board, done);
        const bf::TPicture picture = screen.Surface().Picture();
        // The name is cut at its first point, so "a.xml" gives "a_start.png" and "a_done.png".
        // Levels that share this stem would overwrite each other's files.
        SavePng(picture, platform::JoinPath(directory, level.Name.substr(0, level.Name.find('.')) + (done ? "_done.png" : "_start.png")));
        cairo_save(overview.Cr());
        // Slot 5 falls in column 1 of row 1, at (400, 300). The restore below undoes the shift and
        // the scale, which would otherwise add up from shot to shot.
        cairo_translate(overview.Cr(), 400 * (slot % 4), 300 * (slot / 4));
        cairo_scale(overview.Cr(), 0.5, 0.5);
        overview.PutPicture(picture, 0, 0);
        cairo_restore(overview.Cr());
        ++slot;
      }
  SavePng(overview.Picture(), platform::JoinPath(directory, "levels.png"));

  // Each scene's background with every level's finished picture burnt in, as at the scene's end.
  for (const TScene& scene : output.Scenes) {
    // The first level's background stands for the whole scene and sets the canvas size, so a scene
    // needs at least one level. If the picture is absent, the scene gets no file.
    const bf::TPicture* back = pictures.Find(scene.Levels.front().BackPicture);
    if (!back) continue;
    TCanvas canvas(back->Width, back->Height);
    canvas.PutPicture(*back, 0, 0);
    for (const TLevel& level : scene.Levels)
      for (const TLevelLayer& layer : level.Layers) {
        // The level screen shows the background from column BackX on, inside the frame. To get
        // from a screen position back to the background, BackX is added and the frame's border
        // taken off; the 12 and 11 are the shadow's offsets from the level screen.
        if (layer.Altitude == 0)
          for (int f : layer.Frags)
            if (const bf::TPicture* shadow = pictures.Find("ShadowOreol.png"))
              canvas.PutPicture(*shadow, board.Anchor(f).X + level.BackX - 12 - bf::FrameBorder,
                                board.Anchor(f).Y - 11 - bf::FrameBorder);
        for (const TPictureOnFrag& p : layer.Pics)
          if (const bf::TPicture* block = pictures.Find(level.Pictures[p.Picture]))
            canvas.PutPicture(*block, board.Anchor(p.Frag).X + level.BackX - bf::FrameBorder,
                              board.Anchor(p.Frag).Y - layer.Altitude * 25 - bf::PictureRaise - bf::FrameBorder);
      }
    SavePng(canvas.Picture(), platform::JoinPath(directory, "scene" + std::to_string(scene.Number) + ".png"));
  }
}

}  // namespace forge
