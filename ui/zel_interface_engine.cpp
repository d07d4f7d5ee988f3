// zel_interface_engine.cpp: loading the document and its overlays, the version block, the script
// queue and the commands that are no stack operations, and the refusal of parent cycles.
#include "ui/zel_interface_engine.h"

#include <exception>
#include <functional>

#include "base/log.h"
#include "base/zel_exception.h"
#include "platform/file_system.h"
#include "ui/interface_document.h"

namespace bf {

namespace {

// Sets the reading state for the first application of the document's properties; cleared on
// every way out.
class TReadingScope {
 public:
  explicit TReadingScope(std::function<void(bool)> set) : Set(std::move(set)) { Set(true); }
  ~TReadingScope() { Set(false); }
  TReadingScope(const TReadingScope&) = delete;
  TReadingScope& operator=(const TReadingScope&) = delete;

 private:
  std::function<void(bool)> Set;
};

// True means refused. A size equal to the limit still passes. Both loaders ask before they touch
// Document, so a refused file leaves the earlier document in place.
bool RefuseLarge(size_t size, std::string_view what) {
  if (size <= TInterfaceLimits::DocumentBytes) return false;
  WriteLog("[TZelInterfaceEngine.LoadInterface] The " + std::string(what) + " of " + std::to_string(size) +
           " bytes is larger than " + std::to_string(TInterfaceLimits::DocumentBytes) + " bytes; it is not read");
  return true;
}

}  // namespace

// Clear is virtual. Called here it still reaches this class's version, while the stack, queue and
// record exist; from the base destructor it no longer would.
TZelInterfaceEngine::~TZelInterfaceEngine() { Clear(); }

bool TZelInterfaceEngine::LoadInterface(std::span<const uint8_t> document) {
  if (RefuseLarge(document.size(), "interface document")) return false;
  Document.LoadFromBytes(document);
  // A document without a version block keeps the version read before.
  if (std::optional<std::string> version = InterfaceVersion(Document)) Version = std::move(version);
  CheckScreenSize();
  const std::string error = CreateInterfaceObjects(Document, *this);
  // Parents are resolved once the objects exist, so a parent may stand after its child in the
  // document. Cycles must be gone before the child lists are collected from the parent links.
  ResolveParents();
  const std::vector<TZelObject*> refused = RefuseParentCycles();
  CollectAllChildren();
  {
    TReadingScope reading([this](bool on) { SetReading(on); });
    // No record is passed: the values set here are the ones RestoreOverlay goes back to.
    ApplyInterfaceProperties(Document, *this, nullptr);
  }
  // Their ParentName tags gave the refused objects their names back.
  for (TZelObject* object : refused) object->ParentName.clear();
  BuildFocusLists();
  ClearChangedMarks();
  return error.empty();
}

// Bytes before the position are skipped: size 100 at position 20 reads 80 bytes. The position must
// not lie past the end, as subspan requires.
bool TZelInterfaceEngine::LoadInterface(const TMemoryStream& stream) {
  return LoadInterface(std::span(stream.Memory(), stream.Size()).subspan(stream.Position()));
}

std::string TZelInterfaceEngine::InterfaceInfo() const {
  // "Interafce" is how the block has always spelled it once a document is loaded.
  const std::string documentLine = Version ? "ZelInterafce XML file: V" + *Version : "ZelInterface XML file: -";
  return "ZelInterfaceInfo:\r\n\t\t" + documentLine +
         "\r\n\t\tZelInterfaceEngine: V3.07 (27.09.05)\r\n\t\tZelInterfaceClasses: V3.12 (27.09.05)";
}

bool TZelInterfaceEngine::LoadOverlay(std::span<const uint8_t> document) {
  if (RefuseLarge(document.size(), "overlay")) return false;
  Document.LoadFromBytes(document);
  ApplyInterfaceProperties(Document, *this, &Record);
  return true;
}

bool TZelInterfaceEngine::LoadOverlay(const std::string& fileName) {
  const std::optional<platform::TBytes> bytes = platform::ReadFileBytes(fileName);
  if (!bytes) {
    WriteLog("[TZelInterfaceEngine.LoadOverlay] Cannot open file " + fileName);
    return false;
  }
  return LoadOverlay(*bytes);
}

void TZelInterfaceEngine::QueueScript(std::string_view senderName, std::string_view script) {
  // The sender changes only when the queue takes the script; otherwise the earlier sender stays.
  if (Scripts.Queue(senderName, script)) SenderName = senderName;
}

// Only the name is kept and looked up on each call, so a deleted object cannot leave a stale
// pointer here.
TZelObject* TZelInterfaceEngine::Sender() const {
  return SenderName.empty() ? nullptr : FindObject(SenderName);
}

void TZelInterfaceEngine::PlaySound(const std::string& sound) {
  if (Graphic()) Graphic()->PlaySound(sound);
}

void TZelInterfaceEngine::ExecMethod(std::string_view method) {
  if (Handlers) Handlers->Call(method);
}

void TZelInterfaceEngine::SetObjectProp(std::string_view object, std::string_view prop,
                                        std::string_view value) {
  SetProp(object, prop, value);
}

// Each refusal takes effect at once for the objects checked later. With A under B and B under A, A
// is checked first and becomes top-level; B then has one ancestor, A, and keeps its parent.
std::vector<TZelObject*> TZelInterfaceEngine::RefuseParentCycles() {
  std::vector<TZelObject*> refused;
  for (int i = 0; i < Count(); ++i) {
    TZelObject& object = *Object(i);
    if (!object.Parent()) continue;
    int ancestors = 0;
    bool cycle = object.Parent() == &object;
    ForEachAncestor(object, [&](const TZelObject& a) {
      ++ancestors;
      if (a.Parent() == &object) cycle = true;
    });
    // Without a cycle, 32 ancestors are still accepted and 33 are refused.
    if (!cycle && ancestors <= MaxNesting) continue;
    WriteLog("[TZelInterfaceEngine.ResolveParents] The parent \"" + object.ParentName + "\" of \"" + object.Name() +
             (cycle ? "\" leads back to it" : "\" nests it deeper than " + std::to_string(MaxNesting) + " levels") +
             "; it is made top-level");
    // The name goes only now because the log line quotes it; with it empty, ResolveParent leaves
    // the object without a parent.
    object.ParentName.clear();
    object.ResolveParent();
    refused.push_back(&object);
  }
  return refused;
}

}  // namespace bf
