// png_morf_test.cpp: TPNGMorf on small archives made in the test: unpacking and packing members,
// the image scripts, the jobs, progress texts, failures and the full round trip.
#include "imagegen/png_morf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "graphics/picture_codec.h"
#include "imagegen/prepare_archive.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace bf {
namespace {

using TBytes = std::vector<uint8_t>;

// Writes a small archive, runs one job over it with the converter and compares the members that
// come out. The fixture holds the source path, the destination path and the converter, and its
// helpers build the job line from them, so a test that changes a path must do so before it
// converts. A job skips a destination that already exists, so a test that converts twice removes
// the old one or picks a new path. Tests at the end call the archive preparation and the text
// helpers directly, without the fixture.
struct TMember {
  std::string Name;
  TBytes Bytes;
  int16_t Kind = 0;
};

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// Colours change in small, even steps so that JPEG loses little of them: at width 8 the first
// channel runs from 20 to 76 and the third from 200 down to 172.
TPicture Pattern(int width, int height, bool withAlpha) {
  TPicture p = MakePicture(width, height, withAlpha);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* c = p.ColourAt(x, y);
      c[0] = static_cast<uint8_t>(20 + 8 * x);
      c[1] = static_cast<uint8_t>(30 + 6 * y);
      c[2] = static_cast<uint8_t>(200 - 4 * x);
    }
  // Alpha wraps at 256, so larger pictures get both low and high values: pixel 36 has 252 and
  // pixel 37 has 259 - 256 = 3. Without alpha the vector is empty and the loop does nothing.
  for (size_t i = 0; i < p.Alpha.size(); ++i) p.Alpha[i] = static_cast<uint8_t>(i * 7);
  return p;
}

// Members go in by the order of the list, which the tests that compare name lists rely on.
void WriteArchive(const std::string& path, const std::vector<TMember>& members) {
  auto folder = TFileFolder::NewFolder(path);
  for (const TMember& m : members) folder->AddFile(m.Name, m.Kind, TMemoryStream(m.Bytes));
  folder->SaveFolder();
}

// An archive that does not open is recorded as a failed expectation, but reading goes on. The
// contents are loaded before the loop asks for bytes, and the members come back in archive order.
std::vector<TMember> ReadArchive(const std::string& path) {
  auto folder = TFileFolder::OpenFolder(path);
  EXPECT_EQ(folder->OpenError, "");
  folder->LoadAllFiles();
  std::vector<TMember> members;
  for (int i = 0; i < folder->Count(); ++i)
    members.push_back({folder->Entry(i).Name(), folder->Bytes(i).Vector(), folder->Entry(i).Kind});
  return members;
}

// With a repeated name the last member wins. Indexing the map with an absent name creates an empty
// member, so tests check the size or count where absence matters.
std::map<std::string, TMember> ByName(const std::vector<TMember>& members) {
  std::map<std::string, TMember> map;
  for (const TMember& m : members) map[m.Name] = m;
  return map;
}

std::vector<std::string> Names(const std::vector<TMember>& members) {
  std::vector<std::string> names;
  for (const TMember& m : members) names.push_back(m.Name);
  return names;
}

// Compares byte by byte over the length of `a`, so `b` must hold at least as many colour bytes.
// The bytes are subtracted as int, so 3 against 5 counts as 2 and does not wrap.
int WorstColourError(const TPicture& a, const TPicture& b) {
  int worst = 0;
  for (size_t i = 0; i < a.Colour.size(); ++i) worst = std::max(worst, std::abs(a.Colour[i] - b.Colour[i]));
  return worst;
}

class PngMorfTest : public testing::Test {
 protected:
  // Converts the members through one job and returns the destination's members.
  std::vector<TMember> Convert(const std::vector<TMember>& members) {
    WriteArchive(Source, members);
    // Replaces the jobs of an earlier call, so one converter can serve several conversions in a
    // test.
    Morf.ScriptLines = {"Source=\"" + Source + "\" Dest=\"" + Dest + "\""};
    Morf.ProcessJobs();
    return ReadArchive(Dest);
  }
  // The message of the job's failure; the destination must be absent afterwards.
  std::string Failure(const std::vector<TMember>& members) {
    try {
      Convert(members);
    } catch (const std::exception& e) {
      EXPECT_FALSE(platform::FileExists(Dest)) << "a failed job leaves no destination";
      return e.what();
    }
    // Returned as text, so a job that wrongly succeeds shows up as a mismatch with the expected
    // message.
    return "no failure";
  }

  // Must stay declared before the two paths, whose initializers call it.
  bftest::TTempDir Dir;
  std::string Source = Dir.File("game.zxc");
  std::string Dest = Dir.File("temp/game.zxc");
  TPNGMorf Morf{90};
};

TEST_F(PngMorfTest, UnpacksAPictureFromItsJpegAndAlphaAndPacksItBack) {
  const TPicture colours = Pattern(8, 6, false);
  const TBytes jpeg = EncodeJpeg(colours, 90);
  const TPicture alpha = Pattern(8, 6, true);
  const TBytes grey = EncodeGreyPng(8, 6, alpha.Alpha.data());
  // The pair shares the stem Fish and becomes a single member, which the size check below
  // confirms.
  auto unpacked = ByName(Convert({{"Fish._JPG", jpeg, 2}, {"Fish._PNG", grey, 2}}));
  ASSERT_EQ(unpacked.size(), 1u);
  const TPicture fish = DecodePng(unpacked["Fish.PNG"].Bytes);
  EXPECT_EQ(unpacked["Fish.PNG"].Kind, 2);
  // Equality is exact because the unpacked picture is a PNG, which stores the decoded JPEG colours
  // without loss.
  EXPECT_EQ(fish.Colour, DecodeJpeg(jpeg).Colour) << "the JPEG's colours";
  EXPECT_EQ(fish.Alpha, alpha.Alpha) << "the grey values as alpha";

  // Without this the second job would find its destination present and leave the unpacked archive
  // in place.
  platform::RemoveFile(Dest);
  auto packed = ByName(Convert({{"Fish.PNG", unpacked["Fish.PNG"].Bytes, 2}}));
  ASSERT_EQ(packed.size(), 2u);
  // Packing encodes the colours as JPEG again, so they may drift by up to 8 a channel, while the
  // grey picture on the next line must match exactly.
  EXPECT_LE(WorstColourError(DecodeJpeg(packed["Fish._JPG"].Bytes), fish), 8);
  EXPECT_EQ(DecodePng(packed["Fish._PNG"].Bytes).Colour, DecodePng(grey).Colour);
}

TEST_F(PngMorfTest, UnpacksAScriptAndRunsIt) {
  const std::string script =
      "<AutoImage name=\"Star\" width=\"3\" height=\"2\">\r\n<AddImage name=\"Dot.png\" left=\"1\" top=\"0\"/>\r\n"
      "</AutoImage>\r\n";
  const TBytes dot = EncodePng(Pattern(1, 1, false));
  const auto members = Convert({{"Dot.png", dot, 2}, {"Star._aim", Bytes(script), 1}});
  // The script is renamed and kept, and the image it makes comes after the members that were
  // unpacked.
  EXPECT_EQ(Names(members), (std::vector<std::string>{"Dot.png", "Star.aim", "Star.pNg"}));
  auto byName = ByName(members);
  EXPECT_EQ(byName["Star.aim"].Bytes, Bytes(script));
  EXPECT_EQ(byName["Star.aim"].Kind, 1);
  EXPECT_EQ(byName["Star.pNg"].Kind, 2);
  const TPicture star = DecodePng(byName["Star.pNg"].Bytes);
  EXPECT_EQ(star.Width, 3);
  // The dot was placed at left 1, top 0, so that canvas pixel must hold the pattern's only pixel,
  // the bytes 20, 30, 200.
  EXPECT_EQ(TBytes(star.ColourAt(1, 0), star.ColourAt(1, 0) + 3), TBytes(Pattern(1, 1, false).Colour));
}

// Runs the same script over a picture without alpha and one with alpha 128 throughout; the canvas
// has alpha exactly when the picture added to it does.
TEST_F(PngMorfTest, ComposesAutoImagesWithAndWithoutAlpha) {
  for (const std::optional<uint8_t> alpha : {std::optional<uint8_t>(), std::optional<uint8_t>(128)}) {
    SCOPED_TRACE(alpha.has_value());
    platform::RemoveFile(Dest);
    TPicture picture = Pattern(2, 2, alpha.has_value());
    if (alpha) picture.Alpha.assign(4, *alpha);
    const std::string script = "<AutoImage name=\"B\" width=\"4\" height=\"2\">\n"
                               "<AddImage name=\"P.png\" left=\"2\" top=\"0\"/>\n";
    auto members = ByName(Convert({{"P.png", EncodePng(picture), 2}, {"B._aim", Bytes(script), 1}}));
    const TPicture b = DecodePng(members["B.pNg"].Bytes);
    ASSERT_EQ(b.Width, 4);
    ASSERT_EQ(b.Height, 2);
    EXPECT_EQ(b.HasAlpha, alpha.has_value());
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        // The picture starts at column 2, so canvas column 3 shows picture column 1, and columns 0
        // and 1 keep the black of the empty canvas. Colours are expected unchanged even where the
        // picture is half transparent.
        const TBytes expected = x < 2 ? TBytes{0, 0, 0} : TBytes(picture.ColourAt(x - 2, y), picture.ColourAt(x - 2, y) + 3);
        EXPECT_EQ(TBytes(b.ColourAt(x, y), b.ColourAt(x, y) + 3), expected) << x << "," << y;
        if (alpha) {
          // Untouched canvas stays fully transparent. The composed alpha is 129, not the 128 that
          // went in, so a change to the blending arithmetic shows here.
          EXPECT_EQ(b.AlphaAt(x, y), x < 2 ? 0 : 129);
        }
      }
  }
}

TEST_F(PngMorfTest, ScriptOperationsChainAndTheCanvasCarriesOver) {
  // The second script starts from the canvas the first one left and only flips it.
  const std::string first = "<AutoImage name=\"One\" width=\"2\" height=\"1\">\n<AddImage name=\"P.png\" left=\"0\" top=\"0\"/>"
                            "<ImageHueChange hue=\"80\"/>\n";
  const std::string second = "<AutoImage name=\"Two\" autosize=\"true\">\n<FlipImageVertical/>\n";
  TPicture red = MakePicture(1, 1, false);
  red.Colour = {0, 0, 255};
  // The order of the two scripts matters, since the second has no picture of its own and works on
  // what the first left.
  auto members = ByName(Convert({{"P.png", EncodePng(red), 2}, {"One._aim", Bytes(first), 1}, {"Two._aim", Bytes(second), 1}}));
  // The hue change moves the full value from the third channel to the first and leaves the black
  // pixel black.
  EXPECT_EQ(DecodePng(members["One.pNg"].Bytes).Colour, (TBytes{255, 0, 0, 0, 0, 0}));
  // The two pixels trade places, so this flip swaps left and right; on a canvas one pixel high,
  // swapping top and bottom would change nothing.
  EXPECT_EQ(DecodePng(members["Two.pNg"].Bytes).Colour, (TBytes{0, 0, 0, 255, 0, 0}));
}

TEST_F(PngMorfTest, ScriptWithoutOperationsAddsAnEmptyMember) {
  auto members = ByName(Convert({{"Empty._aim", Bytes("<AutoImage name=\"E\" width=\"2\" height=\"2\">\n"), 1}}));
  // Needed before the next check, because indexing the map would create an empty member and let
  // that check pass without the archive holding one.
  ASSERT_TRUE(members.count("E.pNg"));
  EXPECT_TRUE(members["E.pNg"].Bytes.empty());
}

// Percentages run from the first member to the last: with four members the steps are 0/3, 1/3, 2/3
// and 3/3. The number passed beside the text is cut, not rounded, so 66.67 gives 66. Running the
// unpacked script reports 100 once more, under its new name.
TEST_F(PngMorfTest, ProgressTextsUseFourSignificantDigits) {
  std::vector<std::pair<std::string, int>> calls;
  Morf.OnProgress = [&](const std::string& text, int percent) { calls.emplace_back(text, percent); };
  Convert({{"a", {}, 0}, {"b", {}, 0}, {"c", {}, 0}, {"s._aim", Bytes("<AutoImage name=\"x\" width=\"1\" height=\"1\">"), 1}});
  const std::vector<std::pair<std::string, int>> expected = {
      {"Done: 0% ( a)", 0}, {"Done: 33.33% ( b)", 33}, {"Done: 66.67% ( c)", 66}, {"Done: 100% ( s._aim)", 100},
      {"Done: 100% ( s.aim)", 100}};
  EXPECT_EQ(calls, expected);
}

TEST_F(PngMorfTest, CreatesTheMissingDirectoryChainAndSkipsAnExistingDestination) {
  // Set before converting, because the job line is built from this field; neither temp nor the
  // folders below it exist yet.
  Dest = Dir.File("temp/a/b/game.zxc");
  Convert({{"readme.txt", Bytes("hello"), 7}});
  ASSERT_TRUE(platform::FileExists(Dest));
  EXPECT_EQ(ReadArchive(Dest)[0].Kind, 7) << "other members keep their kind";

  // The text is no archive, so the job has to be skipped because the file exists, whatever it
  // holds.
  bftest::WriteFile(Dest, "not touched");
  int progressCalls = 0;
  // Installed after the first conversion so that only the skipped job could raise the count.
  Morf.OnProgress = [&](const std::string&, int) { ++progressCalls; };
  WriteArchive(Source, {{"a", {}, 0}, {"b", {}, 0}});
  // Called directly, since the helper would go on to read the destination as an archive. The job
  // line from the first conversion is still set.
  Morf.ProcessJobs();
  EXPECT_EQ(bftest::ReadFile(Dest), "not touched");
  EXPECT_EQ(progressCalls, 0);
}

TEST_F(PngMorfTest, FailuresEndTheJobWithTheirMessages) {
  const TBytes png = EncodePng(Pattern(2, 2, true));
  const TBytes jpeg = EncodeJpeg(Pattern(2, 2, false), 90);
  // One grey pixel needs one byte, and the first byte of the PNG data serves for it; only the 1 x
  // 1 size matters, to clash with the 2 x 2 JPEG.
  const TBytes grey = EncodeGreyPng(1, 1, png.data());
  auto script = [](const std::string& line) { return TMember{"s._aim", Bytes("<AutoImage name=\"x\" width=\"2\" height=\"2\">\n" + line), 1}; };
  struct TCase {
    std::vector<TMember> Members;
    std::string Message;
  };
  // The spelling of the suffix decides which partner is looked for: _PNG needs _JPG, _PnG needs
  // _jpg and PnG needs jpg. A missing `left` reads as an empty text and fails as a number. Scaling
  // names only the width, so the height in the message is the canvas's 2.
  const TCase cases[] = {
      {{{"Fish._PNG", grey, 2}}, "File Fish._JPG does not exist!"},
      {{{"Leaf._PnG", grey, 2}}, "File Leaf._jpg does not exist!"},
      {{{"Leaf.PnG", png, 2}}, "File Leaf.jpg does not exist!"},
      {{{"Fish._JPG", jpeg, 2}, {"Fish._PNG", grey, 2}}, "Pictures Fish._JPG and Fish._PNG differ in size!"},
      {{{"Bad.PNG", Bytes("not a picture"), 2}}, "Can not read picture Bad.PNG (The data is not a PNG picture)"},
      {{script("<AddImage name=\"none.png\" left=\"0\" top=\"0\"/>")}, "File none.png does not exist in File Folder!"},
      {{{"p.png", png, 2}, script("<AddImage name=\"p.png\" top=\"0\"/>")}, "'' is not a valid integer value"},
      {{script("<RotateImage angle=\"9x\"/>")}, "'9x' is not a valid integer value"},
      {{script("<ScaleImage width=\"99999\"/>")}, "Picture size 99999 x 2 is out of range"},
  };
  // All cases share one destination, which works because a failed job leaves none behind to make
  // the next job skip.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_EQ(Failure(c.Members), c.Message);
  }
  Source = Dir.File("missing.zxc");
  Morf.ScriptLines = {"Source=\"" + Source + "\" Dest=\"" + Dest + "\""};
  EXPECT_THROW(Morf.ProcessJobs(), std::runtime_error);
  // Runs the same failing job again to compare its text; the check above has already shown that it
  // throws.
  try {
    Morf.ProcessJobs();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Can not find file " + Source + "!");
  }
}

TEST_F(PngMorfTest, DamagedSourceArchiveIsAnError) {
  bftest::WriteFile(Source, "garbage that is no archive");
  Morf.ScriptLines = {"Source=\"" + Source + "\" Dest=\"" + Dest + "\""};
  EXPECT_THROW(Morf.ProcessJobs(), std::runtime_error);
  EXPECT_FALSE(platform::FileExists(Dest));
}

TEST_F(PngMorfTest, PackingAndUnpackingAgainKeepsTheMembers) {
  const TPicture leafColours = Pattern(5, 4, false);
  const TBytes leafJpeg = EncodeJpeg(leafColours, 95);
  TPicture leaf = DecodeJpeg(leafJpeg);
  EnsureAlpha(leaf);
  // Twenty pixels take the alpha from 255 down to 255 - 9 * 19 = 84, so no value wraps.
  for (size_t i = 0; i < leaf.Alpha.size(); ++i) leaf.Alpha[i] = static_cast<uint8_t>(255 - 9 * i);
  // The script names Fish.PNG, which the packed archive holds only as a pair, so unpacking must
  // rebuild the picture before the script runs.
  const std::string script = "<AutoImage name=\"Made\" width=\"6\" height=\"5\">\n<AddImage name=\"Fish.PNG\" left=\"1\" top=\"1\"/>\n";
  const std::vector<TMember> unpacked = {
      {"Fish.PNG", EncodePng(Pattern(6, 3, true)), 2}, {"Plain.PNG", EncodePng(Pattern(3, 3, false)), 2},
      {"Leaf.PnG", EncodePng(leaf), 2},                {"Leaf.jpg", leafJpeg, 2},
      {"Made.aim", Bytes(script), 1},                  {"notes.txt", Bytes("text"), 5},
      {"Glyphs.png", EncodePng(Pattern(7, 2, true)), 2}};  // lower case: shipped whole, every alpha value kept
  const auto packed = Convert(unpacked);
  // Pictures ending in PNG or PnG split in two, and Plain gets an alpha part although it has no
  // alpha. Packing renames the script but does not run it, so Made.pNg is absent.
  EXPECT_EQ(Names(packed), (std::vector<std::string>{"Fish._JPG", "Fish._PNG", "Plain._JPG", "Plain._PNG", "Leaf._PnG",
                                                      "Leaf._jpg", "Leaf.jpg", "Made._aim", "notes.txt", "Glyphs.png"}));
  // Both paths change: the packed members go into a fresh archive, and the first destination still
  // exists.
  Source = Dir.File("packed.zxc");
  Dest = Dir.File("again.zxc");
  auto again = ByName(Convert(packed));
  std::vector<std::string> expectedNames = Names(unpacked);
  expectedNames.push_back("Made.pNg");
  // The map yields its names sorted, so the expected list is sorted to match.
  std::sort(expectedNames.begin(), expectedNames.end());
  std::vector<std::string> names;
  for (const auto& [name, member] : again) names.push_back(name);
  EXPECT_EQ(names, expectedNames);

  for (const TMember& original : unpacked) {
    SCOPED_TRACE(original.Name);
    const TMember& back = again[original.Name];
    EXPECT_EQ(back.Kind, original.Kind);
    // The match is case-sensitive, so Glyphs.png takes the other branch and must return byte for
    // byte.
    if (original.Name.ends_with("PNG") || original.Name.ends_with("PnG")) {
      const TPicture a = DecodePng(original.Bytes);
      const TPicture b = DecodePng(back.Bytes);
      EXPECT_LE(WorstColourError(a, b), 10);
      // Alpha survives exactly, and a picture that had none comes back fully opaque.
      EXPECT_EQ(b.Alpha, a.HasAlpha ? a.Alpha : TBytes(a.PixelCount(), 255));
    } else {
      EXPECT_EQ(back.Bytes, original.Bytes);
    }
  }
  EXPECT_EQ(DecodePng(again["Made.pNg"].Bytes).Width, 6);
}

TEST(PrepareArchive, MakesTheWorkingArchiveOnceAndRejectsQuotedPaths) {
  bftest::TTempDir dir;
  const std::string source = dir.File("game.zxc");
  const std::string dest = dir.File("temp/game.zxc");
  WriteArchive(source, {{"a.txt", Bytes("a"), 0}, {"b.txt", Bytes("b"), 0}});
  std::vector<int> percents;
  std::string error;
  ASSERT_TRUE(PrepareArchive(source, dest, [&](const std::string&, int p) { percents.push_back(p); }, error)) << error;
  // Two members give just the ends of the range, 0 for the first and 100 for the last.
  EXPECT_EQ(percents, (std::vector<int>{0, 100}));
  EXPECT_EQ(Names(ReadArchive(dest)), (std::vector<std::string>{"a.txt", "b.txt"}));

  // A quote inside the path would end the quoted Dest value of a job line early, so such a path
  // has to be refused.
  EXPECT_FALSE(PrepareArchive(source, dir.File("x\" Dest=\"y"), nullptr, error));
  EXPECT_FALSE(PrepareArchive(dir.File("none.zxc"), dir.File("out.zxc"), nullptr, error));
  EXPECT_EQ(error, "Can not find file " + dir.File("none.zxc") + "!");
}

// An update ships another archive beside the working one of the previous version: the working
// archive is made again from it, while an unchanged shipped archive is not unpacked twice.
TEST(PrepareArchive, UnpacksAgainOnlyWhenTheShippedArchiveChanged) {
  bftest::TTempDir dir;
  const std::string source = dir.File("game.zxc");
  const std::string dest = dir.File("temp/game.zxc");
  std::string error;
  int runs = 0;
  // Counts unpacking runs, not calls: each archive here has two members and no script, so 100 is
  // reported once a run.
  const auto counting = [&](const std::string&, int p) { runs += p == 100; };
  WriteArchive(source, {{"a.txt", Bytes("a"), 0}, {"b.txt", Bytes("b"), 0}});
  ASSERT_TRUE(PrepareArchive(source, dest, counting, error)) << error;
  EXPECT_TRUE(WorkingArchiveIsCurrent(source, dest));
  ASSERT_TRUE(PrepareArchive(source, dest, counting, error)) << error;
  // The second call succeeds without unpacking, since the shipped archive has not changed.
  EXPECT_EQ(runs, 1);

  WriteArchive(source, {{"a.txt", Bytes("a2"), 0}, {"new.txt", Bytes("n"), 0}});
  EXPECT_FALSE(WorkingArchiveIsCurrent(source, dest));
  ASSERT_TRUE(PrepareArchive(source, dest, counting, error)) << error;
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Names(ReadArchive(dest)), (std::vector<std::string>{"a.txt", "new.txt"}));
  // No file with the .new suffix may stay beside the working archive after it is replaced.
  EXPECT_FALSE(platform::FileExists(dest + ".new"));

  // Without the shipped archive the working one is all there is.
  platform::RemoveFile(source);
  EXPECT_TRUE(WorkingArchiveIsCurrent(source, dest));
}

TEST(PngMorfHelpers, LineAttributeAndWordAt) {
  EXPECT_EQ(TPNGMorf::LineAttribute("Source=\"a b\" Dest=\"c\"", "Dest"), "c");
  EXPECT_EQ(TPNGMorf::LineAttribute("<X width=\"4\"/>", "height"), "");
  EXPECT_EQ(TPNGMorf::LineAttribute("<X width=4/>", "width"), "") << "only quoted values count";
  // Words count from 1, and a run of blanks and tabs is one separator; asking past the last word
  // gives an empty text.
  EXPECT_EQ(TPNGMorf::WordAt("1 \t2  3", 3), "3");
  EXPECT_EQ(TPNGMorf::WordAt("1 2", 3), "");
}

}  // namespace
}  // namespace bf
