// level_seeds.cpp: seed level files for the level fuzz target: every section of a level, the
// defaults, and the faults a level may hold.
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  // Values vary within a section on purpose: Fish names are both a number and words, and the
  // second layer's tag is Top instead of Layer. The placed piece is on fragment 4, which its layer
  // lists, and the upper layer covers fragments 4 and 5 again at Altitude 1.
  bffuzz::WriteSeed(
      dir, "full.xml",
      "<Tidewalk_Level NewFishkaPeriod=\"500\" DropSectionRegeneration=\"1000\" PlayMusic=\"a.mo3\">\r\n"
      "<BackPicture x=\"40\">Back.jpg</BackPicture><CatPoint x=\"600\" y=\"300\"/>\r\n"
      "<PictureMap><Picture dx=\"1\" dy=\"2\">P.png</Picture></PictureMap>\r\n"
      "<FishkaWeights><Fish Name=\"0\" Weight=\"3\"/><Fish Name=\"Ring\" Weight=\"1\"/>"
      "<Fish Name=\"Star\" Weight=\"1\"/><Fish Name=\"Bomb\" Weight=\"1\"/></FishkaWeights>\r\n"
      "<Probabilities><FishkaWithBonus>0.5</FishkaWithBonus><ColorWeights Normal=\"2\" Yellow=\"1\" Green=\"1\"/>"
      "<BonusWeights Flake=\"1\"/></Probabilities>\r\n"
      "<LevelEffects><Effect Name=\"E\" Filename=\"e.xml\" x=\"1\" y=\"2\" Visible=\"false\"/>"
      "<SoundEffect Name=\"s.ogg\" Period=\"100\" WorkPeriod=\"50\" PausePeriod=\"10\"/></LevelEffects>\r\n"
      "<Layers><Layer><Frags>1 4 5 9</Frags><Fishkas><Fishka frag=\"4\" type=\"5\"/></Fishkas>"
      "<PictureMap><Pic frag=\"1\" type=\"0\"/></PictureMap></Layer>"
      "<Top Altitude=\"1\"><Frags>4 5</Frags></Top></Layers>\r\n</Tidewalk_Level>\r\n");
  // One layer with one fragment; all other sections and attributes are left out, so their defaults
  // apply.
  bffuzz::WriteSeed(dir, "minimal.xml", "<Tidewalk_Level><Layers><L><Frags>0</Frags></L></Layers></Tidewalk_Level>");
  // The list holds two faults at once: 99, meant to lie outside the board, and 0 given twice.
  bffuzz::WriteSeed(dir, "off_board.xml",
                    "<Tidewalk_Level><Layers><L><Frags>0 99 0</Frags></L></Layers></Tidewalk_Level>");
  // The weight is a letter where the full level has a number.
  bffuzz::WriteSeed(dir, "bad_number.xml",
                    "<Tidewalk_Level><FishkaWeights><Fish Name=\"0\" Weight=\"x\"/></FishkaWeights></Tidewalk_Level>");
  bffuzz::WriteSeed(dir, "other_root.xml", "<Scene/>");
  return 0;
}
