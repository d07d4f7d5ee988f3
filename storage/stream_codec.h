// stream_codec.h: the light scrambling of the game's own save files: a self-inverse 8-byte block
// codec with a key, the test that tells a plain file from a coded one, and the line rotation of
// the high-score file.
#pragma once

#include <string>
#include <string_view>

#include "storage/memory_stream.h"

namespace bf {

// The key of the players file and the game-play parameters file.
inline constexpr std::string_view SaveFileKey = "q7Lw#Tz2";
// Positions every byte from 32 to 255 moves around that ring of 224 values in EncodeLine.
inline constexpr int LineRotation = 87;

// Codes the whole `source` into `target` (emptied first); coding the output again with the same
// key gives the input back. Each full 8-byte block is XORed with the key, transposed as an 8 x 8
// bit matrix and XORed again; a short last block is XORed once. The key repeats to 8 bytes; an
// empty key counts as "1". Afterwards `target` is at position 0 and `source` is empty.
void CodeStream(TMemoryStream& source, TMemoryStream& target, std::string_view key);

// True when every byte from the first is printable, a TAB, a CR, or an LF right after a CR.
bool IsPlainText(const TMemoryStream& stream);

// Rotation of the bytes from 32 to 255 by LineRotation; lower bytes stay as they are.
std::string EncodeLine(std::string_view line);
std::string DecodeLine(std::string_view line);

}  // namespace bf
