// morph_func_test.cpp: exact values of path scripts, periodic expressions and parabolas at given
// times, and the function reader's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "fx/periodic_func.h"
#include "fx/piecewise_func.h"
#include "storage/zel_xml.h"

namespace {

using bf::TVect;

// Builds functions from short texts and compares their values at chosen millisecond times with
// worked results. Path sets the dimension before it applies the script and hands back an owned
// function, which the path tests query through GetValue, Pieces and TotalDuration. Periodic
// expressions are parsed into a record that is then evaluated through a one-dimensional function.
// Refusals are checked by their exact text, so rewording a message breaks a test.
std::unique_ptr<bf::TZelPiecewiseFunc> Path(const std::string& script, int dim = 2) {
  auto f = std::make_unique<bf::TZelPiecewiseFunc>();
  f->Dim = static_cast<uint8_t>(dim);
  bf::ApplyScript(*f, script);
  return f;
}

// Two components are compared, so a one-dimensional path has to report 0 for the second.
void ExpectNear(const TVect& v, float x, float y, float tolerance = 1e-2f) {
  EXPECT_NEAR(v[0], x, tolerance);
  EXPECT_NEAR(v[1], y, tolerance);
}

struct TPathCase {
  const char* Script;
  uint32_t Time;
  float X, Y;
};

TEST(PathScript, ValuesAtGivenTimes) {
  // The slide covers 341 units in 1000 ms, so 333 ms gives 970 - 341 * 0.333 = 856.447.
  const char* slide = "Set Linear; Set Timing 1; Path (970,399) (629,399); Ending Stop;";
  // Each of the two pieces lasts 500 ms, so 500 lands exactly on the middle point and 1000 on the
  // last; one millisecond later the plain Stop gives zero.
  const char* flight = "Set Bezier; Set Timing 0.5; Path (0,0) (120,-280) (240,-190); Ending Stop;";
  // The loop takes 2000 ms, so 2250 wraps to 250, a quarter into the first piece. With the handles
  // on their end points the value is 100 * (3 * 0.25^2 - 2 * 0.25^3) = 15.625.
  const char* loop = "Path (0,0) (100,0) (0,0); Ending Loop;";
  // Reverse folds time at the ends of the path: over 1000 ms, 1500 reads as 500 on the way back
  // and 2500 as 500 on the way out again. ReverseStop makes one trip out and back, so it is still
  // 0 at 2000 and takes its end value 7 at 2001.
  const TPathCase cases[] = {
      {"Set Linear; Set Timing 0.3 ; Path (100,200) (400,200); Ending Stop;", 0, 100, 200},
      {"Set Linear; Set Timing 0.3 ; Path (100,200) (400,200); Ending Stop;", 150, 250, 200},
      {"Set Linear; Set Timing 0.3 ; Path (100,200) (400,200); Ending Stop;", 300, 400, 200},
      {"Set Linear; Set Timing 0.3 ; Path (100,200) (400,200); Ending Stop;", 301, 0, 0},
      {loop, 2250, 15.625f, 0},  // the default kind is Bezier; a zero tangent gives no NaN
      {loop, 2500, 50, 0},
      {loop, 3500, 50, 0},
      {loop, 4000, 0, 0},
      {flight, 250, -17.16f, -173.07f},
      {flight, 500, 120, -280},
      {flight, 750, 196.23f, -256.64f},
      {flight, 1000, 240, -190},
      {flight, 1001, 0, 0},
      {slide, 333, 856.447f, 399},
      {slide, 500, 799.5f, 399},
      {slide, 1000, 629, 399},
      {"Set Linear; Path (0,0) (1,0); Ending Stop (5, 6);", 1001, 5, 6},
      {"Set Linear; Path (0,0) (1,0); Ending Stop (5, 6); Ending Stop;", 1001, 5, 6},
      {"Set Linear; Path (0) (1000); Ending Reverse;", 1500, 500, 0},
      {"Set Linear; Path (0) (1000); Ending Reverse;", 2500, 500, 0},
      {"Set Linear; Path (0) (1000); Ending Reverse;", 3000, 1000, 0},
      {"Set Linear; Path (0) (1000); Ending ReverseStop (7);", 1200, 800, 0},
      {"Set Linear; Path (0) (1000); Ending ReverseStop (7);", 2000, 0, 0},
      {"Set Linear; Path (0) (1000); Ending ReverseStop (7);", 2001, 7, 0},
      // No period: Loop holds the end instead of dividing by zero.
      {"Set Linear; Set Timing 0; Path (0,0) (3,4); Ending Loop;", 5, 3, 4},
      {"Set Linear; Path (0,0) (10,0) --; Path (0,0) (0,0)..; Set Timing 0 ; Ending Loop;", 5000, 0, 0},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(std::string(c.Script) + " @" + std::to_string(c.Time));
    // The dimension is picked by the text "(1000)", which only the one-dimensional scripts
    // contain. A new one-dimensional case without it would be read as 2-D.
    const int dim = std::string(c.Script).find("(1000)") != std::string::npos ? 1 : 2;
    ExpectNear(Path(c.Script, dim)->GetValue(c.Time), c.X, c.Y);
  }
}

TEST(PathScript, HandlesDurationsAndNodes) {
  const auto flightPath = Path("Set Bezier; Set Timing 0.5; Path (0,0) (120,-280) (240,-190); Ending Stop;");
  const bf::TZelPiecewiseFunc& flight = *flightPath;
  ASSERT_EQ(flight.Pieces.size(), 2u);
  // The handles on either side of the middle node, (-1.85,-279.83) and (180,-280.08), lie
  // practically on one line through (120,-280), so the curve passes it without a corner.
  ExpectNear(flight.Pieces[0].P[1], -83.92f, -88.35f);
  ExpectNear(flight.Pieces[0].P[2], -1.85f, -279.83f);
  ExpectNear(flight.Pieces[1].P[1], 180.00f, -280.08f);
  ExpectNear(flight.Pieces[1].P[2], 223.28f, -247.62f);
  EXPECT_EQ(flight.NodeCount, 3);

  const auto loopPath = Path("Path (0,0) (100,0) (0,0); Ending Loop;");
  // The last point repeats the first, so three points make two nodes but still two pieces. The
  // open flight above keeps all three.
  EXPECT_EQ(loopPath->NodeCount, 2);
  EXPECT_EQ(loopPath->Pieces[0].Duration, 1000);
  EXPECT_EQ(loopPath->Pieces[1].Duration, 1000);

  struct TDuration {
    const char* Script;
    int64_t Total;
  };
  // A signed timing is a speed in units per millisecond, and its sign does not matter: 100 units
  // at 0.5 take 200 ms. An unsigned timing is seconds per piece. A quoted number sets one piece
  // alone, so 250 + 1000 = 1250.
  const TDuration durations[] = {
      {"Set Timing +0.5; Path (0,0) (100,0);", 200},
      {"Set Linear; Set Timing +2; Path (0,0) (5,0);", 2},  // 2.5 ms rounds to even
      {"Set Timing +0; Path (0,0) (100,0);", 0},            // -0 is no speed: 0 s
      {"Set Timing -0.5; Path (0,0) (100,0);", 200},
      {"Set Linear; Path (0,0) \"0.25\" (1,0) (2,0);", 1250},
      {"Set Timing 1e30; Path (0,0) (1,0);", bf::MaxPieceDuration},
      {"Set Timing +1e-9; Path (0,0) (1,0);", 0},
  };
  for (const TDuration& d : durations) {
    SCOPED_TRACE(d.Script);
    EXPECT_EQ(Path(d.Script)->TotalDuration, d.Total);
  }
}

TEST(PathScript, MovesANodeAndRefusesHugePaths) {
  const auto f = Path("Set Linear; Path (0,0) (10,0) (20,0);");
  // Node names count from 1, so Node[2] is the point reached after the first 1000 ms piece, which
  // the moved value confirms.
  EXPECT_EQ(f->GetParamIdx("Node[2]"), 2);
  f->SetParam(2, TVect{{10, 10, 0}});
  ExpectNear(f->GetValue(1000), 10, 10);
  EXPECT_THROW(f->SetParam(9, TVect{}), std::runtime_error);

  std::string script = "Path";
  for (int i = 0; i < 5000; ++i) script += " (" + std::to_string(i) + ",0)";
  try {
    Path(script + ";");
    // ADD_FAILURE records the failure without throwing, so a path that was read does not end up in
    // the handler below.
    ADD_FAILURE() << "a path of 5000 points was read";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "[ApplyScript]: Too many path points");
  }
}

TEST(Periodic, CoefficientsAndValues) {
  const bf::TPeriodicComponent k = bf::ParsePeriodicExpression("2*sin(3*t+1)+4");
  EXPECT_FLOAT_EQ(k.g1, 2);
  EXPECT_FLOAT_EQ(k.a1, 3);
  EXPECT_FLOAT_EQ(k.b1, 1);
  EXPECT_FLOAT_EQ(k.c, 4);

  struct TValue {
    const char* Text;
    uint32_t Time;
    double Expected;
  };
  // The t of an expression is in seconds while Time is in milliseconds: at 500 the first text
  // gives 2 * sin(3 * 0.5 + 1) + 4 = 5.196944.
  const TValue values[] = {
      {"2*sin(3*t+1)+4", 0, 5.682942},
      {"2*sin(3*t+1)+4", 500, 5.196944},
      {"cos(t)", 1000, 0.540302},
      {"sin(t)*sin(2*t)", 1000, 0.765147},
      {"sin(0.5*sin(2*t)+3*t+1)", 500, 0.219066},
      {"-cos(2*t)", 250, -0.877583},
      {"SIN ( T )\r\n+ 1", 0, 1},
      {"sin(1.5)", 0, 0.997495},  // a constant argument is that constant
      {"7", 0, 7},
  };
  for (const TValue& v : values) {
    SCOPED_TRACE(v.Text);
    bf::TZelPeriodicFunc f;
    f.Dim = 1;
    f.Records[0] = bf::ParsePeriodicExpression(v.Text);
    EXPECT_NEAR(f.GetValue(v.Time)[0], v.Expected, 1e-5);
  }
}

TEST(Periodic, LinearTermsAndMalformedExpressions) {
  struct TTerm {
    const char* Text;
    float A, B;
  };
  // The factor may stand on either side of t and the constant before or after it; a missing factor
  // is 1 and a missing constant 0.
  const TTerm terms[] = {{"2*t+1", 2, 1}, {"t", 1, 0}, {"-t", -1, 0}, {"0.5-3*t", -3, 0.5f}, {"t*4", 4, 0}};
  for (const TTerm& t : terms) {
    SCOPED_TRACE(t.Text);
    const auto [a, b] = bf::LinearTerm(t.Text);
    EXPECT_FLOAT_EQ(a, t.A);
    EXPECT_FLOAT_EQ(b, t.B);
  }
  struct TBad {
    const char* Text;
    const char* Message;
  };
  // Blanks are dropped before parsing, which is why the message for "sin t" quotes "sint".
  const TBad bad[] = {
      {"sin(2*t+t)", "Invalid sine argument \"2*t+t\""},
      {"sin(t", "Mismatching brackets in expression \"sin(t\""},
      {"sin t", "Open bracket not found in expression \"sint\""},
      {"sin(t)+x", "'+x' is not a valid floating point value"},
  };
  for (const TBad& b : bad) {
    SCOPED_TRACE(b.Text);
    try {
      bf::ParsePeriodicExpression(b.Text);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), b.Message);
    }
  }
}

TEST(Parabolic, HasNoHalfOnTheAcceleration) {
  bf::TZelParabolicFunc f;
  f.StartPosition = TVect{{100, 500, 0}};
  f.StartVelocity = TVect{{50, 0, 0}};
  f.Acceleration = TVect{{0, -100, 0}};
  // After 2 s, x is 100 + 50 * 2 = 200 and y is 500 - 100 * 2 * 2 = 100. With the usual half, y
  // would be 300.
  ExpectNear(f.GetValue(2000), 200, 100, 1e-4f);
}

// Returns the refusal's text, or an empty string when the function was read, so accepted and
// refused tags fit in one table.
std::string Message(const std::string& functionTag) {
  bf::TZelParser doc;
  doc.LoadFromText(functionTag);
  try {
    bf::CreateMorphFuncByTag(doc.FindChild("Function"));
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(FunctionReader, RefusesMalformedFunctions) {
  struct TBad {
    const char* Tag;
    const char* Message;
  };
  const TBad bad[] = {
      {"<Function Name=\"a\" Type=\"constant\"/>", "[CreateMorphFuncByTag]: <Function> tag has no \"Dim\" attribute"},
      {"<Function Name=\"a\" Dim=\"1\"/>", "[CreateMorphFuncByTag]: <Function> tag has no \"Type\" attribute"},
      {"<Function Dim=\"1\" Type=\"Constant\"/>",
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Type\" attribute value"},
      {"<Function Dim=\"0\" Type=\"constant\"/>",
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Dim\" attribute value"},
      {"<Function Dim=\"4\" Type=\"periodic\"/>",
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Dim\" attribute value"},
      {"<Function Dim=\"x\" Type=\"constant\"/>", "'x' is not a valid integer value"},
      {"<Function Dim=\"2\" Type=\"constant\"><Value>(1,)</Value></Function>",
       "'' is not a valid floating point value"},
      {"<Function Dim=\"2\" Type=\"constant\"><Value>(1,2)</Value></Function>", ""},
  };
  for (const TBad& b : bad) {
    SCOPED_TRACE(b.Tag);
    EXPECT_EQ(Message(b.Tag), b.Message);
  }
  bf::TZelConstantFunc f;
  f.SetName("Glow");
  // Parameter names are matched with their case, so "Weight" is found and "weight" is refused
  // below.
  EXPECT_EQ(f.GetParamIdx("Weight"), 0);
  try {
    f.GetParamIdx("weight");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "[TZelMorphFunc.GetParamIdx]: Invalid TZelConstantFunc function \"Glow\" parameter \"weight\"");
  }
}

}  // namespace
