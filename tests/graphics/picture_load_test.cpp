// Pictures as surfaces at both depths: PNG and JPEG from the archive and from files, foreign,
// damaged and missing pictures, rebuilding after a display switch, the start-up lists and the
// surface report.
#include <gtest/gtest.h>

#include <cstring>

#include "base/log.h"
#include "graphics/picture_codec.h"
#include "graphics/pictures.h"
#include "graphics/surf_engine.h"
#include "storage/file_folder.h"
#include "tests/graphics/test_display.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TPicture;
using bf::TSurfEngine;
using bftest::TTempDir;
using bftest::TTestDisplay;
using platform::TPixelFormat;

// Builds small pictures in memory, encodes them as PNG or JPEG and stores the bytes in a temporary
// archive or folder. A TSurfEngine bound to a test display loads them, and ExpectPixels compares
// the resulting surface with the source picture packed into the engine's pixel format. The fixture
// owns the folder, the display, the engine and the archive members, so a test starts with an
// engine that holds no surfaces. The reload tests keep to one order: release the display surfaces,
// bind the new display, then reload.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every colour byte differs from its neighbours', so swapped channels or rows show.
TPicture Pattern(int width, int height, bool withAlpha) {
  TPicture p = bf::MakePicture(width, height, withAlpha);
  // 37 is odd, so the values repeat only after 256 bytes, more than the 45 of the 5 x 3 picture.
  // The first pixel is 11, 48, 85. Steps of 37 also survive the loss of the low three bits at 16
  // bits a pixel.
  for (size_t i = 0; i < p.Colour.size(); ++i) p.Colour[i] = static_cast<uint8_t>(i * 37 + 11);
  for (size_t i = 0; i < p.Alpha.size(); ++i) p.Alpha[i] = static_cast<uint8_t>(i * 53 + 7);
  return p;
}

// Takes the channels in the order they are stored: blue, green, red.
TPicture Solid(int width, int height, uint8_t blue, uint8_t green, uint8_t red) {
  TPicture p = bf::MakePicture(width, height, false);
  for (size_t i = 0; i < p.Colour.size(); i += 3) {
    p.Colour[i] = blue;
    p.Colour[i + 1] = green;
    p.Colour[i + 2] = red;
  }
  return p;
}

// Bytes that start with this count as a PNG, so a failure to decode them raises; Text.png lacks it
// and is passed over instead.
const std::string PngSignature = "\x89PNG\r\n\x1a\n";

uint32_t PixelAt(const bf::TSurface& s, int x, int y) {
  // Has to start at zero: at 16 bits a pixel the copy below fills just two of the four bytes.
  uint32_t value = 0;
  const int bpp = platform::BytesPerPixel(s.Surface->Format());
  // Pitch counts bytes, not pixels, and may be larger than the row's pixels need. At 16 bits, x =
  // 3 lies 6 bytes into its row.
  std::memcpy(&value, s.Bits + y * s.Pitch + x * bpp, bpp);
  return value;
}

// Every pixel of the surface is the picture's colour in the engine's format.
void ExpectPixels(const TSurfEngine& engine, const std::string& name, const TPicture& picture) {
  const bf::TSurface* s = engine.FindSurface(name);
  // A failed ASSERT leaves this helper, not the calling test; here it keeps the null pointer from
  // being used below.
  ASSERT_NE(s, nullptr) << name;
  ASSERT_EQ(s->Width, picture.Width);
  ASSERT_EQ(s->Height, picture.Height);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      const uint8_t* c = picture.ColourAt(x, y);
      // Packing the source colour first allows an exact comparison at both depths, since it loses
      // the same low bits as the surface. Alpha is not compared here; tests check it on their own.
      ASSERT_EQ(PixelAt(*s, x, y), engine.PixelFormat().Pack(c[0], c[1], c[2])) << name << " at " << x << "," << y;
    }
}

// Members is used by position as well as by name: the loose-file test takes Photo.jpg as
// Members[2] and Broken.png as Members[4], so new entries belong at the end. Engine is declared
// after Display and is therefore destroyed before the fixture's display.
class PictureLoadTest : public ::testing::TestWithParam<TPixelFormat> {
 protected:
  PictureLoadTest() : Display(GetParam()) {
    Engine.Bind(&Display, 800, 600);
    // AlphaPicture and OpaquePicture are declared further down but already built, because the
    // default member initialisers run before the constructor body.
    Members = {{"Alpha.png", AsText(bf::EncodePng(AlphaPicture))},
               {"Opaque.png", AsText(bf::EncodePng(OpaquePicture))},
               {"Photo.jpg", AsText(bf::EncodeJpeg(Solid(8, 8, 40, 120, 200), 95))},
               {"Text.png", "just some text"},
               {"Broken.png", PngSignature + "\x00\x00\x00\x0dIHDRbroken"},
               {"Broken.jpg", "\xff\xd8\xff\xe0 not really"}};
  }

  // Saves the folder and opens it again from disk, so tests read what was really stored. The file
  // lies in Dir, which some tests also load as a folder of loose pictures; its ending keeps it out
  // of their surfaces.
  std::unique_ptr<bf::TFileFolder> Archive(std::vector<std::pair<std::string, std::string>> extra = {}) {
    const std::string path = Dir.File("game.zxc");
    auto folder = bf::TFileFolder::NewFolder(path);
    for (const auto& [name, bytes] : Members) folder->AddFile(name, 0, bf::TMemoryStream(bytes));
    for (const auto& [name, bytes] : extra) folder->AddFile(name, 0, bf::TMemoryStream(bytes));
    folder->SaveFolder();
    return bf::TFileFolder::OpenFolder(path);
  }

  TTempDir Dir;
  TTestDisplay Display;
  TSurfEngine Engine;
  TPicture AlphaPicture = Pattern(5, 3, true);
  TPicture OpaquePicture = Pattern(4, 2, false);
  std::vector<std::pair<std::string, std::string>> Members;
};

// The suffix becomes part of the test name and must be unique, so a third format would need its
// own branch here.
INSTANTIATE_TEST_SUITE_P(Depths, PictureLoadTest, ::testing::Values(TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8),
                         [](const auto& info) { return info.param == TPixelFormat::B5G6R5 ? "16bit" : "32bit"; });

TEST_P(PictureLoadTest, PngFromTheArchiveKeepsColoursAndAlpha) {
  auto archive = Archive();
  // The member is stored as "Alpha.png": archive lookup ignores case, while FileName keeps the
  // spelling that was asked for.
  Engine.LoadPNGFromArchive("a", *archive, "ALPHA.png");
  Engine.LoadPNGFromArchive("Opaque.png", *archive, "Opaque.png");
  ExpectPixels(Engine, "a", AlphaPicture);
  ExpectPixels(Engine, "Opaque.png", OpaquePicture);
  const bf::TSurface& a = *Engine.FindSurface("a");
  EXPECT_EQ(a.FileName, "ALPHA.png");
  EXPECT_EQ(a.AlphaWidth, 5);
  EXPECT_EQ(a.Alpha, AlphaPicture.Alpha);
  const bf::TSurface& opaque = *Engine.FindSurface("Opaque.png");
  EXPECT_EQ(opaque.AlphaWidth, 4);  // archive pictures without alpha get an opaque map
  // One byte for each of the 4 x 2 pixels.
  EXPECT_EQ(opaque.Alpha, std::vector<uint8_t>(8, 255));
}

TEST_P(PictureLoadTest, ForeignAndMissingMembersLoadNothingAndDamagedOnesRaise) {
  auto archive = Archive();
  Engine.LoadPNGFromArchive("t", *archive, "Text.png");
  Engine.LoadPNGFromArchive("m", *archive, "Missing.png");
  Engine.LoadJPGFromArchive("m", *archive, "Missing.jpg");
  EXPECT_TRUE(Engine.Surfaces().empty());
  try {
    Engine.LoadPNGFromArchive("b", *archive, "Broken.png");
    // Reached only when nothing was thrown.
    FAIL() << "a damaged PNG must raise";
  } catch (const bf::TPictureError& e) {
    // Just the front of the message is fixed: the method and the member's name. The decoder's own
    // words after the colon may change.
    EXPECT_NE(std::string(e.what()).find("[TSurfEngine.LoadPNGFromArchive] Cannot decode \"Broken.png\": "), std::string::npos) << e.what();
  }
  EXPECT_THROW(Engine.LoadJPGFromArchive("b", *archive, "Broken.jpg"), bf::TPictureError);
  // The text that the PNG loader passes over in silence is an error for the JPEG loader.
  EXPECT_THROW(Engine.LoadJPGFromArchive("b", *archive, "Text.png"), bf::TPictureError);
  // A load that raised must not leave a half-made entry behind.
  EXPECT_TRUE(Engine.Surfaces().empty());
}

TEST_P(PictureLoadTest, JpegIsOpaqueAndCloseToItsColour) {
  auto archive = Archive();
  Engine.LoadJPGFromArchive("photo", *archive, "Photo.jpg");
  const bf::TSurface* s = Engine.FindSurface("photo");
  ASSERT_NE(s, nullptr);
  // -1 marks a surface without an alpha map.
  EXPECT_EQ(s->AlphaWidth, -1);
  EXPECT_TRUE(s->Alpha.empty());
  const bf::TPixelFormatInfo& f = Engine.PixelFormat();
  const uint32_t p = PixelAt(*s, 3, 3);
  // Back to 8 bits a channel; the depth and JPEG may each lose a few steps.
  const int blue = static_cast<int>((p & f.BMask) >> f.BShift) << (8 - f.BWidth);
  // At 16 bits green 120 is held as 120 >> 2 = 30 and returns as 30 << 2 = 120. At 32 bits the
  // channel is 8 wide and the last shift is by 0.
  const int green = static_cast<int>((p & f.GMask) >> f.GShift) << (8 - f.GWidth);
  const int red = static_cast<int>((p & f.RMask) >> f.RShift) << (8 - f.RWidth);
  // The tolerance covers both losses together: if JPEG turns 40 into 39, dropping three bits gives
  // 32, which is 8 away.
  EXPECT_NEAR(blue, 40, 12);
  EXPECT_NEAR(green, 120, 12);
  EXPECT_NEAR(red, 200, 12);
}

TEST_P(PictureLoadTest, FilesAndLooseFolderPictures) {
  bftest::WriteFile(Dir.File("Loose.PNG"), AsText(bf::EncodePng(OpaquePicture)));
  bftest::WriteFile(Dir.File("shade.png"), AsText(bf::EncodePng(AlphaPicture)));
  bftest::WriteFile(Dir.File("Photo.JPG"), Members[2].second);
  bftest::WriteFile(Dir.File("notes.txt"), "no picture");
  bftest::WriteFile(Dir.File("fake.png"), "no picture either");
  // Loose pictures are registered in lower case, both name and FileName. The text file, the PNG
  // ending on bytes that are no PNG, and the folder that does not exist add nothing and raise
  // nothing.
  bf::LoadPicturesFromFolder(Engine, Dir.Path());
  bf::LoadPicturesFromFolder(Engine, Dir.File("no-such-folder"));
  ASSERT_EQ(Engine.Surfaces().size(), 3u);
  ExpectPixels(Engine, "loose.png", OpaquePicture);
  ExpectPixels(Engine, "shade.png", AlphaPicture);
  const bf::TSurface& loose = *Engine.FindSurface("loose.png");
  EXPECT_EQ(loose.FileName, "loose.png");
  EXPECT_EQ(loose.AlphaWidth, -1);  // files without alpha channel stay without map
  EXPECT_EQ(Engine.FindSurface("shade.png")->Alpha, AlphaPicture.Alpha);
  EXPECT_EQ(Engine.FindSurface("photo.jpg")->FileName, "photo.jpg");

  EXPECT_FALSE(Engine.LoadPNGFromFile("x", Dir.File("missing.png")));
  EXPECT_FALSE(Engine.LoadJPGFromFile("x", Dir.File("missing.jpg")));
  // Written after the folder was loaded, so it has no part in the count of three above. A missing
  // file gives false, a damaged one raises.
  bftest::WriteFile(Dir.File("broken.png"), Members[4].second);
  EXPECT_THROW(Engine.LoadPNGFromFile("x", Dir.File("broken.png")), bf::TPictureError);
  EXPECT_EQ(Engine.SurfaceIndex("x"), -1);
}

// Rebuilding after the display came back keeps every entry's id and record, so drawing code that
// resolved its surfaces once goes on drawing them.
TEST_P(PictureLoadTest, ReloadSurfacesKeepsEveryId) {
  auto archive = Archive();
  ASSERT_TRUE(Engine.CreateEmptySurface("MemoryBufer", 800, 600));
  Engine.LoadPNGFromArchive("Alpha.png", *archive, "Alpha.png");
  Engine.LoadJPGFromArchive("Photo.jpg", *archive, "Photo.jpg");
  // Holds the record's address beside the id, since drawing code may keep either across a display
  // switch.
  std::vector<std::pair<bf::TSurfaceId, const bf::TSurface*>> before;
  for (const std::string name : {"MemoryBufer", "Alpha.png", "Photo.jpg"})
    before.emplace_back(Engine.SurfaceId(name), Engine.FindSurface(name));

  TTestDisplay newDisplay(GetParam());
  // The old display's surfaces go before the new display is bound, and the reload then creates its
  // surfaces on the new one.
  Engine.ReleaseDisplaySurfaces();
  Engine.Bind(&newDisplay, 800, 600);
  // Naming Photo.jpg brings it to the front of the list, so ids that were mere positions would now
  // find the wrong records.
  Engine.ReloadSurfaces(archive.get(), Dir.Path(), "Photo.jpg");
  for (const auto& [id, record] : before) {
    ASSERT_EQ(Engine.FindSurface(id), record);
    EXPECT_NE(record->Surface, nullptr) << record->Name;
  }
  ExpectPixels(Engine, "Alpha.png", AlphaPicture);
}

// After the display comes back at the other depth every entry is rebuilt in the new format, in
// its old place, with its alpha map, whether it came from the archive, a loose file or code.
TEST_P(PictureLoadTest, ReloadSurfacesKeepsOrderAlphaAndSwitchesDepth) {
  auto archive = Archive();
  bftest::WriteFile(Dir.File("Loose.PNG"), AsText(bf::EncodePng(AlphaPicture)));
  bf::LoadPicturesFromFolder(Engine, Dir.Path());
  ASSERT_TRUE(Engine.CreateEmptySurface("MemoryBufer", 800, 600));
  Engine.LoadPNGFromArchive("Alpha.png", *archive, "Alpha.png");
  ASSERT_TRUE(Engine.CreateEmptySurface("Work", 6, 4));
  // Fills the map with one value that no picture file could bring back; the reload has to keep it.
  // 6 x 4 pixels give the 24 bytes checked below.
  Engine.CreateAlphaMap("Work", 77);
  Engine.LoadJPGFromArchive("Photo.jpg", *archive, "Photo.jpg");
  // Brings the engine to 45 surfaces, far more than the 22 progress reports allowed below, so
  // reporting once per surface would fail.
  for (int i = 0; i < 40; ++i) Engine.LoadPNGFromArchive("Copy" + std::to_string(i), *archive, "Opaque.png");
  std::vector<std::string> order;
  for (const bf::TSurface& s : Engine.Surfaces()) order.push_back(s.Name);

  const TPixelFormat other = GetParam() == TPixelFormat::B5G6R5 ? TPixelFormat::B8G8R8X8 : TPixelFormat::B5G6R5;
  TTestDisplay newDisplay(other);
  Engine.ReleaseDisplaySurfaces();
  Engine.Bind(&newDisplay, 800, 600);
  std::vector<int> progress;
  Engine.OnProgress = [&](int percent) { progress.push_back(percent); };
  // Work is named too but was made by code; the expected order leaves it in its old place.
  Engine.ReloadSurfaces(archive.get(), Dir.Path(), "Alpha.png Work");

  std::vector<std::string> reloaded;
  for (const bf::TSurface& s : Engine.Surfaces()) {
    reloaded.push_back(s.Name);
    ASSERT_NE(s.Surface, nullptr) << s.Name;
    EXPECT_EQ(s.Surface->Format(), other);
  }
  // The named picture comes first; the rest keeps its order.
  std::vector<std::string> expected{"Alpha.png"};
  for (const std::string& name : order)
    if (name != "Alpha.png") expected.push_back(name);
  EXPECT_EQ(reloaded, expected);
  ExpectPixels(Engine, "Alpha.png", AlphaPicture);
  ExpectPixels(Engine, "loose.png", AlphaPicture);
  EXPECT_EQ(Engine.FindSurface("loose.png")->Alpha, AlphaPicture.Alpha);
  EXPECT_EQ(Engine.FindSurface("Work")->Alpha, std::vector<uint8_t>(24, 77));
  EXPECT_EQ(Engine.GetSurfaceSize("MemoryBufer"), (bf::TSurfaceSize{800, 600}));
  EXPECT_EQ(Engine.FindSurface("Photo.jpg")->AlphaWidth, -1);
  EXPECT_FALSE(progress.empty());
  EXPECT_LE(progress.size(), 22u);
  // Percentages may repeat but not fall.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LE(progress.back(), 100);
}

TEST_P(PictureLoadTest, StartPicturesLoadEachNameOnceAndFillThePermanentList) {
  // Alpha.png stands here twice and Missing.png has no member; the first must load once and the
  // second must not stop the rest.
  auto archive = Archive({{"surfaces.dat", "Opaque.PNG\r\nAlpha.png\r\nPhoto.jpg\r\nAlpha.png\r\nloose.png\r\nMissing.png\r\n"},
                          {"loose.png", AsText(bf::EncodePng(AlphaPicture))},
                          {"Bar.png", AsText(bf::EncodePng(OpaquePicture))}});
  // Differs in content from the member of the same name, so the pixels show which of the two was
  // used.
  bftest::WriteFile(Dir.File("Loose.png"), AsText(bf::EncodePng(OpaquePicture)));
  bf::LoadPicturesFromFolder(Engine, Dir.Path());

  bf::TStartPictureSources sources;
  sources.LoadingScreenPictures = {"Bar.png"};
  int laidOut = 0;
  // Runs once, when Bar.png already has its surface, so a loading screen can be laid out from its
  // size.
  sources.AfterLoadingScreen = [&] {
    ++laidOut;
    EXPECT_EQ(Engine.GetSurfaceSize("Bar.png"), (bf::TSurfaceSize{4, 2}));
  };
  // Text.png is no PNG: it gets no surface, yet its name enters the permanent list.
  sources.FontPictures = "Alpha.png\r\nText.png";
  sources.InterfacePictures = "Bar.png\r\nOpaque.png";
  std::vector<int> progress;
  Engine.OnProgress = [&](int percent) { progress.push_back(percent); };
  bf::TPermanentPictures permanent;
  bf::LoadStartPictures(Engine, *archive, "surfaces.dat", sources, permanent);

  EXPECT_EQ(laidOut, 1);
  std::vector<std::string> names;
  for (const bf::TSurface& s : Engine.Surfaces()) names.push_back(s.Name);
  // The loose file stands in for the member; the upper-case ending is a PNG; "Opaque.png" of the
  // interface is another name than "Opaque.PNG".
  EXPECT_EQ(names, (std::vector<std::string>{"loose.png", "Bar.png", "Opaque.PNG", "Alpha.png", "Photo.jpg", "Opaque.png"}));
  ExpectPixels(Engine, "loose.png", OpaquePicture);
  // A width of 4 shows the picture came from the archive, which supplies an opaque map. Surface
  // names respect case although the member lookup does not.
  EXPECT_EQ(Engine.FindSurface("Opaque.PNG")->AlphaWidth, 4);
  // Names stand in order of first mention: the list, then the fonts, then the interface. Bar.png
  // comes near the end because the loading screen pictures do not enter by themselves.
  EXPECT_EQ(permanent.Names(), (std::vector<std::string>{"Opaque.PNG", "Alpha.png", "Photo.jpg", "loose.png", "Missing.png", "Text.png", "Bar.png", "Opaque.png"}));
  EXPECT_FALSE(progress.empty());
}

TEST_P(PictureLoadTest, EmptyOrMissingListStillLoadsFontAndInterfacePictures) {
  for (const std::string& list : {std::string(""), std::string("absent.dat")}) {
    auto archive = Archive({{"empty.dat", ""}});
    // A fresh engine for each round; the fixture's would still hold the surfaces of the first.
    TSurfEngine engine;
    engine.Bind(&Display, 800, 600);
    bf::TStartPictureSources sources;
    sources.FontPictures = "Alpha.png";
    // The line break at the end must not add an empty name.
    sources.InterfacePictures = "Photo.jpg\r\n";
    bf::TPermanentPictures permanent;
    bf::LoadStartPictures(engine, *archive, list.empty() ? "empty.dat" : list, sources, permanent);
    EXPECT_EQ(engine.Surfaces().size(), 2u) << list;
    EXPECT_EQ(permanent.Names(), (std::vector<std::string>{"Alpha.png", "Photo.jpg"}));
  }
}

TEST_P(PictureLoadTest, SurfaceReportListsEverySurfaceAndTheTotal) {
  auto archive = Archive();
  Engine.LoadPNGFromArchive("Alpha.png", *archive, "Alpha.png");
  ASSERT_TRUE(Engine.CreateEmptySurface("MemorySurface", 800, 600));
  // Created after the loading, so it captures the report's lines alone.
  bf::TLogCapture log;
  bf::WriteSurfaceReport(Engine);
  // Sizes count 4 bytes a pixel at both depths: 5 x 3 x 4 = 60 and 800 x 600 x 4 = 1920000. The
  // double space is the empty file name of a surface made by code.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Alpha.png Alpha.png 60", "MemorySurface  1920000", "Total surfaces size: 1920060"}));
}

}  // namespace
