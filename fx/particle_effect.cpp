// particle_effect.cpp: the effect, its file reader and its deep copy.
#include "fx/particle_effect.h"

#include <stdexcept>
#include <string>

#include "base/float_text.h"
#include "base/helpers.h"
#include "fx/fx_text.h"
#include "fx/piecewise_func.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

const std::string AnalyzePrefix = "[TZelParticleEffect.AnalyzeXML]: ";

// Seconds from a file to milliseconds; huge and negative values saturate rather than wrap.
uint32_t Milliseconds(std::string_view text) {
  // Saturating first keeps the cast in range: "0.25" gives 250, "-1" gives 0 and a huge number
  // gives MaxPieceDuration.
  return static_cast<uint32_t>(RoundEvenSat(StrToFloatStrict(text) * 1000, 0, MaxPieceDuration));
}

}  // namespace

// The source is kept but not owned, so it must outlive this effect and its clones, which draw from
// the same one.
TZelParticleEffect::TZelParticleEffect(TRandomSource* random)
    : TZelBaseObject("TZelParticleEffect"), ExternalRandom(random) {}

std::unique_ptr<TZelParticleEffect> TZelParticleEffect::Clone() const {
  auto copy = std::make_unique<TZelParticleEffect>(ExternalRandom);
  copy->Assign(*this);
  return copy;
}

// Rebuilds the effect in dependency order, functions, morphs, templates, then systems, because
// later objects are bound to libraries filled earlier. A source of another class answers false
// before anything changes.
bool TZelParticleEffect::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelParticleEffect*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  EffectStart = other->EffectStart;
  CurrentTime = other->CurrentTime;
  TotalCount = other->TotalCount;
  LifetimeSet = other->LifetimeSet;
  Lifetime = other->Lifetime;
  MinParticlesSet = other->MinParticlesSet;
  MinParticles = other->MinParticles;
  Finished = other->Finished;
  // Cleared from the dependents down: particles hold plain pointers to morphs, and systems to
  // templates, so those holders go first.
  Systems.Clear();
  Templates.Clear();
  Morphs.Clear();
  if (!Funcs.Assign(other->Funcs)) return false;
  // In library order, so that each morph finds its children among those copied before it.
  for (int i = 0; i < other->Morphs.Count(); ++i)
    if (const TZelMorph* from = other->Morphs.GetItem(i)) Morphs.Add(NewMorph(*from));
  for (int i = 0; i < other->Templates.Count(); ++i) {
    auto t = std::make_unique<TZelParticleTemplate>();
    t->Effect = this;
    t->Assign(*other->Templates.GetItem(i));
    Templates.Add(std::move(t));
  }
  // Systems come last because their Assign finds the template by name in Templates and shared
  // morphs by index in Morphs. Effect must be set before that Assign, or the copy gets neither
  // template nor particles.
  for (int i = 0; i < other->Systems.Count(); ++i) {
    auto s = std::make_unique<TZelParticleSystem>();
    s->Effect = this;
    s->Assign(*other->Systems.GetItem(i));
    Systems.Add(std::move(s));
  }
  return true;
}

// Binds the libraries and the random source before Assign, so that the copy works on this effect
// from the start. The caller owns the result, which is not added to Morphs here.
std::unique_ptr<TZelMorph> TZelParticleEffect::NewMorph(const TZelMorph& source) {
  auto m = std::make_unique<TZelMorph>();
  m->FuncLib = &Funcs;
  m->MorphLib = &Morphs;
  m->Random = &RandomSource();
  m->Assign(source);
  return m;
}

// Call it after StartAt: the particles thrown here are born at CurrentTime, so after StartAt(5000)
// their BirthTime is 5000.
bool TZelParticleEffect::Init() {
  bool ok = true;
  Systems.ForEach([&](TZelParticleSystem& s) { return ok = s.Init(); });
  return ok;
}

void TZelParticleEffect::StartAt(uint32_t t) {
  EffectStart = CurrentTime = t;
  Morphs.ForEach([&](TZelMorph& m) {
    m.SetTimeOrigin(t);
    return true;
  });
}

void TZelParticleEffect::SetLifetime(uint32_t ms) {
  Lifetime = ms;
  LifetimeSet = ms != NoLifetime;
}

// A time before the start is ignored, which also keeps the unsigned now - EffectStart below from
// wrapping to a huge age and ending the effect at once.
void TZelParticleEffect::UpdateEffect(uint32_t now) {
  if (now < EffectStart) return;
  // Set before the systems run, since Throw takes the birth time of new particles from it.
  CurrentTime = now;
  int total = 0;
  Systems.ForEach([&](TZelParticleSystem& s) {
    s.UpdateSystem(now);
    total += s.ParticleCount();
    return true;
  });
  TotalCount = total;
  // Worked out afresh on each update. Started at 1000 with a Lifetime of 500, the effect is
  // finished from 1500 on; with MinParticles set to 0, it is finished once an update leaves no
  // particle.
  Finished = (LifetimeSet && now - EffectStart >= Lifetime) || (MinParticlesSet && total <= MinParticles);
}

// Counts live rather than answering TotalCount, which UpdateEffect refreshes only after its
// systems have run. Throw needs the current figure while they are still emitting.
int TZelParticleEffect::ParticleCount() const {
  int total = 0;
  Systems.ForEach([&](const TZelParticleSystem& s) {
    total += s.ParticleCount();
    return true;
  });
  return total;
}

// The cast turns a missing function and one of another kind into the same null, so one test covers
// both. The reference belongs to this effect's Funcs and ends with it.
TZelPiecewiseFunc& TZelParticleEffect::PiecewiseFunc(std::string_view name) {
  auto* path = dynamic_cast<TZelPiecewiseFunc*>(Funcs.Find(name));
  if (path == nullptr)
    throw std::runtime_error("[TZelParticleEffect]: Effect " + Quoted(Name()) + " has no path function " +
                             Quoted(name));
  return *path;
}

// The name is set first so that messages can quote it even when the text is refused. A text of
// exactly MaxEffectFileSize bytes still passes; a longer one is refused before parsing.
void TZelParticleEffect::LoadFromStream(std::string_view text, std::string_view effectName) {
  SetName(effectName);
  if (Trim(text).empty())
    throw std::runtime_error("[TZelParticleEffect.LoadFromStream]: Invalid effect " + Quoted(effectName) +
                             " XML stream");
  if (text.size() > MaxEffectFileSize)
    throw std::runtime_error("[TZelParticleEffect.LoadFromStream]: Effect " + Quoted(effectName) +
                             " is larger than 1 MiB");
  TZelParser doc;
  doc.LoadFromText(text);
  AnalyzeXML(doc);
}

// Reads the sections in a fixed order, whatever their order in the file, because morphs are made
// from the function library and systems look up templates.
void TZelParticleEffect::AnalyzeXML(const TZelParser& doc) {
  const TZelXMLTag* root = doc.FindChild("ParticleEffect");
  if (root == nullptr)
    throw std::runtime_error(AnalyzePrefix + "Effect " + Quoted(Name()) +
                             " XML description has no <ParticleEffect> tag");
  const TZelParserAttribute* name = root->FindAttribute("Name");
  if (name == nullptr)
    throw std::runtime_error(AnalyzePrefix + "Tag <ParticleEffect> has no " + Quoted("Name") + " attribute");
  SetName(name->Value);
  const std::string effect = "Effect " + Quoted(Name());
  if (const TZelParserAttribute* lifetime = root->FindAttribute("Lifetime")) SetLifetime(Milliseconds(lifetime->Value));
  if (const TZelParserAttribute* min = root->FindAttribute("MinParticles")) {
    MinParticlesSet = true;
    MinParticles = StrToIntStrict(min->Value);
  }
  // The four tags must be present, even if empty, and are found before the first is read, so a
  // missing one raises with the libraries still as they were.
  const char* sections[] = {"Functions", "Morphs", "Particles", "ParticleSystems"};
  const TZelXMLTag* found[4] = {};
  for (int i = 0; i < 4; ++i) {
    found[i] = root->FindChild(sections[i]);
    if (found[i] == nullptr)
      throw std::runtime_error(AnalyzePrefix + effect + " XML description has no <" + sections[i] + "> tag");
  }
  const std::string limit = AnalyzePrefix + "Effect " + Quoted(Name()) + " has more than ";
  for (const auto& f : found[0]->Children) {
    if (Funcs.Count() >= MaxEffectFuncs)
      throw std::runtime_error(limit + std::to_string(MaxEffectFuncs) + " functions");
    AddFuncToLib(&Funcs, CreateMorphFuncByTag(f.get()));
  }
  for (const auto& m : found[1]->Children) {
    std::unique_ptr<TZelMorph> morph = CreateMorphByTag(m.get(), &Funcs, &Morphs);
    if (morph != nullptr) morph->Random = &RandomSource();
    AddMorphToLib(&Morphs, std::move(morph));
  }
  for (const auto& p : found[2]->Children) {
    if (p->Name != "Particle") continue;
    const TZelParserAttribute* pname = p->FindAttribute("Name");
    if (pname == nullptr) throw std::runtime_error("<Particle> tag has no " + Quoted("Name") + " attribute");
    // A second Particle tag of the same name extends the template already stored, and only new
    // names are tested against the limit.
    TZelParticleTemplate* t = Templates.Find(pname->Value);
    if (t == nullptr) {
      if (Templates.Count() >= MaxEffectTemplates)
        throw std::runtime_error(limit + std::to_string(MaxEffectTemplates) + " particle templates");
      auto created = std::make_unique<TZelParticleTemplate>();
      created->SetName(pname->Value);
      created->Effect = this;
      t = created.get();
      Templates.Add(std::move(created));
    }
    for (const auto& param : p->Children) t->AddParamTypeByTag(*param);
  }
  for (const auto& s : found[3]->Children)
    if (s->Name == "ParticleSystem") ReadSystem(*s);
}

namespace {

// Counts that size allocations are bounded, so that a typo cannot ask for billions of particles.
int32_t Count(std::string_view tag, std::string_view text, int32_t max) {
  const int32_t n = StrToIntStrict(text);
  if (n < 0 || n > max)
    throw std::runtime_error(AnalyzePrefix + "<" + std::string(tag) + "> value " + Quoted(text) + " is outside 0.." +
                             std::to_string(max));
  return n;
}

// The ParticleSystem child tags and what each sets.
struct TSystemField {
  std::string_view Tag;
  void (*Read)(TZelParticleSystem&, std::string_view tag, std::string_view text);
};

const TSystemField SystemFields[] = {
    {"Position", [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.Position = StrToVect(t); }},
    {"InitParticles", [](TZelParticleSystem& s, std::string_view g,
                         std::string_view t) { s.InitParticles = Count(g, t, MaxSystemParticles); }},
    {"InitInterval",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) {
       // Two forms: "/8" sets PathInterval and a divisor of 8, from which Init later derives the
       // interval using a path's duration; "0.05" is a plain time of 50 ms.
       const std::string text = Trim(t);
       s.PathInterval = !text.empty() && text.front() == '/';
       if (s.PathInterval)
         s.IntervalDivisor = StrToIntStrict(std::string_view(text).substr(1));
       else
         s.InitInterval = static_cast<int32_t>(Milliseconds(text));
     }},
    {"MinParticles",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.MinParticles = StrToIntStrict(t); }},
    {"MaxParticles",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.MaxParticles = StrToIntStrict(t); }},
    {"ThrowInterval",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.ThrowInterval = Milliseconds(t); }},
    {"ParticlesPerThrow", [](TZelParticleSystem& s, std::string_view g,
                             std::string_view t) { s.ParticlesPerThrow = Count(g, t, MaxSystemParticles); }},
    {"EmissionInterval",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.EmissionInterval = Milliseconds(t); }},
    {"ThrowsPerEmission",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.ThrowsPerEmission = StrToIntStrict(t); }},
    {"MaxLifetime",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.MaxLifetime = Milliseconds(t); }},
    {"FrameCount",
     [](TZelParticleSystem& s, std::string_view g, std::string_view t) { s.FrameCount = Count(g, t, 4096); }},
    {"Resource", [](TZelParticleSystem& s, std::string_view,
                    std::string_view t) { s.Resource = Trim(t).substr(0, MaxObjectNameLength); }},
    {"OutputMode",
     [](TZelParticleSystem& s, std::string_view, std::string_view t) { s.OutputMode = StrToIntStrict(t); }},
};

}  // namespace

// A repeated name updates the stored system: its child tags overwrite fields, while the Template
// attribute is still required but does not change the template.
void TZelParticleEffect::ReadSystem(const TZelXMLTag& tag) {
  const TZelParserAttribute* name = tag.FindAttribute("Name");
  if (name == nullptr) throw std::runtime_error("<ParticleSystem> tag has no " + Quoted("Name") + " attribute");
  const TZelParserAttribute* templ = tag.FindAttribute("Template");
  if (templ == nullptr) throw std::runtime_error("<ParticleSystem> tag has no " + Quoted("Template") + " attribute");
  TZelParticleSystem* system = Systems.Find(name->Value);
  if (system == nullptr) {
    if (Systems.Count() >= MaxEffectSystems)
      throw std::runtime_error(AnalyzePrefix + "Effect " + Quoted(Name()) + " has more than " +
                               std::to_string(MaxEffectSystems) + " particle systems");
    auto created = std::make_unique<TZelParticleSystem>();
    created->SetName(name->Value);
    created->Effect = this;
    // Needs the templates to have been read. An unknown name gives null, and the system is kept
    // but emits nothing.
    created->Template = Templates.Find(templ->Value);
    system = created.get();
    Systems.Add(std::move(created));
  }
  // Tags without a row in SystemFields are passed over, and when a tag is repeated the last one
  // wins.
  for (const auto& child : tag.Children)
    for (const TSystemField& field : SystemFields)
      if (child->Name == field.Tag) field.Read(*system, field.Tag, child->Text);
}

std::unique_ptr<TZelParticleEffect> ReadEffect(std::string_view text, std::string_view name, TRandomSource* random) {
  auto effect = std::make_unique<TZelParticleEffect>(random);
  effect->LoadFromStream(text, name);
  return effect;
}

std::unique_ptr<TZelParticleEffect> ReadEffectMember(const TEffectMemberSource& members, std::string_view name,
                                                     TRandomSource* random) {
  // No value means a missing member; a member that exists but is empty passes this test and is
  // refused by LoadFromStream instead.
  const std::optional<std::string_view> bytes = members(name);
  if (!bytes) throw std::runtime_error("Can not find " + std::string(name) + "in file folder");
  return ReadEffect(*bytes, name, random);
}

}  // namespace bf
