// fx_effect_seeds.cpp: seed effect files: the flight and swarm effects of the tests, one with
// every section's features, and small broken ones.
#include <string>

#include "fuzz/seed_writer.h"
#include "tests/fx/effect_fixture.h"

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  // The target clones each effect it can read and frees the original before the first update, so
  // effects whose parts refer to one another are the useful seeds: a reference still pointing into
  // the original would be used after it is freed.
  bffuzz::WriteSeed(dir, "flight.xml", bftest::FlightEffect());
  bffuzz::WriteSeed(dir, "swarm.xml", bftest::SwarmEffect(20));
  // The sections lean on each other by name. Morph Wave takes its Rotation from morph Turn, and
  // the particle's InitMorph Fall takes its Position from Wave. Fall and Wave each name both a
  // function and a morph, so the two kinds must be looked up apart. Path has three points, and
  // Path.Node[2] writes to one of them; an index without a node would end the target's run early
  // with a caught exception. System A asks for 2 throws of 4 particles, 8 an emission, against a
  // MaxParticles of 50. System B names no real template and gives "/0" as its interval.
  bffuzz::WriteSeed(
      dir, "features.xml",
      bftest::EffectFile(
          "<Function Name=\"Fall\" Dim=\"3\" Type=\"parabolic\"><StartPosition>(0,100,0)</StartPosition>"
          "<StartVelocity>(10,0,5)</StartVelocity><Acceleration>(0,-50,0)</Acceleration></Function>"
          "<Function Name=\"Wave\" Dim=\"2\" "
          "Type=\"periodic\"><XParam>sin(t)</XParam><YParam>2*cos(3*t+1)*sin(t)+1</YParam></Function>"
          "<Function Name=\"Path\" Dim=\"2\" Type=\"piecewise\"><Script>Path (0,0) (10,10) (20,0); Ending "
          "Loop;</Script></Function>"
          "<Function Name=\"One\" Dim=\"1\" Type=\"constant\"><Value>(1)</Value></Function>",
          "<Morph Name=\"Turn\" Dim=\"1\"><Functions><Function Name=\"One\"/></Functions></Morph>"
          "<Morph Name=\"Fall\" Dim=\"3\" StartTime=\"100\"><Functions><Function Name=\"Fall\" Clone=\"true\" "
          "Weight=\"0.5\"/>"
          "</Functions><Properties><Property Name=\"RotationPattern\">(0,40,0);X=1.5708;Y[2]</Property>"
          "<Property Name=\"Rotation\">(0,0.5)..(0,1)</Property><Property Name=\"ViewportWidth\">1024</Property>"
          "<Property Name=\"CameraDistance\">500</Property><Property "
          "Name=\"Fall.Acceleration\">(0,-10,0)..(0,-20,0)</Property>"
          "</Properties></Morph>"
          "<Morph Name=\"Wave\" Dim=\"2\"><Functions><Function Name=\"Wave\"/><Function Name=\"Path\"/></Functions>"
          "<Properties><Property Name=\"Rotation\">Turn</Property><Property Name=\"Scale\">(2,2)</Property>"
          "<Property Name=\"StartTime\">(-0.5)</Property><Property "
          "Name=\"Path.Node[2]\">(5,5)</Property></Properties></Morph>",
          "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Fall\" ClonedMorph=\" true \">"
          "<LiveValue>(0,0)-(800,600)</LiveValue><InitMorphs><InitMorph Name=\"Wave\"><Property "
          "Name=\"StartTime\">T</Property>"
          "<Property Name=\"Position\">(1,1)..(5,5)</Property></InitMorph><InitMorph Name=\"Fall\">"
          "<Property Name=\"Position\">Wave</Property></InitMorph></InitMorphs></Parameter>"
          "<Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Turn\"/><Parameter Name=\"FramePerLine\" Dim=\"1\"/></Particle>",
          "<ParticleSystem Name=\"A\" Template=\"P\"><Position>(100,50)</Position><InitParticles>3</InitParticles>"
          "<InitInterval>0.1</InitInterval><MaxLifetime>2</MaxLifetime><MinParticles>1</MinParticles>"
          "<EmissionInterval>0.5</EmissionInterval><ThrowsPerEmission>2</ThrowsPerEmission><ThrowInterval>0.05</"
          "ThrowInterval>"
          "<ParticlesPerThrow>4</ParticlesPerThrow><MaxParticles>50</MaxParticles><FrameCount>4</FrameCount>"
          "<Resource> Spark.png </Resource><OutputMode>1</OutputMode></ParticleSystem>"
          "<ParticleSystem Name=\"B\" "
          "Template=\"None\"><InitParticles>2</InitParticles><InitInterval>/0</InitInterval></ParticleSystem>",
          " Lifetime=\"2.5\" MinParticles=\"0\""));
  // Written out whole instead of through EffectFile, so that the root holds a single empty
  // Functions tag and nothing for morphs, particles or systems.
  bffuzz::WriteSeed(dir, "no_sections.xml", "<ParticleEffect Name=\"E\"><Functions/></ParticleEffect>");
  // The functions in features.xml have 1 to 3 components; 4 is one more. A reader that refuses it
  // with a runtime_error ends the input quietly, as the target returns 0 for that.
  bffuzz::WriteSeed(dir, "bad_dim.xml",
                    bftest::EffectFile("<Function Name=\"F\" Dim=\"4\" Type=\"constant\"/>", "", "", ""));
  return 0;
}
