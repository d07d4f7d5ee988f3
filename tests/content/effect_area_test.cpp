// The builder's check that a level's background effects stay off its figure: an effect's reach
// is measured by running its file, and a level whose effect reaches a plate on the screen is
// refused with the level and the effect named.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/forge/board_geometry.h"
#include "tools/forge/level_check.h"
#include "tools/forge/level_effect_area.h"

namespace {

// One frag at lattice cell (0,0): its rhombus has its centre at (382,250) on the screen, and
// what is drawn of it at altitude 0 spans x 355..409 and y 198..279 (the finished block one
// altitude step higher, the plate's edge below).
forge::TLevel OnePlateLevel(const forge::TBoard& board, int altitude, int backX) {
  forge::TLevel level;
  level.Name = "L99_01.xml";
  level.BackX = backX;
  forge::TLevelLayer layer;
  layer.Altitude = altitude;
  layer.Frags = {*board.FragAt(0, 0)};
  level.Layers = {layer};
  return level;
}

TEST(EffectArea, RefusesAnEffectOverAPlateAndPassesOneBesideOrFar) {
  const forge::TBoard board;
  struct TCase {
    const char* What;
    int Altitude;
    bf::TRect Reach;  // in the effect's own coordinates
    bool Scrollable;
    bool Refused;
  };
  const TCase cases[] = {
      {"over the plate", 0, {370, 240, 390, 260}, true, true},
      {"over the finished block a step higher", 0, {375, 195, 390, 205}, true, true},
      {"on the rhombus's right vertex", 0, {409, 245, 460, 255}, true, true},
      {"beside the right vertex", 0, {410, 240, 460, 260}, true, false},
      {"in the plate's box, clear of its upper left edge", 0, {356, 200, 362, 206}, true, false},
      {"far away over the sea", 0, {600, 100, 700, 150}, true, false},
      {"over a raised plate", 1, {370, 175, 390, 185}, true, true},
      {"where the plate would be without its altitude", 2, {370, 250, 390, 262}, true, false},
      {"not scrolled: the level's window does not move it", 0, {370, 240, 390, 260}, false, false},
  };
  constexpr int BackX = 560;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    forge::TLevel level = OnePlateLevel(board, c.Altitude, BackX);
    // Placed at the level's window: a scrolled effect lands at the screen's left, one that does not
    // scroll stands BackX further right.
    level.Effects = {{"Spray", "efSpray.xml", {BackX, 0}, 0, true, c.Scrollable}};
    const forge::TReachByFile reaches{{"efSpray.xml", {{"Drops", c.Reach}}}};
    try {
      forge::CheckEffectsClearOfFigure(level, board, reaches);
      EXPECT_FALSE(c.Refused) << "accepted";
    } catch (const forge::TLevelError& e) {
      EXPECT_TRUE(c.Refused) << e.what();
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("L99_01.xml: its effect Spray (efSpray.xml, system Drops", 0), 0u) << message;
    }
  }
}

TEST(EffectArea, ReachTakesInTheEmitterTheFlightAndHalfTheFrame) {
  // Particles born in (100,50)..(140,60) fly right at 50 px/s for two seconds; the second
  // system draws frames of 18 x 12 from a sheet of four in a row.
  const std::string text = R"(<?xml version="1.0"?>
<ParticleEffect Name="efTest">
  <Functions>
    <Function Name="Fly" Dim="2" Type="parabolic"><StartPosition>(0,0)</StartPosition><StartVelocity>(50,0)</StartVelocity><Acceleration>(0,0)</Acceleration></Function>
    <Function Name="Here" Dim="2" Type="constant"><Value>(1,1)</Value></Function>
  </Functions>
  <Morphs>
    <Morph Name="Fly" Dim="2"><Functions><Function Name="Fly" Clone="true"/></Functions><Properties><Property Name="Fly.StartPosition">(100,50)..(140,60)</Property></Properties></Morph>
    <Morph Name="Spot" Dim="2"><Functions><Function Name="Here"/></Functions><Properties><Property Name="Position">(10,20)..(30,40)</Property></Properties></Morph>
  </Morphs>
  <Particles>
    <Particle Name="Flyer"><Parameter Name="Position" Dim="2" Morph="Fly" ClonedMorph="true"/></Particle>
    <Particle Name="Sitter"><Parameter Name="Position" Dim="2" Morph="Spot" ClonedMorph="true"/></Particle>
  </Particles>
  <ParticleSystems>
    <ParticleSystem Name="Flyers" Template="Flyer"><ThrowInterval>0.05</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow><MaxLifetime>2</MaxLifetime><Resource>Dot.png</Resource></ParticleSystem>
    <ParticleSystem Name="Sitters" Template="Sitter"><InitParticles>200</InitParticles><FrameCount>4</FrameCount><Resource>Sheet.png</Resource></ParticleSystem>
  </ParticleSystems>
</ParticleEffect>
)";
  const forge::TPictureSize sizes = [](const std::string& name) -> std::optional<bf::TPoint> {
    if (name == "Dot.png") return bf::TPoint{8, 8};
    if (name == "Sheet.png") return bf::TPoint{72, 12};
    return std::nullopt;
  };
  const std::vector<forge::TEffectReach> reach = forge::EffectReach("efTest.xml", text, sizes);
  ASSERT_EQ(reach.size(), 2u);
  const bf::TRect fly = reach[0].Area, sit = reach[1].Area;
  EXPECT_EQ(reach[0].System, "Flyers");
  // Born from x 100 and gone two seconds (100 px) later from at most x 140, 4 px of picture each side.
  EXPECT_NEAR(fly.Left, 96, 3);
  EXPECT_NEAR(fly.Right, 244, 4);
  EXPECT_NEAR(fly.Top, 46, 3);
  EXPECT_NEAR(fly.Bottom, 64, 3);
  // One frame of the sheet is 18 px wide, not the sheet's 72.
  EXPECT_NEAR(sit.Left, 1, 3);
  EXPECT_NEAR(sit.Right, 40, 3);
  EXPECT_NEAR(sit.Top, 14, 3);
  EXPECT_NEAR(sit.Bottom, 47, 3);
}

TEST(EffectArea, AFileTheReaderRefusesIsNamed) {
  try {
    forge::EffectReach("efBad.xml", "<ParticleEffect", [](const std::string&) { return std::nullopt; });
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("efBad.xml: the game's reader refuses it", 0), 0u) << e.what();
  }
}

}  // namespace
