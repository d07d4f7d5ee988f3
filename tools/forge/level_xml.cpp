// level_xml.cpp: the member texts of levels, scenes and map points, through the engine's XML
// writer.
#include "tools/forge/level_xml.h"

#include <algorithm>
#include <charconv>

#include "storage/zel_xml.h"

namespace forge {

namespace {

// Writes levels, scenes and map points as XML text. Each writer builds a tag tree under a local
// document, mostly through the helper that adds a tag with its attributes, and returns the saved
// text. The level writer keeps the order of the model's lists, which matters because pictures are
// referred to by their place in the list. Nothing is checked here, so the model must be sound
// before it is written.
bf::TZelXMLTag* Child(bf::TZelXMLTag* parent, const std::string& name, std::initializer_list<std::pair<const char*, std::string>> attributes,
                      const std::string& text = "") {
  bf::TZelXMLTag* tag = parent->AddChild(name, text);
  for (const auto& [key, value] : attributes) tag->AddAttribute(key, value);
  return tag;
}

std::string Int(int value) { return std::to_string(value); }

}  // namespace

std::string FormatReal(double value) {
  char buffer[64];
  // Fixed notation with six decimals: 0.25 becomes "0.250000", and anything that rounds below the
  // sixth decimal becomes zero. The output doesn't depend on the locale, so the separator is
  // always a point.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  // If the number doesn't fit the buffer, the text is left empty instead of using half-written
  // characters.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Zeros are stripped only behind a point, and the point itself stops the loop, so "100.000000"
  // ends as "100" and not "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string LevelXml(const TLevel& level) {
  bf::TZelParser doc;
  bf::TZelXMLTag* root = Child(&doc, "Tidewalk_Level",
                               {{"NewFishkaPeriod", Int(level.NewFishkaPeriod)},
                                {"DropSectionRegeneration", Int(level.DropSectionRegeneration)},
                                {"PlayMusic", level.PlayMusic}});
  Child(root, "BackPicture", {{"x", Int(level.BackX)}}, level.BackPicture);
  Child(root, "CatPoint", {{"x", Int(level.CatPoint.X)}, {"y", Int(level.CatPoint.Y)}});
  bf::TZelXMLTag* pictures = root->AddChild("PictureMap");
  // The order must stay as it is: each Pic below names its picture by its index in this list.
  for (const std::string& picture : level.Pictures) Child(pictures, "Picture", {{"dx", "0"}, {"dy", "0"}}, picture);
  bf::TZelXMLTag* weights = root->AddChild("FishkaWeights");
  for (const TFishWeight& w : level.Weights) Child(weights, "Fish", {{"Name", w.Name}, {"Weight", Int(w.Weight)}});
  bf::TZelXMLTag* odds = root->AddChild("Probabilities");
  odds->AddChild("FishkaWithBonus", FormatReal(level.FishkaWithBonus));
  odds->AddChild("QuestFishkaProb", "0");
  Child(odds, "ColorWeights", {{"Normal", Int(level.ColorWeights[0])}, {"Yellow", Int(level.ColorWeights[1])}, {"Green", Int(level.ColorWeights[2])}});
  Child(odds, "BonusWeights", {{"Flake", Int(level.BonusWeights[0])}, {"Sun", Int(level.BonusWeights[1])},
                               {"Water", Int(level.BonusWeights[2])}, {"Boom", Int(level.BonusWeights[3])}});
  bf::TZelXMLTag* layers = root->AddChild("Layers");
  for (const TLevelLayer& layer : level.Layers) {
    bf::TZelXMLTag* tag = Child(layers, "Layer", {{"Altitude", Int(layer.Altitude)}, {"BlockPicture", "CubicColor2.png"}});
    std::string frags;
    // The frags go into one text separated by single blanks, such as "3 7 12"; a layer without
    // frags gets an empty text.
    for (int f : layer.Frags) frags += (frags.empty() ? "" : " ") + Int(f);
    tag->AddChild("Frags", frags);
    bf::TZelXMLTag* pieces = tag->AddChild("Fishkas");
    for (const TPlacedPiece& p : layer.Pieces) Child(pieces, "Fishka", {{"frag", Int(p.Frag)}, {"type", Int(p.Type)}});
    bf::TZelXMLTag* pics = tag->AddChild("PictureMap");
    // Here "type" is an index into the level's picture list, whereas on a Fishka above it is the
    // simple piece type.
    for (const TPictureOnFrag& p : layer.Pics) Child(pics, "Pic", {{"frag", Int(p.Frag)}, {"type", Int(p.Picture)}});
  }
  // A level without effects gets no LevelEffects tag at all, unlike the other lists, whose tags
  // are written even when empty.
  if (!level.Effects.empty()) {
    bf::TZelXMLTag* effects = root->AddChild("LevelEffects");
    for (const TLevelEffect& e : level.Effects)
      Child(effects, "Effect", {{"Name", e.Name}, {"Filename", e.File}, {"x", Int(e.At.X)}, {"y", Int(e.At.Y)},
                                {"Period", Int(e.Period)}, {"Visible", e.Visible ? "true" : "false"},
                                {"Scrollable", e.Scrollable ? "true" : "false"}});
  }
  return doc.SaveToText();
}

// The level's name appears only here, since LevelXml doesn't write it; it has to match the archive
// member's name.
std::string SceneXml(const TScene& scene) {
  bf::TZelParser doc;
  bf::TZelXMLTag* levels = doc.AddChild("Tidewalk_Scene")->AddChild("Levels");
  for (const TLevel& level : scene.Levels) Child(levels, "Level", {{"Name", level.Name}});
  return doc.SaveToText();
}

std::string PathPointsXml(const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirstLevels) {
  bf::TZelParser doc;
  bf::TZelXMLTag* root = doc.AddChild("PathPoints");
  for (size_t k = 0; k < points.size(); ++k) {
    // The scene list holds 0-based indices into the points: with {0, 10} the first and the
    // eleventh point are big. An index beyond the points marks nothing.
    const bool big = std::find(sceneFirstLevels.begin(), sceneFirstLevels.end(), static_cast<int>(k)) != sceneFirstLevels.end();
    Child(root, "Point", {{"x", Int(points[k].X)}, {"y", Int(points[k].Y)}, {"Big", big ? "true" : "false"}});
  }
  return doc.SaveToText();
}

}  // namespace forge
