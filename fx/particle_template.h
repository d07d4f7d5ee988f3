// particle_template.h: a particle template lists the parameters of its particles (Position,
// Alpha, Color, ColorValue, Frame, Size, then any others), each driven by a morph of the effect,
// with the initial settings a particle applies to morphs at its birth.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fx/morph.h"

namespace bf {

class TZelParticleEffect;
class TZelXMLTag;

constexpr size_t MaxTemplateParams = 32;
constexpr size_t MaxInitBlocks = 16;
constexpr size_t MaxInitSettings = 16;

enum class TInitSource : uint8_t { Tree, Library, Private };

// One setting of an initial block. Setter >= 0 is the index of the target morph's dynamic
// parameter, whose kind it applies; -1 Position, -2 Rotation, -3 Scale, -4 StartTime and
// -5 a function parameter otherwise.
struct TInitSetting {
  int Setter = -1;
  int FuncIndex = -1;
  int ParamIndex = -1;
  TValueKind Kind = TValueKind::Fixed;
  TInitSource SourceSelector = TInitSource::Tree;
  int SourceIndex = -1;  // tree index, library index or block index, by SourceSelector
  TVect Min, Max;
  bool Restart = false;  // StartTime "T": the target's time starts at the particle's birth
};

struct TMorphInit {
  int MorphIndex = -1;  // into the parameter's tree, or into the effect's morph library
  bool InTree = false;
  // For a library morph: a copy made when the effect is read, never initialised.
  std::unique_ptr<TZelMorph> PrivateMorph;
  std::vector<TInitSetting> Settings;
};

using TMorphInits = std::vector<TMorphInit>;

struct TZelParticleParamType {
  std::string Name;
  uint8_t Dim = 1;
  int MorphIndex = -1;
  bool ClonedMorph = false;
  TMorphInits InitMorphs;
  bool LiveValue = false;
  TVect LiveMin, LiveMax;
  // The library indices of the morph's tree (its descendants, then the morph itself last).
  std::vector<int> Tree;
};

using TZelParticleParamTypes = std::vector<TZelParticleParamType>;

class TZelParticleTemplate : public TZelBaseObject {
 public:
  TZelParticleTemplate();
  std::string_view ClassName() const override { return "TZelParticleTemplate"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelParticleTemplate>(); }
  // Private morphs are copied anew, bound to this template's effect.
  bool Assign(const TZelBaseObject& source) override;

  int ParamIndexByName(std::string_view name) const;
  void AddParamTypeByTag(const TZelXMLTag& tag);

  TZelParticleEffect* Effect = nullptr;
  TZelParticleParamTypes Params;

 private:
  void ReadInitMorphs(TZelParticleParamType& param, const TZelXMLTag& tag);
  void ReadInitSetting(TZelParticleParamType& param, TMorphInit& block, const TZelXMLTag& tag);
  void OrderInitMorphs(TZelParticleParamType& param);
  TZelMorph* TreeMorph(const TZelParticleParamType& param, int index) const;
};

using TZelParticleTemplateLib = TZelStaticCollection<TZelParticleTemplate>;

}  // namespace bf
