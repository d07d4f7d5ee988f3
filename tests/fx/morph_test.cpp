// morph_test.cpp: morph values with scale, rotation, position, projection and child bindings,
// the rotator's order, and the morph reader's refusals.
#include "fx/morph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "storage/zel_xml.h"

namespace {

using bf::TVect;

// Function and morph libraries read from "<Functions>...</Functions><Morphs>...</Morphs>".
struct TLibraries {
  // Functions are read before morphs because a morph looks its functions up by name while it is
  // being read. Morphs go in one at a time in document order, so a morph used as a child has to
  // stand before the one that names it.
  explicit TLibraries(const std::string& xml) {
    bf::TZelParser doc;
    doc.LoadFromText(xml);
    for (const auto& f : doc.FindChild("Functions")->Children)
      bf::AddFuncToLib(&Funcs, bf::CreateMorphFuncByTag(f.get()));
    for (const auto& m : doc.FindChild("Morphs")->Children)
      bf::AddMorphToLib(&Morphs, bf::CreateMorphByTag(m.get(), &Funcs, &Morphs));
  }
  // The found pointer is dereferenced unchecked, so the name must be one that the XML defines.
  bf::TZelMorph& Morph(const char* name) { return *Morphs.Find(name); }
  bf::TZelMorphFuncLib Funcs;
  bf::TZelMorphLib Morphs;
};

std::string Const(const char* name, int dim, const char* value) {
  return std::string("<Function Name=\"") + name + "\" Dim=\"" + std::to_string(dim) + "\" Type=\"constant\"><Value>" +
         value + "</Value></Function>";
}

// The morph gets exactly one function, referred to by name and without a weight. Cases that need a
// weight, a clone or no function at all write their tag out in full.
std::string Morph(const char* name, int dim, const char* func, const std::string& properties) {
  return std::string("<Morph Name=\"") + name + "\" Dim=\"" + std::to_string(dim) + "\"><Functions><Function Name=\"" +
         func + "\"/></Functions><Properties>" + properties + "</Properties></Morph>";
}

std::string Prop(const char* name, const char* value) {
  return std::string("<Property Name=\"") + name + "\">" + value + "</Property>";
}

// Projected chooses between screen coordinates from GetProjectedValue and the plain morph value; X
// and Y are in whichever of the two was chosen.
struct TValueCase {
  const char* Label;
  std::string Xml;
  bool Projected;
  float X, Y;
};

TEST(Morph, ValuesAtGivenTimes) {
  // In 2-D a positive quarter turn takes (10,0) to (0,-10), so adding the position (100,100) gives
  // (100,90). With scale (2,1) applied first the point is (20,0) and turns to (0,-20); turning
  // first would leave (0,-10).
  const std::string c2 = "<Functions>" + Const("C", 2, "(10,0)") + "</Functions>";
  // In 3-D the quarter turn about z takes (10,0,0) to (0,10,0). Screen y grows downwards from the
  // centre (400,300), so the point shows at (400,290).
  const std::string c3 = "<Functions>" + Const("C", 3, "(10,0,0)") + "</Functions>";
  // This point tells the two pattern orders apart. Z first gives (-10,0,0), which the turn about x
  // leaves alone, so it shows at 390. X first gives (0,0,10), which the turn about z leaves alone,
  // so it stays in the centre.
  const std::string up = "<Functions>" + Const("C", 3, "(0,10,0)") + "</Functions>";
  // At depth 720 the perspective factor is 720 / (720 + 720) = 0.5, so x = 100 shows 50 to the
  // right of the centre.
  const std::string far = "<Functions>" + Const("C", 3, "(100,0,720)") + "</Functions>";
  // At depth 0 the factor is 1, so the point shows 100 above the centre at y = 200. A viewport
  // 1024 wide moves the centre to x = 512 and leaves y alone.
  const std::string high = "<Functions>" + Const("C", 3, "(0,100,0)") + "</Functions>";
  const TValueCase cases[] = {
      {"2-D turn then move",
       c2 + "<Morphs>" + Morph("M", 2, "C", Prop("Rotation", "(1.5707963)") + Prop("Position", "(100,100)")) +
           "</Morphs>",
       false, 100, 90},
      {"scale before turn",
       c2 + "<Morphs>" + Morph("M", 2, "C", Prop("Scale", "(2,1)") + Prop("Rotation", "(1.5707963)")) + "</Morphs>",
       false, 0, -20},
      {"3-D turn about z", c3 + "<Morphs>" + Morph("M", 3, "C", Prop("Rotation", "(0,0,1.5707963)")) + "</Morphs>",
       true, 400, 290},
      {"pattern z then x",
       up + "<Morphs>" + Morph("M", 3, "C", Prop("RotationPattern", "Z=1.5707963;X=1.5707963")) + "</Morphs>", true,
       390, 300},
      {"pattern x then z",
       up + "<Morphs>" + Morph("M", 3, "C", Prop("RotationPattern", "X=1.5707963;Z=1.5707963")) + "</Morphs>", true,
       400, 300},
      {"far point", far + "<Morphs>" + Morph("M", 3, "C", "") + "</Morphs>", true, 450, 300},
      {"y up", high + "<Morphs>" + Morph("M", 3, "C", "") + "</Morphs>", true, 400, 200},
      {"viewport", high + "<Morphs>" + Morph("M", 3, "C", Prop("ViewportWidth", "1024")) + "</Morphs>", true, 512, 200},
      {"zero position ignored", c2 + "<Morphs>" + Morph("M", 2, "C", Prop("Position", "(0,0)")) + "</Morphs>", false,
       10, 0},
      {"weight on a shared function",
       c2 + "<Morphs><Morph Name=\"M\" Dim=\"2\"><Functions><Function Name=\"c\" "
            "Weight=\"0.5\"/></Functions></Morph></Morphs>",
       false, 5, 0},
  };
  for (const TValueCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TLibraries libs(c.Xml);
    bf::TZelMorph& m = libs.Morph("M");
    const TVect v = c.Projected ? m.GetProjectedValue(0) : m.GetMorphValue(0, m.Dim);
    EXPECT_NEAR(v[0], c.X, 1e-3);
    EXPECT_NEAR(v[1], c.Y, 1e-3);
  }
}

TEST(Morph, ChildrenStartTimesRangesAndCopies) {
  // One document holds the morphs for all the checks below. Angle stands before Turned, which
  // binds it by name as its rotation, and Random has two position ranges so that a second one can
  // be seen to have no effect.
  TLibraries libs("<Functions>" + Const("C", 2, "(10,0)") + Const("Turn", 1, "(3.14159265)") +
                  "<Function Name=\"Path\" Dim=\"2\" Type=\"piecewise\"><Script>Set Linear; Path (5,0) (10,0); Ending "
                  "Loop;</Script></Function>"
                  "</Functions><Morphs>" +
                  Morph("Angle", 1, "Turn", "") + Morph("Turned", 2, "C", Prop("Rotation", "Angle")) +
                  Morph("Late", 2, "Path", Prop("StartTime", "(-0.5)")) +
                  Morph("Random", 2, "C", Prop("Position", "(0,0)..(10,10)") + Prop("Position", "(50,50)..(60,60)")) +
                  "<Morph Name=\"Weighted\" Dim=\"2\"><Functions><Function Name=\"C\" Clone=\"true\" "
                  "Weight=\"0.5\"/></Functions></Morph>"
                  "<Morph Name=\"Edge\" Dim=\"3\"><Functions/><Properties>" +
                  Prop("Position", "(0,0,-720)") +
                  "</Properties></Morph>"
                  "</Morphs>");
  // The child yields about pi, so (10,0) is turned by half a circle to (-10,0).
  const TVect turned = libs.Morph("Turned").GetMorphValue(0, 2);
  EXPECT_NEAR(turned[0], -10, 1e-3);

  // A delayed start holds the start value instead of wrapping to a phase 49 days on.
  bf::TZelMorph& late = libs.Morph("Late");
  late.SetTimeOrigin(10000);
  EXPECT_NEAR(late.GetMorphValue(10000, 2)[0], 5, 1e-4);
  // The start lies at 10500, so 250 ms of the 1000 ms path have passed: 5 + 5 * 0.25 = 6.25.
  EXPECT_NEAR(late.GetMorphValue(10750, 2)[0], 6.25, 1e-4);

  bf::TRandomSource random(7);
  bf::TZelMorph copy;
  copy.FuncLib = &libs.Funcs;
  copy.MorphLib = &libs.Morphs;
  copy.Random = &random;
  // The libraries and the random source are in place before the copy is made and initialised.
  ASSERT_TRUE(copy.Assign(libs.Morph("Random")));
  ASSERT_EQ(copy.DynamicParams.size(), 1u);  // the second range does not replace the first
  ASSERT_TRUE(copy.Init());
  // The function's (10,0) is added to a draw from (0,0)..(10,10), so x lies in 10..20 and y in
  // 0..10. A draw from the second range would put x at 60 or more.
  const TVect p = copy.GetMorphValue(0, 2);
  EXPECT_TRUE(p[0] >= 10 && p[0] < 20 && p[1] >= 0 && p[1] < 10) << p[0] << "," << p[1];

  bf::TZelMorph weighted;
  weighted.FuncLib = &libs.Funcs;
  weighted.MorphLib = &libs.Morphs;
  ASSERT_TRUE(weighted.Assign(libs.Morph("Weighted")));
  // The copy has to carry over the weight of its cloned function: 10 * 0.5 = 5 in both.
  EXPECT_EQ(weighted.GetMorphValue(0, 2), libs.Morph("Weighted").GetMorphValue(0, 2));
  EXPECT_NEAR(weighted.GetMorphValue(0, 2)[0], 5, 1e-5);

  // Without a function the value is the position alone, and at z = -720 the divisor 720 + z is
  // zero. The result is NaN, so a caller has to test for it before using the coordinates.
  EXPECT_TRUE(std::isnan(libs.Morph("Edge").GetProjectedValue(0)[0]));
}

TEST(Morph, ReaderRefusals) {
  struct TBad {
    std::string Xml;
    const char* Message;
  };
  const std::string f = "<Functions>" + Const("C", 2, "(1,0)") + "</Functions>";
  // A dotted property name is split into function and parameter. "Move.Value" fails because the
  // morph has no such function, while "C.Valu" gets as far as the function C and is refused by its
  // parameter lookup.
  const TBad bad[] = {
      {f + "<Morphs><Morph Dim=\"2\"/></Morphs>", "[CreateMorphByTag]: <Morph> tag has no \"Name\" attribute"},
      {f + "<Morphs><Morph Name=\"M\"/></Morphs>", "[CreateMorphByTag]: <Morph> tag has no \"Dim\" attribute"},
      {f + "<Morphs><Morph Name=\"M\" Dim=\"9\"/></Morphs>",
       "[CreateMorphByTag]: Invalid <Morph> tag \"Dim\" attribute value"},
      {f + "<Morphs>" + Morph("M", 2, "C", Prop("Move.Value", "(1)")) + "</Morphs>",
       "[TZelMorph.AddParamByTag]: <Property> tag \"Name\" attribute value contains unknown Function name \"Move\""},
      {f + "<Morphs>" + Morph("M", 2, "C", Prop(".Value", "(1)")) + "</Morphs>",
       "[TZelMorph.AddParamByTag]: <Property> tag \"Name\" attribute has invalid value \".Value\""},
      {f + "<Morphs>" + Morph("M", 2, "C", "<Prop/>") + "</Morphs>",
       "[TZelMorph.AddParamByTag]: Morph + \"M\" <Properties> tag contains invalid tag \"Prop\""},
      {f + "<Morphs><Morph Name=\"M\" Dim=\"2\"><Functions><F/></Functions></Morph></Morphs>",
       "[TZelMorph.AddFuncByTag]: <Functions> tag contains invalid child tag <F>"},
      {f + "<Morphs>" + Morph("M", 3, "C", Prop("RotationPattern", "X[4]")) + "</Morphs>",
       "[TZelRotator.SetRotationPattern]: Invalid rotation pattern parameter index"},
      {f + "<Morphs>" + Morph("M", 3, "C", Prop("RotationPattern", "Q=1")) + "</Morphs>",
       "[TZelRotator.AddItem]: Invalid base axis value \"Q\""},
      // An empty value names no child, even beside a morph without a name.
      {f + "<Morphs><Morph Name=\"\" Dim=\"2\"/>" + Morph("M", 2, "C", Prop("Position", "")) + "</Morphs>",
       "[StrToVect]: \"\" string-to-vector convertation failed"},
      {f + "<Morphs>" + Morph("M", 2, "C", Prop("C.Valu", "(1)")) + "</Morphs>",
       "[TZelMorphFunc.GetParamIdx]: Invalid TZelConstantFunc function \"C\" parameter \"Valu\""},
  };
  for (const TBad& b : bad) {
    SCOPED_TRACE(b.Xml);
    try {
      // The constructor does all the reading, so the object is not used afterwards.
      TLibraries libs(b.Xml);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), b.Message);
    }
  }
}

TEST(Morph, DeepChildChainsAreRefused) {
  // Builds a single chain, M0 to M11, in which each morph after the first takes the one before it
  // as its scale. There are only twelve morphs and no branches, so it is the depth of nesting that
  // gets refused.
  std::string morphs = "<Morph Name=\"M0\" Dim=\"1\"/>";
  for (int i = 1; i < 12; ++i)
    morphs += "<Morph Name=\"M" + std::to_string(i) + "\" Dim=\"1\"><Properties><Property Name=\"Scale\">M" +
              std::to_string(i - 1) + "</Property></Properties></Morph>";
  EXPECT_THROW(TLibraries("<Functions/><Morphs>" + morphs + "</Morphs>"), std::runtime_error);
}

}  // namespace
