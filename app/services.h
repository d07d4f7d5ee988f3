// services.h: what the engine object owns and hands to the parts it coordinates: the archive,
// the display with its surfaces, the fonts, music and sound, the random source, the rules and the game
// screen. The interface and the effects join here as members of their own; the hosts of the
// rules and the screen then forward to them (app/game_host.h, app/screen_layers.h) and the frame
// loop's timer step ticks them.
#pragma once

#include <memory>

#include "app/data_archive.h"
#include "app/engine_display.h"
#include "app/engine_ui.h"
#include "audio/game_audio.h"
#include "base/random_source.h"
#include "game/game.h"
#include "screen/game_screen.h"

namespace bf {

struct TEngineServices {
  TDataArchive Archive;
  TEngineDisplay Display;
  // The fonts (and later the windows and widgets), made once the archive is open.
  TEngineUi Interface;
  TGameAudio Audio;
  TRandomSource Random;
  // The rules ask their host for what they need; the engine object owns that host, so it makes
  // the game once the host exists.
  std::unique_ptr<TGame> Game;
  // Made with the surface engine in the first half of the start-up.
  std::unique_ptr<TGameScreen> Screen;

  TGame& CreateGame(const TGameServices& services) {
    Game = std::make_unique<TGame>(services, Random);
    return *Game;
  }
};

}  // namespace bf
