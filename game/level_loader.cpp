// level_loader.cpp: the reset of the level state and the reader of level files.
#include <algorithm>
#include <climits>
#include <cmath>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_values.h"
#include "game/play_layout.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Far beyond any screen; keeps altitude x 25 within range.
constexpr int MaxAltitude = 1000;

void AddUnique(std::vector<std::string>& list, const std::string& name) {
  for (const std::string& n : list)
    if (n == name) return;
  list.push_back(name);
}

std::string ChildText(const TZelXMLTag& tag, const char* name) {
  const TZelXMLTag* child = tag.FindChild(name);
  return child ? child->Text : "";
}

const TZelParserAttribute& RequiredAttribute(const TZelXMLTag& tag, const char* name) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  if (!a) throw std::runtime_error(std::string("<Effect> tag has no \"") + name + "\" attribute");
  return *a;
}

}  // namespace

void TGame::ClearLevel() {
  Level = {};
  Effects.DeleteAllEffects();
  Audio.ClearSoundEffects();
}

bool TGame::LoadLevelFromXML(const std::string& fileName) {
  return GuardOperation("Exception error in TZelGameEngine.LoadLevelFromXML!", [&] {
    const std::optional<TMemberBytes> member = Assets.FindFolderMember(fileName);
    if (!member) return true;
    TZelParser doc;
    doc.LoadFromBytes(*member);
    if (doc.Children.empty()) throw ZelException(fileName + "XML file does not has tags!");
    const std::vector<std::string> oldPictures = Level.LevelPictures;
    ClearLevel();
    // A level without Probabilities (or one that reads nothing) draws every piece in the normal colour.
    Level.Weights.assign(Tables.Types.size() + 2, 0);
    Level.ColorWeights = {1, 0, 0};
    Level.BonusWeights = {0, 0, 0, 0};
    const TZelXMLTag& root = *doc.Children.front();
    std::string levelError;
    if (root.Name == "Tidewalk_Level") levelError = ReadLevel(root, fileName);
    if (!levelError.empty()) {
      WriteLog("Level " + fileName + " not started: " + levelError);
      ClearLevel();
      Level.LevelPictures = oldPictures;
      return false;
    }
    for (size_t i = 0; i < Level.Layers.size(); ++i) RemaleLayerLights(static_cast<int>(i));
    if (!Level.PlayMusic.empty()) Audio.PlayMusic(Level.PlayMusic, 1000, 0);
    Interface.SetWidgetProperty("WGame_LLevelCount", "Caption", std::to_string(Progress.CurrentLevel));
    const int cx = Level.CatPoint.X - Level.BackPictureX;
    Level.CatRectA = CatBodyArea({cx, Level.CatPoint.Y});
    Level.CatRectB = CatBubbleArea({cx, Level.CatPoint.Y});
    Level.LastActionTime = Now() + 2000;
    return true;
  });
}

std::string TGame::ReadLevel(const TZelXMLTag& root, const std::string& fileName) {
  if (const TZelParserAttribute* period = root.FindAttribute("NewFishkaPeriod")) {
    Level.NewFishkaPeriod = LenientInt(period->Value);
    Level.NextFishkaTime = Now() + Level.NewFishkaPeriod;
  }
  Level.DropSectionRegeneration = LenientAttribute(root, "DropSectionRegeneration", 3000);

  if (const TZelXMLTag* back = root.FindChild("BackPicture")) {
    Level.BackPicture = back->Text;
    Level.BackPictureX = LenientAttribute(*back, "x");
    AddUnique(Level.LevelPictures, Level.BackPicture);
  }
  if (const TZelXMLTag* cat = root.FindChild("CatPoint"))
    Level.CatPoint = {LenientAttribute(*cat, "x"), LenientAttribute(*cat, "y")};

  GuardOperation("PictureMap tag error!", [&] {
    const TZelXMLTag* map = root.FindChild("PictureMap");
    if (!map) return;
    for (const auto& picture : map->Children) {
      if (picture->Name != "Picture") continue;
      Level.Pictures.push_back({picture->Text, StrictAttribute(*picture, "dx"), StrictAttribute(*picture, "dy")});
      AddUnique(Level.LevelPictures, picture->Text);
    }
  });
  Level.PlayMusic = TextAttribute(root, "PlayMusic");

  GuardOperation("FishkaWeights tag error!", [&] {
    const TZelXMLTag* weights = root.FindChild("FishkaWeights");
    if (!weights) return;
    const int typeCount = static_cast<int>(Tables.Types.size());
    for (const auto& fish : weights->Children) {
      if (fish->Name != "Fish") continue;
      const std::string name = TextAttribute(*fish, "Name");
      const int index = name == "Star" ? typeCount : name == "Bomb" ? typeCount + 1 : ComplexTypeByName(Tables.Types, name);
      const int32_t weight = StrictInt(TextAttribute(*fish, "Weight"));
      if (index >= 0) Level.Weights[index] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{weight} * 10, 0, INT32_MAX));
    }
  });

  GuardOperation("Probabilities tag error!", [&] {
    const TZelXMLTag* probabilities = root.FindChild("Probabilities");
    if (!probabilities) return;
    Level.FishkaWithBonus = StrToFloatOrZero(ChildText(*probabilities, "FishkaWithBonus"));
    Level.QuestFishkaProb = StrToFloatOrZero(ChildText(*probabilities, "QuestFishkaProb"));
    if (const TZelXMLTag* colours = probabilities->FindChild("ColorWeights")) {
      const char* names[] = {"Normal", "Yellow", "Green"};
      for (int i = 0; i < 3; ++i) Level.ColorWeights[i] = std::max(0, StrictAttribute(*colours, names[i], Level.ColorWeights[i]));
    }
    if (const TZelXMLTag* bonuses = probabilities->FindChild("BonusWeights")) {
      const char* names[] = {"Flake", "Sun", "Water", "Boom"};
      for (int i = 0; i < 4; ++i) Level.BonusWeights[i] = std::max(0, StrictAttribute(*bonuses, names[i], 0));
    }
  });

  GuardOperation("LevelEffects tag error!", [&] {
    const TZelXMLTag* effects = root.FindChild("LevelEffects");
    if (!effects) return;
    for (const auto& child : effects->Children) {
      if (child->Name == "Effect") {
        try {  // one broken effect costs only itself
          TLevelEffectRequest effect;
          effect.Name = RequiredAttribute(*child, "Name").Value;
          effect.FileName = RequiredAttribute(*child, "Filename").Value;
          effect.Position = {LenientInt(RequiredAttribute(*child, "x").Value),
                             LenientInt(RequiredAttribute(*child, "y").Value)};
          effect.Period = LenientAttribute(*child, "Period");
          effect.Visible = TextAttribute(*child, "Visible", "true") != "false";
          effect.Scrollable = TextAttribute(*child, "Scrollable", "true") != "false";
          effect.Start = Now();
          for (const std::string& picture : Effects.CreateLevelEffect(effect)) AddUnique(Level.LevelPictures, picture);
        } catch (const std::exception& e) {
          WriteLog(e.what());
          ZelException logged("Error in LevelEffects tag in " + fileName);  // creating it writes the log line
        }
      } else if (child->Name == "SoundEffect") {
        Audio.AddSoundEffect(TextAttribute(*child, "Name"), Now(), LenientAttribute(*child, "PausePeriod"),
                            LenientAttribute(*child, "WorkPeriod"), LenientAttribute(*child, "Period"), true);
      }
    }
  });

  return ReadLayers(root);
}

std::string TGame::ReadLayers(const TZelXMLTag& root) {
  const TZelXMLTag* layers = root.FindChild("Layers");
  if (!layers) return "";
  const int simpleCount = static_cast<int>(Tables.Board.FishkasTypes.size());
  const auto offBoard = [](int frag) { return "frag " + std::to_string(frag) + " is not on the board"; };
  for (const auto& tag : layers->Children) {
    TLayer L;
    L.BlockPicture = TextAttribute(*tag, "BlockPicture", "CubicColor2.png");
    L.Altitude = StrictAttribute(*tag, "Altitude");
    L.Active = L.Altitude == 0;
    const std::string frags = ChildText(*tag, "Frags");
    const std::string where = "layer " + std::to_string(Level.Layers.size()) + ": ";
    if (L.Altitude < -MaxAltitude || L.Altitude > MaxAltitude)
      return where + "altitude " + std::to_string(L.Altitude) + " out of range";
    for (int w = 1; w <= WordCount(frags); ++w) {
      const std::string word = WordAt(frags, w);
      const int frag = LenientInt(word);
      if (!Tables.Board.IsFrag(frag) || word.find_first_not_of("0123456789") != std::string::npos)
        return where + offBoard(frag);
      if (Contains(L.Frags, frag)) return where + "frag " + std::to_string(frag) + " is listed twice";
      Append(L.Frags, frag);
      Append(L.PlateVariants, static_cast<int32_t>(Random.Below(3)));
    }
    Level.Layers.push_back(std::move(L));
    const int layer = static_cast<int>(Level.Layers.size()) - 1;
    std::string error;
    GuardOperation("Fishkas tag error!", [&] {
      const TZelXMLTag* fishkas = tag->FindChild("Fishkas");
      if (!fishkas) return;
      for (const auto& f : fishkas->Children) {
        if (f->Name != "Fishka") continue;
        const int frag = LenientAttribute(*f, "frag");
        const int type = LenientAttribute(*f, "type");
        if (!Tables.Board.IsFrag(frag))
          error = where + offBoard(frag);
        else if (type < 0 || type >= simpleCount)
          error = where + "placed piece type " + std::to_string(type) + " is no simple type";
        if (!error.empty()) return;
        if (Contains(Level.Layers[layer].PlacedFrags, frag)) continue;
        TFishka piece;
        piece.Type = type;
        // Counted as brought, so taking it back and laying it again is no free gain.
        piece.Points = FishkaTypeScore(Tables.Types, Tables.Board.FishkasTypes, type);
        EnterPlaced(layer, frag, type, Level.Fishkas.Add(piece));
      }
    });
    GuardOperation("PictureMap tag error!", [&] {
      const TZelXMLTag* map = tag->FindChild("PictureMap");
      if (!map || !error.empty()) return;
      for (const auto& pic : map->Children) {
        if (pic->Name != "Pic") continue;
        const TPicMapEntry entry{LenientAttribute(*pic, "frag"), LenientAttribute(*pic, "type")};
        if (!Tables.Board.IsFrag(entry.Frag))
          error = where + offBoard(entry.Frag);
        else if (entry.Picture < 0 || entry.Picture >= static_cast<int>(Level.Pictures.size()))
          error = where + "picture " + std::to_string(entry.Picture) + " is not in the picture map";
        if (!error.empty()) return;
        Level.Layers[layer].PicMap.push_back(entry);
      }
    });
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace bf
