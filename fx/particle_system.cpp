// particle_system.cpp
#include "fx/particle_system.h"

#include <algorithm>
#include <string>

#include "base/helpers.h"
#include "fx/particle_effect.h"
#include "fx/piecewise_func.h"

namespace bf {

namespace {

// The value of a parameter without a morph, by its position in the template.
TVect DefaultValue(size_t position) {
  // Positions are slot indexes, so a third parameter without a morph holds 255, 255, 255.
  // UpdateParticle skips such slots and leaves the value alone.
  switch (position) {
    case 1:
      return TVect{{1, 0, 0}};
    case 2:
      return TVect{{255, 255, 255}};
    case 5:
      return TVect{{1, 1, 1}};
    default:
      return TVect{};
  }
}

}  // namespace

// Needs a System with a Template, and no more slots than the template has parameters, since both
// are indexed together.
void TZelParticle::UpdateParticle(uint32_t now) {
  CurrentTime = now;
  const TZelParticleTemplate* tmpl = System->Template;
  for (size_t i = 0; i < Params.size(); ++i) {
    TSlot& slot = Params[i];
    if (slot.Morph == nullptr) continue;
    if (slot.Owned == nullptr) {
      // A shared morph is re-timed for each particle instead of being copied.
      slot.Morph->SetTimeOrigin(BirthTime);
      if (i == 0) slot.Morph->TimeOffset = TimeOffset;
    }
    const TZelParticleParamType& param = tmpl->Params[i];
    const int dim = ClampDim(param.Dim);
    slot.Value =
        dim == 2 && slot.Morph->Dim == 3 ? slot.Morph->GetProjectedValue(now) : slot.Morph->GetMorphValue(now, dim);
    // Tested before the system's position is added, so the limits, both inclusive, are relative to
    // the system. The first breach leaves the later slots at their previous values.
    if (param.LiveValue)
      for (int k = 0; k < dim; ++k)
        if (slot.Value[k] < param.LiveMin[k] || slot.Value[k] > param.LiveMax[k]) {
          Dead = true;
          return;
        }
    // The slot was just evaluated afresh, so the offset does not pile up from update to update.
    if (i == 0)
      for (int k = 0; k < 3; ++k) slot.Value[k] += System->Position[k];
  }
}

int TZelParticle::ParamIndexByName(std::string_view name) const {
  return System != nullptr && System->Template != nullptr ? System->Template->ParamIndexByName(name) : -1;
}

void TZelParticleSystem::ApplyInitSettings(const TZelParticleParamType& param, TZelParticle::TSlot& slot, uint32_t t) {
  TZelMorphLib& lib = Effect->Morphs;
  // The last tree index stands for the slot's own morph, which may be a private clone; earlier
  // ones come from the library. With a tree of 4, 7, 9, index 0 is library morph 4, index 2 is
  // slot.Morph and index 3 is null.
  const auto treeMorph = [&](int index) -> TZelMorph* {
    if (index < 0 || static_cast<size_t>(index) >= param.Tree.size()) return nullptr;
    if (static_cast<size_t>(index) + 1 == param.Tree.size()) return slot.Morph;
    return lib.GetItem(param.Tree[static_cast<size_t>(index)]);
  };
  for (const TMorphInit& block : param.InitMorphs) {
    TZelMorph* target = block.InTree ? treeMorph(block.MorphIndex) : block.PrivateMorph.get();
    if (target == nullptr) continue;
    for (const TInitSetting& s : block.Settings) {
      if (s.Restart) {
        target->SetTimeOrigin(t);
        continue;
      }
      // A fixed value is just Min. A range draws once per component: Min 2, Max 6 and a draw of
      // 0.25 give 3. Changing Dim therefore shifts a seeded sequence.
      TVect v = s.Min;
      if (s.Kind == TValueKind::Range) {
        for (int k = 0; k < ClampDim(param.Dim); ++k)
          v[k] =
              static_cast<float>(s.Min[k] + Effect->RandomSource().Unit() * (static_cast<double>(s.Max[k]) - s.Min[k]));
      } else if (s.Kind == TValueKind::Child) {
        TZelMorph* source = nullptr;
        if (s.SourceSelector == TInitSource::Tree)
          source = treeMorph(s.SourceIndex);
        else if (s.SourceSelector == TInitSource::Library)
          source = lib.GetItem(s.SourceIndex);
        else if (static_cast<size_t>(s.SourceIndex) < param.InitMorphs.size())
          source = param.InitMorphs[static_cast<size_t>(s.SourceIndex)].PrivateMorph.get();
        if (source == nullptr) continue;
        v = source->GetMorphValue(t, source->Dim);
      }
      // The sign picks the meaning: 0 and up index the target's DynamicParams, while negatives
      // encode a TSetter directly, -1 as 0 and -3 as 2. The shift by one tells setter 0 from index
      // 0.
      if (s.Setter >= 0) {
        if (static_cast<size_t>(s.Setter) >= target->DynamicParams.size()) continue;
        const TDynamicParam& d = target->DynamicParams[static_cast<size_t>(s.Setter)];
        target->ApplySetter(d.Setter, d.FuncIndex, d.ParamIndex, v);
      } else {
        target->ApplySetter(static_cast<TSetter>(-1 - s.Setter), s.FuncIndex, s.ParamIndex, v);
      }
    }
  }
}

std::unique_ptr<TZelParticle> TZelParticleSystem::CreateParticle(uint32_t t) {
  auto p = std::make_unique<TZelParticle>();
  p->System = this;
  p->Params.resize(Template->Params.size());
  for (size_t i = 0; i < Template->Params.size(); ++i) {
    const TZelParticleParamType& param = Template->Params[i];
    TZelParticle::TSlot& slot = p->Params[i];
    TZelMorph* morph = Effect->Morphs.GetItem(param.MorphIndex);
    if (morph == nullptr) {
      slot.Value = DefaultValue(i);
      continue;
    }
    if (param.ClonedMorph) {
      slot.Owned = Effect->NewMorph(*morph);
      slot.Owned->SetTimeOrigin(t);
      slot.Owned->Init();
      slot.Morph = slot.Owned.get();
    } else {
      slot.Morph = morph;
    }
    // Must follow the choice of slot.Morph, because treeMorph answers it for the last tree index.
    ApplyInitSettings(param, slot, t);
  }
  p->BirthTime = p->CurrentTime = t;
  return p;
}

void TZelParticleSystem::Throw(int n, bool spaced) {
  if (Template == nullptr || n <= 0) return;
  // The request is cut to the room left in both system and effect: with 9,990 particles here and
  // space in the effect, a throw of 20 makes 10. LastThrow moves even when none fits.
  const int room = std::min(MaxSystemParticles - ParticleCount(), MaxEffectParticles - Effect->ParticleCount());
  n = std::min(n, std::max(room, 0));
  const uint32_t now = Effect->CurrentTime;
  for (int k = 0; k < n; ++k) {
    std::unique_ptr<TZelParticle> p = CreateParticle(now);
    p->SetName(Template->Name() + std::to_string(ParticleCount()));
    // With an InitInterval of 50 the third particle gets 100. The 64-bit product is capped because
    // it could exceed int32_t.
    p->TimeOffset =
        spaced ? static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(k) * InitInterval, 2147483647)) : 0;
    if (!p->Params.empty() && p->Params[0].Owned != nullptr) p->Params[0].Morph->TimeOffset = p->TimeOffset;
    p->UpdateParticle(now);
    Particles.push_back(std::move(p));
  }
  LastThrow = now;
}

bool TZelParticleSystem::Init() {
  if (InitParticles == 0) return true;
  if (PathInterval) {
    // Stays 0 when no path is found, which makes the particles start together. Otherwise the first
    // path function decides: 4000 ms divided by 8 gives 500.
    InitInterval = 0;
    const int position = Template != nullptr ? Template->ParamIndexByName("Position") : -1;
    const TZelMorph* morph =
        position >= 0 ? Effect->Morphs.GetItem(Template->Params[static_cast<size_t>(position)].MorphIndex) : nullptr;
    if (morph != nullptr && IntervalDivisor > 0)
      for (const TZelMorph::TFuncRef& f : morph->Funcs)
        if (const auto* path = dynamic_cast<const TZelPiecewiseFunc*>(f.Func)) {
          InitInterval = static_cast<int32_t>(std::min<int64_t>(path->TotalDuration / IntervalDivisor, 2147483647));
          break;
        }
  }
  Throw(InitParticles, InitInterval != 0);
  return true;
}

void TZelParticleSystem::UpdateSystem(uint32_t now) {
  // Survivors move down in order; a particle goes only while the system holds more than
  // MinParticles, counting those still to come.
  const size_t n = Particles.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    TZelParticle& p = *Particles[i];
    // Strictly greater: born at 200 with a MaxLifetime of 1000, a particle stays at 1200 and is
    // old at 1201.
    const bool old = MaxLifetime != 0 && now - p.BirthTime > MaxLifetime;
    // Five dead particles with MinParticles 3: 5 > 3 and 4 > 3 remove two, then 3 > 3 fails and
    // three stay. Old particles kept this way go on updating; dead ones stay frozen.
    if ((p.Dead || old) && static_cast<int64_t>(kept + (n - i)) > MinParticles) {
      Particles[i].reset();
      continue;
    }
    if (!p.Dead) p.UpdateParticle(now);
    if (kept != i) Particles[kept] = std::move(Particles[i]);
    ++kept;
  }
  Particles.resize(kept);
  // Counted after the removals, and a throw must fit whole: with 8 particles, a throw of 3 and
  // MaxParticles 10, it waits.
  const bool room = static_cast<int64_t>(ParticleCount()) + ParticlesPerThrow <= MaxParticles;
  if (EmissionInterval != 0) {
    if (!Emitting && now - LastEmissionEnd >= EmissionInterval) {
      Emitting = true;
      Throws = 0;
    }
    // At most one throw per update, without catching up on missed intervals. A throw held back by
    // room is not counted in Throws, so the emission lasts longer.
    if (Emitting && ThrowInterval != 0 && now - LastThrow >= ThrowInterval && room) {
      Throw(ParticlesPerThrow, false);
      if (++Throws >= ThrowsPerEmission) {
        Emitting = false;
        LastEmissionEnd = now;
      }
    }
  } else if (ThrowInterval != 0 && now - LastThrow >= ThrowInterval && room) {
    Throw(ParticlesPerThrow, false);
  }
}

void TZelParticleSystem::Reset() {
  Particles.clear();
  LastThrow = LastEmissionEnd = 0;
  Emitting = false;
  Throws = 0;
}

bool TZelParticleSystem::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelParticleSystem*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  // Looked up by name because the source's pointer may belong to another effect; Effect must be
  // set before this call.
  Template =
      other->Template != nullptr && Effect != nullptr ? Effect->Templates.Find(other->Template->Name()) : nullptr;
  InitParticles = other->InitParticles;
  InitInterval = other->InitInterval;
  PathInterval = other->PathInterval;
  IntervalDivisor = other->IntervalDivisor;
  MinParticles = other->MinParticles;
  MaxParticles = other->MaxParticles;
  MaxLifetime = other->MaxLifetime;
  ThrowInterval = other->ThrowInterval;
  EmissionInterval = other->EmissionInterval;
  ParticlesPerThrow = other->ParticlesPerThrow;
  ThrowsPerEmission = other->ThrowsPerEmission;
  FrameCount = other->FrameCount;
  Resource = other->Resource;
  OutputMode = other->OutputMode;
  LastThrow = other->LastThrow;
  LastEmissionEnd = other->LastEmissionEnd;
  Emitting = other->Emitting;
  Throws = other->Throws;
  Position = other->Position;
  // Copied particles point into this system's effect, never into the source's.
  Particles.clear();
  if (Template == nullptr || Effect == nullptr) return true;
  for (const auto& q : other->Particles) {
    auto p = std::make_unique<TZelParticle>();
    p->SetName(q->Name());
    p->System = this;
    p->BirthTime = q->BirthTime;
    p->CurrentTime = q->CurrentTime;
    p->TimeOffset = q->TimeOffset;
    p->Dead = q->Dead;
    // The shorter length keeps Template->Params[i] in range below.
    p->Params.resize(std::min(q->Params.size(), Template->Params.size()));
    for (size_t i = 0; i < p->Params.size(); ++i) {
      const TZelParticle::TSlot& from = q->Params[i];
      TZelParticle::TSlot& to = p->Params[i];
      to.Value = from.Value;
      // A private morph is copied from the particle's own; a shared one is found by its library
      // index, which relies on the effect having copied its morphs in the same order.
      if (from.Owned != nullptr) {
        to.Owned = Effect->NewMorph(*from.Owned);
        to.Morph = to.Owned.get();
      } else if (from.Morph != nullptr) {
        to.Morph = Effect->Morphs.GetItem(Template->Params[i].MorphIndex);
      }
    }
    Particles.push_back(std::move(p));
  }
  return true;
}

}  // namespace bf
