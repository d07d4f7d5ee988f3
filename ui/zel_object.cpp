// zel_object.cpp: named objects, their engine, and the safe walk up parent links.
#include "ui/zel_object.h"

#include "ui/zel_class_reg.h"

namespace bf {

namespace {

constexpr TPropInfo ObjectProps[] = {
    Field<&TZelObject::ParentName>("ParentName", ""),
    Accessor<&TZelObject::Name, &TZelObject::SetName>("Name", ""),
    Field<&TZelObject::Tag>("Tag", "0"),
};

}  // namespace

const TClassInfo TZelObject::Info{"TZelObject", nullptr, ObjectProps, &MakeObject<TZelObject>};

void TZelObject::Assign(const TZelObject& source) {
  Tag = source.Tag;
  OwnerEngine = source.OwnerEngine;
}

void TZelObject::SetName(const std::string& value) {
  if (value == ObjectName) return;
  if (OwnerEngine && OwnerEngine->FindObject(value)) {
    // Made for its log line only: the refusal is no error to the caller.
    const ZelException refused("[TZelBaseClasses.SetName] The name \"" + value + "\" is present !");
    return;
  }
  ObjectName = value;
}

void TZelObject::ResolveParent() {
  // An empty ParentName marks a top-level object; it must not find an object left without a
  // name by a refused duplicate.
  ParentObject = ParentName.empty() || !OwnerEngine ? nullptr : OwnerEngine->FindObject(ParentName);
}

int ParentChainLength(const TZelObject& object) {
  // Brent: the hare runs ahead in stretches of growing powers of two while the tortoise waits
  // at the start of each stretch; they meet only inside a cycle, `lambda` apart.
  const TZelObject* tortoise = &object;
  const TZelObject* hare = object.Parent();
  int power = 1;
  int lambda = 1;
  while (hare && hare != tortoise) {
    if (power == lambda) {
      tortoise = hare;
      power *= 2;
      lambda = 0;
    }
    hare = hare->Parent();
    ++lambda;
  }
  if (!hare) {
    int length = 1;
    for (const TZelObject* p = object.Parent(); p; p = p->Parent()) ++length;
    return length;
  }
  // The cycle starts `mu` steps up: two walkers `lambda` apart meet at its first object.
  tortoise = &object;
  hare = &object;
  for (int i = 0; i < lambda; ++i) hare = hare->Parent();
  int mu = 0;
  while (tortoise != hare) {
    tortoise = tortoise->Parent();
    hare = hare->Parent();
    ++mu;
  }
  return mu + lambda;
}

TZelEngine::~TZelEngine() { Objects.clear(); }

int TZelEngine::AddObject(std::unique_ptr<TZelObject> object) {
  object->SetEngine(this);
  Objects.push_back(std::move(object));
  return Count() - 1;
}

int TZelEngine::CreateObject(const std::string& name, const std::string& parentName,
                             std::string_view className) {
  std::unique_ptr<TZelObject> made = TZelClassReg::Instance().CreateObject(className);
  if (!made) return -1;
  const int index = AddObject(std::move(made));
  TZelObject& object = *Objects[static_cast<size_t>(index)];
  object.ParentName = parentName;
  object.SetName(name);
  return index;
}

void TZelEngine::DeleteObject(int index) {
  if (index < 0 || index >= Count()) return;
  const TZelObject* gone = Objects[static_cast<size_t>(index)].get();
  for (const auto& o : Objects) {
    if (o->ParentObject == gone) o->ParentObject = nullptr;
  }
  Objects.erase(Objects.begin() + index);
}

void TZelEngine::DeleteObjectByName(std::string_view name) { DeleteObject(IndexOfObject(name)); }

void TZelEngine::Clear() { Objects.clear(); }

int TZelEngine::IndexOfObject(std::string_view name) const {
  for (size_t i = 0; i < Objects.size(); ++i) {
    if (Objects[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

TZelObject* TZelEngine::FindObject(std::string_view name) const { return Object(IndexOfObject(name)); }

TZelObject* TZelEngine::Object(int index) const {
  return index < 0 || index >= Count() ? nullptr : Objects[static_cast<size_t>(index)].get();
}

void TZelEngine::ResolveParents() {
  for (const auto& o : Objects) o->ResolveParent();
}

bool TZelEngine::SetProp(std::string_view objectName, std::string_view propName,
                         std::string_view text) {
  TZelObject* object = FindObject(objectName);
  if (!object) return false;
  SetPropFromText(*object, propName, text);
  return true;
}

std::optional<std::string> TZelEngine::GetProp(std::string_view objectName,
                                               std::string_view propName) const {
  const TZelObject* object = FindObject(objectName);
  if (!object) return std::nullopt;
  return GetPropText(*object, propName);
}

}  // namespace bf
