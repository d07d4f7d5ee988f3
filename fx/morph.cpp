// morph.cpp
#include "fx/morph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/float_text.h"
#include "base/helpers.h"
#include "fx/fx_text.h"
#include "storage/zel_xml.h"

namespace bf {

// Builds morphs from tags and evaluates them at a given time. CreateMorphByTag binds the
// libraries, then reads functions and properties; a property becomes an immediate setting, a
// random range or a link to a child morph, the latter two kept in DynamicParams. Init draws the
// ranges and applies first child values, and GetMorphValue refreshes the child links, sums the
// weighted functions and applies scale, rotation and position. ApplySetter is the shared route by
// which these values reach the fields. Dynamic parameters name functions and children by index, so
// the order of Funcs and ChildMorphs must not change once they are recorded.
void TZelMorph::SetDim(int d) {
  // An unchanged or out-of-range count is ignored. Dim starts at 2, so the rotator is filled only
  // on a change to 3.
  if (d == Dim || d <= 0 || d >= 4) return;
  Dim = static_cast<uint8_t>(d);
  if (d != 3) return;
  Rotator.Clear();
  Rotator.AddItem('X', 1, 0, TVect{});
  Rotator.AddItem('Y', 2, 0, TVect{});
  Rotator.AddItem('Z', 3, 0, TVect{});
  // GetMorphValue reads only this cached matrix, so a change to Rotator has no effect on the
  // result until Total is copied here again.
  RotationMatrix = Rotator.Total;
}

// Recurses through SetTimeOrigin, so the whole subtree gets the same origin. Children belong to
// the library, so other morphs bound to them see the change too.
void TZelMorph::SetChildrenTimeOrigin(int64_t t) {
  for (TChild& c : ChildMorphs)
    if (c.Morph != nullptr) c.Morph->SetTimeOrigin(t);
}

// Overwrites the start of the children and, through recursion, of their descendants; whatever
// start they had before is lost.
void TZelMorph::SetStartTime(int32_t ms) {
  StartTime = ms;
  for (TChild& c : ChildMorphs)
    if (c.Morph != nullptr) c.Morph->SetStartTime(ms);
}

// Stores a plain pointer without taking ownership, so the function must outlive the morph. A null
// function or one with another component count gives -1 and adds nothing.
int TZelMorph::AddFunc(TZelMorphFunc* func) {
  if (func == nullptr || func->Dim != Dim) return -1;
  Funcs.push_back({func, nullptr});
  return static_cast<int>(Funcs.size()) - 1;
}

namespace {

// Makes a private copy through the virtual factory, so the derived class and its settings survive.
// Func points at the heap object, not at the unique_ptr, and so stays valid when the vector moves
// its entries.
TZelMorph::TFuncRef OwnedCopy(const TZelMorphFunc& func) {
  std::unique_ptr<TZelBaseObject> copy = func.NewOfSameClass();
  copy->Assign(func);
  TZelMorph::TFuncRef ref;
  ref.Owned.reset(static_cast<TZelMorphFunc*>(copy.release()));
  // Has to follow Assign, which copies the source's flag and would otherwise overwrite this one.
  ref.Owned->Owned = true;
  ref.Func = ref.Owned.get();
  return ref;
}

}  // namespace

int TZelMorph::AddFuncClone(const TZelMorphFunc& func) {
  if (func.Dim != Dim) return -1;
  Funcs.push_back(OwnedCopy(func));
  return static_cast<int>(Funcs.size()) - 1;
}

int TZelMorph::FuncIndexByName(std::string_view name) const {
  for (size_t i = 0; i < Funcs.size(); ++i)
    if (SameTextIgnoringCase(Funcs[i].Func->Name(), name)) return static_cast<int>(i);
  return -1;
}

int TZelMorph::ChildIndexByName(std::string_view name) const {
  for (size_t i = 0; i < ChildMorphs.size(); ++i)
    if (ChildMorphs[i].Morph != nullptr && SameTextIgnoringCase(ChildMorphs[i].Morph->Name(), name))
      return static_cast<int>(i);
  return -1;
}

// Binding the same name twice gives the existing index, so several properties can share one child
// and its last value. The depth limit is not checked here but in ReadValue.
int TZelMorph::AddChild(std::string_view name) {
  if (name.empty()) return -1;
  const int existing = ChildIndexByName(name);
  if (existing >= 0) return existing;
  TZelMorph* morph = MorphLib != nullptr ? MorphLib->Find(name) : nullptr;
  if (morph == nullptr) return -1;
  ChildMorphs.push_back({morph, TVect{}});
  return static_cast<int>(ChildMorphs.size()) - 1;
}

// A morph without children has depth 0, and one whose children have none has depth 1. The
// recursion ends only because bindings form no cycle.
int TZelMorph::ChildDepth() const {
  int depth = 0;
  for (const TChild& c : ChildMorphs)
    if (c.Morph != nullptr) depth = std::max(depth, c.Morph->ChildDepth() + 1);
  return depth;
}

// Emits descendants before the direct children. If A binds B and C, and both bind D, MorphTree
// gives D, D, B, C, A: a shared morph appears once for each path to it.
void TZelMorph::CollectDescendants(std::vector<TZelMorph*>& out) const {
  for (const TChild& c : ChildMorphs) {
    if (c.Morph == nullptr) continue;
    c.Morph->CollectDescendants(out);
    // Leaves as soon as the limit is passed, which unwinds all levels and keeps a heavily shared
    // tree from growing exponentially. MorphTree sees the excess and throws.
    if (out.size() > MaxMorphTree) return;
  }
  for (const TChild& c : ChildMorphs)
    if (c.Morph != nullptr) out.push_back(c.Morph);
}

std::vector<TZelMorph*> TZelMorph::MorphTree() {
  std::vector<TZelMorph*> tree;
  CollectDescendants(tree);
  tree.push_back(this);
  // The morph itself counts, so 255 descendants are accepted and 256 raise.
  if (tree.size() > MaxMorphTree)
    throw std::runtime_error("[TZelMorph.MorphTree]: Morph " + Quoted(Name()) + " has more than " +
                             std::to_string(MaxMorphTree) + " morphs in its tree");
  return tree;
}

// Writes one value and raises the matching flag, without which GetMorphValue skips that step. It
// runs while reading, in Init and, for child links, on each evaluation, so it must stay cheap.
void TZelMorph::ApplySetter(TSetter setter, int funcIndex, int paramIndex, const TVect& v) {
  switch (setter) {
    case TSetter::Position:
      Position = v;
      PositionSet = true;
      break;
    case TSetter::Rotation:
      if (Dim == 3) {
        Rotator.SetAngles(v);
        RotationMatrix = Rotator.Total;
      } else {
        Rotation = v[0];
      }
      RotationSet = true;
      break;
    case TSetter::Scale:
      Scale = v;
      ScaleSet = true;
      break;
    case TSetter::StartTime:
      // The value is in seconds and the field in milliseconds: 1.5 becomes 1500. SetStartTime also
      // passes it on to the children.
      SetStartTime(static_cast<int32_t>(RoundEvenSat(static_cast<double>(v[0]) * 1000)));
      break;
    case TSetter::FuncParam:
      // A function index outside the list is ignored, while a bad parameter index is left to the
      // function's own SetParam.
      if (funcIndex >= 0 && static_cast<size_t>(funcIndex) < Funcs.size())
        Funcs[static_cast<size_t>(funcIndex)].Func->SetParam(paramIndex, v);
      break;
  }
}

TVect TZelMorph::GetMorphValue(uint32_t t, int components) {
  // Children without a recorded link are not evaluated here. Where links exist, the children are
  // read before any setter runs, so the scale, rotation, position and function parameters used
  // below belong to the same time t.
  if (ChildBound > 0) {
    for (TChild& c : ChildMorphs)
      if (c.Morph != nullptr) c.Last = c.Morph->GetMorphValue(t, c.Morph->Dim);
    for (const TDynamicParam& d : DynamicParams)
      if (d.Kind == TValueKind::Child)
        ApplySetter(d.Setter, d.FuncIndex, d.ParamIndex, ChildMorphs[static_cast<size_t>(d.ChildIndex)].Last);
  }
  // Before its start a morph holds its start value rather than wrapping to a time 49 days on.
  int64_t local = static_cast<int64_t>(t) - TimeOrigin + StartTime + TimeOffset;
  // With t 5000, TimeOrigin 4000 and StartTime 250 the local time is 1250. The sum is signed
  // 64-bit so that it can go below zero before being clamped.
  local = std::clamp<int64_t>(local, 0, std::numeric_limits<uint32_t>::max());
  TVect r;
  // Weights are not normalised: two functions of weight 1 add up fully. Without functions the sum
  // is zero and Position alone can move the result.
  for (const TFuncRef& f : Funcs) {
    const TVect v = f.Func->GetValue(static_cast<uint32_t>(local));
    for (int i = 0; i < 3; ++i) r[i] += v[i] * f.Func->Weight;
  }
  if (ScaleSet)
    for (int i = 0; i < 3; ++i) r[i] *= Scale[i];
  // Rotation comes after scale and before position, so it turns the summed value about the origin
  // and leaves the offset where it is.
  if (RotationSet) {
    if (Dim == 3) {
      r = TransformPoint(r, RotationMatrix);
    } else {
      const double c = std::cos(Rotation), s = std::sin(Rotation);
      if (Dim == 1) {
        r[0] = static_cast<float>(r[0] * c);
      } else {
        // Both inputs are saved first because the second formula needs the old x. A quarter turn
        // takes (1, 0) to (0, -1).
        const double x = r[0], y = r[1];
        r[0] = static_cast<float>(x * c + y * s);
        r[1] = static_cast<float>(-x * s + y * c);
      }
    }
  }
  if (PositionSet)
    for (int i = 0; i < 3; ++i) r[i] += Position[i];
  // Components beyond the requested count are cleared last, since the steps above may have filled
  // all three.
  for (int i = ClampDim(components); i < 3; ++i) r[i] = 0;
  return r;
}

TVect TZelMorph::GetProjectedValue(uint32_t t) {
  const TVect p = GetMorphValue(t, 3);
  const double d = static_cast<double>(CameraDistance) + p[2];
  TVect r;
  if (std::fabs(d) <= 1e-6) {
    r[0] = r[1] = std::numeric_limits<float>::quiet_NaN();
    return r;
  }
  // With distance 720 and z 720, k is 0.5; the point (100, 40) on the default centre lands at
  // (450, 280). Y is subtracted because screen rows grow downwards.
  const double k = CameraDistance / d;
  r[0] = static_cast<float>(CentreX + p[0] * k);
  r[1] = static_cast<float>(CentreY - p[1] * k);
  return r;
}

// Children are initialised first, so their own ranges are drawn before their values are read. A
// child that fails stops the whole call before this morph's own parameters are applied.
bool TZelMorph::Init() {
  const int64_t at = TimeOrigin + StartTime + TimeOffset;
  const uint32_t start = static_cast<uint32_t>(std::clamp<int64_t>(at, 0, std::numeric_limits<uint32_t>::max()));
  for (TChild& c : ChildMorphs) {
    if (c.Morph == nullptr) continue;
    if (!c.Morph->Init()) return false;
    c.Last = c.Morph->GetMorphValue(start, c.Morph->Dim);
  }
  for (const TDynamicParam& d : DynamicParams) {
    TVect v = d.Min;
    if (d.Kind == TValueKind::Range) {
      // Each component draws its own number, so a vector range fills a box rather than a line. A
      // draw of 0.25 between 2 and 6 gives 3; components from Dim up keep Min.
      for (int i = 0; i < ClampDim(Dim); ++i) {
        const double r = Random != nullptr ? Random->Unit() : 0.0;
        v[i] = static_cast<float>(d.Min[i] + r * (static_cast<double>(d.Max[i]) - d.Min[i]));
      }
    } else if (d.Kind == TValueKind::Child) {
      v = ChildMorphs[static_cast<size_t>(d.ChildIndex)].Last;
    }
    ApplySetter(d.Setter, d.FuncIndex, d.ParamIndex, v);
  }
  return true;
}

// FuncLib, MorphLib and Random are left as the target has them, which is why they must be bound
// beforehand. A source of another class gives false with nothing changed.
bool TZelMorph::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelMorph*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  Dim = other->Dim;
  TimeOrigin = other->TimeOrigin;
  StartTime = other->StartTime;
  TimeOffset = other->TimeOffset;
  CentreX = other->CentreX;
  CentreY = other->CentreY;
  CameraDistance = other->CameraDistance;
  Position = other->Position;
  PositionSet = other->PositionSet;
  Rotation = other->Rotation;
  RotationMatrix = other->RotationMatrix;
  Rotator.Assign(other->Rotator);
  RotationSet = other->RotationSet;
  Scale = other->Scale;
  ScaleSet = other->ScaleSet;
  // Function and child indices stay those of the source, because the dynamic parameters name them.
  Funcs.clear();
  for (const TFuncRef& f : other->Funcs) {
    TZelMorphFunc* shared = f.Owned == nullptr && FuncLib != nullptr ? FuncLib->Find(f.Func->Name()) : nullptr;
    if (shared != nullptr) {
      Funcs.push_back({shared, nullptr});
      continue;
    }
    // An owned clone keeps the settings written onto it; a shared function the copy's library
    // lacks becomes a private copy rather than a pointer into the source.
    Funcs.push_back(OwnedCopy(*f.Func));
  }
  ChildMorphs.clear();
  for (const TChild& c : other->ChildMorphs) {
    // A child not found by name still takes a null entry, so later indices hold. Its copied Last
    // is then what the linked property keeps receiving.
    TZelMorph* morph = c.Morph != nullptr && MorphLib != nullptr ? MorphLib->Find(c.Morph->Name()) : nullptr;
    ChildMorphs.push_back({morph, c.Last});
  }
  DynamicParams = other->DynamicParams;
  ChildBound = other->ChildBound;
  return true;
}

namespace {
const std::string ParamPrefix = "[TZelMorph.AddParamByTag]: ";
}

void TZelMorph::AddFuncByTag(const TZelXMLTag& tag) {
  if (tag.Name != "Function")
    throw std::runtime_error("[TZelMorph.AddFuncByTag]: <Functions> tag contains invalid child tag <" + tag.Name + ">");
  const TZelParserAttribute* name = tag.FindAttribute("Name");
  if (name == nullptr)
    throw std::runtime_error("[TZelMorph.AddFuncByTag]: <Function> tag has no " + Quoted("Name") + " attribute");
  if (Funcs.size() >= MaxMorphFuncs)
    throw std::runtime_error("[TZelMorph.AddFuncByTag]: Morph " + Quoted(Name()) + " has more than " +
                             std::to_string(MaxMorphFuncs) + " functions");
  const TZelParserAttribute* clone = tag.FindAttribute("Clone");
  const TZelParserAttribute* weight = tag.FindAttribute("Weight");
  // Parsed before the library lookup, so the weight's text is read even when the function turns
  // out to be unknown.
  const float w = weight != nullptr ? static_cast<float>(StrToFloatStrict(weight->Value)) : 0.0f;
  TZelMorphFunc* func = FuncLib != nullptr ? FuncLib->Find(name->Value) : nullptr;
  if (func == nullptr) return;  // an unknown function adds nothing, and its weight goes nowhere
  // Only the exact text "true" makes a clone. Otherwise the weight below is written to the
  // library's own function and shows in all morphs that share it.
  const int index = clone != nullptr && clone->Value == "true" ? AddFuncClone(*func) : AddFunc(func);
  if (index >= 0 && weight != nullptr) Funcs[static_cast<size_t>(index)].Func->Weight = w;
}

// The first record for a target wins and later ones are dropped. ChildBound counts only the links
// that were kept.
void TZelMorph::AddDynamic(const TDynamicParam& param) {
  for (const TDynamicParam& d : DynamicParams)
    if (d.Setter == param.Setter && d.FuncIndex == param.FuncIndex && d.ParamIndex == param.ParamIndex) return;
  DynamicParams.push_back(param);
  if (param.Kind == TValueKind::Child) ++ChildBound;
}

void TZelMorph::ReadValue(TSetter setter, int funcIndex, int paramIndex, std::string_view text) {
  const std::string t = Trim(text);
  TDynamicParam d;
  d.Setter = setter;
  d.FuncIndex = funcIndex;
  d.ParamIndex = paramIndex;
  // A morph name is tried before any numeric reading, so a library member whose name looks like a
  // number takes precedence.
  d.ChildIndex = MorphLib != nullptr && MorphLib->IndexOfName(t) >= 0 ? AddChild(t) : -1;
  if (d.ChildIndex >= 0) {
    d.Kind = TValueKind::Child;
    // Checked after the child is attached, so the new link counts: eight levels pass and the ninth
    // raises.
    if (ChildDepth() > MaxChildDepth)
      throw std::runtime_error(ParamPrefix + "Morph " + Quoted(Name()) + " binds child morphs more than " +
                               std::to_string(MaxChildDepth) + " levels deep");
    AddDynamic(d);
    return;
  }
  const size_t range = t.find("..");
  // "0.5..2" has its separator at position 3 and splits into "0.5" and "2". Text with fewer than
  // three characters before it goes on as a plain value.
  if (range != std::string::npos && range >= 3) {
    d.Min = StrToVect(std::string_view(t).substr(0, range));
    d.Max = StrToVect(std::string_view(t).substr(range + 2));
    // Ends closer than about 1e-6 count as one value; it is still recorded and applied by Init,
    // but uses no random draw.
    d.Kind = VectSqrLength(VectSub(d.Max, d.Min, Dim), Dim) < 1e-12f ? TValueKind::Fixed : TValueKind::Range;
    AddDynamic(d);
    return;
  }
  // A plain value is applied at once and leaves no record. One no longer than about 1e-6 is not
  // applied, so the target keeps what it had.
  const TVect v = StrToVect(t);
  if (VectSqrLength(v, Dim) > 1e-12f) ApplySetter(setter, funcIndex, paramIndex, v);
}

void TZelMorph::AddParamByTag(const TZelXMLTag& tag) {
  if (tag.Name != "Property")
    throw std::runtime_error(ParamPrefix + "Morph + " + Quoted(Name()) + " <Properties> tag contains invalid tag " +
                             Quoted(tag.Name));
  const TZelParserAttribute* attr = tag.FindAttribute("Name");
  if (attr == nullptr) throw std::runtime_error(ParamPrefix + "<Property> tag has no " + Quoted("Name") + " attribute");
  const std::string& name = attr->Value;
  const std::string& text = tag.Text;
  if (name == "Position") return ReadValue(TSetter::Position, -1, -1, text);
  if (name == "Rotation") return ReadValue(TSetter::Rotation, -1, -1, text);
  if (name == "Scale") return ReadValue(TSetter::Scale, -1, -1, text);
  if (name == "StartTime") return ReadValue(TSetter::StartTime, -1, -1, text);
  if (name == "RotationPattern") {
    // The pattern has a meaning only for the three-axis rotator, so other morphs ignore it without
    // an error.
    if (Dim != 3) return;
    Rotator.SetRotationPattern(text);
    RotationMatrix = Rotator.Total;
    if (!Rotator.Items.empty()) RotationSet = true;
    return;
  }
  if (name == "ViewportWidth") {
    CentreX = StrToIntStrict(text) / 2;
    return;
  }
  if (name == "ViewportHeight") {
    CentreY = StrToIntStrict(text) / 2;
    return;
  }
  if (name == "CameraDistance") {
    CameraDistance = static_cast<float>(StrToFloatStrict(text));
    return;
  }
  // The name splits at its first dot: "Fade.Weight" addresses parameter Weight of function Fade.
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0)
    throw std::runtime_error(ParamPrefix + "<Property> tag " + Quoted("Name") + " attribute has invalid value " +
                             Quoted(name));
  const std::string funcName = name.substr(0, dot);
  // Searches only functions already attached, so <Functions> has to precede the <Properties> that
  // refer to it. A function skipped as unknown or of another Dim makes its properties raise here.
  const int funcIndex = FuncIndexByName(funcName);
  if (funcIndex < 0)
    throw std::runtime_error(ParamPrefix + "<Property> tag " + Quoted("Name") +
                             " attribute value contains unknown Function name " + Quoted(funcName));
  const int paramIndex =
      Funcs[static_cast<size_t>(funcIndex)].Func->GetParamIdx(std::string_view(name).substr(dot + 1));
  ReadValue(TSetter::FuncParam, funcIndex, paramIndex, text);
}

std::unique_ptr<TZelMorph> CreateMorphByTag(const TZelXMLTag* tag, TZelMorphFuncLib* funcLib, TZelMorphLib* morphLib) {
  if (tag == nullptr || tag->Name != "Morph") return nullptr;
  const TZelParserAttribute* name = tag->FindAttribute("Name");
  if (name == nullptr)
    throw std::runtime_error("[CreateMorphByTag]: <Morph> tag has no " + Quoted("Name") + " attribute");
  const TZelParserAttribute* dim = tag->FindAttribute("Dim");
  if (dim == nullptr)
    throw std::runtime_error("[CreateMorphByTag]: <Morph> tag has no " + Quoted("Dim") + " attribute");
  const int32_t dimValue = StrToIntStrict(dim->Value);
  if (dimValue < 1 || dimValue > 3)
    throw std::runtime_error("[CreateMorphByTag]: Invalid <Morph> tag " + Quoted("Dim") + " attribute value");
  auto morph = std::make_unique<TZelMorph>();
  morph->SetName(name->Value);
  // Set before the children are read, because AddFunc compares dimensions and ReadValue measures
  // vectors with it. The libraries are bound early for the same reason.
  morph->SetDim(dimValue);
  if (funcLib != nullptr) morph->FuncLib = funcLib;
  if (morphLib != nullptr) morph->MorphLib = morphLib;
  // This attribute fills TimeOrigin, which is subtracted from the time, whereas the property of
  // the same name fills StartTime, which is added. No child exists yet, so a direct write is
  // enough.
  if (const TZelParserAttribute* start = tag->FindAttribute("StartTime"))
    morph->TimeOrigin = StrToIntStrict(start->Value);
  // Counts across all <Properties> tags of the morph, so splitting them up does not raise the
  // limit of 16.
  size_t properties = 0;
  for (const auto& child : tag->Children) {
    if (child->Name == "Functions") {
      for (const auto& f : child->Children) morph->AddFuncByTag(*f);
    } else if (child->Name == "Properties") {
      for (const auto& p : child->Children) {
        if (++properties > MaxMorphProperties)
          throw std::runtime_error("[CreateMorphByTag]: Morph " + Quoted(morph->Name()) + " has more than " +
                                   std::to_string(MaxMorphProperties) + " properties");
        morph->AddParamByTag(*p);
      }
    }
  }
  return morph;
}

int AddMorphToLib(TZelMorphLib* lib, std::unique_ptr<TZelMorph> morph) {
  if (lib == nullptr) throw std::runtime_error("[AddMorphToLib]: Library reference is invalid");
  if (morph == nullptr) throw std::runtime_error("[AddMorphToLib]: Morph reference is invalid");
  const int existing = lib->IndexOfName(morph->Name());
  // Tested before the size limit, so a repeated name is answered even by a full library.
  if (existing >= 0) return existing;
  if (lib->Count() >= MaxMorphsPerEffect)
    throw std::runtime_error("[AddMorphToLib]: More than " + std::to_string(MaxMorphsPerEffect) + " morphs");
  return lib->Add(std::move(morph));
}

}  // namespace bf
