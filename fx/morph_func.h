// morph_func.h: morph functions, which map a time in milliseconds to a vector of 1 to 3
// components, and their libraries. The kinds are a constant, a parabola, a periodic sine
// expression per component (periodic_func.h) and a path of straight and Bezier pieces
// (piecewise_func.h); CreateMorphFuncByTag makes each from its <Function> tag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fx/fx_vector.h"
#include "fx/zel_object.h"

namespace bf {

class TZelXMLTag;

class TZelMorphFunc : public TZelBaseObject {
 public:
  // Components at and beyond Dim are 0. Allocates nothing.
  virtual TVect GetValue(uint32_t timeMs) const = 0;
  // Index of a parameter by its exact name; 0 is "Weight" for every kind. Raises for unknown names.
  virtual int GetParamIdx(std::string_view name) const;
  virtual void SetParam(int index, const TVect& values);
  void SetParamByName(std::string_view name, const TVect& values) { SetParam(GetParamIdx(name), values); }
  bool Assign(const TZelBaseObject& source) override;

  // The reader refuses anything outside 1..3, and the evaluation clamps again.
  uint8_t Dim = 2;
  bool Owned = true;  // false for a library member, which its library frees
  float Weight = 1.0f;

 protected:
  using TZelBaseObject::TZelBaseObject;
  [[noreturn]] void FailParamName(std::string_view name) const;
  [[noreturn]] void FailParamIndex(int index) const;
  int Components() const { return ClampDim(Dim); }
};

using TZelMorphFuncLib = TZelStaticCollection<TZelMorphFunc>;

class TZelConstantFunc : public TZelMorphFunc {
 public:
  TZelConstantFunc() : TZelMorphFunc("TZelConstantFunc") {}
  std::string_view ClassName() const override { return "TZelConstantFunc"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelConstantFunc>(); }
  bool Assign(const TZelBaseObject& source) override;
  TVect GetValue(uint32_t timeMs) const override;
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const TVect& values) override;

  TVect Value;
};

// StartPosition + StartVelocity s + Acceleration s², s in seconds (no factor one half).
class TZelParabolicFunc : public TZelMorphFunc {
 public:
  TZelParabolicFunc() : TZelMorphFunc("TZelParabolicFunc") {}
  std::string_view ClassName() const override { return "TZelParabolicFunc"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelParabolicFunc>(); }
  bool Assign(const TZelBaseObject& source) override;
  TVect GetValue(uint32_t timeMs) const override;
  int GetParamIdx(std::string_view name) const override;
  void SetParam(int index, const TVect& values) override;

  TVect StartPosition, StartVelocity, Acceleration;
};

// A new function from a <Function> tag; nullptr when the tag is missing or not a Function.
std::unique_ptr<TZelMorphFunc> CreateMorphFuncByTag(const TZelXMLTag* tag);

// Appends `func` and clears its Owned flag, answering its index. When a member of that name
// (ignoring case) exists, its index is answered and `func` is destroyed here.
int AddFuncToLib(TZelMorphFuncLib* lib, std::unique_ptr<TZelMorphFunc> func);

}  // namespace bf
