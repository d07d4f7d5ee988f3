// game_params_seeds.cpp: seed files for the game-parameter fuzz target, plain and enciphered.
#include "fuzz/seed_writer.h"
#include "storage/stream_codec.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  const std::string plain =
      "<GamePlayParams>\r\n\t<FishkaShiftYUp>7</FishkaShiftYUp>\r\n\t<BonusBornProb>0.25</BonusBornProb>\r\n"
      "\t<CheckBornBonusTime>5000</CheckBornBonusTime>\r\n\t<BonusLifeTime>12000</BonusLifeTime>\r\n</"
      "GamePlayParams>\r\n";
  bffuzz::WriteSeed(dir, "plain.xml", plain);
  // The same text is passed through CodeStream with SaveFileKey, so plain.xml and coded.xml hold
  // one document in two forms.
  bf::TMemoryStream source(plain), coded;
  bf::CodeStream(source, coded, bf::SaveFileKey);
  bffuzz::WriteSeed(dir, "coded.xml", coded.Text());
  // FishkaShiftYUp keeps its usual form here, so the root's name is what sets this document apart
  // from the valid one.
  bffuzz::WriteSeed(dir, "other_root.xml", "<Params><FishkaShiftYUp>1</FishkaShiftYUp></Params>\r\n");
  return 0;
}
