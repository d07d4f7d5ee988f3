// effect_fixture.h: small effect files for the tests and the benchmarks.
#pragma once

#include <string>

namespace bftest {

// An effect file around the given sections' contents.
inline std::string EffectFile(const std::string& functions, const std::string& morphs, const std::string& particles,
                              const std::string& systems, const std::string& attributes = "") {
  return "<ParticleEffect Name=\"Test\"" + attributes + ">\r\n<Functions>" + functions + "</Functions>\r\n<Morphs>" +
         morphs + "</Morphs>\r\n<Particles>" + particles + "</Particles>\r\n<ParticleSystems>" + systems +
         "</ParticleSystems>\r\n</ParticleEffect>\r\n";
}

// The flight effect the game clones for every move: one particle whose Position follows the
// path "FContour", which the game fills with a script of its own.
inline std::string FlightEffect() {
  return EffectFile(
      "<Function Name=\"FContour\" Dim=\"2\" Type=\"piecewise\"><Script></Script></Function>"
      "<Function Name=\"Opaque\" Dim=\"1\" Type=\"constant\"><Value>(1)</Value></Function>",
      "<Morph Name=\"Move\" Dim=\"2\"><Functions><Function Name=\"FContour\"/></Functions></Morph>"
      "<Morph Name=\"Alpha\" Dim=\"1\"><Functions><Function Name=\"Opaque\"/></Functions></Morph>",
      "<Particle Name=\"Piece\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Move\"/>"
      "<Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Alpha\"/></Particle>",
      "<ParticleSystem Name=\"Flight\" Template=\"Piece\"><InitParticles>1</InitParticles></ParticleSystem>",
      " Lifetime=\"0.3\"");
}

// One system of `count` live particles on a four-piece Bezier loop, with a periodic alpha, a
// constant colour and frame, and a ranged start time so that each particle differs.
inline std::string SwarmEffect(int count) {
  return EffectFile(
      "<Function Name=\"Loop\" Dim=\"2\" Type=\"piecewise\"><Script>Path (0,0) (100,0) (100,100) (0,100) (0,0); "
      "Ending Loop;</Script></Function>"
      "<Function Name=\"Pulse\" Dim=\"1\" Type=\"periodic\"><XParam>0.5*sin(3*t+1)+0.5</XParam></Function>"
      "<Function Name=\"Tint\" Dim=\"3\" Type=\"constant\"><Value>(255,128,0)</Value></Function>"
      "<Function Name=\"First\" Dim=\"1\" Type=\"constant\"><Value>(2)</Value></Function>",
      "<Morph Name=\"Orbit\" Dim=\"2\"><Functions><Function Name=\"Loop\"/></Functions></Morph>"
      "<Morph Name=\"Pulse\" Dim=\"1\"><Functions><Function Name=\"Pulse\"/></Functions></Morph>"
      "<Morph Name=\"Tint\" Dim=\"3\"><Functions><Function Name=\"Tint\"/></Functions></Morph>"
      "<Morph Name=\"Frame\" Dim=\"1\"><Functions><Function Name=\"First\"/></Functions></Morph>",
      "<Particle Name=\"Spark\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Orbit\"/>"
      "<Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Pulse\"/><Parameter Name=\"Color\" Dim=\"3\" Morph=\"Tint\"/>"
      "<Parameter Name=\"Frame\" Dim=\"1\" Morph=\"Frame\"/></Particle>",
      "<ParticleSystem Name=\"Swarm\" Template=\"Spark\"><Position>(400,300)</Position><InitParticles>" +
          std::to_string(count) + "</InitParticles><InitInterval>/" + std::to_string(count) +
          "</InitInterval></ParticleSystem>");
}

}  // namespace bftest
