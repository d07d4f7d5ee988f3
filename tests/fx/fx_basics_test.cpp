// fx_basics_test.cpp: vectors, rotations, Bezier lengths, vector text and the owning collection.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <numbers>
#include <stdexcept>

#include "fx/fx_text.h"
#include "fx/morph_func.h"

namespace {

using bf::TVect;

// Compares whole results wherever it can: V fills the components left out with zero, so a short
// vector can be checked with == against a three-component one. Vector texts run through one table,
// where a refused text must throw std::runtime_error. Rotations and lengths are allowed a small
// tolerance, and the collection test empties the source before it reads the copy again.
TVect V(float x, float y = 0, float z = 0) { return TVect{{x, y, z}}; }

struct TVectCase {
  const char* Text;
  bool Ok;
  TVect Expected;
};

TEST(StrToVect, ReadsBracketedVectorsAndRefusesTheRest) {
  const TVectCase cases[] = {
      {"(1,2)", true, V(1, 2)}, {" ( 3 ) ", true, V(3)}, {"(+1, .5, 5.)", true, V(1, 0.5f, 5)},
      {"(1,2,3,4)", false, {}}, {"1,2,3", false, {}},  // the last character is lost, leaving an empty third piece
      {")(", false, {}},        {"(", false, {}},        {"()", false, {}},
      {"(1e)", false, {}},      {"(1;5)", false, {}},    {"(inf)", false, {}},
  };
  for (const TVectCase& c : cases) {
    SCOPED_TRACE(c.Text);
    if (c.Ok) {
      EXPECT_EQ(bf::StrToVect(c.Text), c.Expected);
    } else {
      EXPECT_THROW(bf::StrToVect(c.Text), std::runtime_error);
    }
  }
  try {
    bf::StrToVect("(1,2,3,4)");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "[StrToVect]: \"(1,2,3,4)\" string-to-vector convertation failed");
  }
}

TEST(StrToVect, IgnoresACommaLocale) {
  struct TComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // std::locale owns the facet passed with new, so nothing here deletes it. The combined locale
  // has no name, so the C library's numeric locale is switched separately on the next line; where
  // the German one is not installed, the C++ half is still tested.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TComma));
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(bf::StrToVect("(3.5)"), V(3.5f));
  if (german) std::setlocale(LC_NUMERIC, "C");
  std::locale::global(previous);
}

TEST(Vectors, NormaliseRotateAndMeasure) {
  // A length of 1e-7 counts as zero, so the result is the zero vector and not (1,0,0).
  EXPECT_EQ(bf::VectNormalize(V(1e-7f), 3), V(0));
  // A count from outside 1..3 touches the three components and no more.
  EXPECT_EQ(bf::VectAdd(V(1, 2, 3), V(1, 1, 1), 200), V(2, 3, 4));

  const auto rotated = [](char axis, TVect p) {
    return bf::TransformPoint(p, bf::AxisRotation4(axis, V(0), std::numbers::pi / 2));
  };
  const TVect z = rotated('Z', V(10));
  EXPECT_NEAR(z[0], 0, 1e-5);
  EXPECT_NEAR(z[1], 10, 1e-5);
  const TVect x = rotated('x', V(0, 10));
  EXPECT_NEAR(x[1], 0, 1e-5);
  EXPECT_NEAR(x[2], 10, 1e-5);

  const TVect straight[4] = {V(0, 0), V(10, 20), V(20, 40), V(30, 60)};
  // The four points are evenly spaced on one line, so the length is the chord: sqrt(30*30 +
  // 60*60), about 67.08.
  EXPECT_NEAR(bf::BezierLength(straight, 2, 1e-6), std::sqrt(4500.0), 1e-4);
  const TVect far[4] = {V(1e7f, 3), V(1.2e7f, 9e6f), V(1.8e7f, -9e6f), V(2e7f, -5)};
  EXPECT_TRUE(std::isfinite(bf::BezierLength(far, 2, 1e-6)));
}

TEST(Collection, NamesLookupsAndCopies) {
  bf::TZelMorphFuncLib lib;
  auto fire = std::make_unique<bf::TZelConstantFunc>();
  EXPECT_EQ(fire->Name(), "ZelConstantFunc_Default");
  fire->SetName(std::string(40, 'a'));
  EXPECT_EQ(fire->Name(), std::string(32, 'a'));
  fire->SetName("Fire");
  fire->Value = V(1, 2);
  lib.Add(std::move(fire));
  lib.Add(nullptr);
  auto second = std::make_unique<bf::TZelConstantFunc>();
  second->SetName("FIRE");
  lib.Add(std::move(second));
  // Both names match without regard to case, and the lower index wins.
  EXPECT_EQ(lib.IndexOfName("fire"), 0);

  bf::TZelMorphFuncLib copy;
  ASSERT_TRUE(copy.Assign(lib));
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetItem(1), nullptr);
  EXPECT_NE(copy.GetItem(0), lib.GetItem(0));
  EXPECT_EQ(static_cast<bf::TZelConstantFunc*>(copy.GetItem(0))->Value, V(1, 2));
  // With the source emptied, the reads below succeed only if the copy holds its own items.
  lib.Clear();
  EXPECT_EQ(copy.GetItem(0)->GetValue(0), V(1, 2));
  EXPECT_EQ(copy.GetItem(5), nullptr);
}

}  // namespace
