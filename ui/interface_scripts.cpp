// interface_scripts.cpp: the script splitter, the command table and the queue's run.
#include "ui/interface_scripts.h"

#include <exception>

#include "base/log.h"
#include "base/zel_exception.h"

namespace bf {

namespace {

const std::string& Attr(const TZelXMLTag& command, std::string_view name) {
  // Static, because the function returns a reference that must outlive the call. A missing
  // attribute and an empty one look the same to the caller, so commands that depend on presence
  // ask FindAttribute.
  static const std::string none;
  const TZelParserAttribute* a = command.FindAttribute(name);
  return a ? a->Value : none;
}

constexpr const char* SoundAttr[] = {"Sound"};
constexpr const char* FormAttr[] = {"Form"};
constexpr const char* ShowFormAttr[] = {"ShowForm"};
constexpr const char* MethodAttr[] = {"Method"};
constexpr const char* SetPropAttrs[] = {"Object", "Prop", "Value"};

constexpr TScriptCommand CommandTable[] = {
    {"PlaySound", SoundAttr, nullptr,
     [](IScriptTarget& t, const TZelXMLTag& c) { t.PlaySound(Attr(c, "Sound")); }},
    {"ShowModal", FormAttr, nullptr,
     [](IScriptTarget& t, const TZelXMLTag& c) { t.ShowModal(Attr(c, "Form")); }},
    // With a form: close it and every form above it; without: close the top form.
    {"HideModal", {}, "Form",
     [](IScriptTarget& t, const TZelXMLTag& c) {
       // Presence decides, not the value: Form="" still takes the HideModalTo path.
       if (c.FindAttribute("Form")) t.HideModalTo(Attr(c, "Form"));
       else t.HideModal();
     }},
    {"HideModalList", {}, nullptr,
     [](IScriptTarget& t, const TZelXMLTag&) { t.HideModalList(); }},
    // With the form to close: close it (and those above it), then show; without: replace the top.
    {"ChangeModal", ShowFormAttr, "HideForm",
     [](IScriptTarget& t, const TZelXMLTag& c) {
       // HideForm="WTitle" ShowForm="WGameMode" closes down to WTitle and shows WGameMode;
       // ShowForm alone replaces whichever form is on top.
       if (c.FindAttribute("HideForm")) t.ChangeModal(Attr(c, "HideForm"), Attr(c, "ShowForm"));
       else t.ChangeTopModal(Attr(c, "ShowForm"));
     }},
    {"ExecMethod", MethodAttr, nullptr,
     [](IScriptTarget& t, const TZelXMLTag& c) { t.ExecMethod(Attr(c, "Method")); }},
    {"SetProp", SetPropAttrs, nullptr,
     [](IScriptTarget& t, const TZelXMLTag& c) {
       t.SetObjectProp(Attr(c, "Object"), Attr(c, "Prop"), Attr(c, "Value"));
     }},
};

bool HasRequired(const TScriptCommand& row, const TZelXMLTag& command) {
  for (const char* name : row.Required) {
    // An attribute that is present but empty passes, and a row with no required names accepts any
    // command.
    if (!command.FindAttribute(name)) return false;
  }
  return true;
}

}  // namespace

std::span<const TScriptCommand> ScriptCommands() { return CommandTable; }

const TScriptCommand* FindScriptCommand(std::string_view word) {
  for (const TScriptCommand& row : CommandTable) {
    if (word == row.Word) return &row;
  }
  return nullptr;
}

// The pieces are views into the caller's text and are valid only as long as it is. For `A;B
// V="x;y";C` they are `A` and `B V="x;y"`; the C has no ";" after it.
std::vector<std::string_view> SplitScript(std::string_view script) {
  std::vector<std::string_view> pieces;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '"') {
      // Each quote flips the state, so after an unclosed one no later ";" ends a command and the
      // rest yields no piece.
      quoted = !quoted;
    } else if (script[i] == ';' && !quoted) {
      pieces.push_back(script.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

bool TScriptQueue::Queue(std::string_view sender, std::string_view script) {
  if (script.empty()) return false;
  if (script.size() > MaxScriptBytes) {
    WriteLog("[TZelInterfaceEngine.QueueScript] The script of \"" + std::string(sender) +
             "\" is longer than " + std::to_string(MaxScriptBytes) + " bytes; it is not run");
    return false;
  }
  const std::vector<std::string_view> pieces = SplitScript(script);
  // Checked for the script as a whole before anything is stored, so it is queued entirely or not
  // at all. With 9998 waiting, two more pieces fit and three are refused.
  if (Pending + pieces.size() > MaxPendingCommands) {
    WriteLog("[TZelInterfaceEngine.QueueScript] More than " + std::to_string(MaxPendingCommands) +
             " commands wait; the script of \"" + std::string(sender) + "\" is not run");
    return false;
  }
  TQueued queued{std::string(sender), std::make_unique<TZelXMLTag>("Script")};
  queued.Commands->AddAttribute("Sender", queued.Sender);
  for (const std::string_view piece : pieces) {
    // The word is the text before the first blank; a piece that starts with one has none.
    if (piece.empty() || piece.front() == ' ') continue;
    // The piece is kept as Text because Run puts it in the log line when the command fails.
    queued.Commands->AddTagByString(piece)->Text = std::string(piece);
  }
  // Pieces skipped above count too, so Pending may exceed the number of command tags but is never
  // below it.
  Pending += pieces.size();
  Scripts.push_back(std::move(queued));
  return true;
}

void TScriptQueue::Run(IScriptTarget& target) {
  std::vector<TQueued> running;
  // The scripts move to a local list, so a command that queues another one appends to the emptied
  // member and does not disturb the list being walked.
  running.swap(Scripts);
  Pending = 0;
  for (const TQueued& script : running) {
    target.SetSender(script.Sender);
    for (const auto& command : script.Commands->Children) {
      const TScriptCommand* row = FindScriptCommand(command->Name);
      // An unknown word or a missing attribute is passed over without a log line.
      if (!row || !HasRequired(*row, *command)) continue;
      try {
        row->Run(target, *command);
      } catch (const std::exception& e) {
        // A ZelException logged its cause when it was raised; this line says which command failed.
        if (!dynamic_cast<const ZelException*>(&e)) LogPlainError(e);
        // Built for its log line and not thrown, so the loop goes on with the next command.
        const ZelException logged("Exception error in TZelInterfaceEngine.RunScripts! " + command->Text);
      }
    }
  }
}

void TScriptQueue::Clear() {
  Scripts.clear();
  // Reset together with the list; a leftover count would make Queue refuse scripts too early.
  Pending = 0;
}

}  // namespace bf
