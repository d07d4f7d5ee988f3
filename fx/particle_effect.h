// particle_effect.h: a particle effect, read from one effect file, holds its own libraries of
// functions, morphs, templates and systems. It is usually kept as a prototype, copied for each
// use, started, advanced with UpdateEffect and freed when Finished.
//
//   auto prototype = bf::ReadEffect(text, "efMove.xml", &random);   // raises on a malformed file
//   auto effect = prototype->Clone();
//   bf::ApplyScript(effect->PiecewiseFunc("FContour"), script);
//   effect->StartAt(now);
//   effect->Init();
//   effect->UpdateEffect(now + 16);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "fx/particle_system.h"

namespace bf {

class TZelParser;
class TZelPiecewiseFunc;

constexpr int MaxEffectFuncs = 256;
constexpr int MaxEffectTemplates = 64;
constexpr int MaxEffectSystems = 64;
constexpr size_t MaxEffectFileSize = 1 << 20;
constexpr uint32_t NoLifetime = 4294967295u;

class TZelParticleEffect : public TZelBaseObject {
 public:
  // Ranges draw from `random` (the game's seeded source); without one the effect keeps its own.
  explicit TZelParticleEffect(TRandomSource* random = nullptr);
  std::string_view ClassName() const override { return "TZelParticleEffect"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override {
    return std::make_unique<TZelParticleEffect>(ExternalRandom);
  }
  // A deep copy that holds nothing of the source: morphs, templates, systems and particles are
  // bound to the copy's own libraries.
  bool Assign(const TZelBaseObject& source) override;
  std::unique_ptr<TZelParticleEffect> Clone() const;
  // The initial particles of every system.
  bool Init() override;

  // Reads the bytes of an effect file; `effectName` names the effect in messages until the file
  // names it.
  void LoadFromStream(std::string_view bytes, std::string_view effectName);
  void AnalyzeXML(const TZelParser& doc);

  void StartAt(uint32_t t);
  void SetLifetime(uint32_t ms);
  void UpdateEffect(uint32_t now);

  int ParticleCount() const;
  TRandomSource& RandomSource() { return ExternalRandom != nullptr ? *ExternalRandom : OwnRandom; }
  // A copy of `source` bound to this effect's libraries and random source.
  std::unique_ptr<TZelMorph> NewMorph(const TZelMorph& source);
  // The named function when it is a path; raises otherwise.
  TZelPiecewiseFunc& PiecewiseFunc(std::string_view name);

  uint32_t EffectStart = 0;
  uint32_t CurrentTime = 0;
  int TotalCount = 0;
  bool LifetimeSet = false;
  uint32_t Lifetime = NoLifetime;
  bool MinParticlesSet = false;
  int32_t MinParticles = 0;
  bool Finished = false;
  // Declared in this order so that systems (particles, then their cloned morphs) go first.
  TZelMorphFuncLib Funcs;
  TZelMorphLib Morphs;
  TZelParticleTemplateLib Templates;
  TZelParticleSystemLib Systems;

 private:
  void ReadSystem(const class TZelXMLTag& tag);
  TRandomSource* ExternalRandom;
  TRandomSource OwnRandom;
};

// The bytes of a named archive member, or nothing when there is none. The view must stay valid
// while the reader runs.
using TEffectMemberSource = std::function<std::optional<std::string_view>(std::string_view name)>;

// An effect from the text of its file; raises with the reader's message on a malformed file.
std::unique_ptr<TZelParticleEffect> ReadEffect(std::string_view text, std::string_view name,
                                               TRandomSource* random = nullptr);
// The same from a member; a missing one raises "Can not find " + name + "in file folder".
std::unique_ptr<TZelParticleEffect> ReadEffectMember(const TEffectMemberSource& members, std::string_view name,
                                                     TRandomSource* random = nullptr);

}  // namespace bf
