// level_source.cpp: the line parser of level and scene sources.
#include "tools/forge/level_source.h"

#include <algorithm>
#include <stdexcept>

#include "base/helpers.h"
#include "tools/forge/piece_catalog.h"

namespace forge {

namespace {

// Turns level and scene source text into the level model or a list of file names. A line reader
// drops comments and blank lines and keeps the current line number, so failures raised through it
// name file and line. The level parser takes one keyword line at a time and has two states:
// outside a layer it fills the level's settings, and between Layer and EndLayer it accepts only
// grid lines, pieces and the end mark. Grid cells and pieces are turned into frag numbers by the
// board, which must therefore be the one the level is built for.
class TLineReader {
 public:
  TLineReader(const std::string& text, const std::string& fileName) : File(fileName), Input(bf::SplitLines(text)) {}
  bool Next() {
    while (Number < static_cast<int>(Input.size())) {
      // Number moves on as the line is taken, so it is the 1-based number of the current line
      // while parsing, and stays on the last line once the text has run out.
      const std::string& raw = Input[Number++];
      Raw = raw;
      const size_t hash = raw.find('#');
      Line = bf::Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
      if (!Line.empty()) return true;
    }
    return false;
  }
  // Being noreturn, this lets Int end in a catch block without a return value.
  [[noreturn]] void Fail(const std::string& message) const {
    throw std::runtime_error(File + ":" + std::to_string(Number) + ": " + message);
  }
  // Catches the converter's own error and raises it again with the file and line in front.
  int Int(const std::string& word) const {
    try {
      return bf::StrToIntStrict(word);
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  // Words count from 1 and the keyword is word 1, so word k is value k - 1: with "CatPoint 615",
  // IntAt(3) reports missing value 2 of CatPoint.
  int IntAt(int k) const {
    if (bf::WordCount(Line) < k) Fail("missing value " + std::to_string(k - 1) + " of " + bf::WordAt(Line, 1));
    return Int(bf::WordAt(Line, k));
  }
  std::string WordAt(int k) const {
    if (bf::WordCount(Line) < k) Fail("missing value " + std::to_string(k - 1) + " of " + bf::WordAt(Line, 1));
    return bf::WordAt(Line, k);
  }

  std::string File;
  std::string Line;  // trimmed, without comment
  std::string Raw;   // as written, for grid lines
  int Number = 0;

 private:
  std::vector<std::string> Input;
};

void ReadGridLine(const TLineReader& in, const TBoard& board, int i0, int j, TLevelLayer& layer) {
  const size_t bar = in.Raw.find('|');
  const std::string cells = in.Raw.substr(bar + 1);
  for (size_t k = 0; k < cells.size(); ++k) {
    const char c = cells[k];
    // A skipped character still uses up its column, because k counts every character after the
    // bar; a tab is one column, not several.
    if (c == ' ' || c == '.' || c == '\t') continue;
    // The raw line still holds its comment, which has to be cut off here.
    if (c == '#') break;
    const int i = i0 + static_cast<int>(k);
    int colour = -1;
    // Only lower-case hex digits are taken: '7' gives 7 and 'c' gives 12, while 'C' is refused.
    if (c >= '0' && c <= '9') colour = c - '0';
    if (c >= 'a' && c <= 'f') colour = c - 'a' + 10;
    if (colour < 0) in.Fail(std::string("unknown grid character '") + c + "'");
    // With i0 = 4 and k = 3 the cell is i = 7, so a digit there needs an odd j.
    if ((i + j) % 2 != 0) in.Fail("cell (" + std::to_string(i) + ", " + std::to_string(j) + ") is between frags (i + j is odd)");
    const std::optional<int> frag = board.FragAt(i, j);
    if (!frag) in.Fail("cell (" + std::to_string(i) + ", " + std::to_string(j) + ") is off the board");
    layer.Frags.push_back(*frag);
    layer.Pics.push_back({*frag, colour});
  }
}

}  // namespace

std::string PaletteBlockName(int index) { return "CubicColor" + std::to_string(index) + ".png"; }

TLevel ParseLevelSource(const std::string& text, const std::string& fileName, const TBoard& board) {
  TLevel level;
  level.SourceFile = fileName;
  // The palette fills the picture list first and in order, so a grid digit serves directly as the
  // picture index: 'a' picks entry 10, CubicColor10.png.
  for (int k = 0; k < PaletteSize; ++k) level.Pictures.push_back(PaletteBlockName(k));
  TLineReader in(text, fileName);
  // Doubles as the parser's state: null outside a layer. It points into level.Layers, which is
  // sound because no layer can be added until EndLayer clears it.
  TLevelLayer* layer = nullptr;
  int i0 = 0, j0 = 0, row = 0;
  while (in.Next()) {
    const std::string key = bf::WordAt(in.Line, 1);
    if (layer) {
      if (in.Line[0] == '|') {
        ReadGridLine(in, board, i0, j0 + row, *layer);
        // Only grid lines advance the row. An empty row must still be written with its bar, since
        // a blank line is skipped by the reader and would shift the rows below it up.
        ++row;
      } else if (key == "Piece") {
        const std::optional<int> frag = board.FragAt(in.IntAt(2), in.IntAt(3));
        const int type = SimpleTypeIndex(in.WordAt(4));
        if (!frag) in.Fail("piece cell is off the board");
        if (type < 0) in.Fail("unknown simple type '" + in.WordAt(4) + "'");
        layer->Pieces.push_back({*frag, type});
      } else if (key == "EndLayer") {
        // The model promises ascending frags, while the grid gives them in reading order; the
        // pictures are sorted by the same key. Pieces keep their source order.
        std::sort(layer->Frags.begin(), layer->Frags.end());
        std::sort(layer->Pics.begin(), layer->Pics.end(),
                  [](const TPictureOnFrag& a, const TPictureOnFrag& b) { return a.Frag < b.Frag; });
        layer = nullptr;
      } else {
        in.Fail("unexpected '" + key + "' inside a layer (missing EndLayer?)");
      }
      continue;
    }
    if (key == "Name") level.Name = in.WordAt(2);
    else if (key == "NewFishkaPeriod") level.NewFishkaPeriod = in.IntAt(2);
    else if (key == "DropSectionRegeneration") level.DropSectionRegeneration = in.IntAt(2);
    else if (key == "PlayMusic") level.PlayMusic = in.WordAt(2);
    else if (key == "BackPicture") {
      level.BackPicture = in.WordAt(2);
      level.BackX = in.IntAt(3);
    } else if (key == "CatPoint") level.CatPoint = {in.IntAt(2), in.IntAt(3)};
    else if (key == "Effect") {
      // Effect <Name> <File> <x> <y> [Period] [Visible] [Scrollable]
      TLevelEffect e{in.WordAt(2), in.WordAt(3), {in.IntAt(4), in.IntAt(5)}};
      const int words = bf::WordCount(in.Line);
      // The optional values go by position, so Scrollable can be given only after Period and
      // Visible. Any word but "false" counts as true.
      if (words >= 6) e.Period = in.IntAt(6);
      if (words >= 7) e.Visible = in.WordAt(7) != "false";
      if (words >= 8) e.Scrollable = in.WordAt(8) != "false";
      level.Effects.push_back(e);
    }
    else if (key == "Weights") {
      for (int k = 2; k <= bf::WordCount(in.Line); ++k) {
        const std::string item = bf::WordAt(in.Line, k);
        // "Star:1" splits into the name Star and the weight 1. Entries are appended, so a second
        // Weights line adds to the first.
        const size_t colon = item.find(':');
        if (colon == std::string::npos) in.Fail("weight '" + item + "' is not name:weight");
        level.Weights.push_back({item.substr(0, colon), in.Int(item.substr(colon + 1))});
      }
    } else if (key == "ColorWeights") {
      for (int k = 0; k < 3; ++k) level.ColorWeights[k] = in.IntAt(k + 2);
    } else if (key == "BonusWeights") {
      for (int k = 0; k < 4; ++k) level.BonusWeights[k] = in.IntAt(k + 2);
    } else if (key == "FishkaWithBonus") level.FishkaWithBonus = bf::StrToFloatOrZero(in.WordAt(2));
    else if (key == "Layer") {
      level.Layers.emplace_back();
      layer = &level.Layers.back();
      layer->Altitude = in.IntAt(2);
      i0 = in.IntAt(3);
      j0 = in.IntAt(4);
      row = 0;
    } else {
      in.Fail("unknown keyword '" + key + "'");
    }
  }
  // Raised after the text has ended, so the message carries the number of the last line.
  if (layer) in.Fail("the last layer has no EndLayer");
  if (level.Name.empty()) in.Fail("the level has no Name");
  return level;
}

std::vector<std::string> ParseSceneSource(const std::string& text, const std::string& fileName) {
  std::vector<std::string> levels;
  TLineReader in(text, fileName);
  while (in.Next()) {
    if (bf::WordAt(in.Line, 1) != "Level") in.Fail("unknown keyword '" + bf::WordAt(in.Line, 1) + "'");
    levels.push_back(in.WordAt(2));
  }
  return levels;
}

}  // namespace forge
