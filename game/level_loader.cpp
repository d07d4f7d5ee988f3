// level_loader.cpp: clearing the level, and starting a level from what the level file reader read.

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_file.h"
#include "game/play_layout.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Starts a level in two stages. LoadLevelFromXML fetches and parses the file, empties Level
// through ClearLevel and seeds the weights; ReadLevel then copies the parsed values into Level,
// registers sounds and effects and builds the layers. A non-empty string from ReadLevel means
// failure, after which the level is cleared again and the former picture list put back. Picture
// names gather in Level.LevelPictures through this helper, which keeps first-seen order and drops
// repeats.
void AddUnique(std::vector<std::string>& list, const std::string& name) {
  for (const std::string& n : list)
    if (n == name) return;
  list.push_back(name);
}

}  // namespace

// Layers, pieces, timers and the held piece vanish together with the old value, while effects and
// sounds live outside Level and need their own clearing. LevelSerial rises on each call, so a load
// that fails after clearing raises it twice.
void TGame::ClearLevel() {
  Level = {};
  ++LevelSerial;
  Effects.DeleteAllEffects();
  Audio.ClearSoundEffects();
}

bool TGame::LoadLevelFromXML(const std::string& fileName) {
  return GuardOperation("Exception error in TZelGameEngine.LoadLevelFromXML!", [&] {
    const std::optional<TMemberBytes> member = Assets.FindFolderMember(fileName);
    // A missing member gives true and leaves the current level as it was, since nothing has been
    // cleared yet.
    if (!member) return true;
    TZelParser doc;
    doc.LoadFromBytes(*member);
    // Thrown before ClearLevel, so a document without tags does not empty the running level.
    if (doc.Children.empty()) throw ZelException(fileName + "XML file does not has tags!");
    const std::vector<std::string> oldPictures = Level.LevelPictures;
    ClearLevel();
    // What a file that says nothing (or has another root) gives: no piece weights, the normal colour only.
    const TLevelFile nothing;
    // The two extra slots are for Star and Bomb: with 20 piece types the list holds 22 zeros.
    Level.Weights.assign(Tables.Types.size() + 2, 0);
    Level.ColorWeights = nothing.ColorWeights;
    Level.BonusWeights = nothing.BonusWeights;
    const TZelXMLTag& root = *doc.Children.front();
    std::string levelError;
    if (root.Name == "Tidewalk_Level") levelError = ReadLevel(root, fileName);
    if (!levelError.empty()) {
      WriteLog("Level " + fileName + " not started: " + levelError);
      ClearLevel();
      Level.LevelPictures = oldPictures;
      return false;
    }
    // Waits until ReadLevel has laid the file's pieces, because guide lines start from placed
    // neighbours.
    for (size_t i = 0; i < Level.Layers.size(); ++i) RemaleLayerLights(static_cast<int>(i));
    if (!Level.PlayMusic.empty()) Audio.PlayMusic(Level.PlayMusic, 1000, 0);
    Interface.SetWidgetProperty("WGame_LLevelCount", "Caption", std::to_string(Progress.CurrentLevel));
    // The background offset is taken off first: a CatPoint.X of 900 with BackPictureX 200 puts
    // both areas at 700.
    const int cx = Level.CatPoint.X - Level.BackPictureX;
    Level.CatRectA = CatBodyArea({cx, Level.CatPoint.Y});
    Level.CatRectB = CatBubbleArea({cx, Level.CatPoint.Y});
    Level.LastActionTime = Now() + 2000;
    return true;
  });
}

std::string TGame::ReadLevel(const TZelXMLTag& root, const std::string& fileName) {
  TLevelFile file;
  // An error does not stop the copying below; it only keeps the layers from being built.
  // LoadLevelFromXML then wipes what was copied.
  const std::string error = ReadLevelFile(root, fileName, Tables.Board, Tables.Types, file);
  // Without a period in the file both fields keep the zeros of a fresh level; a period of 5000
  // makes the first piece due at Now() + 5000.
  if (file.NewFishkaPeriod) {
    Level.NewFishkaPeriod = *file.NewFishkaPeriod;
    Level.NextFishkaTime = Now() + Level.NewFishkaPeriod;
  }
  Level.DropSectionRegeneration = file.DropSectionRegeneration;
  if (file.BackPicture) {
    Level.BackPicture = *file.BackPicture;
    Level.BackPictureX = file.BackPictureX;
    AddUnique(Level.LevelPictures, Level.BackPicture);
  }
  Level.CatPoint = file.CatPoint;
  Level.Pictures = file.Pictures;
  for (const TLevelPicture& picture : file.Pictures) AddUnique(Level.LevelPictures, picture.Name);
  Level.PlayMusic = file.PlayMusic;
  Level.Weights = file.Weights;
  Level.FishkaWithBonus = file.FishkaWithBonus;
  Level.QuestFishkaProb = file.QuestFishkaProb;
  Level.ColorWeights = file.ColorWeights;
  Level.BonusWeights = file.BonusWeights;
  for (TLevelFileEffect& entry : file.Effects) {
    if (entry.IsSound) {
      Audio.AddSoundEffect(entry.SoundName, Now(), entry.PausePeriod, entry.WorkPeriod, entry.Period, true);
      continue;
    }
    try {  // one broken effect costs only itself
      entry.Effect.Start = Now();
      for (const std::string& picture : Effects.CreateLevelEffect(entry.Effect)) AddUnique(Level.LevelPictures, picture);
      Level.LevelEffectNames.push_back(entry.Effect.Name);
    } catch (const std::exception& e) {
      WriteLog(e.what());
      ZelException logged("Error in LevelEffects tag in " + fileName);  // creating it writes the log line
    }
  }
  if (!error.empty()) return error;
  for (const TLevelFileLayer& from : file.Layers) {
    TLayer L;
    L.BlockPicture = from.BlockPicture;
    L.Altitude = from.Altitude;
    // Layers above altitude 0 start inactive, and clicks and placements skip them until they are
    // activated.
    L.Active = L.Altitude == 0;
    L.Frags = from.Frags;
    for (size_t k = 0; k < from.Frags.size(); ++k) Append(L.PlateVariants, static_cast<int32_t>(Rng().Below(3)));
    L.PicMap = from.PicMap;
    // The layer must be in the list before its pieces, because EnterPlaced finds it by index. L is
    // moved from here and must not be used below.
    Level.Layers.push_back(std::move(L));
    const int layer = static_cast<int>(Level.Layers.size()) - 1;
    for (const TLevelFilePiece& p : from.Pieces) {
      TFishka piece;
      piece.Type = p.Type;
      // Counted as brought, so taking it back and laying it again is no free gain.
      piece.Points = FishkaTypeScore(Tables.Types, Tables.Board.FishkasTypes, p.Type);
      EnterPlaced(layer, p.Frag, p.Type, Level.Fishkas.Add(piece));
    }
  }
  return "";
}

}  // namespace bf
