// forge_build.cpp: the order of the pack: tables, pieces, scenes and levels, pictures, scripts,
// the start-up picture list, sounds, fonts, the interface and its languages; then the loose files
// beside the program.
#include "tools/forge/forge_build.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

#include "base/helpers.h"
#include "game/play_layout.h"
#include "imagegen/prepare_archive.h"
#include "storage/file_folder.h"
#include "platform/file_system.h"
#include "tools/forge/art.h"
#include "tools/forge/art_icon.h"
#include "tools/forge/art_interface.h"
#include "tools/forge/art_living.h"
#include "tools/forge/art_particles.h"
#include "tools/forge/audio_content.h"
#include "tools/forge/bot_run.h"
#include "tools/forge/effects_content.h"
#include "tools/forge/image_scripts.h"
#include "tools/forge/interface_content.h"
#include "tools/forge/level_check.h"
#include "tools/forge/level_source.h"
#include "tools/forge/level_xml.h"
#include "tools/forge/map_points.h"
#include "tools/forge/piece_catalog.h"
#include "tools/forge/rules_bench.h"
#include "tools/forge/text_out.h"

namespace forge {

namespace {

constexpr int BackJpegQuality = 90;
constexpr int ViewWidth = 791;  // a level shows 790 columns of its scene from its BackPicture x
constexpr int SceneCount = 12;  // after the last level of scene 12 the game is complete
constexpr int ProofStepMs = 33;  // the bot acts every 150 ms; the rules hold at any pass step (the demo's replays show it)

// Only a failed read throws; an empty file comes back as empty text for the parser to judge.
std::string ReadSource(const std::string& path) {
  std::optional<std::string> text = platform::ReadFileText(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  return *text;
}

// Pads the scene number for background names: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<TScene> ReadScenes(const std::string& contentDir, const TBoard& board) {
  std::vector<TScene> scenes;
  // Scenes are numbered without gaps, because reading stops at the first missing file: with
  // Scene1, Scene2 and Scene4 present, two scenes are read. The result is therefore in number
  // order.
  for (int n = 1;; ++n) {
    const std::string scenePath = platform::JoinPath(contentDir, "scenes/Scene" + std::to_string(n) + ".txt");
    if (!platform::FileExists(scenePath)) break;
    // Tested after the file is found, so twelve scenes or fewer pass and a thirteenth file is an
    // error instead of being ignored.
    if (n > SceneCount) throw std::runtime_error(scenePath + ": the game never reaches a scene after scene 12");
    TScene scene;
    scene.Number = n;
    // A scene file lists level file names in playing order, and that order becomes the level index
    // used by the checks, the bot and the map points.
    for (const std::string& file : ParseSceneSource(ReadSource(scenePath), scenePath)) {
      const std::string levelPath = platform::JoinPath(contentDir, "levels/" + file);
      scene.Levels.push_back(ParseLevelSource(ReadSource(levelPath), levelPath, board));
    }
    if (scene.Levels.empty()) throw std::runtime_error(scenePath + ": a scene needs at least one level");
    CheckScene(scene);
    scenes.push_back(std::move(scene));
  }
  if (scenes.empty()) throw std::runtime_error(contentDir + ": no scenes/Scene1.txt");
  return scenes;
}

// Every level through the game's own loader and fit test, once the tables and levels are packed.
// The difficulty report comes back, one line a level.
std::vector<TLevelDifficulty> CheckLevels(const TContentPack& pack, const std::vector<TScene>& scenes, const TBoard& board,
                                          const TLevelProver& prover) {
  // The bench is built from the pack as it stands, so the tables, levels and scenes must already
  // be in it.
  TRulesBench bench(pack);
  std::vector<TLevelDifficulty> report;
  for (const TScene& scene : scenes) {
    const std::string back = "Back" + TwoDigits(scene.Number) + ".jpg";
    // The scene's background reaches one view beyond the BackX of its last level: 600 gives 1391
    // columns. AddPictures draws it with the same sum, so both must change together or levels are
    // checked against a width the picture does not have.
    const int width = scene.Levels.back().BackX + ViewWidth;
    for (size_t k = 0; k < scene.Levels.size(); ++k) {
      const TLevel& level = scene.Levels[k];
      // Each level of a scene must name that scene's single background, for example "Back03.jpg"
      // in scene 3.
      if (level.BackPicture != back) throw TLevelError(level.Name + ": the background of scene " + std::to_string(scene.Number) + " is " + back);
      report.push_back(CheckLevel(level, board, bench, scene.Number, static_cast<int>(k), width, prover));
    }
  }
  return report;
}

// The proof by play: the bot wins the level from every seed in Normal mode, where an overflow
// loses. Every game it plays is noted in `played`.
TLevelProver BotProver(const TContentPack& pack, const std::vector<TScene>& scenes, const std::string& gameParams,
                       const std::vector<uint64_t>& seeds, std::vector<TBotResult>& played) {
  // The pack, scenes, parameters and `played` are captured by reference and must outlive the
  // returned prover, and the prover fills `played` as it runs. The seeds are copied, so a
  // temporary list may be passed.
  return [&pack, &scenes, &gameParams, seeds, &played](const TLevel& level, TRulesBench&, TLevelDifficulty& d) {
    for (const TScene& scene : scenes)
      for (size_t k = 0; k < scene.Levels.size(); ++k) {
        // The prover receives only the level, so its scene and index are found again by name;
        // level names must be unique for this to reach the right one.
        if (scene.Levels[k].Name != level.Name) continue;
        long moves = 0;
        for (uint64_t seed : seeds) {
          const TBotResult r = PlayLevelWithBot(pack, scenes, gameParams, scene.Number, static_cast<int>(k), seed, ProofStepMs);
          // Noted before the result is tested, so a lost game is in the list too.
          played.push_back(r);
          if (!r.Won)
            throw TLevelError(level.Name + ": the bot does not win it from seed " + std::to_string(seed) + " (" +
                              (r.Overflowed ? "the stack ran over" : "still open") + " after " + std::to_string(r.PlayMs / 1000) +
                              " s of play)");
          moves += r.Moves;
          // A negative value means nothing has been measured yet; after that the smallest value
          // over the seeds is kept, so the report shows the tightest game. Spare slots of 4, 2 and
          // 3 give 2. The time left follows the same rule.
          d.SpareSlots = d.SpareSlots < 0 ? r.SpareSlots : std::min(d.SpareSlots, r.SpareSlots);
          d.TimeLeft = d.TimeLeft < 0 ? static_cast<int>(r.TimeLeft) : std::min(d.TimeLeft, static_cast<int>(r.TimeLeft));
        }
        // The mean is cut to a whole number: 100 and 103 moves give 101. Without seeds no game was
        // played, and -1 says so and avoids a division by zero.
        d.Moves = seeds.empty() ? -1 : static_cast<int>(moves / static_cast<long>(seeds.size()));
        return;
      }
    throw TLevelError(level.Name + ": not a level of any scene");
  };
}

// The counts keep scene order; SceneFirstPoints takes them to find where each scene begins on the
// map.
std::vector<int> LevelsPerScene(const std::vector<TScene>& scenes) {
  std::vector<int> levels;
  for (const TScene& scene : scenes) levels.push_back(static_cast<int>(scene.Levels.size()));
  return levels;
}

// The points are taken by value because they are cut to the number of levels here, while the
// caller goes on using its full list.
void AddScenes(TContentPack& pack, const std::vector<TScene>& scenes, std::vector<bf::TPoint> points, const std::string& contentDir) {
  for (const TScene& scene : scenes) {
    for (const TLevel& level : scene.Levels) pack.AddText(level.Name, LevelXml(level));
    pack.AddText("Scene" + std::to_string(scene.Number) + ".xml", SceneXml(scene));
  }

  // One map point per level of the whole game, the first level of each scene marked Big.
  size_t levels = 0;
  for (const TScene& scene : scenes) levels += scene.Levels.size();
  if (points.size() < levels)
    throw std::runtime_error(platform::JoinPath(contentDir, "map/PathPoints.txt") + ": " + std::to_string(levels) + " levels need as many map points");
  // Surplus points are dropped from the end: scenes of 3 and 4 levels use the first 7 of 9 points,
  // whereas 6 points would have thrown above.
  points.resize(levels);
  pack.AddText("PathPoints.xml", PathPointsXml(points, SceneFirstPoints(LevelsPerScene(scenes), levels)));
}

// Pictures are added under names without an extension, and AddScripts, the start list and the
// derived archive check refer to them with ".png". A name changed here must be changed there as
// well.
void AddPictures(TContentPack& pack, const std::vector<TScene>& scenes) {
  pack.AddPicture("CubicPlate0", DrawPlate());
  pack.AddPicture("PlateLichen", DrawPlateDetail(0));
  pack.AddPicture("PlateCrack", DrawPlateDetail(1));
  pack.AddPicture("CubicOreol", DrawPlateGlow());
  pack.AddPicture("ShadowOreol", DrawShadow());
  pack.AddPicture("HelpShadowLine1", DrawGuideLight());
  for (int k = 0; k < BlockPaletteSize; ++k) pack.AddPicture("CubicColor" + std::to_string(k), DrawBlock(k));
  for (int colour = 1; colour <= 2; ++colour)
    for (bool big : {false, true}) {
      const std::string mark = ColourMarkName(colour, big);
      // ColourMarkName gives the name with its extension, as scripts need it; the part before the
      // dot is what AddPicture takes.
      pack.AddPicture(mark.substr(0, mark.find('.')), DrawColourMark(colour, big));
    }
  // Each piece gets a second picture with its runes, which AddScripts names when it makes the
  // coloured variants of the piece.
  for (const TSimpleType& t : SimpleTypes()) {
    pack.AddPicture(t.Name, DrawPiece(t.Borders));
    pack.AddPicture(RunesPictureBase(t.Name), DrawPieceRunes(t.Borders));
  }
  for (const TComplexType& t : ComplexTypes()) {
    pack.AddPicture(t.Name, DrawBigPiece(t));
    pack.AddPicture(RunesPictureBase(t.Name), DrawBigPieceRunes(t));
  }
  pack.AddPicture("FishStar", DrawStarPiece());
  pack.AddPicture("FishBomb", DrawBomb());
  static const char* SignNames[4] = {"BonusSignFlake", "BonusSignSun", "BonusSignWater", "BonusSignBoom"};
  for (int k = 0; k < 4; ++k) pack.AddPicture(SignNames[k], DrawBonusSign(k));
  pack.AddPicture("Stack", DrawStack());
  pack.AddPicture("DropSection", DrawDropSection());
  pack.AddPicture("GamePlay_Top", DrawFrameBar(bf::ScreenWidth, bf::FrameTopBar, true));
  pack.AddPicture("GamePlay_Bottom", DrawFrameBar(bf::ScreenWidth, bf::FrameBorder, false));
  pack.AddPicture("GamePlay_Left", DrawFrameSide(true));
  pack.AddPicture("GamePlay_Right", DrawFrameSide(false));
  pack.AddPicture("GProgress", DrawProgressBack());
  pack.AddPicture("GProgressGreen", DrawProgressSegment(false));
  pack.AddPicture("GProgressRed", DrawProgressSegment(true));
  for (const TParticlePicture& p : DrawParticlePictures()) pack.AddPicture(p.Base, p.Picture);
  // The width must match the one CheckLevels works out for the scene, so that the last level's
  // view still lies on the picture.
  for (const TScene& scene : scenes)
    pack.AddJpeg("Back" + TwoDigits(scene.Number), DrawSceneBackground(scene.Number, scene.Levels.back().BackX + ViewWidth),
                 BackJpegQuality);
}

// Scripts read only drawn pictures, so their order among themselves is free.
void AddScripts(TContentPack& pack) {
  pack.AddScript("CubicPlate1", ComposeScript("CubicPlate1", {{"CubicPlate0.png"}, {"PlateLichen.png"}}));
  pack.AddScript("CubicPlate2", ComposeScript("CubicPlate2", {{"CubicPlate0.png"}, {"PlateCrack.png"}}));
  for (int colour = 1; colour <= 2; ++colour) {
    const std::string name = "CubicPlateColor" + std::to_string(colour);
    pack.AddScript(name, ComposeScript(name, {ColourTint("CubicPlate0.png", colour), {ColourMarkName(colour, false)}}));
  }
  // The guide light comes in at border 1; flips turn it to the other borders.
  pack.AddScript("HelpShadowLine2", ComposeScript("HelpShadowLine2", {{"HelpShadowLine1.png"}}, true, false));
  pack.AddScript("HelpShadowLine3", ComposeScript("HelpShadowLine3", {{"HelpShadowLine1.png"}}, true, true));
  pack.AddScript("HelpShadowLine4", ComposeScript("HelpShadowLine4", {{"HelpShadowLine1.png"}}, false, true));
  // The suffixes "_1" and "_2" are a naming rule that CheckDerivedArchive relies on when it looks
  // for both colours of every piece type.
  for (int colour = 1; colour <= 2; ++colour) {
    const std::string suffix = "_" + std::to_string(colour);
    for (const TSimpleType& t : SimpleTypes())
      pack.AddScript(t.Name + suffix, ColourVariantScript(t.Name, RunesPictureBase(t.Name) + ".png", colour, false));
    for (const TComplexType& t : ComplexTypes())
      pack.AddScript(t.Name + suffix, ColourVariantScript(t.Name, RunesPictureBase(t.Name) + ".png", colour, true));
    pack.AddScript("FishStar" + suffix, ColourVariantScript("FishStar", "", colour, false));
  }
}

// Call this once the pictures and scripts that the list names are in the pack, since a name not
// found there stops the build.
void AddStartPictureList(TContentPack& pack, const std::string& contentDir) {
  const std::string path = platform::JoinPath(contentDir, "surfaces.txt");
  TTextOut out;
  for (const std::string& line : bf::SplitLines(ReadSource(path))) {
    // Everything from "#" on is a comment: "Stack.png # side bar" gives "Stack.png". Without a
    // "#", find returns npos and substr keeps the line whole; lines left empty are skipped.
    const std::string name = bf::Trim(line.substr(0, line.find('#')));
    if (name.empty()) continue;
    if (!pack.HasPictureName(name)) throw std::runtime_error(path + ": '" + name + "' is not a picture of the pack");
    out.Line(name);
  }
  pack.AddText("surfaces.dat", out.Text());
}

// Every picture the game names by rule, lists at start or names in a level, as the first start
// leaves the archive.
void CheckDerivedArchive(const TForgeOutput& output, const std::string& derivedPath) {
  const std::unique_ptr<bf::TFileFolder> derived = bf::TFileFolder::OpenFolder(derivedPath);
  std::vector<std::string> wanted;
  for (const TSimpleType& t : SimpleTypes()) wanted.push_back(t.Name);
  for (const TComplexType& t : ComplexTypes()) wanted.push_back(t.Name);
  // The count is fixed before the loop because the list grows inside it. The variants are built
  // from the bare name, so ".png" is appended to it last: "A" becomes "A.png", with "A_1.png" and
  // "A_2.png" added at the end.
  for (size_t k = 0, n = wanted.size(); k < n; ++k) {
    wanted.push_back(wanted[k] + "_1.png");
    wanted.push_back(wanted[k] + "_2.png");
    wanted[k] += ".png";
  }
  // The list is read back from the packed member, so what is checked is what the pack carries.
  for (const TMember& m : output.Pack.Members())
    if (m.Name == "surfaces.dat")
      for (const std::string& line : bf::SplitLines(std::string(m.Bytes.begin(), m.Bytes.end()))) wanted.push_back(bf::Trim(line));
  for (const TFontSheet& font : output.Fonts) {
    wanted.push_back(font.DocumentName());
    wanted.push_back(font.PictureName());
  }
  for (const TScene& scene : output.Scenes)
    for (const TLevel& level : scene.Levels) {
      wanted.push_back(level.BackPicture);
      wanted.insert(wanted.end(), level.Pictures.begin(), level.Pictures.end());
    }
  const std::vector<std::string> living = LivingArtNames();
  wanted.insert(wanted.end(), living.begin(), living.end());
  // Blank lines of the list and empty picture fields of a level arrive here as empty names and are
  // passed over.
  for (const std::string& name : wanted)
    if (!name.empty() && derived->FileIndex(name) < 0) throw std::runtime_error("the first start would not find " + name);
  CheckCatSheetSizes(*derived);
}

}  // namespace

// BuildContent runs this first: the rules bench and the bot are given the pack later and work on
// these tables. The board supplies the first four, the piece catalog the rest, so both must
// describe the same pieces.
void AddTablesAndPieces(TContentPack& pack, const TBoard& board) {
  pack.AddData("Romb_Points.dat", board.PointsTable());
  pack.AddData("Romb_FragsTypes.dat", board.FragTypesTable());
  pack.AddData("Romb_Frags.dat", board.FragsTable());
  pack.AddData("Romb_Connects.dat", board.ConnectsTable());
  pack.AddData("Romb_FishkasTypes.dat", FishkasTypesTable());
  pack.AddText("ComplexFishkaTypes.xml", ComplexFishkaTypesXml());
  pack.AddText("FishCombinations.dat", FishCombinationsText());
}

// Gives every line a CR LF ending without doubling one that is there: "a\nb\r\n" becomes
// "a\r\nb\r\n". Control bytes other than tab, CR and LF throw, with the file name in the message.
std::string WithCrLf(const std::string& text, const std::string& fileName) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    // Made unsigned first: where char is signed, the bytes of UTF-8 letters would be negative and
    // be taken for control bytes.
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < 32 && c != '\t' && c != '\r' && c != '\n') throw std::runtime_error(fileName + ": control byte " + std::to_string(c) + " in a plain-text file");
    // The look-ahead also rejects a CR as the last byte. After this test a CR is known to precede
    // an LF, so the next line needs to add one only to a bare LF.
    if (c == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n')) throw std::runtime_error(fileName + ": a CR without LF");
    if (c == '\n' && (k == 0 || text[k - 1] != '\r')) out += '\r';
    out += static_cast<char>(c);
  }
  return out;
}

// Consecutive seeds from 11, the same on every run, so a proof can be repeated: a count of 3 gives
// 11, 12 and 13. With 0 the list is empty and BotProver plays nothing.
std::vector<uint64_t> ProofSeeds(int count) {
  std::vector<uint64_t> seeds;
  for (int k = 0; k < count; ++k) seeds.push_back(11 + static_cast<uint64_t>(k));
  return seeds;
}

// Builds everything in memory; writing is left to WriteContent, so a failed check throws before
// any output file is touched. The steps share output.Pack, and later ones read what earlier ones
// added, so moving a step means checking what it looks up.
TForgeOutput BuildContent(const std::string& contentDir, const TBoard& board, const TFontFaces& faces, int proofSeeds) {
  TForgeOutput output;
  AddTablesAndPieces(output.Pack, board);
  output.Scenes = ReadScenes(contentDir, board);
  output.MapPoints = ReadMapPoints(contentDir);
  AddScenes(output.Pack, output.Scenes, output.MapPoints, contentDir);
  const std::string params = platform::JoinPath(contentDir, "loose/GameParams.xml");
  output.GameParams = WithCrLf(ReadSource(params), params);
  // The bot plays over the drawn pictures (their sizes and alpha), so they come before the proofs.
  AddPictures(output.Pack, output.Scenes);
  // Filled through the prover's reference while CheckLevels runs, so the bot report can be made
  // only after the difficulty report.
  std::vector<TBotResult> played;
  const auto botStart = std::chrono::steady_clock::now();
  output.DifficultyReport = DifficultyReport(
      CheckLevels(output.Pack, output.Scenes, board, BotProver(output.Pack, output.Scenes, output.GameParams, ProofSeeds(proofSeeds), played)));
  // The time covers the whole of CheckLevels, its other tests included, not the bot's games alone.
  output.BotReport = BotReport(played, std::chrono::duration<double>(std::chrono::steady_clock::now() - botStart).count());
  // Uses the full list of map points, which may be longer than the one AddScenes packed.
  AddLivingArt(output.Pack, output.MapPoints, SceneFirstPoints(LevelsPerScene(output.Scenes), output.MapPoints.size()));
  AddScripts(output.Pack);
  AddInterfacePictures(output.Pack);
  // Comes after the drawn, living, scripted and interface pictures, so the list may name any of
  // them.
  AddStartPictureList(output.Pack, contentDir);
  AddEffects(output.Pack, contentDir);
  // Needs the effects in the pack, hence its place after AddEffects.
  CheckLevelEffects(output.Pack, output.Scenes, board);
  // Collects the names of all audio members, so this test proves that a level's music exists, not
  // that the member is music. A level without music is accepted.
  std::set<std::string> musics;
  for (const TAudioMember& m : MakeAudioMembers(contentDir)) {
    output.Pack.AddData(m.Name, m.Bytes);
    musics.insert(m.Name);
  }
  // The game looks music up by its exact name; a level naming another would play in silence.
  for (const TScene& scene : output.Scenes)
    for (const TLevel& level : scene.Levels)
      if (!level.PlayMusic.empty() && !musics.count(level.PlayMusic))
        throw TLevelError(level.Name + ": its music " + level.PlayMusic + " is not in the pack");
  // Drawn before the interface and the languages, because both are given the finished sheets.
  output.Fonts = MakeFonts(faces);
  AddFonts(output.Pack, output.Fonts);
  AddInterfaceDocument(output.Pack, contentDir, output.Scenes, output.Fonts);
  output.Languages = MakeLanguageFiles(output.Pack, contentDir, output.Scenes, output.Fonts);
  const std::string shortcut = platform::JoinPath(contentDir, "loose/Nimblewick.url");
  output.ShortcutText = WithCrLf(ReadSource(shortcut), shortcut);
  // Recorded last, from a pack that no later step changes, with the same game parameters the bot
  // played with.
  output.Demo = RecordShippedDemo(output.Pack, output.Scenes, output.GameParams, 1, 3, 11, 16);
  return output;
}

// Writes the shipped files to binDir and the working archives and reports to workDir, and returns
// the path of the derived archive, which the font previews can read.
std::string WriteContent(const TForgeOutput& output, const std::string& binDir, const std::string& workDir) {
  for (const std::string& dir : {binDir, workDir})
    if (!platform::CreateDirectories(dir)) throw std::runtime_error("cannot create " + dir);
  const std::string unpacked = platform::JoinPath(workDir, "game-unpacked.zxc");
  const std::string shipped = platform::JoinPath(binDir, "game.zxc");
  const std::string derived = platform::JoinPath(workDir, "game-derived.zxc");
  output.Pack.SaveArchive(unpacked);
  bf::TPNGMorf packer(bf::PrepareArchiveQuality);
  // The archive passes through the same conversion twice: first from the unpacked to the shipped
  // form, then from the shipped form to what the first start makes of it. Both passes share one
  // quality constant, and the second must read the shipped file for the check to mean anything.
  packer.ProcessArchive(unpacked, shipped);
  bf::TPNGMorf firstStart(bf::PrepareArchiveQuality);
  firstStart.ProcessArchive(shipped, derived);
  // Runs before the loose files are written, so an archive that lacks a picture stops the build
  // here; the three archives are then already on disk.
  CheckDerivedArchive(output, derived);
  std::string error;
  // The chain stops at the first write that fails, so `error` still holds that file's message.
  // Files written before it stay in place.
  if (!platform::ReplaceFile(platform::JoinPath(binDir, "GameParams.xml"), output.GameParams, false, error) ||
      !platform::ReplaceFile(platform::JoinPath(binDir, "Nimblewick.url"), output.ShortcutText, false, error) ||
      !platform::ReplaceFile(platform::JoinPath(binDir, "Demo.dat"), output.Demo, false, error) ||
      !platform::ReplaceFile(platform::JoinPath(workDir, "fonts.txt"), FontsNote(output.Fonts), false, error) ||
      !platform::ReplaceFile(platform::JoinPath(workDir, "levels.txt"), output.DifficultyReport, false, error) ||
      !platform::ReplaceFile(platform::JoinPath(workDir, "bot.txt"), output.BotReport, false, error))
    throw std::runtime_error(error);
  WriteLanguageFiles(output.Languages, binDir);
  WriteIcons(platform::JoinPath(workDir, "icons"));  // for the desktop's menus, not for the game
  return derived;
}

}  // namespace forge
