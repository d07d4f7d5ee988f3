// periodic_func.cpp: the periodic function and its expression reader. The reader scans the text
// by first positions, as the effect files are written, rather than by a grammar: odd texts such
// as "1+2" must read the same way everywhere.
#include "fx/periodic_func.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "base/float_text.h"
#include "fx/fx_text.h"
#include "storage/xml_strings.h"

namespace bf {

namespace {

// Cosines are stored as sines: cos(x) equals sin(x + pi/2), so the reader adds this to the phase
// and GetValue needs only the sine.
constexpr float HalfPi = static_cast<float>(std::numbers::pi / 2);

std::string Without(std::string_view s, std::string_view chars) {
  std::string r;
  for (char c : s)
    if (chars.find(c) == std::string_view::npos) r += c;
  return r;
}

bool HasT(std::string_view s) { return s.find('t') != std::string_view::npos; }

// The factor left of a "t" once "*" and "t" are gone: "" gives 1, a lone sign gives plus or minus 1.
float FactorOfT(std::string_view s) {
  const std::string v = Without(s, "*t");
  if (v.empty() || v == "+") return 1;
  if (v == "-") return -1;
  return static_cast<float>(StrToFloatStrict(v));
}

float Number(std::string_view s) { return static_cast<float>(StrToFloatStrict(s)); }

// The first "sin", else the first "cos", at or after `from`: its position and whether it is cos.
size_t FindFunction(std::string_view s, size_t from, bool& isCos) {
  const size_t ps = s.find("sin", from);
  if (ps != std::string_view::npos) {
    isCos = false;
    return ps;
  }
  isCos = true;
  return s.find("cos", from);
}

// Open and Close count within the text given to BracketAt, not within the whole expression. Inside
// is a view of that text and must not outlive it.
struct TBracket {
  size_t Open = 0;
  size_t Close = 0;  // index of the matching ")"
  std::string_view Inside;
};

// Counts depth, so an argument may hold brackets of its own: in "sin(sin(t)+t)" the first ")" only
// brings the depth back to 1. `whole` serves the error messages alone.
TBracket BracketAt(std::string_view s, size_t from, std::string_view whole) {
  const size_t open = s.find('(', from);
  if (open == std::string_view::npos) throw std::runtime_error("Open bracket not found in expression " + Quoted(whole));
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return {open, i, s.substr(open + 1, i - open - 1)};
  }
  throw std::runtime_error("Mismatching brackets in expression " + Quoted(whole));
}

}  // namespace

// A missing factor means 1, so "sin(t)" has amplitude 1, "-sin(t)" has -1 and "2*sin(t)" has 2.
float Coefficient(std::string_view text) {
  const std::string v = Without(text, "*");
  if (v.empty() || v == "+") return 1;
  if (v == "-") return -1;
  return Number(v);
}

// Reads a*t + b and returns {a, b}. An empty text gives {0, 0}, which occurs when a modulation
// fills the whole sine argument.
std::pair<float, float> LinearTerm(std::string_view text) {
  float a = 0, b = 0;
  if (text.empty()) return {a, b};
  // A constant argument such as "1.5" is that constant, not 0.
  if (!HasT(text)) return {a, Number(text)};
  // Splits at the last sign, which stays with the right part: "2*t+0.5" gives 2 and 0.5, "0.5-t"
  // gives -1 and 0.5. For "-2*t" the left part is empty, so b stays 0. A "t" on both sides is
  // refused.
  const size_t k = text.find_last_of("+-");
  if (k != std::string_view::npos) {
    const std::string_view left = text.substr(0, k);
    const std::string_view right = text.substr(k);
    if (HasT(left) && HasT(right)) throw std::runtime_error("Invalid sine argument " + Quoted(text));
    if (!HasT(left)) {
      a = FactorOfT(right);
      if (!left.empty()) b = Number(left);
    } else {
      a = FactorOfT(left);
      if (!right.empty()) b = Number(right);
    }
    return {a, b};
  }
  const size_t star = text.find('*');
  if (star == std::string_view::npos) return {1, 0};
  // Accepts the number on either side of the star, "2*t" as well as "t*2".
  a = star < text.find('t') ? Number(text.substr(0, star)) : Number(text.substr(star + 1));
  return {a, b};
}

// Reads g1*sin(g3*sin(a3*t+b3)+a1*t+b1)*sin(a2*t+b2)+c, where the inner sine, the second factor
// and c may be absent. Text is consumed from left to right: amplitude, outer argument, then the
// rest. The modulation has to come first in the argument, since all text before it is read as g3.
TPeriodicComponent ParsePeriodicExpression(std::string_view source) {
  TPeriodicComponent r;
  // Kept in a local string because all the views below point into it.
  std::string text = LowerCase(Without(CollapseBreaks(source), " "));
  if (text.empty()) return r;
  const std::string_view s = text;
  const size_t ps = s.find("sin");
  const size_t pc = s.find("cos");
  if (ps == std::string_view::npos && pc == std::string_view::npos) {
    r.c = Number(s);
    return r;
  }
  // The outer function is whichever comes first, unlike FindFunction, which prefers any sine to a
  // cosine.
  const bool outerCos = ps == std::string_view::npos || (pc != std::string_view::npos && pc < ps);
  const size_t p = outerCos ? pc : ps;
  r.g1 = Coefficient(s.substr(0, p));
  const TBracket outer = BracketAt(s, p + 3, s);
  std::string_view arg = outer.Inside;
  // The 5 covers the three letters and two brackets, so the "(" must follow the name directly. In
  // "2*sin(t)+1" p is 2 and the argument is 1 long, so the rest starts at 8 with "+1".
  const size_t restFrom = p + 5 + arg.size();
  std::string_view rest = restFrom < s.size() ? s.substr(restFrom) : std::string_view();

  bool innerCos = false;
  const size_t q = FindFunction(arg, 0, innerCos);
  if (q != std::string_view::npos) {
    r.Modulation = true;
    r.g3 = Coefficient(arg.substr(0, q));
    const TBracket inner = BracketAt(arg, q + 3, s);
    std::tie(r.a3, r.b3) = LinearTerm(inner.Inside);
    if (innerCos) r.b3 += HalfPi;
    // What follows the inner sine is the outer linear term: "0.5*sin(3*t)+2*t" leaves "+2*t", so
    // a1 becomes 2.
    arg = arg.substr(inner.Close + 1);
  }
  std::tie(r.a1, r.b1) = LinearTerm(arg);
  if (outerCos) r.b1 += HalfPi;

  bool productCos = false;
  const size_t f = FindFunction(rest, 0, productCos);
  if (f != std::string_view::npos) {
    r.Product = true;
    const TBracket product = BracketAt(rest, f + 3, s);
    std::tie(r.a2, r.b2) = LinearTerm(product.Inside);
    if (productCos) r.b2 += HalfPi;
    // Cut behind the second factor so that only the constant is left: "*cos(3*t)+1" leaves "+1"
    // for c.
    rest = rest.substr(product.Close + 1);
  }
  if (!rest.empty()) r.c = Number(rest);
  return r;
}

TZelPeriodicFunc::TZelPeriodicFunc() : TZelMorphFunc("TZelPeriodicFunc") {
  for (int i = 0; i < 2; ++i) Records[i].g1 = Records[i].a1 = 1;
}

bool TZelPeriodicFunc::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelPeriodicFunc*>(&source);
  // The base part is assigned first, and if it refuses, the records stay untouched.
  if (other == nullptr || !TZelMorphFunc::Assign(source)) return false;
  for (int i = 0; i < 3; ++i) Records[i] = other->Records[i];
  return true;
}

// The expression's t is in seconds. With g1 = 2, b1 = pi/2, c = 1 and no modulation or product,
// time 0 gives 2 * sin(pi/2) + 1 = 3. Components beyond Components() keep the value TVect starts
// with.
TVect TZelPeriodicFunc::GetValue(uint32_t timeMs) const {
  const double s = timeMs * 0.001;
  TVect r;
  for (int i = 0; i < Components(); ++i) {
    const TPeriodicComponent& k = Records[i];
    double inner = k.a1 * s + k.b1;
    if (k.Modulation) inner += k.g3 * std::sin(k.a3 * s + k.b3);
    double v = k.g1 * std::sin(inner);
    if (k.Product) v *= std::sin(k.a2 * s + k.b2);
    r[i] = static_cast<float>(v + k.c);
  }
  return r;
}

namespace {
// The order must match the field list in CoefficientAt: "a2" is entry 3 in both and has parameter
// index 4.
constexpr std::string_view CoefficientNames[] = {"g1", "a1", "b1", "a2", "b2", "g3", "a3", "b3", "c"};

float& CoefficientAt(TPeriodicComponent& k, int index) {
  float* fields[] = {&k.g1, &k.a1, &k.b1, &k.a2, &k.b2, &k.g3, &k.a3, &k.b3, &k.c};
  return *fields[index - 1];
}
}  // namespace

int TZelPeriodicFunc::GetParamIdx(std::string_view name) const {
  // Indexes start at 1, which leaves 0 free for the template reader to treat as unknown. Names are
  // compared with case, and others go to the base class.
  for (int i = 0; i < 9; ++i)
    if (name == CoefficientNames[i]) return i + 1;
  return TZelMorphFunc::GetParamIdx(name);
}

// Component i takes values[i]. The Modulation and Product flags are not changed here, so new
// values for g3, a3 and b3, or for a2 and b2, show in GetValue only where the matching flag is
// already set.
void TZelPeriodicFunc::SetParam(int index, const TVect& values) {
  if (index < 1 || index > 9) return TZelMorphFunc::SetParam(index, values);
  for (int i = 0; i < Components(); ++i) CoefficientAt(Records[i], index) = values[i];
}

}  // namespace bf
