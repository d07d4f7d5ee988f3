// level_xml.cpp: the member texts of levels, scenes and map points.
#include "tools/forge/level_xml.h"

#include <algorithm>
#include <charconv>

#include "tools/forge/text_out.h"

namespace forge {

namespace {

std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; }
std::string Attr(const std::string& name, int value) { return Attr(name, std::to_string(value)); }

}  // namespace

std::string FormatReal(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string LevelXml(const TLevel& level) {
  TTextOut out;
  out.Line("<Tidewalk_Level" + Attr("NewFishkaPeriod", level.NewFishkaPeriod) +
           Attr("DropSectionRegeneration", level.DropSectionRegeneration) + Attr("PlayMusic", level.PlayMusic) + ">");
  out.Line("\t<BackPicture" + Attr("x", level.BackX) + ">" + level.BackPicture + "</BackPicture>");
  out.Line("\t<CatPoint" + Attr("x", level.CatPoint.X) + Attr("y", level.CatPoint.Y) + "/>");
  out.Line("\t<PictureMap>");
  for (const std::string& picture : level.Pictures) out.Line("\t\t<Picture dx=\"0\" dy=\"0\">" + picture + "</Picture>");
  out.Line("\t</PictureMap>");
  out.Line("\t<FishkaWeights>");
  for (const TFishWeight& w : level.Weights) out.Line("\t\t<Fish" + Attr("Name", w.Name) + Attr("Weight", w.Weight) + "/>");
  out.Line("\t</FishkaWeights>");
  out.Line("\t<Probabilities>");
  out.Line("\t\t<FishkaWithBonus>" + FormatReal(level.FishkaWithBonus) + "</FishkaWithBonus>");
  out.Line("\t\t<QuestFishkaProb>0</QuestFishkaProb>");
  out.Line("\t\t<ColorWeights" + Attr("Normal", level.ColorWeights[0]) + Attr("Yellow", level.ColorWeights[1]) +
           Attr("Green", level.ColorWeights[2]) + "/>");
  out.Line("\t\t<BonusWeights" + Attr("Flake", level.BonusWeights[0]) + Attr("Sun", level.BonusWeights[1]) +
           Attr("Water", level.BonusWeights[2]) + Attr("Boom", level.BonusWeights[3]) + "/>");
  out.Line("\t</Probabilities>");
  out.Line("\t<Layers>");
  for (const TLevelLayer& layer : level.Layers) {
    out.Line("\t\t<Layer" + Attr("Altitude", layer.Altitude) + Attr("BlockPicture", "CubicColor2.png") + ">");
    std::string frags;
    for (int f : layer.Frags) frags += (frags.empty() ? "" : " ") + std::to_string(f);
    out.Line("\t\t\t<Frags>" + frags + "</Frags>");
    out.Line("\t\t\t<Fishkas>");
    for (const TPlacedPiece& p : layer.Pieces) out.Line("\t\t\t\t<Fishka" + Attr("frag", p.Frag) + Attr("type", p.Type) + "/>");
    out.Line("\t\t\t</Fishkas>");
    out.Line("\t\t\t<PictureMap>");
    for (const TPictureOnFrag& p : layer.Pics) out.Line("\t\t\t\t<Pic" + Attr("frag", p.Frag) + Attr("type", p.Picture) + "/>");
    out.Line("\t\t\t</PictureMap>");
    out.Line("\t\t</Layer>");
  }
  out.Line("\t</Layers>");
  out.Line("</Tidewalk_Level>");
  return out.Text();
}

std::string SceneXml(const TScene& scene) {
  TTextOut out;
  out.Line("<Tidewalk_Scene>");
  out.Line("\t<Levels>");
  for (const TLevel& level : scene.Levels) out.Line("\t\t<Level" + Attr("Name", level.Name) + "/>");
  out.Line("\t</Levels>");
  out.Line("</Tidewalk_Scene>");
  return out.Text();
}

std::string PathPointsXml(const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirstLevels) {
  TTextOut out;
  out.Line("<PathPoints>");
  for (size_t k = 0; k < points.size(); ++k) {
    const bool big = std::find(sceneFirstLevels.begin(), sceneFirstLevels.end(), static_cast<int>(k)) != sceneFirstLevels.end();
    out.Line("\t<Point" + Attr("x", points[k].X) + Attr("y", points[k].Y) + Attr("Big", big ? "true" : "false") + "/>");
  }
  out.Line("</PathPoints>");
  return out.Text();
}

}  // namespace forge
