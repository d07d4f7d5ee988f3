// zel_interface_engine.h: the interface engine: it reads the interface document and makes its
// objects, keeps the stack of shown forms, routes input to the top form, runs the scripts that
// events leave, draws the shown forms and says which areas of the screen changed. The game
// reaches it through named handlers (ExecMethod) one way and SetProp/FindObject the other.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/geometry.h"
#include "storage/memory_stream.h"
#include "storage/zel_xml.h"
#include "ui/interface_scripts.h"
#include "ui/modification_record.h"
#include "ui/widget_engine.h"
#include "ui/widget_input.h"
#include "ui/zel_handler_table.h"

namespace bf {

class TZelForm;
class TZelInterfaceObject;

class TZelInterfaceEngine : public TWidgetEngine, public IScriptTarget {
 public:
  // A stack deeper than this refuses ShowModal: the game shows a handful of windows at once.
  static constexpr size_t MaxStack = 256;
  // Parents further up than this are refused, so no walk through forms goes deeper.
  static constexpr int MaxNesting = 32;

  TZelInterfaceEngine() = default;
  ~TZelInterfaceEngine() override;

  // The main form's handlers, called by ExecMethod; not owned. Without them ExecMethod does
  // nothing.
  void SetHandlers(const TZelHandlerTable* handlers) { Handlers = handlers; }

  // ---- the document ----

  // Reads an interface document, makes its objects and applies their properties. False when
  // the document stopped early (a grammar error, already logged; the objects made before it
  // stay and get their properties) or was refused whole (larger than the engine reads).
  bool LoadInterface(std::span<const uint8_t> document);
  bool LoadInterface(const TMemoryStream& stream);  // from the stream's position
  // The version block the shell writes to the log at start.
  std::string InterfaceInfo() const;

  // A language overlay: the file becomes the document, and its properties are set on the
  // existing objects, each replaced value recorded the first time. False (logged) when the file
  // cannot be read or is too large.
  bool LoadOverlay(const std::string& fileName);
  bool LoadOverlay(std::span<const uint8_t> document);
  // Sets every recorded property back to the value the interface document gave it.
  void RestoreOverlay() { Record.Restore(*this); }
  const TModificationRecord& Modifications() const { return Record; }

  // Asks the drawing interface for the screen size; on a change every form of class exactly
  // TZelForm lays itself out again.
  void CheckScreenSize();
  void RelayoutForms();

  // ---- scripts ----
  void QueueScript(std::string_view senderName, std::string_view script) override;
  void RunScripts() { Scripts.Run(*this); }
  void ClearScripts() { Scripts.Clear(); }
  bool ScriptsPending() const { return !Scripts.Empty(); }
  // The object whose script runs (or was queued last); nullptr when it no longer exists.
  TZelObject* Sender() const;

  // The commands of scripts (IScriptTarget); each may be called directly as well.
  void SetSender(const std::string& name) override { SenderName = name; }
  void PlaySound(const std::string& sound) override;
  void ExecMethod(std::string_view method) override;
  void SetObjectProp(std::string_view object, std::string_view prop, std::string_view value) override;

  // ---- the form stack (its operations are script commands too) ----
  // Shows a form (a TZelForm or a class derived from it; other names do nothing) on top of the
  // stack; a form already on the stack is not shown twice.
  void ShowModal(std::string_view form) override;
  // Closes the named form and every form above it; the area they covered is redrawn. A name
  // that is not on the stack closes nothing.
  void HideModalTo(std::string_view form) override;
  void HideModal() override;      // closes the top form
  void HideModalList() override;  // closes every form
  // Closes as HideModalTo does, then shows; nothing happens when the form to close is not on
  // the stack.
  void ChangeModal(std::string_view hideForm, std::string_view showForm) override;
  // ChangeModal of the top form.
  void ChangeTopModal(std::string_view showForm) override;

  // The last entry of the stack; nullptr when it is empty.
  TZelForm* TopForm() const { return Stack.empty() ? nullptr : Stack.back(); }
  const std::vector<TZelForm*>& Forms() const { return Stack; }

  // ---- input: to the top form only (nothing while the stack is empty), then RunScripts ----
  void KeyDown(int key, TShiftState shift);
  void KeyPress(char16_t key);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void MouseWheel(TShiftState shift, int delta, int x, int y, bool& handled);

  // ---- drawing ----
  // The shown forms bottom to top into the frame (each visible one followed by PostFormDraw of
  // its name); then every changed mark is cleared.
  void DrawForms();
  // Appends the areas that changed since the last DrawForms (right and bottom exclusive), not
  // merged; areas without size are left out.
  void CollectRedrawRects(TRects& rects) const;
  // The timed step of the animated children of the top form and of its visible child forms.
  void TickAnimations(TTick now);
  // Every picture name of every form and its children, each once in first-seen order, CR LF
  // separated.
  std::string InterfacePictures() const;

  // ---- objects ----
  // An object with a parent is deleted and its form collects its children again; a top-level
  // form is deleted with all its children (and theirs). Every deleted form leaves the stack.
  void DeleteObjectByName(std::string_view name) override;
  // Also empties the script queue, the overlay record and the stack.
  void Clear() override;

 private:
  // Parents that close a cycle or nest deeper than MaxNesting are refused (logged): the
  // object becomes top-level. Returns the refused objects.
  std::vector<TZelObject*> RefuseParentCycles();
  void CollectAllChildren();
  void BuildFocusLists();
  void ClearChangedMarks();
  int StackIndexOf(std::string_view name) const;  // the topmost entry of that name; -1 when none
  // Closes the entries from `index` up, top first; the area they covered is redrawn.
  void HideDownTo(size_t index);
  void ChangeModalAt(size_t index, std::string_view showForm);
  template <typename Route>
  void RouteToTop(Route&& route);

  const TZelHandlerTable* Handlers = nullptr;
  TZelParser Document;
  std::optional<std::string> Version;
  TScriptQueue Scripts;
  TModificationRecord Record;
  std::string SenderName;
  std::vector<TZelForm*> Stack;  // bottom first; the object list owns the forms
  // Areas uncovered when the last form of the stack closed: no form is left to redraw them.
  TRects Uncovered;
};

}  // namespace bf
