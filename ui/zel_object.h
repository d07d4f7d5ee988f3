// zel_object.h: the named objects that interface widgets and fonts are made of, and the engine
// that owns a list of them, finds them by name and sets their properties from text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zel_props.h"

namespace bf {

class TZelEngine;

class TZelObject {
 public:
  static const TClassInfo Info;

  TZelObject() = default;
  virtual ~TZelObject() = default;
  TZelObject(const TZelObject&) = delete;
  TZelObject& operator=(const TZelObject&) = delete;

  // The class's properties, name and virtual constructor; every class returns its own Info.
  virtual const TClassInfo& Class() const { return Info; }
  const char* ClassName() const { return Class().Name; }

  // Copies only Tag and the engine.
  virtual void Assign(const TZelObject& source);

  const std::string& Name() const { return ObjectName; }
  // A name another object of the engine holds is refused: the refusal is logged and the name
  // stays as it was; the caller hears nothing. The engine must be set first.
  virtual void SetName(const std::string& value);

  TZelEngine* Engine() const { return OwnerEngine; }
  void SetEngine(TZelEngine* engine) { OwnerEngine = engine; }

  // The object that ParentName named when parents were last resolved; nullptr when none. The
  // engine forgets it when that object is deleted.
  TZelObject* Parent() const { return ParentObject; }
  void ResolveParent();

  std::string ParentName;  // empty for a top-level object
  int32_t Tag = 0;         // free for the game

 private:
  friend class TZelEngine;
  std::string ObjectName;
  TZelEngine* OwnerEngine = nullptr;
  TZelObject* ParentObject = nullptr;
};

// Calls visit(ancestor) for the parent, its parent and so on, each object once: parents are
// linked by name, so a document may close a cycle, and the walk stops where the chain would come
// back to an object already visited (or to `object` itself).
template <typename Visit>
void ForEachAncestor(const TZelObject& object, Visit&& visit);

// The owning list. Names compare exactly.
class TZelEngine {
 public:
  TZelEngine() = default;
  virtual ~TZelEngine();
  TZelEngine(const TZelEngine&) = delete;
  TZelEngine& operator=(const TZelEngine&) = delete;

  // Appends the object, makes this engine its owner and returns its index.
  int AddObject(std::unique_ptr<TZelObject> object);
  // Makes an object of a registered class: -1 for an unknown class (nothing is made). The name
  // goes through SetName, so a name already taken leaves the new object without one. The parent
  // is resolved later (ResolveParents).
  int CreateObject(const std::string& name, const std::string& parentName,
                   std::string_view className);
  // Out of range: nothing happens. Objects whose parent it was lose their parent.
  void DeleteObject(int index);
  virtual void DeleteObjectByName(std::string_view name);
  virtual void Clear();

  int IndexOfObject(std::string_view name) const;  // the first with that name; -1 when none
  TZelObject* FindObject(std::string_view name) const;
  void ResolveParents();  // in list order

  int Count() const { return static_cast<int>(Objects.size()); }
  TZelObject* Object(int index) const;  // nullptr when out of range

  // False (and nothing changes) when there is no such object. A property error is raised to the
  // caller (TPropertyError).
  bool SetProp(std::string_view objectName, std::string_view propName, std::string_view text);
  // The value as text; nullopt when there is no such object.
  std::optional<std::string> GetProp(std::string_view objectName, std::string_view propName) const;

 private:
  std::vector<std::unique_ptr<TZelObject>> Objects;
};

// The number of distinct objects on the parent chain from `object` up, `object` included: the
// chain ends at an object without a parent or where it closes a cycle (found with Brent's
// method, without memory and in time linear in the chain).
int ParentChainLength(const TZelObject& object);

template <typename Visit>
void ForEachAncestor(const TZelObject& object, Visit&& visit) {
  const int ancestors = ParentChainLength(object) - 1;
  const TZelObject* p = object.Parent();
  for (int i = 0; i < ancestors; ++i, p = p->Parent()) visit(*p);
}

}  // namespace bf
