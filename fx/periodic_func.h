// periodic_func.h: the periodic morph function, one sine expression per component:
// g1 sin(a1 s + g3 sin(a3 s + b3) + b1) sin(a2 s + b2) + c, s in seconds, the inner sine and the
// product only under their flags; cos is written as sin shifted by pi/2.
#pragma once

#include <string_view>
#include <utility>

#include "fx/morph_func.h"

namespace bf {

struct TPeriodicComponent {
  bool Product = false;
  bool Modulation = false;
  float g1 = 0, a1 = 0, b1 = 0, a2 = 0, b2 = 0, g3 = 0, a3 = 0, b3 = 0, c = 0;
};

class TZelPeriodicFunc : public TZelMorphFunc {
 public:
  TZelPeriodicFunc();
  std::string_view ClassName() const override { return "TZelPeriodicFunc"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelPeriodicFunc>(); }
  bool Assign(const TZelBaseObject& source) override;
  TVect GetValue(uint32_t timeMs) const override;
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const TVect& values) override;

  TPeriodicComponent Records[3];
};

// Parses the expression of one component (the XParam, YParam or ZParam text); the record starts
// all zeros. Raises with the expression messages on malformed text.
TPeriodicComponent ParsePeriodicExpression(std::string_view text);

// (a, b) of "a*t+b" by the last sign; a text without t is a constant b.
std::pair<float, float> LinearTerm(std::string_view text);
// "" and "+" give 1, "-" gives -1, else the number with every "*" removed.
float Coefficient(std::string_view text);

}  // namespace bf
