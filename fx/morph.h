// morph.h: a morph turns time into the value of one particle parameter: the weighted sum of its
// functions, then an optional scale, rotation and position, and for three components a camera
// projection onto the 800 x 600 screen. Properties may be fixed, random ranges drawn at Init, or
// the live value of a child morph.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "fx/morph_func.h"
#include "fx/rotator.h"

namespace bf {

class TZelXMLTag;
class TZelMorph;
using TZelMorphLib = TZelStaticCollection<TZelMorph>;

// Read-time bounds that keep a hostile file's morphs small and their evaluation cheap: child
// bindings form chains at most MaxChildDepth deep, and a morph's tree of descendants is at most
// MaxMorphTree entries (diamond-shaped bindings would otherwise grow it exponentially).
constexpr size_t MaxMorphFuncs = 16;
constexpr size_t MaxMorphProperties = 16;
constexpr int MaxChildDepth = 8;
constexpr size_t MaxMorphTree = 256;
constexpr int MaxMorphsPerEffect = 256;

enum class TSetter : uint8_t { Position, Rotation, Scale, StartTime, FuncParam };
enum class TValueKind : uint8_t { Fixed, Range, Child };

struct TDynamicParam {
  TSetter Setter = TSetter::Position;
  int FuncIndex = -1;
  int ParamIndex = -1;
  TValueKind Kind = TValueKind::Fixed;
  int ChildIndex = -1;
  TVect Min, Max;  // Min is the value of a fixed one
};

using TZelDynamicParams = std::vector<TDynamicParam>;

class TZelMorph : public TZelBaseObject {
 public:
  struct TFuncRef {
    TZelMorphFunc* Func = nullptr;
    std::unique_ptr<TZelMorphFunc> Owned;  // set for a clone of the morph's own
  };
  struct TChild {
    TZelMorph* Morph = nullptr;  // a member of MorphLib, not owned
    TVect Last;
  };
  using TZelMorphFuncs = std::vector<TFuncRef>;
  using TChildMorphs = std::vector<TChild>;

  TZelMorph() : TZelBaseObject("TZelMorph") {}
  std::string_view ClassName() const override { return "TZelMorph"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelMorph>(); }
  // The caller binds FuncLib and MorphLib to the copy's owner first. Owned clones are copied from
  // the source's clones with their settings; shared functions and children are found again by
  // name in the copy's libraries.
  bool Assign(const TZelBaseObject& source) override;
  // Draws the ranges and reads the children, for a morph that a particle cloned for itself.
  bool Init() override;

  void SetDim(int d);
  // Children follow, so a child-bound property keeps pace with its parent.
  void SetTimeOrigin(int64_t t) {
    TimeOrigin = t;
    if (!ChildMorphs.empty()) SetChildrenTimeOrigin(t);
  }
  void SetStartTime(int32_t ms);

  int AddFunc(TZelMorphFunc* func);
  int AddFuncClone(const TZelMorphFunc& func);
  int FuncIndexByName(std::string_view name) const;
  int ChildIndexByName(std::string_view name) const;
  int AddChild(std::string_view name);

  void AddFuncByTag(const TZelXMLTag& tag);
  void AddParamByTag(const TZelXMLTag& tag);
  // Applies a value with the fixed setter of its kind.
  void ApplySetter(TSetter setter, int funcIndex, int paramIndex, const TVect& v);

  // Allocate nothing. A local time before the morph's start holds the start value.
  TVect GetMorphValue(uint32_t t, int components);
  // (centre x + x k, centre y - y k) with k = D / (D + z); NaN where D + z is 0.
  TVect GetProjectedValue(uint32_t t);

  // The morph's descendants (for each child its own descendants, then the children) and then the
  // morph itself. Raises past MaxMorphTree entries.
  std::vector<TZelMorph*> MorphTree();
  int ChildDepth() const;

  uint8_t Dim = 2;
  int64_t TimeOrigin = 0;
  int32_t StartTime = 0;
  int32_t TimeOffset = 0;
  TZelMorphFuncLib* FuncLib = nullptr;
  TZelMorphLib* MorphLib = nullptr;
  TRandomSource* Random = nullptr;  // bound by the owner like the libraries; none: ranges give their minimum
  TZelMorphFuncs Funcs;
  int32_t CentreX = 400, CentreY = 300;
  float CameraDistance = 720.0f;
  TVect Scale{{1, 1, 1}};
  TVect Position;
  float Rotation = 0;
  TMatrix4 RotationMatrix;
  TZelRotator Rotator;
  TZelDynamicParams DynamicParams;
  int ChildBound = 0;
  TChildMorphs ChildMorphs;
  bool ScaleSet = false, RotationSet = false, PositionSet = false;

 private:
  void SetChildrenTimeOrigin(int64_t t);
  void ReadValue(TSetter setter, int funcIndex, int paramIndex, std::string_view text);
  void AddDynamic(const TDynamicParam& param);
  void CollectDescendants(std::vector<TZelMorph*>& out) const;
};

// A new morph from a <Morph> tag bound to the given libraries; nullptr when the tag is missing or
// not a Morph.
std::unique_ptr<TZelMorph> CreateMorphByTag(const TZelXMLTag* tag, TZelMorphFuncLib* funcLib, TZelMorphLib* morphLib);

// Appends `morph`, answering its index; a member of that name (ignoring case) answers its own and
// `morph` is destroyed here.
int AddMorphToLib(TZelMorphLib* lib, std::unique_ptr<TZelMorph> morph);

}  // namespace bf
