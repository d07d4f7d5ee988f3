// particle_template.cpp: templates and the reader of their <Parameter> tags.
#include "fx/particle_template.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/helpers.h"
#include "fx/fx_text.h"
#include "fx/particle_effect.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Put before the text of each exception thrown through Fail, so errors raised in ReadInitMorphs
// and ReadInitSetting carry it too.
const std::string Prefix = "[TZelParticleTemplate.AddParamTypeByTag]: ";

// Marked as not returning because callers go on to use a pointer right after testing it, as with
// name->Value in AddParamTypeByTag.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(Prefix + message); }

// The six parameters every template starts with; drawing reads them by position.
struct TBuiltIn {
  const char* Name;
  uint8_t Dim;
};
// The order is a contract. A <Parameter> tag named "Alpha" finds entry 1 and changes it in place
// instead of adding one, so the built-in positions hold, and parameters with new names start at
// index 6.
constexpr TBuiltIn BuiltInParams[] = {{"Position", 2},   {"Alpha", 1}, {"Color", 3},
                                      {"ColorValue", 1}, {"Frame", 1}, {"Size", 2}};

// Index of the target morph's dynamic parameter of a setter, or -1.
int DynamicIndex(const TZelMorph& morph, TSetter setter, int funcIndex, int paramIndex) {
  for (size_t i = 0; i < morph.DynamicParams.size(); ++i) {
    const TDynamicParam& d = morph.DynamicParams[i];
    // The four fixed setters are looked up with -1 for both indexes, so their dynamic parameters
    // match only if they hold -1 there as well.
    if (d.Setter == setter && d.FuncIndex == funcIndex && d.ParamIndex == paramIndex) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TZelParticleTemplate::TZelParticleTemplate() : TZelBaseObject("TZelParticleTemplate") {
  for (const TBuiltIn& b : BuiltInParams) {
    TZelParticleParamType p;
    p.Name = b.Name;
    p.Dim = b.Dim;
    Params.push_back(std::move(p));
  }
}

// Effect is not copied. It has to be set on this object beforehand, otherwise the blocks arrive
// without their private morphs. MorphIndex, Tree and the library sources are copied as plain
// numbers, so they fit only if this effect's morph library has the same order as the source's.
bool TZelParticleTemplate::Assign(const TZelBaseObject& source) {
  const auto* other = dynamic_cast<const TZelParticleTemplate*>(&source);
  if (other == nullptr) return false;
  TZelBaseObject::Assign(source);
  Params.clear();
  for (const TZelParticleParamType& p : other->Params) {
    // Copied field by field because a TMorphInit owns its morph through a unique_ptr and cannot be
    // copied whole. A field added to either struct must be added here too.
    TZelParticleParamType copy;
    copy.Name = p.Name;
    copy.Dim = p.Dim;
    copy.MorphIndex = p.MorphIndex;
    copy.ClonedMorph = p.ClonedMorph;
    copy.LiveValue = p.LiveValue;
    copy.LiveMin = p.LiveMin;
    copy.LiveMax = p.LiveMax;
    copy.Tree = p.Tree;
    for (const TMorphInit& block : p.InitMorphs) {
      TMorphInit b;
      b.MorphIndex = block.MorphIndex;
      b.InTree = block.InTree;
      b.Settings = block.Settings;
      if (block.PrivateMorph != nullptr && Effect != nullptr) b.PrivateMorph = Effect->NewMorph(*block.PrivateMorph);
      copy.InitMorphs.push_back(std::move(b));
    }
    Params.push_back(std::move(copy));
  }
  return true;
}

// Ignores case and returns the first match, or -1 if there is none.
int TZelParticleTemplate::ParamIndexByName(std::string_view name) const {
  for (size_t i = 0; i < Params.size(); ++i)
    if (SameTextIgnoringCase(Params[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// Goes from tree index to library index to morph: with Tree {4, 7, 2}, index 1 gives library item
// 7. An index outside the tree gives null before Effect is touched.
TZelMorph* TZelParticleTemplate::TreeMorph(const TZelParticleParamType& param, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= param.Tree.size()) return nullptr;
  return Effect->Morphs.GetItem(param.Tree[static_cast<size_t>(index)]);
}

// Reads one tag in a fixed order: the parameter entry, its morph and tree, the child tags, then
// the block order. The children need the tree, because ReadInitMorphs looks names up there first.
// The effect's morph library must already be filled, since names are turned into library indexes
// at once. A failure throws and may leave the parameter partly changed.
void TZelParticleTemplate::AddParamTypeByTag(const TZelXMLTag& tag) {
  if (tag.Name != "Parameter") Fail("<Particle> tag contains invalid tag " + Quoted(tag.Name));
  const TZelParserAttribute* name = tag.FindAttribute("Name");
  if (name == nullptr) Fail("<Parameter> tag has no " + Quoted("Name") + " attribute");
  const TZelParserAttribute* dim = tag.FindAttribute("Dim");
  if (dim == nullptr) Fail("<Parameter> tag has no " + Quoted("Dim") + " attribute");
  const int32_t dimValue = StrToIntStrict(dim->Value);
  if (dimValue < 1 || dimValue > 3) Fail("<Parameter> tag " + Quoted("Dim") + " attribute has invalid value");
  int index = ParamIndexByName(name->Value);
  if (index < 0) {
    // Only a new name counts against the limit, so a tag for a known parameter still works when
    // the list is full. Of the 32 places six belong to the built-ins, which leaves 26.
    if (Params.size() >= MaxTemplateParams)
      Fail("<Particle> " + Quoted(Name()) + " has more than " + std::to_string(MaxTemplateParams) + " parameters");
    TZelParticleParamType p;
    p.Name = name->Value.substr(0, MaxObjectNameLength);
    Params.push_back(std::move(p));
    index = static_cast<int>(Params.size()) - 1;
  }
  // Taken only after the push_back above, which may move the vector's elements and would leave an
  // earlier reference dangling.
  TZelParticleParamType& param = Params[static_cast<size_t>(index)];
  param.Dim = static_cast<uint8_t>(dimValue);
  param.MorphIndex = -1;
  param.ClonedMorph = false;
  param.LiveValue = false;
  param.LiveMin = param.LiveMax = TVect{};
  param.Tree.clear();
  if (const TZelParserAttribute* morph = tag.FindAttribute("Morph")) {
    param.MorphIndex = Effect->Morphs.IndexOfName(morph->Value);
    if (param.MorphIndex < 0)
      Fail("<Parameter> tag " + Quoted("Morph") + " attribute contains unknown Morph name " + Quoted(morph->Value));
    // MorphTree yields pointers while Tree holds library indexes, so each pointer is searched for
    // in the library by identity. The order of MorphTree is kept, and OrderInitMorphs later relies
    // on it.
    for (TZelMorph* m : Effect->Morphs.GetItem(param.MorphIndex)->MorphTree())
      for (int i = 0; i < Effect->Morphs.Count(); ++i)
        if (Effect->Morphs.GetItem(i) == m) param.Tree.push_back(i);
  }
  if (const TZelParserAttribute* cloned = tag.FindAttribute("ClonedMorph"))
    param.ClonedMorph = Trim(cloned->Value) == "true";
  for (const auto& child : tag.Children) {
    if (child->Name == "InitMorphs") {
      ReadInitMorphs(param, *child);
    } else if (child->Name == "LiveValue") {
      const std::string& text = child->Text;
      // For "(1,2)-(3,4)" the match is at 4: the first 5 characters give "(1,2)" and the text from
      // 6 gives "(3,4)". Each half keeps its own brackets.
      const size_t at = text.find(")-(");
      if (at == std::string::npos || at < 1) Fail("<LiveValue> tag value " + Quoted(text) + " has invalid syntax");
      param.LiveMin = StrToVect(std::string_view(text).substr(0, at + 1));
      param.LiveMax = StrToVect(std::string_view(text).substr(at + 2));
      param.LiveValue = true;
    } else {
      Fail("<Parameter> tag contains invalid tag <" + child->Name + ">");
    }
  }
  // Runs after all children, because a block may read a morph that a later block in the tag
  // initialises.
  OrderInitMorphs(param);
}

// A name is sought in the parameter's own tree first and in the whole library only after that.
// MorphIndex therefore has two meanings, and InTree says which one holds.
void TZelParticleTemplate::ReadInitMorphs(TZelParticleParamType& param, const TZelXMLTag& tag) {
  for (const auto& child : tag.Children) {
    if (child->Name != "InitMorph") Fail("<InitMorphs> tag contains invalid tag " + Quoted(child->Name));
    const TZelParserAttribute* name = child->FindAttribute("Name");
    if (name == nullptr) Fail("<InitMorph> tag has no " + Quoted("Name") + " attribute");
    // Counts the blocks of the parameter, not those of one <InitMorphs> tag.
    if (param.InitMorphs.size() >= MaxInitBlocks)
      Fail("<Parameter> " + Quoted(param.Name) + " has more than " + std::to_string(MaxInitBlocks) +
           " <InitMorph> tags");
    TMorphInit block;
    for (size_t i = 0; i < param.Tree.size(); ++i)
      if (SameTextIgnoringCase(TreeMorph(param, static_cast<int>(i))->Name(), name->Value)) {
        block.MorphIndex = static_cast<int>(i);
        block.InTree = true;
        break;
      }
    if (!block.InTree) {
      block.MorphIndex = Effect->Morphs.IndexOfName(name->Value);
      if (block.MorphIndex < 0)
        Fail("<InitMorph> tag " + Quoted("Name") + " attribute contains unknown Morph name " + Quoted(name->Value));
      // Made before the properties are read, because ReadInitSetting looks up functions and
      // dynamic parameters on this copy.
      block.PrivateMorph = Effect->NewMorph(*Effect->Morphs.GetItem(block.MorphIndex));
    }
    for (const auto& property : child->Children) {
      if (block.Settings.size() >= MaxInitSettings)
        Fail("<InitMorph> " + Quoted(name->Value) + " has more than " + std::to_string(MaxInitSettings) +
             " properties");
      ReadInitSetting(param, block, *property);
    }
    param.InitMorphs.push_back(std::move(block));
  }
}

// Works in two steps: the Name attribute selects what is set (Setter, FuncIndex, ParamIndex), then
// the tag's text selects the value (Kind, source or Min and Max). The block must already have its
// morph, as the target is dereferenced without a test.
void TZelParticleTemplate::ReadInitSetting(TZelParticleParamType& param, TMorphInit& block, const TZelXMLTag& tag) {
  if (tag.Name != "Property") Fail("<InitMorph> tag contains invalid tag <" + tag.Name + ">");
  const TZelParserAttribute* attr = tag.FindAttribute("Name");
  if (attr == nullptr) Fail("<Property> tag has no " + Quoted("Name") + " attribute");
  const std::string& name = attr->Value;
  const std::string text = Trim(tag.Text);
  TZelMorph& target = block.InTree ? *TreeMorph(param, block.MorphIndex) : *block.PrivateMorph;
  TInitSetting s;
  const struct {
    const char* Name;
    TSetter Setter;
    int Fallback;
  } fixed[] = {{"Position", TSetter::Position, -1},
               {"Rotation", TSetter::Rotation, -2},
               {"Scale", TSetter::Scale, -3},
               {"StartTime", TSetter::StartTime, -4}};
  bool known = false;
  for (const auto& f : fixed)
    if (name == f.Name) {
      const int d = DynamicIndex(target, f.Setter, -1, -1);
      // A dynamic parameter takes precedence over the fixed code: StartTime gives 2 if the
      // target's dynamic parameter 2 sets it, and -4 if none does.
      s.Setter = d >= 0 ? d : f.Fallback;
      s.Restart = f.Setter == TSetter::StartTime && text == "T";
      known = true;
    }
  if (!known) {
    // Split at the first dot, with the function name on the left and its parameter on the right.
    // The fixed names are compared with case, so "position" lands here and is rejected for having
    // no dot.
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0)
      Fail("<Property> tag " + Quoted("Name") + " attribute has invalid value " + Quoted(name));
    s.FuncIndex = target.FuncIndexByName(name.substr(0, dot));
    if (s.FuncIndex < 0)
      Fail("<Property> tag " + Quoted("Name") + " attribute value " + Quoted(name) + " contains unknown Function name");
    try {
      s.ParamIndex = target.Funcs[static_cast<size_t>(s.FuncIndex)].Func->GetParamIdx(name.substr(dot + 1));
    } catch (const std::runtime_error&) {
      // An exception from the lookup becomes 0, which the test below reports with the full
      // property name. Valid parameter indexes start at 1.
      s.ParamIndex = 0;
    }
    if (s.ParamIndex < 1)
      Fail("<Property> tag " + Quoted("Name") + " attribute value " + Quoted(name) +
           " contains unknown parameter name");
    const int d = DynamicIndex(target, TSetter::FuncParam, s.FuncIndex, s.ParamIndex);
    s.Setter = d >= 0 ? d : -5;
  }
  // Morph names are tried before numbers, tree before library, so a text that equals a morph's
  // name is read as that morph even if it looks like a value.
  for (size_t i = 0; i < param.Tree.size() && s.Kind != TValueKind::Child; ++i)
    if (SameTextIgnoringCase(TreeMorph(param, static_cast<int>(i))->Name(), text)) {
      s.Kind = TValueKind::Child;
      s.SourceSelector = TInitSource::Tree;
      s.SourceIndex = static_cast<int>(i);
    }
  if (s.Kind != TValueKind::Child) {
    const int library = Effect->Morphs.IndexOfName(text);
    const size_t range = text.find("..");
    if (library >= 0) {
      s.Kind = TValueKind::Child;
      s.SourceSelector = TInitSource::Library;
      s.SourceIndex = library;
    } else if (range != std::string::npos && range >= 3) {
      s.Kind = TValueKind::Range;
      s.Min = StrToVect(std::string_view(text).substr(0, range));
      s.Max = StrToVect(std::string_view(text).substr(range + 2));
    } else if (!s.Restart) {
      // A fixed value uses Min alone. A restart skips this, because its text "T" is no vector.
      s.Min = StrToVect(text);
    }
  }
  block.Settings.push_back(s);
}

// Private blocks first, each after the blocks whose library morphs it reads (file order where
// blocks read each other); then the tree blocks in tree order. A later block that reads a library
// morph an earlier block holds a private copy of reads that copy instead.
void TZelParticleTemplate::OrderInitMorphs(TZelParticleParamType& param) {
  std::vector<TMorphInit> pending;
  std::vector<TMorphInit> tree;
  for (TMorphInit& b : param.InitMorphs) (b.InTree ? tree : pending).push_back(std::move(b));
  // Only library sources create a dependency. Both indexes compared are library indexes, as the
  // lambda is used on pending blocks alone.
  const auto reads = [](const TMorphInit& reader, const TMorphInit& source) {
    for (const TInitSetting& s : reader.Settings)
      if (s.Kind == TValueKind::Child && s.SourceSelector == TInitSource::Library && s.SourceIndex == source.MorphIndex)
        return true;
    return false;
  };
  std::vector<TMorphInit> ordered;
  while (!pending.empty()) {
    // The default 0 breaks cycles: if no block is ready, the first one left in file order is
    // taken, so the loop always ends. With A reading B's morph, the first pass skips A and takes
    // B, the second takes A.
    size_t pick = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
      bool ready = true;
      for (size_t j = 0; j < pending.size(); ++j)
        if (j != i && reads(pending[i], pending[j])) ready = false;
      if (ready) {
        pick = i;
        break;
      }
    }
    ordered.push_back(std::move(pending[pick]));
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Stable, so two blocks for the same tree morph are applied in file order.
  std::stable_sort(tree.begin(), tree.end(),
                   [](const TMorphInit& a, const TMorphInit& b) { return a.MorphIndex < b.MorphIndex; });
  for (TMorphInit& b : tree) ordered.push_back(std::move(b));
  // Must follow the final ordering, as SourceIndex becomes a position in it. If block 0 holds a
  // copy of library morph 5, a later setting that reads library 5 becomes Private with index 0.
  // The PrivateMorph test keeps out tree blocks, whose MorphIndex counts in the tree and could
  // equal a library index by chance.
  for (size_t later = 0; later < ordered.size(); ++later)
    for (TInitSetting& s : ordered[later].Settings)
      for (size_t earlier = 0; earlier < later; ++earlier)
        if (s.Kind == TValueKind::Child && s.SourceSelector == TInitSource::Library &&
            ordered[earlier].PrivateMorph != nullptr && ordered[earlier].MorphIndex == s.SourceIndex) {
          s.SourceSelector = TInitSource::Private;
          s.SourceIndex = static_cast<int>(earlier);
          break;
        }
  param.InitMorphs = std::move(ordered);
}

}  // namespace bf
