// audio_sounds.h: every sample of the pack, each made by a recipe of its own from the synthesiser.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/audio_synth.h"

namespace forge {

struct TSynthSound {
  std::string Name;  // the member name ("PutFishka.ogg")
  synth::TBuffer Pcm;  // mono, 44100 Hz
  bool Ambience = false;  // a backdrop of a scene (up to 6 s) rather than an effect (up to 1.5 s)
};

// The samples the game names, then the interface and ambience sounds levels may use: how many
// there are, and each one made on its own (each has noise of its own, so any order and any thread
// give the same sound).
size_t SoundCount();
TSynthSound MakeSound(size_t index);

}  // namespace forge
