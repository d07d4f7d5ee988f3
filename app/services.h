// services.h: what the engine object owns and hands to the parts it coordinates: the archive,
// the display with its surfaces, the fonts, music and sound, the random source, the rules, the
// game screen and the effects. The interface joins here as a member of its own; the hosts of the
// rules and the screen forward to these (app/game_host.h, app/screen_layers.h) and the frame
// loop's timer step ticks them.
#pragma once

#include <memory>

#include "app/data_archive.h"
#include "app/effect_fonts.h"
#include "app/engine_display.h"
#include "app/engine_ui.h"
#include "audio/game_audio.h"
#include "base/random_source.h"
#include "fx/effect_manager.h"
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
  // Score texts draw with the bitmap fonts through this.
  TEngineEffectFonts EffectFonts{Interface};
  // Made with the surface engine; it reads its effect files from the archive.
  std::unique_ptr<TEffectManager> Effects;

  TGame& CreateGame(const TGameServices& services) {
    Game = std::make_unique<TGame>(services, Random);
    return *Game;
  }
  TEffectManager& CreateEffects() {
    Effects = std::make_unique<TEffectManager>(
        *Display.Surfaces(), [this](const std::string& name) { return Archive.FindMember(name); }, Random,
        EffectFonts);
    return *Effects;
  }
};

}  // namespace bf
