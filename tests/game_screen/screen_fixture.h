// screen_fixture.h: the game screen over the headless display, with a small game of the test
// lattice and solid pictures made in the test, each filled with its own grey level so that a
// pixel tells which picture lies on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "screen/game_screen.h"
#include "graphics/surf_engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/game_fixture.h"

namespace bftest {

// Grey levels of the test pictures.
enum : uint8_t {
  SceneGrey = 0x10,
  GlowGrey = 0x20,
  PlateGrey = 0x30,
  ShadowGrey = 0x38,
  PieceGrey = 0x40,
  RingGrey = 0x50,
  GaugeGrey = 0x60,
  GreenGrey = 0x70,
  RedGrey = 0x80,
  StackGrey = 0x90,
  LightGrey = 0xA0,
  LayerPictureGrey = 0xB0,
};

struct TScreenFixture : TGameFixture {
  explicit TScreenFixture(int bits = 32);

  // A solid picture with an opaque alpha map.
  void AddPicture(const std::string& name, int width, int height, uint8_t grey);
  // The grey level of a pixel of a surface (its first colour byte); -1 outside it.
  int Grey(const std::string& surface, int x, int y) const;
  // Puts the four-part "Ring" on the frags around lattice cell (i, j + 1): top (i, j), left,
  // right and bottom, in the order of its parts.
  int PlaceRing(int layer, int i, int j);

  platform::THeadlessPlatform Platform;
  std::unique_ptr<platform::IDisplay> Display;
  bf::TSurfEngine Surfaces;
  bf::IScreenLayers NoLayers;
  bf::TRects Redraw, Present;
  std::unique_ptr<bf::TGameScreen> Screen;
};

}  // namespace bftest
