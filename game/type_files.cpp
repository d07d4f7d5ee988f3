// type_files.cpp: start-up files of the game object: "ComplexFishkaTypes.xml",
// "FishCombinations.dat" and "GameParams.xml".
#include <sstream>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_values.h"
#include "platform/file_system.h"
#include "storage/stream_codec.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Fills the game's tables from asset and parameter files. Piece types refer to simple types by
// index, so Tables.Board.FishkasTypes must be filled before the complex types are read.
// Combinations are read line by line without the XML parser, and parameters may come as plain or
// coded bytes. A document without tags throws, while one with another root name leaves the tables
// as they were.
const TZelXMLTag& RootOf(const TZelParser& doc, const std::string& fileName) {
  if (doc.Children.empty()) throw std::runtime_error(fileName + "XML file does not has tags!");
  return *doc.Children.front();
}

// Searching from the end makes the last of several types with the same name win.
int LastSimpleTypeByName(const std::vector<TFishkasType>& simple, const std::string& name) {
  for (int i = static_cast<int>(simple.size()) - 1; i >= 0; --i)
    if (simple[i].Name == name) return i;
  return -1;
}

}  // namespace

void TGame::LoadComplexFishkaTypes() {
  const std::string fileName = "ComplexFishkaTypes.xml";
  TZelParser doc;
  doc.LoadFromBytes(GetFolderStream(Assets, fileName));
  // The root is a reference into doc, so doc must outlive every use of it.
  const TZelXMLTag& root = RootOf(doc, fileName);
  if (root.Name != "ComplexFishkaTypes") return;
  // A FishIn without Frag or Type takes the previous FishIn's value, across types too.
  int frag = 0;
  std::string typeName;
  for (const auto& child : root.Children) {
    if (child->Name != "FishkaType") continue;
    TComplexFishkaType type;
    type.Name = TextAttribute(*child, "Name");
    type.NextRotateName = TextAttribute(*child, "NextRotateName");
    type.Width = LenientAttribute(*child, "Width");
    type.Height = LenientAttribute(*child, "Height");
    // The type's own name is the fallback for the picture name, which is cut to 32 characters.
    type.Image = TextAttribute(*child, "Image", type.Name).substr(0, 32);
    type.PartCount = child->ChildCount();
    std::string fault;
    for (const auto& part : child->Children) {
      frag = LenientAttribute(*part, "Frag", frag);
      typeName = TextAttribute(*part, "Type", typeName);
      TFishPart p{LastSimpleTypeByName(Tables.Board.FishkasTypes, typeName), frag, {}};
      // Only the first unknown name is kept, and the loop runs on so that frag and typeName still
      // carry over to the types that follow a refused one.
      if (p.TypeIndex < 0 && fault.empty()) fault = "part names the unknown simple type '" + typeName + "'";
      // Each character is a border number of its own: "134" gives 1, 3 and 4, and zeros are
      // dropped.
      for (char c : TextAttribute(*part, "ConnectedBorders")) {
        const int border = StrToIntOrZero(std::string(1, c));
        if (border != 0) Append(p.ConnectedBorders, border);
      }
      type.Parts.push_back(std::move(p));
    }
    // A wrong part count replaces a fault found in the parts, so the log names the count.
    if (type.PartCount != 1 && type.PartCount != 4)
      fault = "a piece has 1 or 4 parts, not " + std::to_string(type.PartCount);
    // One fault drops the whole type, so the types after it get lower indexes in Tables.Types.
    if (!fault.empty()) {
      WriteLog("[LoadComplexFishkaTypes] type '" + type.Name + "' not loaded: " + fault);
      continue;
    }
    Tables.Types.push_back(std::move(type));
  }
}

void TGame::LoadFishcombinations() {
  GuardOperation("Exception error in TZelGameEngine.LoadFishcombinations!", [&] {
    std::istringstream lines(GetFolderStream(Assets, "FishCombinations.dat").Text());
    Tables.FishCombinations.clear();
    // The tests are an else-if chain, so a line yields at most one tag and each tag needs its own
    // line.
    for (std::string line; std::getline(lines, line);) {
      if (line.find("<FishkaCombination>") != std::string::npos) {
        Tables.FishCombinations.emplace_back();
      } else if (line.find("<Stamp>") != std::string::npos) {
        if (Tables.FishCombinations.empty()) Tables.FishCombinations.emplace_back();
        Tables.FishCombinations.back().emplace_back();
      } else if (line.find("<FishkaInStamp") != std::string::npos) {
        // Missing outer levels are created first, because back() on an empty vector is undefined.
        if (Tables.FishCombinations.empty()) Tables.FishCombinations.emplace_back();
        if (Tables.FishCombinations.back().empty()) Tables.FishCombinations.back().emplace_back();
        Tables.FishCombinations.back().back().push_back({LenientInt(AttributeValue(line, "x")),
                                                  LenientInt(AttributeValue(line, "y")),
                                                  LenientInt(AttributeValue(line, "type"))});
      }
    }
  });
}

void TGame::LoadGameParams(const std::string& directory) {
  // When no bytes come back, the parameters keep their present values.
  const auto bytes = platform::ReadFileBytes(platform::JoinPath(directory, "GameParams.xml"));
  if (bytes) ReadGameParams(*bytes);
}

void TGame::ReadGameParams(const std::vector<uint8_t>& bytes) {
  TMemoryStream plain(bytes);
  // Either way the parser below reads from `plain`; coded bytes are first passed through
  // CodeStream.
  if (!IsPlainText(plain)) {
    TMemoryStream coded(bytes);
    CodeStream(coded, plain, SaveFileKey);
  }
  TZelParser doc;
  doc.LoadFromStream(plain);
  const TZelXMLTag& root = RootOf(doc, "GameParams.xml");
  if (root.Name != "GamePlayParams") return;
  // A missing tag yields empty text, so its parameter is still overwritten below instead of
  // keeping its earlier value.
  const auto text = [&](const char* name) -> std::string {
    const TZelXMLTag* tag = root.FindChild(name);
    return tag ? tag->Text : "";
  };
  Tables.Params.FishkaShiftYUp = StrToIntOrZero(text("FishkaShiftYUp"));
  Tables.Params.BonusBornProb = StrToFloatOrZero(text("BonusBornProb"));
  Tables.Params.CheckBornBonusTime = StrToIntOrZero(text("CheckBornBonusTime"));
  Tables.Params.BonusLifeTime = StrToIntOrZero(text("BonusLifeTime"));
}

}  // namespace bf
