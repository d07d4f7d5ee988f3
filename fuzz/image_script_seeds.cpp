// image_script_seeds.cpp: seed scripts for the image-script fuzz target, one for each operation
// and a few that chain them, against the pictures of script_fixture.h.
#include <string>

#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  // Shared opening for the scripts drawn on a 6 by 5 canvas. Numbers in these seeds must stay
  // within two digits: the fuzz target returns early on a run of three, so a width of 100 would
  // make a seed useless.
  const std::string head = "<AutoImage name=\"s\" width=\"6\" height=\"5\">\r\n";
  bffuzz::WriteSeed(dir, "add.aim", head + "<AddImage name=\"b.png\" left=\"1\" top=\"2\"/>\r\n</AutoImage>\r\n");
  // The second picture starts at left -1, partly off the canvas, and the script ends without
  // closing AutoImage.
  bffuzz::WriteSeed(dir, "add_alpha.aim",
                    head + "<AddImage name=\"a.png\" left=\"0\" top=\"0\" srcrect=\"1 0 3 2\" alfa=\"90\"/>\r\n"
                           "<AddImage name=\"a.png\" left=\"-1\" top=\"1\" colorvalue=\"64\" color=\"10 20 30\"/>\r\n");
  // This one writes its own opening tag because head would fix the width and height that autosize
  // replaces.
  bffuzz::WriteSeed(dir, "autosize.aim",
                    "<AutoImage name=\"t\" autosize=\"true\">\n<AddImage name=\"a.png\" left=\"0\" top=\"0\" Rotate=\"30\"/>\n");
  bffuzz::WriteSeed(dir, "flips.aim",
                    head + "<AddImage name=\"a.png\" left=\"1\" top=\"1\"/>\n<FlipImageHorizontal/>\n<FlipImageVertical/>\n");
  bffuzz::WriteSeed(dir, "hue.aim",
                    head + "<AddImage name=\"b.png\" left=\"0\" top=\"0\"/>\n"
                           "<ImageHueChange hue=\"80\" saturation=\"-10\" lightness=\"12\"/>\n");
  bffuzz::WriteSeed(dir, "rotate.aim",
                    head + "<AddImage name=\"g.png\" left=\"0\" top=\"0\"/>\n<RotateImage angle=\"90\"/>\n"
                           "<RotateImage angle=\"45\" x=\"1\" y=\"3\"/>\n");
  // From 6 by 5, the steps double both sides to 12 by 10, shrink both to 5 by 3, then widen to 9
  // while lowering to 2.
  bffuzz::WriteSeed(dir, "scale.aim",
                    head + "<AddImage name=\"a.png\" left=\"0\" top=\"0\"/>\n<ScaleImage width=\"12\" height=\"10\"/>\n"
                           "<ScaleImage width=\"5\" height=\"3\"/>\n<ScaleImage width=\"9\" height=\"2\"/>\n");
  bffuzz::WriteSeed(dir, "crop.aim",
                    head + "<AddImage name=\"a.png\" left=\"0\" top=\"0\"/>\n<CropImage left=\"1\" top=\"1\" width=\"3\"/>\n");
  // There is no line break between the tags, and ScaleImage and CropImage each give one attribute,
  // leaving the rest to defaults.
  bffuzz::WriteSeed(dir, "one_line.aim",
                    "<AutoImage name=\"u\" width=\"3\" height=\"3\"><AddImage name=\"b.png\" left=\"1\" top=\"1\"/>"
                    "<FlipImageVertical/><ScaleImage width=\"4\"/><CropImage top=\"1\"/>\n");
  return 0;
}
