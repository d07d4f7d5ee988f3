// screen_layers.h: what the game screen draws through other subsystems (level and screen effects,
// the cat, the interface). The interface and the effects plug in here when they arrive; until
// then each layer draws nothing.
#pragma once

#include "screen/game_screen.h"

namespace bf {

class TEngineScreenLayers : public IScreenLayers {};

}  // namespace bf
