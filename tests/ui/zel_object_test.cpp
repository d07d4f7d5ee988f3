// Named objects and their engine: names, lookups, deletion, parents (cycles included), and
// properties set from text and read back through the class tables.
#include "ui/zel_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "ui/zel_class_reg.h"

namespace {

using bf::TZelEngine;
using bf::TZelObject;

// A class of the test with a property of every type, so conversions are tested before any
// widget class exists.
enum class TTestAlign : uint8_t { haNone, haLeft, haCenter };
// The names stand in the order of the enumerators, so a value's number is also the place of its
// name. Keep both lists in step.
constexpr const char* TestAlignNames[] = {"haNone", "haLeft", "haCenter"};
constexpr bf::TEnumIdents EnumIdentsOf(TTestAlign) { return {"TTestAlign", TestAlignNames}; }

// Made directly by the tests, without an engine, and deliberately not registered: a later test
// relies on its name being unknown to CreateObject.
class TTestWidget : public TZelObject {
 public:
  // Defined after the class because its property table takes pointers to members, which have to be
  // declared first.
  static const bf::TClassInfo Info;
  const bf::TClassInfo& Class() const override { return Info; }

  const std::string& Caption() const { return CaptionText; }
  // Counting the calls lets a test tell that a text went through the setter and not straight into
  // the member.
  void SetCaption(const std::string& value) {
    CaptionText = value;
    ++CaptionSets;
  }
  void SetSecret(int32_t value) { Secret = value; }

  int32_t Width = 0;
  uint8_t Alpha = 255;
  bool Visible = false;
  TTestAlign Align = TTestAlign::haNone;
  std::u16string Player;
  int32_t Secret = 0;
  int CaptionSets = 0;

 private:
  std::string CaptionText;
};

// Field reaches a member directly, Accessor goes through a getter and setter, and WriteOnly has no
// way to read. Each default is the text a new object reads back, so it has to agree with the
// member's initial value above.
constexpr bf::TPropInfo TestWidgetProps[] = {
    bf::Field<&TTestWidget::Width>("Width", "0"),
    bf::Field<&TTestWidget::Alpha>("Alpha", "255"),
    bf::Field<&TTestWidget::Visible>("Visible", "false"),
    bf::Field<&TTestWidget::Align>("Align", "haNone"),
    bf::Accessor<&TTestWidget::Caption, &TTestWidget::SetCaption>("Caption", ""),
    bf::Field<&TTestWidget::Player>("Player", ""),
    bf::WriteOnly<&TTestWidget::SetSecret>("Secret"),
};
// The link to TZelObject::Info lets a lookup go on to the base class, which is how the "tag" case
// below finds a property this table does not list.
const bf::TClassInfo TTestWidget::Info{"TTestWidget", &TZelObject::Info, TestWidgetProps,
                                       &bf::MakeObject<TTestWidget>};

TEST(ZelProps, TextToValueAndBack) {
  // Numbers take a sign and blanks around them and must fit the type: 2147483648 is one past the
  // 32-bit maximum, 300 is too much for a byte. Property, boolean and enum names ignore case and
  // read back in the table's spelling, while a caption keeps its blanks and quotes. A bad byte in
  // wide text becomes U+FFFD, EF BF BD in UTF-8. Some literals are split because the 'e' after
  // \x9F would be read as another hex digit.
  const struct {
    const char* Prop;
    std::string Text;
    const char* ReadBack;  // nullptr: refused with Error
    const char* Error;
  } cases[] = {
      {"Width", "+5", "5", nullptr},
      {"Width", " -3 ", "-3", nullptr},
      {"Width", "-2147483648", "-2147483648", nullptr},
      {"Width", "$10", nullptr, "TTestWidget.Width: '$10' is not a valid integer value"},
      {"Width", "2147483648", nullptr, "TTestWidget.Width: '2147483648' is not a valid integer value"},
      {"Width", "", nullptr, "TTestWidget.Width: '' is not a valid integer value"},
      {"Alpha", "0", "0", nullptr},
      {"Alpha", "255", "255", nullptr},
      {"Alpha", "300", nullptr, "TTestWidget.Alpha: 300 is out of the range 0..255"},
      {"Alpha", "-1", nullptr, "TTestWidget.Alpha: -1 is out of the range 0..255"},
      {"Visible", "TRUE", "true", nullptr},
      {"Visible", "fAlSe", "false", nullptr},
      {"Visible", "yes", nullptr, "TTestWidget.Visible: 'yes' is not a valid boolean value (true or false)"},
      {"Visible", "1", nullptr, "TTestWidget.Visible: '1' is not a valid boolean value (true or false)"},
      {"Align", "HACENTER", "haCenter", nullptr},
      {"Align", "haleft", "haLeft", nullptr},
      {"Align", "1", nullptr, "TTestWidget.Align: '1' is not a valid TTestAlign value"},
      {"Align", "haMiddle", nullptr, "TTestWidget.Align: 'haMiddle' is not a valid TTestAlign value"},
      {"Caption", " Gr\xC3\xBC\xC3\x9F" "e; \"x\" ", " Gr\xC3\xBC\xC3\x9F" "e; \"x\" ", nullptr},
      {"caption", "\xD0\x96", "\xD0\x96", nullptr},
      {"Player", "M\xC3\xBCller \xD0\x96\xF0\x9F\x98\x80", "M\xC3\xBCller \xD0\x96\xF0\x9F\x98\x80", nullptr},
      {"Player", "a\xC0z", "a\xEF\xBF\xBDz", nullptr},
      {"WIDTH", "7", "7", nullptr},
      {"tag", "-9", "-9", nullptr},
      {"Colour", "1", nullptr, "Property \"Colour\" does not exist in TTestWidget"},
  };
  for (const auto& c : cases) {
    TTestWidget w;
    // 42 differs from the default of 0, so a refused text that reset the width would be noticed as
    // well as one that changed it.
    w.Width = 42;
    const std::string before = bf::GetPropText(w, "Width");
    // A capture for each case keeps an error logged by an earlier one from satisfying the check
    // below.
    bf::TLogCapture log;
    if (c.ReadBack) {
      bf::SetPropFromText(w, c.Prop, c.Text);
      EXPECT_EQ(bf::GetPropText(w, c.Prop), c.ReadBack) << c.Prop << " " << c.Text;
      continue;
    }
    // Written out with try and catch because the exact message matters, both in the exception and
    // in the log.
    try {
      bf::SetPropFromText(w, c.Prop, c.Text);
      ADD_FAILURE() << c.Prop << " " << c.Text << " was accepted";
    } catch (const bf::TPropertyError& e) {
      EXPECT_STREQ(e.what(), c.Error);
      EXPECT_TRUE(log.Contains(c.Error));
    }
    EXPECT_EQ(bf::GetPropText(w, "Width"), before) << "a refused value changed the object";
  }
}

TEST(ZelProps, SettersRunWideTextIsHeldAsUtf16AndWriteOnlyIsNotRead) {
  TTestWidget w;
  // Four bytes of UTF-8 become two UTF-16 units, so the member is compared directly and not
  // through its text.
  bf::SetPropFromText(w, "Player", "\xC3\xA4\xD0\x96");
  EXPECT_EQ(w.Player, u"\u00E4\u0416");
  bf::SetPropFromText(w, "Caption", "a");
  bf::SetPropFromText(w, "CAPTION", "b");
  // Two texts gave two setter calls, whatever the case of the property's name.
  EXPECT_EQ(w.CaptionSets, 2);
  bf::SetPropFromText(w, "secret", "12");
  EXPECT_EQ(w.Secret, 12);
  try {
    bf::GetPropText(w, "Secret");
    ADD_FAILURE();
  } catch (const bf::TPropertyError& e) {
    EXPECT_STREQ(e.what(), "Property \"Secret\" of TTestWidget can only be written");
  }
}

// The representative text of a property whose string has a syntax of its own.
const char* SampleText(const char* cls, const char* prop) {
  // These properties parse their text, so the general sample for their type would be refused or
  // read back differently. A new property with its own syntax needs a row here to pass the round
  // trip.
  const struct {
    const char* Class;
    const char* Prop;
    const char* Text;
  } samples[] = {
      {"TZelFont", "Metrics", "65:1:2:3:4:5"},
      {"TZelForm", "HeadLine", "-1;2;300;40;"},
      {"TZelTabForm", "HeadLine", "-1;2;300;40;"},
      {"TZelMoving", "Picture", "a.png:4:100:0;b.png"},
      // A grid's cursor moves up only as far as the first row it shows.
      {"TZelGrid", "Position", "3"},
  };
  for (const auto& s : samples) {
    // Going through string_view compares the characters; comparing two const char* would compare
    // addresses.
    if (std::string_view(cls) == s.Class && std::string_view(prop) == s.Prop) return s.Text;
  }
  return nullptr;
}

// Runs over the registered classes, so a new class or property is tested as soon as it is in the
// tables: it must start at the default its table states and give back a text set on it.
TEST(ZelClassReg, EveryClassIsMadeByNameAndEveryPropertyRoundTrips) {
  ASSERT_FALSE(bf::TZelClassReg::Instance().Classes().empty());
  for (const bf::TClassInfo* cls : bf::TZelClassReg::Instance().Classes()) {
    SCOPED_TRACE(cls->Name);
    TZelEngine engine;
    const int index = engine.CreateObject("", "", cls->Name);
    ASSERT_EQ(index, 0);
    TZelObject& o = *engine.Object(index);
    EXPECT_STREQ(o.ClassName(), cls->Name);
    EXPECT_EQ(o.Engine(), &engine);
    // Goes from the class up through its bases, so inherited properties are tested on each derived
    // class too.
    for (const bf::TClassInfo* c = cls; c; c = c->Base) {
      for (const bf::TPropInfo& p : c->Props) {
        SCOPED_TRACE(p.Name);
        const bf::TPropInfo* found = bf::FindProp(*cls, p.Name);
        ASSERT_NE(found, nullptr);
        // FindProp returned another entry of the same name, one nearer to the class, which this
        // walk has already tested. Setting by name would reach that one and not this.
        if (found != &p) continue;  // redefined by a derived class
        if (p.Get) {
          // One object serves the whole walk and keeps the values set so far. This check therefore
          // also fails when setting an earlier property altered one not yet reached.
          EXPECT_EQ(bf::GetPropText(o, p.Name), p.Default) << "the table's default";
        }
        std::string text;
        std::string expected;
        if (const char* sample = SampleText(cls->Name, p.Name)) {
          text = expected = sample;
        } else {
          // The samples aim at likely mistakes: -17 needs a sign, 200 would not fit a signed byte,
          // and the upper-case boolean and enum texts must read back in the table's spelling.
          switch (p.Type) {
            case bf::TPropType::Integer: text = expected = "-17"; break;
            case bf::TPropType::Byte: text = expected = "200"; break;
            case bf::TPropType::Boolean: text = "TRUE"; expected = "true"; break;
            case bf::TPropType::Enum:
              expected = p.Enum.Names.back();
              text = expected;
              std::transform(text.begin(), text.end(), text.begin(), ::toupper);
              break;
            case bf::TPropType::String:
            case bf::TPropType::WideString: text = expected = "Gr\xC3\xBC\xC3\x9F" "e;\xD0\x96"; break;
          }
        }
        bf::SetPropFromText(o, p.Name, text);
        if (p.Get) {
          EXPECT_EQ(bf::GetPropText(o, p.Name), expected);
        }
      }
    }
  }
}

TEST(ZelClassReg, ClassesAreListedInTheirOrder) {
  std::vector<std::string> names;
  for (const bf::TClassInfo* cls : bf::TZelClassReg::Instance().Classes()) names.push_back(cls->Name);
  // The order is part of the check. Classes that serve only as bases, such as TZelInterfaceObject,
  // are not in the list and cannot be made by name.
  EXPECT_EQ(names, (std::vector<std::string>{"TZelObject", "TZelFont", "TZelForm", "TZelTabForm", "TZelLabel",
                                             "TZelCheckBox", "TZelRadioButton", "TZelEdit", "TZelSlider", "TZelGrid",
                                             "TZelProgressBar", "TZelRichLabel", "TZelHint", "TZelMoving"}));
}

TEST(ZelClassReg, ClassNamesCompareExactly) {
  TZelEngine engine;
  // Unlike property names, class names must match in case and length, so a trailing blank is
  // enough to fail. A failed call returns -1 and leaves no half-made object behind, as the count
  // below shows.
  for (const char* name : {"tzelobject", "TZelObject ", "", "TZelInterfaceObject", "TZelFocusedObject",
                           "tzellabel", "TTestWidget"}) {
    EXPECT_EQ(engine.CreateObject("o", "", name), -1) << name;
  }
  EXPECT_EQ(engine.Count(), 0);
  EXPECT_EQ(bf::TZelClassReg::Instance().FindClass("TZelObject"), &TZelObject::Info);
}

TEST(ZelEngine, NamesAreUniqueAndADuplicateIsLoggedAndRefused) {
  TZelEngine engine;
  bf::TLogCapture log;
  ASSERT_EQ(engine.CreateObject("A", "", "TZelObject"), 0);
  // The second object is still made and takes index 1; it merely stays without a name, and "A"
  // goes on finding the first.
  ASSERT_EQ(engine.CreateObject("A", "", "TZelObject"), 1);
  EXPECT_EQ(engine.Object(1)->Name(), "");
  EXPECT_EQ(engine.FindObject("A"), engine.Object(0));
  EXPECT_TRUE(log.Contains("[TZelBaseClasses.SetName] The name \"A\" is present !"));

  ASSERT_EQ(engine.CreateObject("B", "", "TZelObject"), 2);
  const size_t lines = log.Lines().size();
  engine.Object(2)->SetName("B");  // its own name: nothing happens, nothing is logged
  EXPECT_EQ(log.Lines().size(), lines);
  // Setting Name as a property meets the same refusal as SetName. It differs from a bad value,
  // which throws, and the object can still be reached as "B" afterwards.
  EXPECT_NO_THROW(engine.SetProp("B", "Name", "A"));  // taken: refused without an error
  EXPECT_EQ(engine.Object(2)->Name(), "B");
  EXPECT_TRUE(engine.SetProp("B", "Name", "C"));
  EXPECT_EQ(engine.IndexOfObject("C"), 2);
  EXPECT_EQ(engine.IndexOfObject("c"), -1);
}

TEST(ZelEngine, LookupsDeletionAndMissingObjects) {
  TZelEngine engine;
  for (const char* name : {"A", "B", "C"}) engine.CreateObject(name, "", "TZelObject");
  // An index below zero or past the end, or a name nobody has, deletes nothing.
  engine.DeleteObject(-1);
  engine.DeleteObject(3);
  engine.DeleteObjectByName("Z");
  EXPECT_EQ(engine.Count(), 3);
  engine.DeleteObjectByName("B");
  EXPECT_EQ(engine.Count(), 2);
  // Deleting "B" moved "C" from index 2 to 1, so an index kept across a deletion may mean another
  // object or none.
  EXPECT_EQ(engine.IndexOfObject("C"), 1);
  EXPECT_EQ(engine.Object(2), nullptr);

  // A missing object is an ordinary result, false or nullopt. A bad value or an unknown property
  // on an object that exists throws instead.
  EXPECT_FALSE(engine.SetProp("Z", "Tag", "1"));
  EXPECT_EQ(engine.GetProp("Z", "Tag"), std::nullopt);
  EXPECT_TRUE(engine.SetProp("C", "Tag", "5"));
  EXPECT_EQ(engine.GetProp("C", "tag"), "5");
  EXPECT_THROW(engine.SetProp("C", "Tag", "five"), bf::TPropertyError);
  EXPECT_THROW(engine.GetProp("C", "Top"), bf::TPropertyError);
  engine.Clear();
  EXPECT_EQ(engine.Count(), 0);
}

// "name:parent" per object, in creation order.
void Build(TZelEngine& engine, std::initializer_list<std::pair<const char*, const char*>> objects) {
  for (const auto& [name, parent] : objects) engine.CreateObject(name, parent, "TZelObject");
  // Parents are linked after the last object is made because a row may name a parent that comes
  // later, as the rings do.
  engine.ResolveParents();
}

std::string Ancestors(const TZelEngine& engine, int index) {
  std::string names;
  // The walk goes from the nearest parent outwards and leaves out the object it starts from.
  bf::ForEachAncestor(*engine.Object(index), [&](const TZelObject& o) { names += o.Name() + " "; });
  return names;
}

TEST(ZelEngine, ParentWalksEndAndVisitEachAncestorOnce) {
  // Walking from "a" in a ring of two gives "b" and stops before coming back to "a". The tail is
  // the harder case: from "d" the walk meets a, b, c and then b again, never "d", so a check
  // against the start alone would not end it.
  const struct {
    const char* Case;
    std::initializer_list<std::pair<const char*, const char*>> Objects;
    int From;
    const char* Expected;
  } cases[] = {
      {"chain", {{"a", ""}, {"b", "a"}, {"c", "b"}}, 2, "b a "},
      {"missing parent", {{"a", "x"}}, 0, ""},
      {"its own parent", {{"a", "a"}}, 0, ""},
      {"two in a ring", {{"a", "b"}, {"b", "a"}}, 0, "b "},
      {"tail into a ring", {{"d", "a"}, {"a", "b"}, {"b", "c"}, {"c", "b"}}, 0, "a b c "},
      {"long ring", {{"a", "e"}, {"b", "a"}, {"c", "b"}, {"d", "c"}, {"e", "d"}}, 4, "d c b a "},
      // The refused duplicate has no name; an empty ParentName must not find it.
      {"empty parent name", {{"a", ""}, {"a", "a"}, {"b", ""}}, 2, ""},
  };
  for (const auto& c : cases) {
    TZelEngine engine;
    Build(engine, c.Objects);
    EXPECT_EQ(Ancestors(engine, c.From), c.Expected) << c.Case;
  }
}

TEST(ZelEngine, DeletingAParentUnlinksItsChildren) {
  TZelEngine engine;
  Build(engine, {{"form", ""}, {"label", "form"}});
  engine.DeleteObjectByName("form");
  // The label moved to index 0 when the form was deleted. Its link has to be cleared with the
  // form, or Parent() would return a pointer to a destroyed object.
  EXPECT_EQ(engine.Object(0)->Parent(), nullptr);
  EXPECT_EQ(Ancestors(engine, 0), "");
}

}  // namespace
