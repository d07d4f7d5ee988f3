// audio_content.h: the pack's audio members: every sample encoded as OGG Vorbis (the stream
// serial is the hash of its name, so the bytes are the same on every build), then every music
// of content/music/ as XM data under its ".mo3" name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

struct TAudioMember {
  std::string Name;
  std::vector<uint8_t> Bytes;
};

// Throws std::runtime_error for a description at fault or a sound that breaks the pack's limits.
std::vector<TAudioMember> MakeAudioMembers(const std::string& contentDir);

}  // namespace forge
