// audio_format.h: the one format the mixer runs at, and the limits on audio bytes from outside.
#pragma once

#include <cstddef>

namespace bf {

// The device is opened at this rate with float stereo frames; every sample is resampled to it.
inline constexpr int MixRate = 44100;
inline constexpr int MixChannels = 2;

inline constexpr int FramesForMs(int ms) { return static_cast<int>((static_cast<long long>(ms) * MixRate + 500) / 1000); }

// Limits on what an archive member may make us decode or hold.
inline constexpr size_t MaxAudioMemberBytes = size_t{16} << 20;
inline constexpr int MinSampleRate = 8000;
inline constexpr int MaxSampleRate = 96000;
inline constexpr int MaxSampleSeconds = 60;
inline constexpr size_t MaxDecodedSampleBytes = size_t{64} << 20;  // all samples together
inline constexpr int MaxAudioMembers = 512;

}  // namespace bf
