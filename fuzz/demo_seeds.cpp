// demo_seeds.cpp: seed demo files for the demo fuzz target: a short game of ours with its start
// and sync lines, a file of the older kinds only, and lines out of range.
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  // The target sets its clock to 1000 before playback and adds 16 a pass, so these times need only
  // a short run: pass 1 reaches 1016, past the sync at 1010, and pass 44 reaches 1704, past the
  // last click at 1700.
  bffuzz::WriteSeed(dir, "played.dat",
                    "0\r\n<DemoStart scene=\"2\" level=\"0\" seed=\"7\" mode=\"1\" />\r\n"
                    "<DemoSync state=\"1\" time=\"1010\"/>\r\n"
                    "<NewFishkaInSteck time=\"1020\" fishtype=\"0\" bonus=\"false\" colour=\"2\" kind=\"0\"/>\r\n"
                    "<NewFishkaInSteck time=\"1030\" fishtype=\"16\" bonus=\"false\" colour=\"0\" kind=\"0\"/>\r\n"
                    "<NewFishkaInSteck time=\"1040\" fishtype=\"0\" bonus=\"false\" colour=\"0\" kind=\"1\"/>\r\n"
                    "<MouseMove x=\"543\" y=\"565\" time=\"1160\" />\r\n<MouseLDown x=\"543\" y=\"565\" time=\"1310\" />\r\n"
                    "<MouseRDown x=\"543\" y=\"565\" time=\"1400\" shift=\"1\" />\r\n"
                    "<MouseMove x=\"382\" y=\"250\" time=\"1460\" />\r\n<MouseLDown x=\"382\" y=\"250\" time=\"1610\" />\r\n"
                    "<MouseLDown x=\"725\" y=\"530\" time=\"1700\" />\r\n");
  // Bare newlines, no start or sync line, times that begin at 0 instead of after 1000, and a piece
  // line without colour and kind.
  bffuzz::WriteSeed(dir, "older.dat",
                    "3\n<MouseMove x=\"500\" y=\"500\" time=\"0\" />\n<MouseLDown x=\"520\" y=\"560\" time=\"10\" />\n"
                    "<MouseLUp x=\"520\" y=\"560\" time=\"20\" />\n"
                    "<NewFishkaInSteck time=\"30\" fishtype=\"7\" bonus=\"false\"/>\n");
  // The coordinates still fit a 32-bit int, so they can be read as numbers. Times run -5, 1, 0, so
  // they also go backwards. A piece of type -1 that reached a slot would fail the target's check
  // on F.Type.
  bffuzz::WriteSeed(dir, "out_of_range.dat",
                    "0\r\n<DemoStart scene=\"2\" level=\"0\" seed=\"1\" mode=\"2\" />\r\n"
                    "<NewFishkaInSteck time=\"-5\" fishtype=\"-1\" bonus=\"true\" colour=\"9\" kind=\"7\"/>\r\n"
                    "<MouseLDown x=\"99999999\" y=\"-99999999\" time=\"1\" />\r\n<DemoSync state=\"4\" time=\"0\"/>\r\n");
  return 0;
}
