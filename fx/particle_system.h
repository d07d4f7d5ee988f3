// particle_system.h: particles and the systems that emit them. A particle evaluates one morph per
// template parameter on every update; a system throws particles of its template on a schedule and
// retires the dead and the old.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fx/particle_template.h"

namespace bf {

class TZelParticleSystem;

// Hostile files cannot make a system or an effect grow without bound.
constexpr int MaxSystemParticles = 10'000;
constexpr int MaxEffectParticles = 20'000;

class TZelParticle : public TZelBaseObject {
 public:
  struct TSlot {
    TZelMorph* Morph = nullptr;        // the effect's morph, or Owned
    std::unique_ptr<TZelMorph> Owned;  // a morph cloned for this particle
    TVect Value;
  };
  using TZelParticleParams = std::vector<TSlot>;

  TZelParticle() : TZelBaseObject("TZelParticle") {}
  std::string_view ClassName() const override { return "TZelParticle"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelParticle>(); }

  // Evaluates every slot at `now`; allocates nothing.
  void UpdateParticle(uint32_t now);
  int ParamIndexByName(std::string_view name) const;

  TZelParticleSystem* System = nullptr;
  TZelParticleParams Params;
  uint32_t BirthTime = 0;
  uint32_t CurrentTime = 0;
  int32_t TimeOffset = 0;
  bool Dead = false;
};

using TZelParticles = std::vector<std::unique_ptr<TZelParticle>>;

class TZelParticleSystem : public TZelBaseObject {
 public:
  TZelParticleSystem() : TZelBaseObject("TZelParticleSystem") {}
  std::string_view ClassName() const override { return "TZelParticleSystem"; }
  std::unique_ptr<TZelBaseObject> NewOfSameClass() const override { return std::make_unique<TZelParticleSystem>(); }
  // The copy's template is found by name in its own effect, and its particles are re-bound to
  // that effect's morphs.
  bool Assign(const TZelBaseObject& source) override;
  // Throws the initial particles.
  bool Init() override;

  void UpdateSystem(uint32_t now);
  void Throw(int n, bool spaced);
  // Forgets every particle and the emission state, as before the first start.
  void Reset();
  int ParticleCount() const { return static_cast<int>(Particles.size()); }
  TZelParticle* Particle(int index) const {
    return index >= 0 && index < ParticleCount() ? Particles[static_cast<size_t>(index)].get() : nullptr;
  }

  TZelParticleEffect* Effect = nullptr;
  TZelParticleTemplate* Template = nullptr;  // none: the system never emits
  TZelParticles Particles;
  int32_t InitParticles = 0;
  int32_t InitInterval = 0;  // ms
  bool PathInterval = false;
  int32_t IntervalDivisor = 0;
  int32_t MinParticles = 0;
  int32_t MaxParticles = 2147483647;
  uint32_t MaxLifetime = 0;  // ms; 0 is no limit
  uint32_t ThrowInterval = 0, EmissionInterval = 0;
  int32_t ParticlesPerThrow = 0, ThrowsPerEmission = 0;
  int32_t FrameCount = 0;
  std::string Resource;
  int32_t OutputMode = 0;
  uint32_t LastThrow = 0, LastEmissionEnd = 0;
  bool Emitting = false;
  int32_t Throws = 0;
  TVect Position;

 private:
  std::unique_ptr<TZelParticle> CreateParticle(uint32_t t);
  void ApplyInitSettings(const TZelParticleParamType& param, TZelParticle::TSlot& slot, uint32_t t);
};

using TZelParticleSystemLib = TZelStaticCollection<TZelParticleSystem>;

}  // namespace bf
