// The interface engine over a small document made here: loading (the version block, failure
// reported, parent cycles refused), the modal stack driven by scripts, input to the top form
// only, drawing the stack, the redraw areas, the animation tick, the picture list, deletion
// and overlays from a file.
#include "ui/zel_interface_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/interface_text.h"
#include "tests/ui/widget_fixture.h"
#include "tests/ui/widget_font_fixture.h"
#include "ui/interface_document.h"
#include "ui/zel_form.h"
#include "ui/zel_edit.h"
#include "ui/zel_moving.h"
#include "ui/zel_rich_label.h"

namespace {

using bf::TRect;
using bf::TRects;
using bf::TZelInterfaceEngine;
using bf_test::Bytes;
using bf_test::Obj;
using bf_test::P;

// Also writes the calls the engine makes in order.
class TEngineGraphic : public bf_test::TRecordingGraphic {
 public:
  // One log for drawing, displacement, post and sound calls, so a test can check how the different
  // kinds follow each other and not just what was drawn. It grows until a test clears it.
  std::vector<std::string> Calls;
  // The size the engine is told when it asks for the screen. Changing it has no effect on the
  // forms until the engine asks again, as CheckScreenSize makes it do.
  int ScreenW = 800;
  int ScreenH = 600;

  void Draw(const std::string& picture, const std::string& bump, bf::TBlendingMode mode, int x, int y,
            uint8_t opacity, std::optional<TRect> source) override {
    // The base class still records the full arguments; only the picture's name goes into the
    // ordered log.
    TRecordingGraphic::Draw(picture, bump, mode, x, y, opacity, source);
    Calls.push_back("draw " + picture);
  }
  void DrawBumpMap(const std::string& picture, const std::string&, int, int) override {
    Calls.push_back("bump " + picture);
  }
  void PostFormDraw(const std::string& form) override { Calls.push_back("post " + form); }
  void PlaySound(const std::string& sound) override { Calls.push_back("sound " + sound); }
  void GetScreenSize(int& w, int& h) override {
    w = ScreenW;
    h = ScreenH;
  }
};

// A widget that writes the events it gets and queues its OnMouseDown script on a press.
class TProbe : public bf::TZelInterfaceObject {
 public:
  std::string Events;
  void MouseDown(bf::TMouseButton, bf::TShiftState, int x, int y) override {
    Events += "down(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    // Queues only: the script and the sound take effect when the engine runs its queue after the
    // event, which is what the input test checks.
    QueueEvent(OnMouseDown, SoundMouseDown);
  }
  void KeyPress(char16_t key) override { Events += "key(" + std::to_string(key) + ") "; }
};

// Left and Top are relative to the parent, so a child at 10,10 in a form at 100,100 lies at
// 110,110 on the screen.
std::string Place(int left, int top, int width, int height, const std::string& picture) {
  return P("Left", std::to_string(left)) + P("Top", std::to_string(top)) + P("Width", std::to_string(width)) +
         P("Height", std::to_string(height)) + P("Picture", picture);
}

// A at the full screen, B and C dialogs over it, D a tab form; B holds a visible child form.
const std::string StackDocument =
    "<ZelInterface Version=\"1.0\">" + Obj("TZelForm", "A", "Screen", Place(0, 0, 800, 600, "a.png")) +
    Obj("TZelForm", "B", "Screen", Place(100, 100, 200, 100, "b.png")) +
    Obj("TZelForm", "BInner", "B", Place(10, 10, 50, 20, "inner.png") + P("Visible", "true")) +
    Obj("TZelForm", "C", "Screen", Place(300, 300, 100, 50, "c.png")) +
    Obj("TZelTabForm", "D", "Screen", Place(0, 0, 10, 10, "d.png")) +
    Obj("TZelObject", "Plain", "Screen", "") + "</ZelInterface>";

// The engine keeps pointers to the graphic and the handler table, so both are declared before it
// and are destroyed after it. Each test gets a fresh engine with the stack document loaded and no
// form shown.
class InterfaceEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine.SetGraphic(&Graphic);
    Engine.SetHandlers(&Handlers);
    Load(StackDocument);
  }
  // May be called again within a test. Objects loaded earlier stay, so a second document can name
  // A or BInner as a parent.
  bool Load(const std::string& text) {
    return Engine.LoadInterface(Bytes(text));
  }
  // Goes through the script queue rather than calling the engine's methods, so the parsing and
  // dispatch of commands are covered as well.
  void Run(const std::string& script) {
    Engine.QueueScript("Test", script);
    Engine.RunScripts();
  }
  // Lists the names from the bottom of the stack to the top, each followed by a blank. The blank
  // ends a name, so a search for "B " does not find "BInner ".
  std::string Stack() const {
    std::string names;
    for (const bf::TZelForm* f : Engine.Forms()) names += f->Name() + " ";
    return names;
  }
  // The engine takes ownership, so the reference is taken before the move and holds only until the
  // engine deletes the probe. The form must already exist, and the place is relative to it.
  TProbe& AddProbe(const std::string& name, const std::string& form, int left, int top) {
    auto made = std::make_unique<TProbe>();
    TProbe& probe = *made;
    Engine.AddObject(std::move(made));
    probe.ParentName = form;
    probe.SetName(name);
    // Needs ParentName to be set already: this turns the name into the link to the form.
    Engine.ResolveParents();
    bf::SetPropFromText(probe, "Width", "50");
    bf::SetPropFromText(probe, "Height", "50");
    bf::SetPropFromText(probe, "Left", std::to_string(left));
    bf::SetPropFromText(probe, "Top", std::to_string(top));
    bf::SetPropFromText(probe, "Visible", "true");
    // Gathers the form's children again, since the probe joined it after the document was loaded.
    FormNamed(form).CollectChildren();
    return probe;
  }
  // The name must belong to an existing form. For a missing object or one of another class the
  // cast gives null, which is dereferenced here.
  bf::TZelForm& FormNamed(const std::string& name) { return *dynamic_cast<bf::TZelForm*>(Engine.FindObject(name)); }
  bool Shown(const std::string& name) { return FormNamed(name).Visible(); }
  // Gives what has changed since the last DrawForms. Tests therefore call DrawForms first, so that
  // only the step under test shows up here.
  TRects Redraw() const {
    TRects rects;
    Engine.CollectRedrawRects(rects);
    return rects;
  }
  TEngineGraphic Graphic;
  bf::TZelHandlerTable Handlers;
  TZelInterfaceEngine Engine;
};

// Showing a form already on the stack keeps its place. Closing a named form also closes those
// above it: A B C without B leaves A. An unknown or empty name closes nothing, unlike a missing
// Form attribute, which closes the top. ChangeModal with an unknown HideForm does not show its
// ShowForm either, and without HideForm it replaces the top.
TEST_F(InterfaceEngine, TheStackFollowsTheScriptCommands) {
  const struct {
    const char* Script;
    const char* Stack;
  } cases[] = {
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ShowModal Form=\"A\";", "A B "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ShowModal Form=\"C\";HideModal Form=\"B\";", "A "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";HideModal Form=\"Z\";HideModal Form=\"\";", "A B "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";HideModal;", "A "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ShowModal Form=\"C\";HideModalList;", ""},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ShowModal Form=\"C\";ChangeModal HideForm=\"B\" ShowForm=\"D\";", "A D "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ChangeModal HideForm=\"Z\" ShowForm=\"D\";", "A B "},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";ChangeModal ShowForm=\"C\";", "A C "},
      {"ChangeModal ShowForm=\"C\";HideModal;HideModalList;HideModal Form=\"A\";", ""},
      // Only forms are shown; a failing command leaves the next one to run.
      {"ShowModal Form=\"Plain\";ShowModal Form=\"Nothing\";ShowModal Form=\"BInner\";", "BInner "},
      {"SetProp Object=\"A\" Prop=\"Left\" Value=\"x\";ShowModal Form=\"A\";", "A "},
  };
  for (const auto& c : cases) {
    // One engine serves all the cases, so each must start from an empty stack.
    Engine.HideModalList();
    bf::TLogCapture log;
    Run(c.Script);
    EXPECT_EQ(Stack(), c.Stack) << c.Script;
    // A form's visibility has to agree with the stack after every script. BInner is not in this
    // list because the document makes it visible whether or not it is on the stack.
    for (const char* name : {"A", "B", "C", "D"}) {
      EXPECT_EQ(Shown(name), Stack().find(std::string(name) + " ") != std::string::npos) << c.Script << " " << name;
    }
  }
}

// The draw between the two calls uses up the areas of the first showing, so an area found
// afterwards could come only from the second.
TEST_F(InterfaceEngine, ShowingTwiceAddsNoEntryAndNoRedraw) {
  Engine.ShowModal("A");
  Engine.DrawForms();
  Engine.ShowModal("A");
  EXPECT_EQ(Stack(), "A ");
  EXPECT_TRUE(Redraw().empty());
}

TEST_F(InterfaceEngine, ClosingAFormRedrawsTheAreaItCovered) {
  Engine.ShowModal("A");
  Engine.ShowModal("B");
  Engine.ShowModal("C");
  Engine.DrawForms();
  EXPECT_TRUE(Redraw().empty()) << "nothing changed since the last draw";

  // B covers 100..300 by 100..200 and C covers 300..400 by 300..350. The smallest rectangle around
  // both is left 100, top 100, right 400, bottom 350; the whole of A follows as the second area.
  Engine.HideModalTo("B");  // C lies outside B: both areas are redrawn
  EXPECT_EQ(Redraw(), (TRects{{100, 100, 400, 350}, {0, 0, 800, 600}}));
  Engine.DrawForms();
  Engine.HideModal();  // the last form: nobody is left to redraw its area but the engine
  EXPECT_EQ(Redraw(), (TRects{{0, 0, 800, 600}}));
  Engine.DrawForms();
  EXPECT_TRUE(Redraw().empty());
}

// Positions add up through the parents: B at 100, BInner at +10 and the probe at +5 put the probe
// at 115,115. Each change gives two areas, the new one first and then the old one.
TEST_F(InterfaceEngine, ChangedChildrenGiveTheirAreasOneFormDeep) {
  Engine.ShowModal("B");
  TProbe& inInner = AddProbe("InInner", "BInner", 5, 5);
  Engine.DrawForms();
  // Left 20 moves the probe from 115 to 100 + 10 + 20 = 130. Its areas reach down to 165 although
  // BInner ends at 130, so they are not cut to the parent form.
  Engine.SetProp("InInner", "Left", "20");
  EXPECT_EQ(Redraw(), (TRects{{130, 115, 180, 165}, {115, 115, 165, 165}}));
  Engine.DrawForms();
  // BInner moves from 110 to 130 with its height of 20. The probe moves along with it, to 130 + 5
  // = 135, but adds no area of its own: only the two areas of BInner are expected.
  Engine.SetProp("BInner", "Top", "30");  // the child form itself: its area now and before
  EXPECT_EQ(Redraw(), (TRects{{110, 130, 160, 150}, {110, 110, 160, 130}}));
  EXPECT_EQ(inInner.AbsTop(), 135);
}

TEST_F(InterfaceEngine, DrawsShownFormsBottomToTopAndSkipsHiddenOnes) {
  Engine.ShowModal("A");
  Engine.ShowModal("B");
  Engine.ShowModal("C");
  // C stays on the stack and is hidden only through its property, so both passes have to check
  // visibility and not just walk the stack.
  Engine.SetProp("C", "Visible", "false");
  Engine.DrawForms();
  // The displacement pass covers all visible forms before the first picture is drawn. In the
  // second pass a child form is drawn within its parent, and the post call comes once for each
  // form on the stack, after its children; BInner gets none.
  EXPECT_EQ(Graphic.Calls, (std::vector<std::string>{"bump a.png", "bump b.png", "bump inner.png", "draw a.png",
                                                     "post A", "draw b.png", "draw inner.png", "post B"}));
  Graphic.Calls.clear();
  Engine.DrawForms();  // the displacement pass runs only after a change of the stack
  EXPECT_EQ(Graphic.Calls.front(), "draw a.png");
}

TEST_F(InterfaceEngine, InputReachesTheTopFormOnlyAndItsScriptsRunRightAfter) {
  // The probes overlap on the screen: OnA covers 120..170 and OnB, at 10 inside B, covers
  // 110..160. The point 130,130 hits both, so only the stack decides which of them gets the press.
  TProbe& onA = AddProbe("OnA", "A", 120, 120);
  TProbe& onB = AddProbe("OnB", "B", 10, 10);
  std::string handled;
  // Registered as "Hit" but called as "hit" and "HIT", so the lookup must ignore case. The handler
  // reads the sender while its script runs and queues another script from inside that run.
  Handlers.Add("Hit", [&] {
    handled += "hit:" + (Engine.Sender() ? Engine.Sender()->Name() : std::string("-")) + " ";
    Engine.QueueScript("Later", "ExecMethod Method=\"Late\";");
  });
  Handlers.Add("Late", [&] { handled += "late "; });
  onA.OnMouseDown = "ExecMethod Method=\"hit\";";
  onB.OnMouseDown = "ExecMethod Method=\"HIT\";";
  onB.SoundMouseDown = "click";

  Engine.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, 130, 130);
  Engine.KeyPress(u'a');
  EXPECT_EQ(onA.Events + onB.Events, "") << "an empty stack takes no input";

  Engine.ShowModal("A");
  Engine.ShowModal("B");
  Engine.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, 130, 130);
  EXPECT_EQ(onA.Events, "");
  // The probe is given screen coordinates, not a place relative to B or to itself.
  EXPECT_EQ(onB.Events, "down(130,130) ");
  EXPECT_EQ(handled, "hit:OnB ");
  EXPECT_EQ(Graphic.Calls.back(), "sound click");
  Engine.KeyPress(u'a');  // the script the handler queued waits for this event
  EXPECT_EQ(handled, "hit:OnB late ");

  Engine.HideModal();
  // The same point now reaches OnA because A has become the top. No second "late" appears, since
  // the script queued by this press waits for another event.
  Engine.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, 130, 130);
  EXPECT_EQ(onA.Events, "down(130,130) ");
  EXPECT_EQ(handled, "hit:OnB late hit:OnA ");
}

// Deletion differs from HideModal with a form's name: B leaves the middle of the stack while C
// above it stays. Everything nested in B is deleted too, here two levels down to InB.
TEST_F(InterfaceEngine, DeletingAFormBelowTheTopRemovesOnlyItsOwnEntry) {
  AddProbe("InB", "BInner", 0, 0);
  TProbe& onA = AddProbe("OnA", "A", 0, 0);
  Engine.ShowModal("A");
  Engine.ShowModal("B");
  Engine.ShowModal("C");
  // Queueing already makes OnA the sender, before any script runs.
  Engine.QueueScript("OnA", "HideModal;");
  Engine.DeleteObjectByName("B");
  EXPECT_EQ(Stack(), "A C ");
  for (const char* gone : {"B", "BInner", "InB"}) EXPECT_EQ(Engine.FindObject(gone), nullptr) << gone;

  EXPECT_EQ(Engine.Sender(), &onA);
  // The engine must drop its sender pointer along with the object, or Sender() would point to
  // freed memory. The reference onA must not be used after this line.
  Engine.DeleteObjectByName("OnA");
  EXPECT_EQ(Engine.Sender(), nullptr);
  EXPECT_TRUE(FormNamed("A").Children().empty());
  Engine.DeleteObjectByName("C");
  EXPECT_EQ(Stack(), "A ");
  // The script queued by OnA outlives its sender: it still runs and closes A, the last form on the
  // stack.
  Engine.RunScripts();
  EXPECT_EQ(Stack(), "");

  Engine.ShowModal("A");
  // Leaves a script pending and a form shown, so that Clear has a queue, a stack and objects to
  // empty.
  Engine.QueueScript("A", "HideModal;");
  Engine.Clear();
  EXPECT_EQ(Stack(), "");
  EXPECT_FALSE(Engine.ScriptsPending());
  EXPECT_EQ(Engine.Count(), 0);
}

// The frame follows from the tick's value: 250 gives frame 2 and 150 gives frame 1, which fits one
// frame per 100.
TEST_F(InterfaceEngine, OnlyTheTopFormAnimates) {
  Graphic.Sizes["m.png"] = {40, 10};
  const std::string doc = "<ZelInterface>" +
                          Obj("TZelMoving", "MA", "A", P("Picture", "m.png:4:100:0") + P("Visible", "true")) +
                          Obj("TZelMoving", "MInner", "BInner", P("Picture", "m.png:4:100:0")) +
                          "</ZelInterface>";
  ASSERT_TRUE(Load(doc));
  // The moving pictures came with a second document, so the forms have to gather their children
  // again before a tick can reach them.
  FormNamed("A").CollectChildren();
  FormNamed("BInner").CollectChildren();
  auto& ma = dynamic_cast<bf::TZelMoving&>(*Engine.FindObject("MA"));
  auto& inner = dynamic_cast<bf::TZelMoving&>(*Engine.FindObject("MInner"));
  Engine.ShowModal("A");
  Engine.TickAnimations(250);
  EXPECT_EQ(ma.CurrentFrame(), 2);
  Engine.ShowModal("B");
  // The tick is smaller than the last one on purpose of the check: were A still animated, its
  // picture would leave frame 2.
  Engine.TickAnimations(150);
  EXPECT_EQ(ma.CurrentFrame(), 2) << "below the top";
  EXPECT_EQ(inner.CurrentFrame(), 1) << "in a visible child form of the top";
}

// The steps share one edit and one hint, so they must run in rising order. The caret changes at
// 500 and again at 1000; the hint, shown at 0 for 1000, is still there at 500 and gone at exactly
// 1000.
TEST_F(InterfaceEngine, TheTickBlinksAnEditsCaretAndHidesAShownHint) {
  bf::TZelFontEngine fonts;
  const std::string font = bf_test::TenPixelFont();
  fonts.LoadFont(Bytes(font));
  Engine.SetFonts(&fonts);
  ASSERT_TRUE(Load("<ZelInterface>" + Obj("TZelEdit", "AE", "A", P("FontName", "ZelUnicode")) +
                   Obj("TZelHint", "AH", "A", P("Width", "200") + P("ShowTime", "1000") + P("Caption", "Mind the gap")) +
                   "</ZelInterface>"));
  FormNamed("A").CollectChildren();
  auto& edit = dynamic_cast<bf::TZelEdit&>(*Engine.FindObject("AE"));
  auto& hint = dynamic_cast<bf::TZelHint&>(*Engine.FindObject("AH"));
  edit.SetFocused(true);
  hint.Show(0);
  Engine.ShowModal("A");
  const struct {
    bf::TTick Now;
    bool Caret, Hint;
  } steps[] = {{0, true, true}, {500, false, true}, {1000, true, false}};
  for (const auto& s : steps) {
    Engine.TickAnimations(s.Now);
    EXPECT_EQ(edit.CaretShown(), s.Caret) << s.Now;
    EXPECT_EQ(hint.Visible(), s.Hint) << s.Now;
  }
  // The font engine is a local of this test and is destroyed before the fixture's engine, which
  // must not keep a pointer to it.
  Engine.SetFonts(nullptr);
}

// Form E uses b.png a second time, yet it is listed once, at the place of its first use. Child
// forms and tab forms count too, none of them needs to be shown, and no line break follows the
// last name.
TEST_F(InterfaceEngine, PicturesOfAllFormsEachOnce) {
  ASSERT_TRUE(Load("<ZelInterface>" + Obj("TZelForm", "E", "Screen", P("Picture", "b.png")) + "</ZelInterface>"));
  EXPECT_EQ(Engine.InterfacePictures(), "a.png\r\nb.png\r\ninner.png\r\nc.png\r\nd.png");
}

// Centring gives (800 - 200) / 2 = 300 and, after the change, (1000 - 200) / 2 = 400. The tab form
// has the same properties but must keep 300.
TEST_F(InterfaceEngine, AScreenOfAnotherSizeLaysOutPlainFormsAgain) {
  ASSERT_TRUE(Load("<ZelInterface>" +
                   Obj("TZelForm", "Centred", "Screen", P("Width", "200") + P("HAlign", "haCenter")) +
                   Obj("TZelTabForm", "Tab", "Screen", P("Width", "200") + P("HAlign", "haCenter")) +
                   "</ZelInterface>"));
  EXPECT_EQ(Engine.GetProp("Centred", "Left"), "300");
  Graphic.ScreenW = 1000;
  Engine.CheckScreenSize();
  EXPECT_EQ(Engine.ScreenWidth(), 1000);
  EXPECT_EQ(Engine.GetProp("Centred", "Left"), "400");
  EXPECT_EQ(Engine.GetProp("Tab", "Left"), "300") << "only forms of class exactly TZelForm";
}

// This engine has no graphic, fonts or handlers: loading and reading properties must work without
// them.
TEST(InterfaceEngineLoad, ReportsTheVersionAndAGrammarErrorToTheCaller) {
  TZelInterfaceEngine engine;
  EXPECT_EQ(engine.InterfaceInfo(),
            "ZelInterfaceInfo:\r\n\t\tZelInterface XML file: -\r\n\t\tZelInterfaceEngine: V3.07 (27.09.05)\r\n\t\t"
            "ZelInterfaceClasses: V3.12 (27.09.05)");
  bf::TLogCapture log;
  const std::string doc = "<ZelInterface Version=\"2.5\">" + Obj("TZelForm", "A", "Screen", P("Tag", "4")) +
                          "<x/></ZelInterface>";
  // A wrong tag makes the load return false, but it does not roll back: the version and the
  // objects read up to that point remain.
  EXPECT_FALSE(engine.LoadInterface(bf::TMemoryStream(doc)));
  EXPECT_TRUE(log.Contains("[TZelInterfaceEngine.CreateInterfaceObjects] ZelInterface XML file contains wrong tag!"));
  EXPECT_EQ(engine.GetProp("A", "Tag"), "4") << "the objects made before the error keep their properties";
  EXPECT_EQ(engine.InterfaceInfo(),
            "ZelInterfaceInfo:\r\n\t\tZelInterafce XML file: V2.5\r\n\t\tZelInterfaceEngine: V3.07 (27.09.05)\r\n\t\t"
            "ZelInterfaceClasses: V3.12 (27.09.05)");

  // One byte over the limit is refused. The load after it shows that a failure leaves the engine
  // usable and that a document without objects is valid.
  EXPECT_FALSE(engine.LoadInterface(std::vector<uint8_t>(bf::TInterfaceLimits::DocumentBytes + 1, ' ')));
  EXPECT_TRUE(engine.LoadInterface(bf::TMemoryStream("<ZelInterface/>")));
}

// Cycles are broken where they are first met: X comes before Y, so X loses its parent and Y may
// then keep X. Bad parents do not make the load fail; the object concerned becomes top-level.
TEST(InterfaceEngineLoad, ParentsThatLeadBackOrNestTooDeepAreRefused) {
  std::string doc = "<ZelInterface>" + Obj("TZelForm", "Self", "Self", "") + Obj("TZelForm", "X", "Y", "") +
                    Obj("TZelForm", "Y", "X", "");
  // Builds a chain in which each form is the parent of the next. N32 has 32 forms above it and
  // keeps its parent, N33 would have 33 and is cut loose, and N34 hangs below N33 in a new chain.
  // The names checked are fixed text, so they must be changed along with MaxNesting.
  for (int i = 0; i <= TZelInterfaceEngine::MaxNesting + 2; ++i) {
    doc += Obj("TZelForm", bf_test::Numbered("N", i), i == 0 ? "Screen" : bf_test::Numbered("N", i - 1), "");
  }
  TZelInterfaceEngine engine;
  bf::TLogCapture log;
  ASSERT_TRUE(engine.LoadInterface(bf::TMemoryStream(doc + "</ZelInterface>")));
  EXPECT_EQ(engine.GetProp("Self", "ParentName"), "");
  EXPECT_EQ(engine.GetProp("X", "ParentName"), "");
  EXPECT_EQ(engine.GetProp("Y", "ParentName"), "X");
  EXPECT_EQ(engine.GetProp("N32", "ParentName"), "N31");
  EXPECT_EQ(engine.GetProp("N33", "ParentName"), "");
  EXPECT_EQ(engine.GetProp("N34", "ParentName"), "N33");
  EXPECT_TRUE(log.Contains("[TZelInterfaceEngine.ResolveParents] The parent \"Self\" of \"Self\" leads back to it; it "
                           "is made top-level"));
  // Drawing walks from parents to children, so a cycle left in place would never let DrawForms
  // return.
  engine.ShowModal("Self");
  engine.ShowModal("Y");
  engine.DrawForms();  // ends
}

// The overlay finds its object by the Name property and changes Tag from 1 to 2. RestoreOverlay
// puts back the value recorded before the change. A file that cannot be opened gives false and a
// logged message.
TEST(InterfaceEngineLoad, OverlaysFromFilesAreRecordedAndSetBack) {
  TZelInterfaceEngine engine;
  ASSERT_TRUE(engine.LoadInterface(bf::TMemoryStream("<ZelInterface>" + Obj("TZelForm", "A", "Screen", P("Tag", "1")) +
                                                     "</ZelInterface>")));
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("deu.lng"), "<ZelInterface><o c=\"TZelForm\"><p n=\"Name\">A</p><p n=\"Tag\">2</p></o></ZelInterface>");
  ASSERT_TRUE(engine.LoadOverlay(dir.File("deu.lng")));
  EXPECT_EQ(engine.GetProp("A", "Tag"), "2");
  engine.RestoreOverlay();
  EXPECT_EQ(engine.GetProp("A", "Tag"), "1");
  bf::TLogCapture log;
  EXPECT_FALSE(engine.LoadOverlay(dir.File("none.lng")));
  EXPECT_TRUE(log.Contains("[TZelInterfaceEngine.LoadOverlay] Cannot open file " + dir.File("none.lng")));
}

}  // namespace
