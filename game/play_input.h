// play_input.h: one value for every input of play. The player's mouse, a recorded demo, a bot
// and the tests all hand these to TGame::HandlePlayInput, the one entry that decides whether the
// game takes them.
#pragma once

#include "base/geometry.h"

namespace bf {

enum class TPlayAction {
  Take,      // take a piece from the stack or the board
  Lay,       // lay the held piece: on the board, back into the stack or into the drop section
  Turn,      // turn the held piece one step on
  TurnBack,  // one step back
  Move,      // the cursor moved; the held piece follows it
};

struct TPlayInput {
  TPlayAction Action = TPlayAction::Move;
  TPoint At;  // the cursor in game-screen coordinates
  bool operator==(const TPlayInput&) const = default;
};

}  // namespace bf
