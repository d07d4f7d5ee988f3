// interface_scripts.h: the small scripts of event properties: splitting a script into commands,
// the queue of scripts an event left, and the one table of commands they run against the
// interface engine (or any other IScriptTarget).
//
// A script is a list of commands each ended by ";" (a ";" between double quotes does not end
// one): `PlaySound Sound="click";ChangeModal HideForm="WTitle" ShowForm="WGameMode";`. A
// command is a word and attributes in XML attribute form. Text after the last ";" is dropped,
// and so is a command whose word is empty (a blank right after a ";").
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/zel_xml.h"

namespace bf {

// What the commands act on. Names that find nothing do nothing; errors raised here are caught
// and logged by the run, which goes on with the next command.
class IScriptTarget {
 public:
  virtual ~IScriptTarget() = default;
  // The object whose script runs now (it queued it), by name.
  virtual void SetSender(const std::string& name) = 0;
  virtual void PlaySound(const std::string& sound) = 0;
  virtual void ShowModal(std::string_view form) = 0;
  virtual void HideModalTo(std::string_view form) = 0;
  virtual void HideModal() = 0;
  virtual void HideModalList() = 0;
  virtual void ChangeModal(std::string_view hideForm, std::string_view showForm) = 0;
  virtual void ChangeTopModal(std::string_view showForm) = 0;
  virtual void ExecMethod(std::string_view method) = 0;
  virtual void SetObjectProp(std::string_view object, std::string_view prop,
                             std::string_view value) = 0;
};

// One row a command word. Words and attribute names compare exactly. A command missing one of
// Required is ignored; Optional picks the form of the command when present.
struct TScriptCommand {
  const char* Word;
  std::span<const char* const> Required;
  const char* Optional;  // nullptr when the command has none
  void (*Run)(IScriptTarget& target, const TZelXMLTag& command);
};

// The command table; an unknown word finds nothing.
std::span<const TScriptCommand> ScriptCommands();
const TScriptCommand* FindScriptCommand(std::string_view word);

// The pieces of a script before each ";" outside double quotes (the quotes kept), in order.
std::vector<std::string_view> SplitScript(std::string_view script);

class TScriptQueue {
 public:
  // Longer scripts are refused (logged), and so is a script that would take the commands waiting
  // past MaxPendingCommands: a handler that queues scripts in a loop cannot grow the queue
  // without bound.
  static constexpr size_t MaxScriptBytes = 64 * 1024;
  static constexpr size_t MaxPendingCommands = 10000;

  // Splits the script into command tags (each holding its piece as Text) and appends it; false
  // when nothing was queued (an empty or refused script).
  bool Queue(std::string_view sender, std::string_view script);
  // Runs every queued script in order, every command in order, after taking them out of the
  // queue: scripts queued meanwhile wait for the next Run, and the queue ends empty even when
  // commands fail. A command that raises is logged with its text and the next one runs.
  void Run(IScriptTarget& target);
  void Clear();

  bool Empty() const { return Scripts.empty(); }
  size_t PendingCommands() const { return Pending; }

 private:
  struct TQueued {
    std::string Sender;
    std::unique_ptr<TZelXMLTag> Commands;  // one child a command
  };
  std::vector<TQueued> Scripts;
  size_t Pending = 0;
};

}  // namespace bf
