// particle_effect_test.cpp: emission, retirement and particle values at given times, the effect
// reader's refusals, and copies that outlive their prototypes.
#include "fx/particle_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "fx/piecewise_func.h"
#include "tests/fx/effect_fixture.h"

namespace {

using bftest::EffectFile;

// Reads small effect texts, drives them with explicit clock values and compares particle counts
// and parameter values with worked results. A test reads an effect, sets its start time, usually
// initialises it, then updates it at rising times; counts and values belong to the latest update.
// The other tests check that clones no longer depend on their prototype, and that the reader
// refuses malformed texts with exact messages. The shared strings supply the particle templates,
// functions and morphs that several tests combine.
const std::string Dot = "<Particle Name=\"Dot\"><Parameter Name=\"Alpha\" Dim=\"1\"/></Particle>";

// The template is bound by name, so templ has to match a particle in the same file unless a test
// wants a system that never emits.
std::string System(const std::string& children, const std::string& templ = "Dot") {
  return "<ParticleSystem Name=\"S\" Template=\"" + templ + "\">" + children + "</ParticleSystem>";
}

// The file name given here appears in the messages about a text that is not usable XML or has no
// effect tag, so the expected texts below depend on it.
std::unique_ptr<bf::TZelParticleEffect> Read(const std::string& text, bf::TRandomSource* random = nullptr) {
  return bf::ReadEffect(text, "efTest.xml", random);
}

// Particle counts after updates at the given times, the effect started at 10000.
std::vector<int> Counts(const std::string& systemChildren, const std::vector<uint32_t>& times,
                        const std::string& attributes = "") {
  // One effect lives through the whole list of times, so a count builds on the updates before it
  // and the times must be given in rising order.
  auto effect = Read(EffectFile("", "", Dot, System(systemChildren), attributes));
  effect->StartAt(10000);
  effect->Init();
  std::vector<int> counts;
  for (uint32_t t : times) {
    effect->UpdateEffect(t);
    counts.push_back(effect->ParticleCount());
  }
  return counts;
}

TEST(ParticleSystem, EmitsAndRetiresOnSchedule) {
  struct TCase {
    const char* Label;
    std::string Children;
    std::vector<uint32_t> Times;
    std::vector<int> Expected;
  };
  // In the first case 2 + 2 = 4 particles exist at 10100. The throw due at 10200 would make 6,
  // more than the maximum of 5, so it is left out whole instead of being cut to one. In the second
  // case the throws at 10000, 10100 and 10200 use up the burst, and the one second pause runs from
  // the last of them, so the next particle comes at 11200 and not at 11100.
  const TCase cases[] = {
      {"first throw at once, then the maximum",
       "<ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>2</ParticlesPerThrow><MaxParticles>5</MaxParticles>",
       {10000, 10050, 10100, 10200},
       {2, 2, 4, 4}},
      {"bursts of three with a second's pause",
       "<EmissionInterval>1</EmissionInterval><ThrowsPerEmission>3</ThrowsPerEmission><ThrowInterval>0.1</"
       "ThrowInterval>"
       "<ParticlesPerThrow>1</ParticlesPerThrow>",
       {10000, 10100, 10200, 10300, 11100, 11200, 11300, 11400, 11500},
       {1, 2, 3, 3, 3, 4, 5, 6, 6}},
      {"retired after the lifetime, not at it",
       "<InitParticles>2</InitParticles><MaxLifetime>0.5</MaxLifetime>",
       {10500, 10501},
       {2, 0}},
      {"the last MinParticles stay however old",
       "<InitParticles>5</InitParticles><MaxLifetime>0.5</MaxLifetime><MinParticles>3</MinParticles>",
       {10400, 11000, 20000},
       {5, 3, 3}},
      {"no template never emits",
       "<InitParticles>5</InitParticles><ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow>",
       {10000, 10500},
       {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // This case needs a template name that matches nothing, which Counts cannot pass on, so it
    // runs on its own. An unknown template is no error for the reader; the system just stays
    // empty.
    if (std::string(c.Label) == "no template never emits") {
      auto effect = Read(EffectFile("", "", Dot, System(c.Children, "Nothing")));
      effect->StartAt(10000);
      effect->Init();
      for (uint32_t t : c.Times) effect->UpdateEffect(t);
      EXPECT_EQ(effect->ParticleCount(), 0);
      continue;
    }
    EXPECT_EQ(Counts(c.Children, c.Times), c.Expected);
  }
}

TEST(ParticleEffect, FinishesByLifetimeOrCount) {
  auto timed = Read(EffectFile("", "", Dot, System("<InitParticles>1</InitParticles>"), " Lifetime=\"2\""));
  timed->StartAt(10000);
  timed->Init();
  // The lifetime of 2 s is up at exactly 12000, and the effect finishes in that very update. A
  // particle's own lifetime differs: the particle is still there at the limit and goes one
  // millisecond after it.
  timed->UpdateEffect(11999);
  EXPECT_FALSE(timed->Finished);
  timed->UpdateEffect(12000);
  EXPECT_TRUE(timed->Finished);

  // With a minimum of 0 and nothing to emit, the first update already finds the count low enough
  // to finish.
  auto empty = Read(EffectFile("", "", Dot, System(""), " MinParticles=\"0\""));
  empty->StartAt(10000);
  empty->UpdateEffect(10000);
  EXPECT_TRUE(empty->Finished);
}

// The speeds are chosen for easy sums: Walk moves 0.1 units per millisecond and starts again after
// 2000 ms, Fade falls from 1 to 0 in 1000 ms, and Cells climbs one unit per 100 ms and starts
// again after 400 ms.
const std::string Walk =
    "<Function Name=\"Walk\" Dim=\"2\" Type=\"piecewise\"><Script>Set Linear; Set Timing 2; Path (0,0) (200,0); "
    "Ending Loop;</Script></Function>"
    "<Function Name=\"Fade\" Dim=\"1\" Type=\"piecewise\"><Script>Set Linear; Path (1) (0);</Script></Function>"
    "<Function Name=\"Cells\" Dim=\"1\" Type=\"piecewise\"><Script>Set Linear; Set Timing 0.4; Path (0) (4); "
    "Ending Loop;</Script></Function>";
// Each morph has the name of the function it wraps. Functions and morphs are kept in separate
// libraries, so the names do not clash.
const std::string WalkMorphs =
    "<Morph Name=\"Walk\" Dim=\"2\"><Functions><Function Name=\"Walk\"/></Functions></Morph>"
    "<Morph Name=\"Fade\" Dim=\"1\"><Functions><Function Name=\"Fade\"/></Functions></Morph>"
    "<Morph Name=\"Cells\" Dim=\"1\"><Functions><Function Name=\"Cells\"/></Functions></Morph>";

// liveValue goes inside the Position parameter, so a range given there is tested against the
// position. Extra comes last and is a name outside the built-in parameters.
std::string Walker(const std::string& liveValue = "") {
  return "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Walk\">" + liveValue +
         "</Parameter><Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Fade\"/>"
         "<Parameter Name=\"Frame\" Dim=\"1\" Morph=\"Cells\"/><Parameter Name=\"Extra\" Dim=\"2\"/></Particle>";
}

TEST(Particle, PositionAlphaAndFrameAtGivenTimes) {
  // The system's position (100,50) is added to the path's value, so y, which the path keeps at 0,
  // has to come out as 50.
  auto effect = Read(EffectFile(Walk, WalkMorphs, Walker(),
                                System("<Position>(100,50)</Position><InitParticles>4</InitParticles>"
                                       "<InitInterval>/4</InitInterval>",
                                       "P")));
  effect->StartAt(10000);
  effect->Init();
  effect->UpdateEffect(10250);
  // The reference points into the effect, so it is valid only as long as the effect lives.
  const bf::TZelParticleSystem& s = *effect->Systems.GetItem(0);
  ASSERT_EQ(s.ParticleCount(), 4);
  EXPECT_EQ(s.InitInterval, 500);  // "/4" of a 2000 ms path
  struct TRow {
    int Particle;
    float X, Alpha, Frame;
  };
  // Particle k runs k x 500 ms ahead along the path; alpha and frame follow its age alone.
  const TRow rows[] = {{0, 125, 0.75f, 2.5f}, {1, 175, 0.75f, 2.5f}, {2, 225, 0.75f, 2.5f}, {3, 275, 0.75f, 2.5f}};
  // For particle 0 at age 250 ms, x is 100 + 250 * 0.1 = 125, alpha is 1 - 0.25 = 0.75 and the
  // frame is 250 / 100 = 2.5. A lead of 500 ms adds 50 to x for each further particle.
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Particle);
    const bf::TZelParticle& p = *s.Particle(r.Particle);
    // Built-in parameters sit at fixed positions in Params whatever the template lists: 0 is the
    // position, 1 alpha, 2 colour, 4 the frame and 5 the size.
    EXPECT_NEAR(p.Params[0].Value[0], r.X, 1e-3);
    EXPECT_NEAR(p.Params[0].Value[1], 50, 1e-3);
    EXPECT_NEAR(p.Params[1].Value[0], r.Alpha, 1e-5);
    EXPECT_NEAR(p.Params[4].Value[0], r.Frame, 1e-4);
    EXPECT_EQ(p.Params[2].Value, (bf::TVect{{255, 255, 255}}));  // Color without a morph
    // Parameters outside the built-in ones follow them, so the first gets index 6. The lookup
    // ignores case.
    EXPECT_EQ(p.ParamIndexByName("extra"), 6);
  }
}

TEST(Particle, LiveValueKillsAndTheNextUpdateRemoves) {
  auto effect = Read(EffectFile(Walk, WalkMorphs, Walker("<LiveValue>(0,0)-(100,10)</LiveValue>"),
                                System("<InitParticles>1</InitParticles>", "P")));
  effect->StartAt(10000);
  effect->Init();
  effect->UpdateEffect(11100);  // x 110: out of range
  // The particle is marked dead in the update that finds it out of range but still counts until
  // the next one. Code that walks the particles therefore has to expect dead ones among them.
  ASSERT_EQ(effect->ParticleCount(), 1);
  EXPECT_TRUE(effect->Systems.GetItem(0)->Particle(0)->Dead);
  effect->UpdateEffect(11116);
  EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST(Particle, ClonedMorphsInitialSettingsAndStarts) {
  // The fixed seed makes the draws repeat from run to run. The source is passed by pointer and
  // declared before the effect, so it is destroyed after it.
  bf::TRandomSource random(3);
  // Position and Size both use the morph Spread, but only Position asks for a clone of its own.
  // Size overrides the shared morph's position with the value of Head, which is itself restarted
  // through its start time.
  auto effect = Read(
      EffectFile(Walk + "<Function Name=\"Still\" Dim=\"2\" Type=\"constant\"><Value>(1,1)</Value></Function>",
                 WalkMorphs + "<Morph Name=\"Spread\" Dim=\"2\"><Functions><Function Name=\"Still\"/></Functions>"
                              "<Properties><Property Name=\"Position\">(10,10)..(20,20)</Property></Properties></Morph>"
                              "<Morph Name=\"Head\" Dim=\"2\"><Functions><Function Name=\"Walk\"/></Functions></Morph>",
                 "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Spread\" ClonedMorph=\"true\"/>"
                 "<Parameter Name=\"Size\" Dim=\"2\" Morph=\"Spread\">"
                 "<InitMorphs><InitMorph Name=\"Spread\"><Property Name=\"Position\">Head</Property></InitMorph>"
                 "<InitMorph Name=\"Head\"><Property Name=\"StartTime\">T</Property></InitMorph></InitMorphs>"
                 "</Parameter></Particle>",
                 System("<InitParticles>3</InitParticles>", "P")),
      &random);
  effect->StartAt(10000);
  effect->Init();
  effect->UpdateEffect(10000);
  const bf::TZelParticleSystem& s = *effect->Systems.GetItem(0);
  ASSERT_EQ(s.ParticleCount(), 3);
  // Each particle drew its own start inside the range of its clone; the shared morph drew none
  // and took the restarted head's first point (0,0) as its position.
  for (int i = 0; i < 3; ++i) {
    const bf::TVect v = s.Particle(i)->Params[0].Value;
    // The function's (1,1) is added to a draw from (10,10)..(20,20), so both components lie in
    // 11..21 with the upper end left out.
    EXPECT_TRUE(v[0] >= 11 && v[0] < 21 && v[1] >= 11 && v[1] < 21) << v[0] << "," << v[1];
    // Size is (1,1) plus the head's first point (0,0). A draw from the range, or a head further
    // along its path, would show up here.
    EXPECT_EQ(s.Particle(i)->Params[5].Value, (bf::TVect{{1, 1, 0}}));
  }
  // Clones that shared one draw would give equal positions, and the range check above would not
  // notice.
  EXPECT_NE(s.Particle(0)->Params[0].Value, s.Particle(1)->Params[0].Value);
  // The private block comes first: the head restarts, then the spread reads the private head.
  // The private block comes first, and the tree block reading its morph reads the private copy.
  const auto& blocks = effect->Templates.GetItem(0)->Params[5].InitMorphs;
  // The file writes the Spread block first and the Head block second, so these checks also cover
  // the reordering.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(blocks[0].PrivateMorph != nullptr);
  EXPECT_EQ(blocks[1].Settings[0].SourceSelector, bf::TInitSource::Private);
}

TEST(ParticleEffect, ACopyOutlivesItsPrototype) {
  // Both effects use this source through a pointer, so it has to outlive the copy as well as the
  // prototype.
  bf::TRandomSource random(5);
  // The template is mixed on purpose: Position uses a cloned morph that owns a cloned function,
  // while Alpha uses a morph from the library that an init block restarts. A copy has to find its
  // own counterpart for each of these links.
  auto prototype = Read(EffectFile(Walk,
                                   WalkMorphs + "<Morph Name=\"Own\" Dim=\"2\"><Functions><Function Name=\"Walk\" "
                                                "Clone=\"true\" Weight=\"0.5\"/></Functions></Morph>",
                                   "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Own\" "
                                   "ClonedMorph=\"true\"><InitMorphs><InitMorph Name=\"Fade\"><Property "
                                   "Name=\"StartTime\">T</Property></InitMorph></InitMorphs></Parameter>"
                                   "<Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Fade\"/></Particle>",
                                   System("<InitParticles>2</InitParticles><ThrowInterval>0.1</ThrowInterval>"
                                          "<ParticlesPerThrow>1</ParticlesPerThrow>",
                                          "P")),
                        &random);
  prototype->StartAt(1000);
  prototype->Init();
  prototype->UpdateEffect(1200);
  std::unique_ptr<bf::TZelParticleEffect> copy = prototype->Clone();
  // The value is copied out here because the particle it comes from is destroyed with the
  // prototype on the next line.
  const bf::TVect before = prototype->Systems.GetItem(0)->Particle(0)->Params[0].Value;
  prototype.reset();
  // The copy is updated at the time the prototype had reached, so the clock does not move and the
  // value has to be the same.
  copy->UpdateEffect(1200);
  EXPECT_EQ(copy->Systems.GetItem(0)->Particle(0)->Params[0].Value, before);
  EXPECT_NEAR(before[0], 10, 1e-3);  // the owned clone kept its weight of 0.5
  copy->UpdateEffect(1400);
  // The two initial particles are joined by one from the update at 1200 and one from that at 1400.
  // Intervals that pass between updates are not made up for, or there would be more than 4.
  EXPECT_EQ(copy->ParticleCount(), 4);
}

TEST(ParticleEffect, AFlightIsClonedScriptedAndFlown) {
  auto prototype = Read(bftest::FlightEffect());
  // The prototype is dropped before the script is applied, so the path is written into a function
  // that belongs to the clone.
  auto flight = prototype->Clone();
  prototype.reset();
  // The path is set before the start time and Init, so the particle created there follows the new
  // contour from its first update.
  bf::ApplyScript(flight->PiecewiseFunc("FContour"),
                  "Set Linear; Set Timing 0.3; Path (100,200) (400,200); Ending Stop;");
  flight->StartAt(5000);
  flight->Init();
  flight->UpdateEffect(5150);
  const bf::TVect p = flight->Systems.GetItem(0)->Particle(0)->Params[0].Value;
  // 150 ms is half of the 300 ms path, so x is halfway from 100 to 400.
  EXPECT_NEAR(p[0], 250, 1e-3);
  EXPECT_NEAR(p[1], 200, 1e-3);
  flight->UpdateEffect(5300);
  // The effect finishes in the update that reaches the end of the path, 5000 + 300, and not in one
  // after it.
  EXPECT_TRUE(flight->Finished);
}

// Message is the whole expected text, compared character by character, so the file name and the
// quoted values in it have to agree with Text.
struct TBadFile {
  const char* Label;
  std::string Text;
  const char* Message;
};

TEST(EffectReader, RefusesMalformedFiles) {
  const std::string fn = "<Function Name=\"F\" Dim=\"1\" Type=\"constant\"><Value>(1)</Value></Function>";
  const std::string morph = "<Morph Name=\"M\" Dim=\"1\"><Functions><Function Name=\"F\"/></Functions></Morph>";
  // The four sections have to be present even when they are empty. Supplying them lets a case get
  // past that check to the fault it is about, and "no morphs" leaves out just one of them.
  const std::string sections = "<Functions/><Morphs/><Particles/><ParticleSystems/>";
  // EffectFile takes the contents of the functions, morphs, particles and systems sections in that
  // order. A case about a later section passes valid earlier ones where it needs them, so that
  // reading gets as far as its own fault.
  const TBadFile files[] = {
      {"empty", "  ", "[TZelParticleEffect.LoadFromStream]: Invalid effect \"efTest.xml\" XML stream"},
      {"no effect tag", "<Effect/>",
       "[TZelParticleEffect.AnalyzeXML]: Effect \"efTest.xml\" XML description has no <ParticleEffect> tag"},
      {"no name", "<ParticleEffect>" + sections + "</ParticleEffect>",
       "[TZelParticleEffect.AnalyzeXML]: Tag <ParticleEffect> has no \"Name\" attribute"},
      {"no morphs", "<ParticleEffect Name=\"E\"><Functions/><Particles/><ParticleSystems/></ParticleEffect>",
       "[TZelParticleEffect.AnalyzeXML]: Effect \"E\" XML description has no <Morphs> tag"},
      {"bad lifetime", "<ParticleEffect Name=\"E\" Lifetime=\"1,5\">" + sections + "</ParticleEffect>",
       "'1,5' is not a valid floating point value"},
      {"unknown element in Functions", EffectFile("<Fn/>", "", "", ""),
       "[AddFuncToLib]: Function reference is invalid"},
      {"unknown element in Morphs", EffectFile("", "<Mo/>", "", ""), "[AddMorphToLib]: Morph reference is invalid"},
      {"unknown element in a Parameter",
       EffectFile(fn, morph, "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\"><Foo/></Parameter></Particle>",
                  ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <Parameter> tag contains invalid tag <Foo>"},
      {"unknown element in a Particle", EffectFile(fn, morph, "<Particle Name=\"P\"><Param/></Particle>", ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <Particle> tag contains invalid tag \"Param\""},
      {"bad vector",
       EffectFile("<Function Name=\"F\" Dim=\"2\" Type=\"constant\"><Value>(1,2,3,4)</Value></Function>", "", "", ""),
       "[StrToVect]: \"(1,2,3,4)\" string-to-vector convertation failed"},
      {"function Dim 0", EffectFile("<Function Name=\"F\" Dim=\"0\" Type=\"constant\"/>", "", "", ""),
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Dim\" attribute value"},
      {"function Dim 4", EffectFile("<Function Name=\"F\" Dim=\"4\" Type=\"piecewise\"/>", "", "", ""),
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Dim\" attribute value"},
      {"parameter Dim 4",
       EffectFile(fn, morph, "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"4\"/></Particle>", ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <Parameter> tag \"Dim\" attribute has invalid value"},
      {"missing morph",
       EffectFile(fn, morph, "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Glow\"/></Particle>",
                  ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <Parameter> tag \"Morph\" attribute contains unknown Morph name "
       "\"Glow\""},
      {"missing init morph",
       EffectFile(fn, morph,
                  "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"M\"><InitMorphs><InitMorph "
                  "Name=\"Nope\"/></InitMorphs></Parameter></Particle>",
                  ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <InitMorph> tag \"Name\" attribute contains unknown Morph name "
       "\"Nope\""},
      {"bad live value",
       EffectFile(fn, morph,
                  "<Particle Name=\"P\"><Parameter Name=\"Alpha\" "
                  "Dim=\"1\"><LiveValue>(0)(1)</LiveValue></Parameter></Particle>",
                  ""),
       "[TZelParticleTemplate.AddParamTypeByTag]: <LiveValue> tag value \"(0)(1)\" has invalid syntax"},
      {"system without a template", EffectFile("", "", "", "<ParticleSystem Name=\"S\"/>"),
       "<ParticleSystem> tag has no \"Template\" attribute"},
      {"a count beyond the cap", EffectFile("", "", Dot, System("<InitParticles>2000000000</InitParticles>")),
       "[TZelParticleEffect.AnalyzeXML]: <InitParticles> value \"2000000000\" is outside 0..10000"},
      {"a frame count beyond the cap", EffectFile("", "", Dot, System("<FrameCount>5000</FrameCount>")),
       "[TZelParticleEffect.AnalyzeXML]: <FrameCount> value \"5000\" is outside 0..4096"},
  };
  for (const TBadFile& f : files) {
    SCOPED_TRACE(f.Label);
    try {
      // The effect is thrown away because only the refusal matters. An exception not derived from
      // std::runtime_error would pass the handler below and fail the test.
      Read(f.Text);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), f.Message);
    }
  }
}

TEST(EffectReader, KeepsTheFirstOfTwoFunctionsOfOneNameAndBoundsMorphTrees) {
  // The capture has to exist before the file is read, because the warning is written during
  // reading.
  bf::TLogCapture log;
  auto effect =
      Read(EffectFile("<Function Name=\"F\" Dim=\"1\" Type=\"constant\"><Value>(1)</Value></Function>"
                      "<Function Name=\"f\" Dim=\"1\" Type=\"constant\"><Value>(2)</Value></Function>",
                      "", "", ""));
  ASSERT_EQ(effect->Funcs.Count(), 1);
  // "F" and "f" count as one name. The value 1 shows that the first definition stayed and the
  // second did not overwrite it.
  EXPECT_EQ(effect->Funcs.GetItem(0)->GetValue(0)[0], 1);
  EXPECT_TRUE(log.Contains("[AddFuncToLib]: Function \"f\" is defined twice; the first one is kept"));

  // Each morph binds the two before it: the tree doubles with every step.
  std::string morphs = "<Morph Name=\"M0\" Dim=\"1\"/><Morph Name=\"M1\" Dim=\"1\"/>";
  // Counted as a tree, a morph has one node plus those of the two before it: 3 for M2, 5 for M3, 9
  // for M4 and more than 1.6 million for M29. A text of thirty short tags could therefore exhaust
  // memory if the reader did not refuse it.
  for (int i = 2; i < 30; ++i)
    morphs += "<Morph Name=\"M" + std::to_string(i) + "\" Dim=\"1\"><Properties><Property Name=\"Scale\">M" +
              std::to_string(i - 1) + "</Property><Property Name=\"Position\">M" + std::to_string(i - 2) +
              "</Property></Properties></Morph>";
  EXPECT_THROW(Read(EffectFile("", morphs, "", "")), std::runtime_error);
}

TEST(EffectReader, ReadsAMemberOrSaysItIsMissing) {
  const std::string text = bftest::FlightEffect();
  // The lambda returns a view into text without copying it, so text has to stay alive and
  // unchanged while the reader works. An empty optional means that there is no such member, which
  // is different from a member without content.
  const bf::TEffectMemberSource members = [&](std::string_view name) -> std::optional<std::string_view> {
    if (name == "efMove.xml") return std::string_view(text);
    return std::nullopt;
  };
  // The effect's name comes from the Name attribute in its XML and not from the member's file
  // name.
  EXPECT_EQ(bf::ReadEffectMember(members, "efMove.xml")->Name(), "Test");
  try {
    bf::ReadEffectMember(members, "efGone.xml");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can not find efGone.xmlin file folder");
  }
}

}  // namespace
