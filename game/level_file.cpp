// level_file.cpp: the reader of level files.
#include "game/level_file.h"

#include <algorithm>
#include <climits>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/level_values.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Far beyond any screen; keeps altitude x 25 within range.
constexpr int MaxAltitude = 1000;

// A missing child and an empty one both give "", so callers cannot tell them apart.
std::string ChildText(const TZelXMLTag& tag, const char* name) {
  const TZelXMLTag* child = tag.FindChild(name);
  return child ? child->Text : "";
}

// Throws when the attribute is missing; ReadEffects catches it for each effect. The reference
// points into the tag and lives no longer than it.
const TZelParserAttribute& RequiredAttribute(const TZelXMLTag& tag, const char* name) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  if (!a) throw std::runtime_error(std::string("<Effect> tag has no \"") + name + "\" attribute");
  return *a;
}

void ReadEffects(const TZelXMLTag& root, const std::string& fileName, TLevelFile& level) {
  const TZelXMLTag* effects = root.FindChild("LevelEffects");
  if (!effects) return;
  for (const auto& child : effects->Children) {
    TLevelFileEffect entry;
    if (child->Name == "Effect") {
      try {  // one broken effect costs only itself
        TLevelEffectRequest& effect = entry.Effect;
        effect.Name = RequiredAttribute(*child, "Name").Value;
        effect.FileName = RequiredAttribute(*child, "Filename").Value;
        effect.Position = {LenientInt(RequiredAttribute(*child, "x").Value),
                           LenientInt(RequiredAttribute(*child, "y").Value)};
        effect.Period = LenientAttribute(*child, "Period");
        // Only the exact text "false" hides the effect; any other value leaves it visible.
        effect.Visible = TextAttribute(*child, "Visible", "true") != "false";
        effect.Scrollable = TextAttribute(*child, "Scrollable", "true") != "false";
      } catch (const std::exception& e) {
        WriteLog(e.what());
        ZelException logged("Error in LevelEffects tag in " + fileName);  // creating it writes the log line
        // Skips the push below, so a half-filled entry never reaches the level.
        continue;
      }
    } else if (child->Name == "SoundEffect") {
      entry.IsSound = true;
      entry.SoundName = TextAttribute(*child, "Name");
      entry.PausePeriod = LenientAttribute(*child, "PausePeriod");
      entry.WorkPeriod = LenientAttribute(*child, "WorkPeriod");
      entry.Period = LenientAttribute(*child, "Period");
    } else {
      continue;
    }
    level.Effects.push_back(std::move(entry));
  }
}

// Stops at the first fault and returns its text. Layers read before it stay in `level`, and the
// faulty one is not added. Every child of the section is taken as a layer, whatever its tag name.
std::string ReadLayers(const TZelXMLTag& root, const TRombTables& board, TLevelFile& level) {
  const TZelXMLTag* layers = root.FindChild("Layers");
  if (!layers) return "";
  const int simpleCount = static_cast<int>(board.FishkasTypes.size());
  const auto offBoard = [](int frag) { return "frag " + std::to_string(frag) + " is not on the board"; };
  for (const auto& tag : layers->Children) {
    TLevelFileLayer L;
    L.BlockPicture = TextAttribute(*tag, "BlockPicture", "CubicColor2.png");
    L.Altitude = StrictAttribute(*tag, "Altitude");
    const std::string frags = ChildText(*tag, "Frags");
    // Layers are numbered from 0 in messages, by how many were read before.
    const std::string where = "layer " + std::to_string(level.Layers.size()) + ": ";
    if (L.Altitude < -MaxAltitude || L.Altitude > MaxAltitude)
      return where + "altitude " + std::to_string(L.Altitude) + " out of range";
    // WordAt counts words from 1, hence the inclusive bound.
    for (int w = 1; w <= WordCount(frags); ++w) {
      const std::string word = WordAt(frags, w);
      const int frag = LenientInt(word);
      // The digit test refuses words such as "12a" or "-3" whatever number LenientInt makes of
      // them.
      if (!board.IsFrag(frag) || word.find_first_not_of("0123456789") != std::string::npos) return where + offBoard(frag);
      if (Contains(L.Frags, frag)) return where + "frag " + std::to_string(frag) + " is listed twice";
      Append(L.Frags, frag);
    }
    // A return inside the guarded lambdas leaves only the lambda, so the fault travels out in this
    // variable and is returned after both sections.
    std::string error;
    GuardOperation("Fishkas tag error!", [&] {
      const TZelXMLTag* fishkas = tag->FindChild("Fishkas");
      if (!fishkas) return;
      for (const auto& f : fishkas->Children) {
        if (f->Name != "Fishka") continue;
        const int frag = LenientAttribute(*f, "frag");
        const int type = LenientAttribute(*f, "type");
        if (!board.IsFrag(frag))
          error = where + offBoard(frag);
        else if (type < 0 || type >= simpleCount)
          error = where + "placed piece type " + std::to_string(type) + " is no simple type";
        if (!error.empty()) return;
        const bool taken = std::any_of(L.Pieces.begin(), L.Pieces.end(), [&](const TLevelFilePiece& p) { return p.Frag == frag; });
        if (!taken) L.Pieces.push_back({frag, type});
      }
    });
    GuardOperation("PictureMap tag error!", [&] {
      const TZelXMLTag* map = tag->FindChild("PictureMap");
      // A fault among the placed pieces skips this section, so the first fault is the one
      // reported.
      if (!map || !error.empty()) return;
      for (const auto& pic : map->Children) {
        if (pic->Name != "Pic") continue;
        const TPicMapEntry entry{LenientAttribute(*pic, "frag"), LenientAttribute(*pic, "type")};
        // The entry's `type` is an index into level.Pictures, so the root's picture map must be
        // read before any layer. With 4 pictures, 0 to 3 are accepted.
        if (!board.IsFrag(entry.Frag))
          error = where + offBoard(entry.Frag);
        else if (entry.Picture < 0 || entry.Picture >= static_cast<int>(level.Pictures.size()))
          error = where + "picture " + std::to_string(entry.Picture) + " is not in the picture map";
        if (!error.empty()) return;
        L.PicMap.push_back(entry);
      }
    });
    if (!error.empty()) return error;
    level.Layers.push_back(std::move(L));
  }
  return "";
}

}  // namespace

// Expects a fresh `level`, since pictures, effects and layers are appended to what it holds. After
// a fault or an exception it stays partly filled.
std::string ReadLevelFile(const TZelXMLTag& root, const std::string& fileName, const TRombTables& board,
                          const TCompFishkaTypes& types, TLevelFile& level) {
  // Left unset when the attribute is missing, so the caller can tell that from a given value;
  // BackPicture works the same way.
  if (const TZelParserAttribute* period = root.FindAttribute("NewFishkaPeriod"))
    level.NewFishkaPeriod = LenientInt(period->Value);
  level.DropSectionRegeneration = LenientAttribute(root, "DropSectionRegeneration", 3000);
  if (const TZelXMLTag* back = root.FindChild("BackPicture")) {
    level.BackPicture = back->Text;
    level.BackPictureX = LenientAttribute(*back, "x");
  }
  if (const TZelXMLTag* cat = root.FindChild("CatPoint"))
    level.CatPoint = {LenientAttribute(*cat, "x"), LenientAttribute(*cat, "y")};

  // Pictures are numbered from 0 in file order, counting only Picture tags; the layers refer to
  // them by that number.
  GuardOperation("PictureMap tag error!", [&] {
    const TZelXMLTag* map = root.FindChild("PictureMap");
    if (!map) return;
    for (const auto& picture : map->Children)
      if (picture->Name == "Picture")
        level.Pictures.push_back({picture->Text, StrictAttribute(*picture, "dx"), StrictAttribute(*picture, "dy")});
  });
  level.PlayMusic = TextAttribute(root, "PlayMusic");

  // Two extra places follow the piece types: with 10 types, Star is 10 and Bomb is 11. Anything
  // the file does not list keeps weight 0.
  level.Weights.assign(types.size() + 2, 0);
  GuardOperation("FishkaWeights tag error!", [&] {
    const TZelXMLTag* weights = root.FindChild("FishkaWeights");
    if (!weights) return;
    const int typeCount = static_cast<int>(types.size());
    for (const auto& fish : weights->Children) {
      if (fish->Name != "Fish") continue;
      const std::string name = TextAttribute(*fish, "Name");
      const int index = name == "Star" ? typeCount : name == "Bomb" ? typeCount + 1 : ComplexTypeByName(types, name);
      // Parsed before the name is judged, so a malformed weight is a fault even under an unknown
      // name.
      const int32_t weight = StrictInt(TextAttribute(*fish, "Weight"));
      // Multiplied in 64 bits so that it cannot overflow before the clamp: 300000000 becomes
      // 2147483647 and a negative weight becomes 0. An unknown name is ignored, and for a repeated
      // name the last entry wins.
      if (index >= 0) level.Weights[index] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{weight} * 10, 0, INT32_MAX));
    }
  });

  GuardOperation("Probabilities tag error!", [&] {
    const TZelXMLTag* probabilities = root.FindChild("Probabilities");
    if (!probabilities) return;
    level.FishkaWithBonus = StrToFloatOrZero(ChildText(*probabilities, "FishkaWithBonus"));
    level.QuestFishkaProb = StrToFloatOrZero(ChildText(*probabilities, "QuestFishkaProb"));
    if (const TZelXMLTag* colours = probabilities->FindChild("ColorWeights")) {
      const char* names[] = {"Normal", "Yellow", "Green"};
      // A missing colour falls back to its present weight: from the default 1, 0, 0, a tag giving
      // only Yellow as 3 yields 1, 3, 0. Negative weights become 0.
      for (int i = 0; i < 3; ++i)
        level.ColorWeights[i] = std::max(0, StrictAttribute(*colours, names[i], level.ColorWeights[i]));
    }
    if (const TZelXMLTag* bonuses = probabilities->FindChild("BonusWeights")) {
      const char* names[] = {"Flake", "Sun", "Water", "Boom"};
      // Unlike the colours, a missing bonus falls back to 0.
      for (int i = 0; i < 4; ++i) level.BonusWeights[i] = std::max(0, StrictAttribute(*bonuses, names[i], 0));
    }
  });

  GuardOperation("LevelEffects tag error!", [&] { ReadEffects(root, fileName, level); });
  // Comes last because it checks the layers against the pictures read above, and its fault text is
  // the result of the whole read.
  return ReadLayers(root, board, level);
}

}  // namespace bf
