// audio_music.h: the game's music, composed as tracker modules from short descriptions (tempo,
// key, scale, a line of chords per order) with instruments made by the synthesiser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/audio_xm_writer.h"

namespace forge {

// A description as read from content/music/<name>.txt.
struct TMusicDescription {
  std::string Name;  // the member name ("vibe-bgm.mo3")
  int Bpm = 110;
  int Key = 49;  // XM note of the tonic in the melody's octave
  std::vector<int> Scale;
  uint32_t Seed = 1;
  bool Drums = false;
  std::string Lead = "flute";  // "flute", "pluck" or "bell"
  int Rest = 25;               // percent of melody bars left silent
  // One line of chords per order: scale degrees from 1, "7" after a degree adds its seventh.
  std::vector<std::vector<std::string>> Orders;
};

// Throws std::runtime_error naming `source` and the line at fault.
TMusicDescription ParseMusicDescription(const std::string& text, const std::string& source);
// Every order starts all of its voices on its first row, so the music can start at any order.
TXmModule ComposeModule(const TMusicDescription& description);

}  // namespace forge
