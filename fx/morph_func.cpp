// morph_func.cpp
#include "fx/morph_func.h"

#include <stdexcept>

#include "base/log.h"
#include "fx/fx_text.h"
#include "fx/periodic_func.h"
#include "fx/piecewise_func.h"
#include "storage/zel_xml.h"

namespace bf {

// Evaluates constant and parabolic functions of time and builds all four function kinds from tags.
// CreateMorphFuncByTag picks a table row by Type, makes the object and lets the row's reader fill
// it; AddFuncToLib then hands it to the library. Parameters are set in two steps: GetParamIdx
// turns a name into an index and SetParam writes to it. Index 0 is the weight held by the base
// class, derived classes here number theirs from 1, and whatever they don't know passes down to
// the base, which throws.
int TZelMorphFunc::GetParamIdx(std::string_view name) const {
  if (name == "Weight") return 0;
  FailParamName(name);
}

// Last stop of the chain, so an index no derived class handled ends here. Only the first component
// is used as the weight.
void TZelMorphFunc::SetParam(int index, const TVect& values) {
  if (index != 0) FailParamIndex(index);
  Weight = values[0];
}

// Owned is copied with the rest, so whoever makes a private copy or a library member must set the
// flag after this call.
bool TZelMorphFunc::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelMorphFunc*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  Dim = other->Dim;
  Owned = other->Owned;
  Weight = other->Weight;
  return true;
}

// Throws on every path, which is why GetParamIdx can end with this call and no return value.
void TZelMorphFunc::FailParamName(std::string_view name) const {
  throw std::runtime_error("[TZelMorphFunc.GetParamIdx]: Invalid " + std::string(ClassName()) + " function " +
                           Quoted(Name()) + " parameter " + Quoted(name));
}

void TZelMorphFunc::FailParamIndex(int index) const {
  throw std::runtime_error("[TZelMorpFunc.SetParam]: Invalid " + std::string(ClassName()) + " function " +
                           Quoted(Name()) + " parameter index " + std::to_string(index));
}

bool TZelConstantFunc::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelConstantFunc*>(&source);
  // The class is tested before the base copies anything, so a source of another kind leaves the
  // target untouched.
  if (other == nullptr || !TZelMorphFunc::Assign(source)) return false;
  Value = other->Value;
  return true;
}

TVect TZelConstantFunc::GetValue(uint32_t) const {
  TVect r;
  // Components beyond the function's count stay zero, so they add nothing to a morph's sum.
  for (int i = 0; i < Components(); ++i) r[i] = Value[i];
  return r;
}

int TZelConstantFunc::GetParamIdx(std::string_view name) const {
  return name == "Value" ? 1 : TZelMorphFunc::GetParamIdx(name);
}

void TZelConstantFunc::SetParam(int index, const TVect& values) {
  if (index != 1) return TZelMorphFunc::SetParam(index, values);
  for (int i = 0; i < Components(); ++i) Value[i] = values[i];
}

bool TZelParabolicFunc::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelParabolicFunc*>(&source);
  if (other == nullptr || !TZelMorphFunc::Assign(source)) return false;
  StartPosition = other->StartPosition;
  StartVelocity = other->StartVelocity;
  Acceleration = other->Acceleration;
  return true;
}

// Time is turned into seconds and the squared term has no factor of one half. Start 1, velocity 2
// and acceleration 3 at 2000 ms give 1 + 4 + 12 = 17.
TVect TZelParabolicFunc::GetValue(uint32_t timeMs) const {
  const double s = timeMs * 0.001;
  TVect r;
  for (int i = 0; i < Components(); ++i)
    r[i] = static_cast<float>(StartPosition[i] + StartVelocity[i] * s + Acceleration[i] * s * s);
  return r;
}

// These numbers must match the cases in SetParam below; morphs store the index, not the name.
int TZelParabolicFunc::GetParamIdx(std::string_view name) const {
  if (name == "StartPosition") return 1;
  if (name == "StartVelocity") return 2;
  if (name == "Acceleration") return 3;
  return TZelMorphFunc::GetParamIdx(name);
}

void TZelParabolicFunc::SetParam(int index, const TVect& values) {
  switch (index) {
    case 1:
      StartPosition = values;
      break;
    case 2:
      StartVelocity = values;
      break;
    case 3:
      Acceleration = values;
      break;
    default:
      TZelMorphFunc::SetParam(index, values);
  }
}

namespace {

// A missing child tag leaves the field at its default instead of raising.
void ReadVector(const TZelXMLTag& tag, std::string_view child, TVect& out) {
  if (const TZelXMLTag* c = tag.FindChild(child)) out = StrToVect(c->Text);
}

// The cast is unchecked here and in the other readers. It holds because each table row pairs a
// reader with the class that its Make creates.
void ReadConstant(TZelMorphFunc& f, const TZelXMLTag& tag) {
  ReadVector(tag, "Value", static_cast<TZelConstantFunc&>(f).Value);
}

void ReadParabolic(TZelMorphFunc& f, const TZelXMLTag& tag) {
  auto& p = static_cast<TZelParabolicFunc&>(f);
  ReadVector(tag, "StartPosition", p.StartPosition);
  ReadVector(tag, "StartVelocity", p.StartVelocity);
  ReadVector(tag, "Acceleration", p.Acceleration);
}

void ReadPeriodic(TZelMorphFunc& f, const TZelXMLTag& tag) {
  auto& p = static_cast<TZelPeriodicFunc&>(f);
  const char* names[3] = {"XParam", "YParam", "ZParam"};
  // Components are independent: one without a tag keeps its default record while the others are
  // parsed.
  for (int i = 0; i < 3; ++i)
    if (const TZelXMLTag* c = tag.FindChild(names[i])) p.Records[i] = ParsePeriodicExpression(c->Text);
}

void ReadPiecewise(TZelMorphFunc& f, const TZelXMLTag& tag) {
  if (const TZelXMLTag* c = tag.FindChild("Script")) ApplyScript(static_cast<TZelPiecewiseFunc&>(f), c->Text);
}

// The function kinds by their Type attribute; a new kind joins here.
struct TFuncKind {
  std::string_view Type;
  std::unique_ptr<TZelMorphFunc> (*Make)();
  // Called on the object made by the same row, after its name and Dim have been set.
  void (*Read)(TZelMorphFunc&, const TZelXMLTag&);
};

template <typename T>
std::unique_ptr<TZelMorphFunc> MakeFunc() {
  return std::make_unique<T>();
}

// Type is compared exactly, including case. A row with a mismatched pair would compile and then
// cast to the wrong class.
const TFuncKind FuncKinds[] = {
    {"constant", MakeFunc<TZelConstantFunc>, ReadConstant},
    {"piecewise", MakeFunc<TZelPiecewiseFunc>, ReadPiecewise},
    {"periodic", MakeFunc<TZelPeriodicFunc>, ReadPeriodic},
    {"parabolic", MakeFunc<TZelParabolicFunc>, ReadParabolic},
};

const std::string FuncTagPrefix = "[CreateMorphFuncByTag]: ";

}  // namespace

// A missing or foreign tag gives nullptr, while a <Function> tag with a missing or invalid Dim or
// Type throws. A missing Name is accepted.
std::unique_ptr<TZelMorphFunc> CreateMorphFuncByTag(const TZelXMLTag* tag) {
  if (tag == nullptr || tag->Name != "Function") return nullptr;
  const TZelParserAttribute* dim = tag->FindAttribute("Dim");
  if (dim == nullptr) throw std::runtime_error(FuncTagPrefix + "<Function> tag has no " + Quoted("Dim") + " attribute");
  const TZelParserAttribute* type = tag->FindAttribute("Type");
  if (type == nullptr)
    throw std::runtime_error(FuncTagPrefix + "<Function> tag has no " + Quoted("Type") + " attribute");
  const TFuncKind* kind = nullptr;
  for (const TFuncKind& k : FuncKinds)
    if (type->Value == k.Type) kind = &k;
  if (kind == nullptr)
    throw std::runtime_error(FuncTagPrefix + "Invalid <Function> tag " + Quoted("Type") + " attribute value");
  const int32_t dimValue = StrToIntStrict(dim->Value);
  // Every record of a function holds three components, so a wider count would reach past them.
  if (dimValue < 1 || dimValue > 3)
    throw std::runtime_error(FuncTagPrefix + "Invalid <Function> tag " + Quoted("Dim") + " attribute value");
  std::unique_ptr<TZelMorphFunc> func = kind->Make();
  const TZelParserAttribute* name = tag->FindAttribute("Name");
  func->SetName(name != nullptr ? name->Value : "");
  // Set before Read runs, so a reader can rely on the final component count. The narrowing is
  // exact after the check for 1 to 3.
  func->Dim = static_cast<uint8_t>(dimValue);
  kind->Read(*func, *tag);
  return func;
}

int AddFuncToLib(TZelMorphFuncLib* lib, std::unique_ptr<TZelMorphFunc> func) {
  if (lib == nullptr) throw std::runtime_error("[AddFuncToLib]: Library reference is invalid");
  if (func == nullptr) throw std::runtime_error("[AddFuncToLib]: Function reference is invalid");
  const int existing = lib->IndexOfName(func->Name());
  // The answer is the index of the earlier function, and the new one is destroyed on return.
  // Callers must therefore not keep a pointer to what they passed in.
  if (existing >= 0) {
    WriteLog("[AddFuncToLib]: Function " + Quoted(func->Name()) + " is defined twice; the first one is kept");
    return existing;
  }
  // Marks the function as a shared library member; this must come before the move, which leaves
  // func empty.
  func->Owned = false;
  return lib->Add(std::move(func));
}

}  // namespace bf
