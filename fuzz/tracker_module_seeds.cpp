// tracker_module_seeds.cpp: seeds for the module target: small XM modules from the content
// builder's writer (the game's own music is larger than the fuzzer's inputs).
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/seed_writer.h"
#include "tools/forge/audio_xm_writer.h"

namespace {

std::string Bytes(const forge::TXmModule& m) {
  const std::vector<uint8_t> bytes = forge::WriteXm(m);
  return std::string(bytes.begin(), bytes.end());
}

forge::TXmModule Tones(int orders) {
  forge::TXmModule m;
  m.Name = "tones";
  m.Channels = 2;
  forge::TXmInstrument sine;
  sine.Name = "sine";
  for (int k = 0; k < 32; ++k) sine.Data.push_back(static_cast<int16_t>(12000 * std::sin(k * 3.14159265 / 16)));
  sine.LoopLength = 32;
  sine.Envelope = {{0, 0}, {4, 64}, {30, 20}};
  sine.SustainPoint = 1;
  m.Instruments.push_back(sine);
  for (int k = 0; k < orders; ++k) {
    forge::TXmPattern p;
    p.Rows = 8;
    p.Cells.resize(16);
    p.Cells[0] = {forge::XmNoteC4 + k, 1, 48, 0, 0};
    p.Cells[8] = {forge::XmKeyOff, 0, -1, 0, 0};
    p.Cells[9] = {forge::XmNoteC4 - 12, 1, -1, 0x0C, 0x20};  // a set-volume effect too
    m.Patterns.push_back(p);
    m.Orders.push_back(k);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  bffuzz::WriteSeed(dir, "tones", Bytes(Tones(9)));
  bffuzz::WriteSeed(dir, "one_order", Bytes(Tones(1)));
  return 0;
}
