// fx_path_seeds.cpp: seed path scripts and expressions: the shapes the game builds in code, every
// command and point item, and the edge cases of the readers. The first byte picks the kind.
#include <string>

#include "fuzz/seed_writer.h"

namespace {

void Script(const std::string& dir, const char* name, int dim, const std::string& text) {
  // The target reads the component count as 1 + byte % 3, so dim must be 1 to 3: dim 3 gives byte
  // 2, and 1 + 2 is 3 again. The top bit stays clear, which picks RunScript.
  bffuzz::WriteSeed(dir, name, std::string(1, static_cast<char>(dim - 1)) + text);
}

void Expression(const std::string& dir, const char* name, int dim, const std::string& text) {
  // The set top bit picks RunExpression.
  bffuzz::WriteSeed(dir, name, std::string(1, static_cast<char>(0x80 | (dim - 1))) + text);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  Script(dir, "move.txt", 2, "Set Linear; Set Timing 0.3 ; Path (700,500) (400,200); Ending Stop;");
  Script(dir, "flight.txt", 2, "Set Bezier; Set Timing 0.5; Path (0,0) (120,-280) (240,-190); Ending Stop;");
  Script(dir, "slide.txt", 2, "Set Linear; Set Timing 1; Path (970,399) (629,399); Ending Stop;");
  // The last point repeats the first, so the loop closes without a jump.
  Script(dir, "loop.txt", 2, "Path (0,0) (100,0) (0,0); Ending Loop;");
  Script(dir, "frames.txt", 1, "Set Linear; Set Timing 0.8; Path (0) (11); Ending Loop;");
  // Two paths in one script, with a line break and a tab between commands, and point items in
  // several kinds of bracket.
  Script(
      dir, "items.txt", 3,
      "Set FirstAngle 30; Set PosCorrectionFirst 0.5;\r\nPath (0,0,0)[10,20]{1,2}\"+0.2\".. (50,-50,10)-- "
      "(90,0,5)[45] (0,0,0); Ending Reverse;\tSet SecondAngle -15; Path (1,1,1) (2,2,2); Ending ReverseStop (3, 4);");
  Script(dir, "speed.txt", 2, "Set Linear; Set Timing +2; Path (0,0) (5,0); Ending Stop (5, 6);");
  // A path of one point, then commands without arguments and empty ones. The target also moves
  // nodes 1 to 3 and catches the error for a missing one.
  Script(dir, "empty.txt", 2, "Path (1,2); Ending Stop; Set; Path; ;;");
  Expression(dir, "sine.txt", 1, "2*sin(3*t+1)+4");
  Expression(dir, "product.txt", 2, "sin(t)*cos(2*t)-1");
  Expression(dir, "modulation.txt", 3, "-0.5*cos(0.5*sin(2*t)+3*t+1)");
  Expression(dir, "constant.txt", 1, "sin(1.5)");
  // One bracket stays open; a parser that throws here ends the run before any evaluation.
  Expression(dir, "unbalanced.txt", 1, "sin((t)");
  return 0;
}
