// Scripts of event properties: the split at ";", the command table's dispatch by word and
// attribute names, the queue's run (failures logged, the queue always emptied, scripts queued
// meanwhile kept for the next run), and the handler table of ExecMethod.
#include "ui/interface_scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "ui/zel_handler_table.h"
#include "ui/zel_props.h"

namespace {

// Writes each call as text; SetProp of the property "Bad" raises, ExecMethod "Queue" queues a
// script into `Requeue`.
class TRecordingTarget : public bf::IScriptTarget {
 public:
  // All calls in one text, each followed by a blank, so a single comparison checks the calls,
  // their arguments and their order.
  std::string Calls;
  // Not owned. While it is null, ExecMethod "Queue" is recorded like any other method.
  bf::TScriptQueue* Requeue = nullptr;

  // The name in brackets marks where a script begins; it appears even when none of the script's
  // commands is valid.
  void SetSender(const std::string& name) override { Calls += "[" + name + "] "; }
  void PlaySound(const std::string& sound) override { Add("PlaySound(" + sound + ")"); }
  void ShowModal(std::string_view form) override { Add("ShowModal(" + std::string(form) + ")"); }
  void HideModalTo(std::string_view form) override { Add("HideModalTo(" + std::string(form) + ")"); }
  void HideModal() override { Add("HideModal()"); }
  void HideModalList() override { Add("HideModalList()"); }
  void ChangeModal(std::string_view hide, std::string_view show) override {
    Add("ChangeModal(" + std::string(hide) + "," + std::string(show) + ")");
  }
  void ChangeTopModal(std::string_view show) override { Add("ChangeTopModal(" + std::string(show) + ")"); }
  void ExecMethod(std::string_view method) override {
    Add("ExecMethod(" + std::string(method) + ")");
    if (method == "Queue" && Requeue) Requeue->Queue("Later", "ExecMethod Method=\"Late\";");
  }
  void SetObjectProp(std::string_view object, std::string_view prop, std::string_view value) override {
    // Raised before the call is written, so a failing SetProp leaves no trace in Calls.
    if (prop == "Bad") throw bf::TPropertyError("Property \"Bad\" does not exist in TZelObject");
    Add("SetProp(" + std::string(object) + "," + std::string(prop) + "," + std::string(value) + ")");
  }

 private:
  void Add(const std::string& call) { Calls += call + " "; }
};

// A piece counts only once its ";" is reached: "A;B" gives just A, and a quote left open swallows
// the rest. Blanks are kept and an empty piece is returned as such. The pieces are views, so the
// script's text must outlive them.
TEST(InterfaceScripts, SplitsAtSemicolonsOutsideQuotes) {
  const struct {
    const char* Script;
    std::vector<std::string_view> Pieces;
  } cases[] = {
      {"A;B;", {"A", "B"}},
      {"A; B;", {"A", " B"}},
      {"A;B", {"A"}},
      {"SetProp Value=\"a;b\";X;", {"SetProp Value=\"a;b\"", "X"}},
      {"\"\";;", {"\"\"", ""}},
      {"\"open;", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(bf::SplitScript(c.Script), c.Pieces) << c.Script;
}

// A command lacking a needed attribute is passed over: ExecMethod without Method, SetProp without
// Value, ChangeModal with HideForm alone. The order of attributes does not matter and extra ones
// are ignored. HideModal and ChangeModal choose between two calls by whether Form or HideForm is
// present.
TEST(InterfaceScripts, CommandsDispatchByWordAndAttributeNames) {
  const struct {
    const char* Script;
    const char* Calls;
  } cases[] = {
      {"PlaySound Sound=\"click\";ShowModal Form=\"F\";", "[W] PlaySound(click) ShowModal(F) "},
      {"HideModal;HideModal Form=\"F\";HideModalList;", "[W] HideModal() HideModalTo(F) HideModalList() "},
      {"ChangeModal HideForm=\"A\" ShowForm=\"B\";ChangeModal ShowForm=\"C\";ChangeModal HideForm=\"D\";",
       "[W] ChangeModal(A,B) ChangeTopModal(C) "},
      {"ChangeModal ShowForm=\"B\" HideForm=\"A\";", "[W] ChangeModal(A,B) "},
      {"ExecMethod Method=\"WTitle_BQuit_MouseUp\";ExecMethod;", "[W] ExecMethod(WTitle_BQuit_MouseUp) "},
      {"SetProp Object=\"A\" Prop=\"Caption\" Value=\"x; y\";SetProp Object=\"A\" Prop=\"Tag\";",
       "[W] SetProp(A,Caption,x; y) "},
      // Words and attribute names compare exactly; a blank after ";" leaves no word.
      {"showmodal Form=\"F\";Unknown Form=\"F\";ShowModal form=\"F\"; ShowModal Form=\"G\";", "[W] "},
      {"ShowModal Form=\"F\" Extra=\"1\";ShowModal Form=\"G\"", "[W] ShowModal(F) "},
      {"no command at all", "[W] "},
  };
  for (const auto& c : cases) {
    bf::TScriptQueue queue;
    TRecordingTarget target;
    EXPECT_TRUE(queue.Queue("W", c.Script));
    queue.Run(target);
    EXPECT_EQ(target.Calls, c.Calls) << c.Script;
  }
}

// The failure is caught for each command, not for each script: b still runs after the bad SetProp,
// and so does the script of B2. The log message carries the text of the failed command.
TEST(InterfaceScripts, AFailingCommandIsLoggedAndTheRestRun) {
  bf::TScriptQueue queue;
  TRecordingTarget target;
  bf::TLogCapture log;
  queue.Queue("B1", "ExecMethod Method=\"a\";SetProp Object=\"A\" Prop=\"Bad\" Value=\"1\";ExecMethod Method=\"b\";");
  queue.Queue("B2", "ExecMethod Method=\"c\";");
  queue.Run(target);
  EXPECT_EQ(target.Calls, "[B1] ExecMethod(a) ExecMethod(b) [B2] ExecMethod(c) ");
  EXPECT_TRUE(log.Contains("Exception error in TZelInterfaceEngine.RunScripts! SetProp Object=\"A\" Prop=\"Bad\" Value=\"1\""));
  EXPECT_TRUE(queue.Empty());
  target.Calls.clear();
  queue.Run(target);  // the failing script is not run again
  EXPECT_EQ(target.Calls, "");
}

// Holding back scripts queued during a run keeps a handler that queues itself again from making
// Run endless.
TEST(InterfaceScripts, ScriptsQueuedWhileRunningWaitForTheNextRun) {
  bf::TScriptQueue queue;
  TRecordingTarget target;
  target.Requeue = &queue;
  queue.Queue("B", "ExecMethod Method=\"Queue\";");
  queue.Run(target);
  EXPECT_EQ(target.Calls, "[B] ExecMethod(Queue) ");
  EXPECT_FALSE(queue.Empty());
  queue.Run(target);
  EXPECT_EQ(target.Calls, "[B] ExecMethod(Queue) [Later] ExecMethod(Late) ");
}

TEST(InterfaceScripts, EmptyOversizedAndOverflowingScriptsAreNotQueued) {
  bf::TScriptQueue queue;
  bf::TLogCapture log;
  EXPECT_FALSE(queue.Queue("A", ""));
  // One byte over the limit, so the length alone is the reason for the refusal.
  EXPECT_FALSE(queue.Queue("A", std::string(bf::TScriptQueue::MaxScriptBytes + 1, ';')));
  EXPECT_TRUE(log.Contains("[TZelInterfaceEngine.QueueScript] The script of \"A\" is longer than 65536 bytes; it is not run"));
  std::string full;
  // Half the limit in each script, so two fill the queue exactly. This needs an even
  // MaxPendingCommands, and at 10 bytes a command the half must also fit in MaxScriptBytes.
  for (size_t i = 0; i < bf::TScriptQueue::MaxPendingCommands / 2; ++i) full += "HideModal;";
  EXPECT_TRUE(queue.Queue("A", full));
  EXPECT_TRUE(queue.Queue("A", full));
  // The limit counts commands over all waiting scripts. A script that would pass it is refused and
  // the count stays as it was.
  EXPECT_FALSE(queue.Queue("A", "HideModal;"));
  EXPECT_EQ(queue.PendingCommands(), bf::TScriptQueue::MaxPendingCommands);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_TRUE(queue.Queue("A", "HideModal;"));
}

// Names are cut both when added and when called, so two names that differ only past MaxNameLength
// mean the same handler. A shorter name is not a match: neither the beginning of a name nor one
// with a letter less finds anything.
TEST(HandlerTable, NamesIgnoreCaseAndAreCutAtTheLongestKept) {
  bf::TZelHandlerTable table;
  std::string called;
  table.Add("WTitle_BQuit_MouseUp", [&] { called += "quit "; });
  const std::string longName(bf::TZelHandlerTable::MaxNameLength, 'h');
  table.Add(longName + "tail", [&] { called += "long "; });
  EXPECT_TRUE(table.Call("wtitle_bquit_MOUSEUP"));
  EXPECT_TRUE(table.Call(longName + "other tail"));
  EXPECT_FALSE(table.Call("WTitle_BQuit"));
  EXPECT_FALSE(table.Call(longName.substr(1)));
  EXPECT_EQ(called, "quit long ");
  // The same name in other case replaces the handler instead of adding one, so only "again" is
  // called and the size stays 2.
  table.Add("WTITLE_BQUIT_MOUSEUP", [&] { called += "again "; });
  table.Call("WTitle_BQuit_MouseUp");
  EXPECT_EQ(called, "quit long again ");
  EXPECT_EQ(table.Size(), 2u);
}

}  // namespace
