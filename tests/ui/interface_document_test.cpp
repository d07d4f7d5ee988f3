// The interface document: each grammar check with its message (and the objects made before it
// stay), DefLines, property application, and language overlays recorded and set back. The
// classes of the object base stand in for widgets: TZelObject (Tag) and TZelFont (Height,
// Picture, the write-only Metrics).
#include "ui/interface_document.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "tests/ui/widget_fixture.h"
#include "ui/modification_record.h"
#include "ui/zel_object.h"

namespace {

using Props = std::vector<std::pair<std::string, std::string>>;

// Builds one object tag, with a <p n="name">value</p> for each property in the given order,
// duplicates included. Nothing is encoded, so names and values must not contain markup.
std::string Obj(const std::string& cls, const Props& props) {
  std::string s = "<o c=\"" + cls + "\">";
  for (const auto& [n, v] : props) s += "<p n=\"" + n + "\">" + v + "</p>";
  return s + "</o>";
}
std::string Doc(const std::string& objects) { return "<ZelInterface Version=\"1.0\">" + objects + "</ZelInterface>"; }
// ParentName and Name go first, so anything in more comes later in the document and wins where a
// property is given twice.
std::string Named(const std::string& name, const Props& more = {}) {
  Props props{{"ParentName", "Screen"}, {"Name", name}};
  props.insert(props.end(), more.begin(), more.end());
  return Obj("TZelObject", props);
}
// Each line becomes a DefLine property of its own, all in one TZelDefaults tag.
std::string Defaults(const std::vector<std::string>& lines) {
  Props props;
  for (const auto& l : lines) props.push_back({"DefLine", l});
  return Obj("TZelDefaults", props);
}

// Creates, resolves and applies, as the engine's load does; returns the grammar error.
std::string Load(bf::TZelEngine& engine, bf::TZelParser& doc, const std::string& text) {
  doc.LoadFromText(text);
  // Objects have to exist before properties can be set on them, so creation comes first. The later
  // steps run even when creation stopped at an error, which is how the objects made up to that
  // point stay usable.
  const std::string error = bf::CreateInterfaceObjects(doc, engine);
  engine.ResolveParents();
  // With a null record no previous values are kept, as nothing is to be set back after a first
  // load.
  bf::ApplyInterfaceProperties(doc, engine, nullptr);
  return error;
}

// Puts a space behind every name, so an object without a name still shows, as one extra space.
std::string Names(const bf::TZelEngine& engine) {
  std::string names;
  for (int i = 0; i < engine.Count(); ++i) names += engine.Object(i)->Name() + " ";
  return names;
}

TEST(InterfaceDocument, GrammarErrorsStopCreationWithTheirMessage) {
  // Messages about the document and its object tags start with the first prefix. Those about what
  // stands inside an object tag also carry a class name, which is that of the engine for a
  // malformed subtag and that of the object for a missing name or a wrong default.
  const std::string p = "[TZelInterfaceEngine.CreateInterfaceObjects] ";
  const std::string onP = p + "[ClassName:TZelInterfaceEngine] ";
  const struct {
    const char* Case;
    std::string Text;
    std::string Error;  // "" when the document reads to its end
    // The names of the objects that exist afterwards. In the "wrong tag" row A stands before the
    // <x/> and is made, while B behind it is not.
    const char* Made;
  } cases[] = {
      {"no tags", "just text", p + "XML file does not has tags!", ""},
      {"other root", "<Other>" + Named("A") + "</Other>", p + "XML file does not has \"ZelInterface\" tag!", ""},
      {"other empty root", "<Other/>", "", ""},
      {"wrong tag", Doc(Named("A") + "<x/>" + Named("B")), p + "ZelInterface XML file contains wrong tag!", "A "},
      {"two attributes", Doc("<o c=\"TZelObject\" d=\"1\"><p n=\"Name\">A</p></o>"),
       p + "Tag <o> has wrong number of attributes!", ""},
      {"no c", Doc("<o k=\"TZelObject\"><p n=\"Name\">A</p></o>"), p + "Tag <o> does not has \"c\" attribute!", ""},
      {"no subtags", Doc(Named("A") + "<o c=\"TZelObject\"/>"), p + "Tag <o> does not has subtags!", "A "},
      {"wrong subtag", Doc("<o c=\"TZelObject\"><q n=\"Name\">A</q></o>"), onP + "Tag <o> contains wrong subtag!", ""},
      {"p attributes", Doc("<o c=\"TZelObject\"><p n=\"Name\" m=\"1\">A</p></o>"),
       onP + "Tag <p> has wrong number of attributes!", ""},
      {"no n", Doc("<o c=\"TZelObject\"><p m=\"Name\">A</p></o>"), onP + "Tag <p> does not has \"n\" attribute!", ""},
      {"defaults property", Doc(Named("A") + Obj("TZelDefaults", {{"Line", "x;y;z"}})),
       p + "[ClassName:TZelDefaults] Tag <p> has wrong \"n\" attribute value!", "A "},
      {"no name", Doc(Obj("TZelObject", {{"ParentName", "S"}})),
       p + "[ClassName:TZelObject] Attribute <n> does not has Name: \"S\" or \"\"!", ""},
      {"empty parent", Doc(Named("A") + Obj("TZelFont", {{"ParentName", ""}, {"Name", "F"}})),
       p + "[ClassName:TZelFont] Attribute <n> does not has Name: \"\" or \"F\"!", "A "},
      // The last ParentName and Name count; the names may be written in any case.
      {"last names", Doc(Obj("TZelObject", {{"Name", "A"}, {"parentname", "S"}, {"NAME", "B"}})), "", "B "},
      {"unknown class", Doc(Obj("TZelLabl", {{"ParentName", "S"}, {"Name", "L"}}) + Named("A")), "", "A "},
      {"defaults only", Doc(Defaults({"TZelObject;Tag;1"})), "", ""},
  };
  for (const auto& c : cases) {
    bf::TZelEngine engine;
    bf::TZelParser doc;
    bf::TLogCapture log;
    EXPECT_EQ(Load(engine, doc, c.Text), c.Error) << c.Case;
    // A returned error must also be in the log. Rows without an error do not look at the log,
    // since an unknown class is logged there and still counts as a document read to its end.
    if (!c.Error.empty()) {
      EXPECT_TRUE(log.Contains(c.Error)) << c.Case;
    }
    EXPECT_EQ(Names(engine), c.Made) << c.Case;
  }
}

TEST(InterfaceDocument, AnUnknownClassIsLoggedAndPassedOver) {
  bf::TZelEngine engine;
  bf::TZelParser doc;
  bf::TLogCapture log;
  // The tag is well formed and only its class is unknown, so creation goes on after it and no
  // grammar error comes back.
  Load(engine, doc, Doc(Obj("TZelLabl", {{"ParentName", "S"}, {"Name", "L"}})));
  EXPECT_TRUE(log.Contains("[TZelInterfaceEngine.CreateInterfaceObjects] Class \"TZelLabl\" of \"L\" is not "
                           "registered; the object is not made"));
}

// A DefLine reads class;property;value and is cut at the first two semicolons, so
// "TZelFont;Picture;a;b.png" sets Picture to "a;b.png". It may stand before or after the objects.
// A property given by the object itself wins, whatever the case of its name, but the class must
// match exactly: "tzelobject" does nothing for a TZelObject.
TEST(InterfaceDocument, DefLinesFillInPropertiesPerClassWithoutOverriding) {
  const struct {
    const char* Case;
    std::string Text;
    const char* Object;
    const char* Prop;
    const char* Expected;
    const char* Logged;  // nullptr: nothing expected
  } cases[] = {
      {"after the defaults", Doc(Defaults({"TZelObject;Tag;7"}) + Named("A")), "A", "Tag", "7", nullptr},
      {"before the defaults", Doc(Named("A") + Defaults({"TZelObject;Tag;7"})), "A", "Tag", "7", nullptr},
      {"given value kept", Doc(Defaults({"TZelObject;Tag;7"}) + Named("A", {{"Tag", "5"}})), "A", "Tag", "5", nullptr},
      {"given in other case", Doc(Named("A", {{"tag", "5"}}) + Defaults({"TZelObject;Tag;7"})), "A", "Tag", "5", nullptr},
      {"exact class only", Doc(Defaults({"TZelFont;Tag;7", "tzelobject;Tag;8"}) + Named("A")), "A", "Tag", "0", nullptr},
      {"parts trimmed", Doc(Defaults({" TZelObject ; Tag ;9"}) + Named("A")), "A", "Tag", "9", nullptr},
      {"value keeps ;", Doc(Defaults({"TZelFont;Picture;a;b.png"}) +
                            Obj("TZelFont", {{"ParentName", "S"}, {"Name", "F"}})),
       "F", "Picture", "a;b.png", nullptr},
      {"no second ;", Doc(Defaults({"TZelObject:Tag;7", "TZelObject;Tag;3"}) + Named("A")), "A", "Tag", "3",
       "[TZelInterfaceEngine.DefLinePars] \";\" not found!"},
      {"no class", Doc(Defaults({" ;Tag;7"}) + Named("A")), "A", "Tag", "0",
       "[TZelInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!"},
      {"a later tag wins", Doc(Named("A", {{"Tag", "1"}, {"Tag", "2"}})), "A", "Tag", "2", nullptr},
      {"bad value skipped", Doc(Named("A", {{"Tag", "x"}, {"Colour", "1"}, {"Tag", "4"}})), "A", "Tag", "4",
       "TZelObject.Tag: 'x' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    bf::TZelEngine engine;
    bf::TZelParser doc;
    bf::TLogCapture log;
    // Bad DefLines and bad values are logged and skipped, never returned as a grammar error, so a
    // good line or tag after them still takes effect.
    EXPECT_EQ(Load(engine, doc, c.Text), "") << c.Case;
    // An expected "0" is the value Tag has when nothing set it, which shows that the line did not
    // apply.
    EXPECT_EQ(engine.GetProp(c.Object, c.Prop), c.Expected) << c.Case;
    if (c.Logged) {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.Case;
    }
  }
}

TEST(InterfaceDocument, AppliesNothingToAnObjectLeftWithoutAName) {
  bf::TZelEngine engine;
  bf::TZelParser doc;
  // The duplicate is made without a name; a tag whose Name is empty must not reach it.
  Load(engine, doc, Doc(Named("A") + Named("A", {{"Tag", "3"}})));
  // "A" and its space, then the empty name and its space.
  ASSERT_EQ(Names(engine), "A  ");
  bf::TZelParser overlay;
  overlay.LoadFromText(Doc(Obj("TZelObject", {{"Name", ""}, {"Tag", "9"}})));
  bf::ApplyInterfaceProperties(overlay, engine, nullptr);
  // The object can only be reached by index, having no name to look it up by.
  EXPECT_EQ(bf::GetPropText(*engine.Object(1), "Tag"), "0");
  // The first A received the duplicate's properties: its last Name found it.
  EXPECT_EQ(engine.GetProp("A", "Tag"), "3");
}

TEST(InterfaceDocument, CapsStopADocumentThatWouldGrowWithoutBound) {
  std::string objects;
  // Counting up to and including the limit gives 10001 objects, one too many.
  for (int i = 0; i <= bf::TInterfaceLimits::Objects; ++i) objects += Named(bf_test::Numbered("A", i));
  bf::TZelEngine engine;
  bf::TZelParser doc;
  EXPECT_EQ(Load(engine, doc, Doc(objects)),
            "[TZelInterfaceEngine.CreateInterfaceObjects] The document holds more than 10000 objects!");
  // The limit stops the document before the first object is made, unlike the grammar errors, which
  // keep those already made.
  EXPECT_EQ(engine.Count(), 0);

  // Each DefLine adds a tag to every object tag of its class.
  std::vector<std::string> lines;
  // 25 lines for 9000 objects add 225000 property tags, which passes 200000, while 9000 objects
  // stay below their own limit of 10000. So this document can only trip the limit on tags.
  for (int i = 0; i < 25; ++i) lines.push_back(bf_test::Numbered("TZelObject;P", i) + ";1");
  bf::TZelEngine engine2;
  bf::TZelParser doc2;
  std::string many;
  for (int i = 0; i < 9000; ++i) many += Named(bf_test::Numbered("B", i));
  EXPECT_EQ(Load(engine2, doc2, Doc(Defaults(lines) + many)),
            "[TZelInterfaceEngine.CreateInterfaceObjects] The document holds more than 200000 property tags!");
}

TEST(InterfaceOverlay, RecordsTheFirstPreviousValuesAndSetsThemBack) {
  bf::TZelEngine engine;
  bf::TZelParser doc;
  Load(engine, doc, Doc(Named("A", {{"Tag", "1"}}) + Obj("TZelFont", {{"ParentName", "S"}, {"Name", "F"}, {"Picture", "en.png"}})));
  bf::TModificationRecord record;

  bf::TZelParser first;
  // The tags of an overlay need no ParentName, because the overlay is only applied to objects that
  // exist and never creates any.
  first.LoadFromText(Doc(Obj("TZelObject", {{"Name", "A"}, {"tag", "2"}}) +
                         Obj("TZelFont", {{"Name", "F"}, {"Picture", "ru.png"}, {"Metrics", "65:0:0:0:1:0"}})));
  bf::ApplyInterfaceProperties(first, engine, &record);
  EXPECT_EQ(engine.GetProp("A", "Tag"), "2");
  EXPECT_EQ(engine.GetProp("F", "Picture"), "ru.png");
  // Not Name, and not the write-only Metrics.
  EXPECT_EQ(record.Size(), 2u);
  // The overlay wrote "tag" in lower case, yet the entry is found under "Tag".
  EXPECT_TRUE(record.Has("A", "Tag"));

  bf::TZelParser second;
  second.LoadFromText(Doc(Obj("TZelObject", {{"Name", "A"}, {"Tag", "3"}})));
  bf::ApplyInterfaceProperties(second, engine, &record);
  EXPECT_EQ(engine.GetProp("A", "Tag"), "3");
  // The second overlay changes Tag from 2 to 3 but adds no entry. The record keeps the 1 from
  // before the first overlay, and a 2 stored here would bring back the wrong language.
  EXPECT_EQ(record.Size(), 2u);

  record.Restore(engine);
  EXPECT_EQ(engine.GetProp("A", "Tag"), "1");
  EXPECT_EQ(engine.GetProp("F", "Picture"), "en.png");
  // Setting the values back does not empty the record.
  EXPECT_EQ(record.Size(), 2u);
}

TEST(InterfaceOverlay, ABadPropertyTagEndsApplyingForThatAndLaterObjects) {
  bf::TZelEngine engine;
  bf::TZelParser doc;
  Load(engine, doc, Doc(Named("A") + Named("B") + Named("C")));
  bf::TZelParser overlay;
  // The second attribute x on the Tag of B is the error. A stands before it and keeps its new
  // value, B keeps its old one, and C is not reached although its own tags are well formed.
  overlay.LoadFromText(Doc(Obj("TZelObject", {{"Name", "A"}, {"Tag", "9"}}) +
                           "<o c=\"TZelObject\"><p n=\"Name\">B</p><p n=\"Tag\" x=\"1\">9</p></o>" +
                           Obj("TZelObject", {{"Name", "C"}, {"Tag", "9"}})));
  bf::TModificationRecord record;
  bf::ApplyInterfaceProperties(overlay, engine, &record);
  EXPECT_EQ(engine.GetProp("A", "Tag"), "9");
  EXPECT_EQ(engine.GetProp("B", "Tag"), "0");
  EXPECT_EQ(engine.GetProp("C", "Tag"), "0");
  // Only the change to A was recorded, which matches what was really applied, so setting back
  // would touch nothing else.
  EXPECT_EQ(record.Size(), 1u);
}

}  // namespace
