// interface_document.cpp: the grammar checks with their messages, DefLines, object creation and
// property application.
#include "ui/interface_document.h"

#include <exception>
#include <vector>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "ui/modification_record.h"
#include "ui/zel_object.h"

namespace bf {

namespace {

// Builds the interface from a parsed document in two passes that must run in order on the same
// tree. CreateInterfaceObjects checks the grammar, makes each object under its name and parent,
// and writes the defaults into the tree as extra property tags. ApplyInterfaceProperties then
// finds the objects by name and sets their properties from those tags, defaults included. Grammar
// errors end the first pass with a message, while a bad default line or a property that cannot be
// set costs only itself.
constexpr std::string_view DefaultsClass = "TZelDefaults";
const std::string CreatePrefix = "[TZelInterfaceEngine.CreateInterfaceObjects] ";

// A DefLine that cannot be read: that line is skipped and the walk goes on.
class TDefLineError : public ZelException {
 public:
  using ZelException::ZelException;
};

// Ends the whole walk: the exception travels up to CreateInterfaceObjects, which returns its text
// to the caller.
[[noreturn]] void Fail(const std::string& text) { throw ZelException(CreatePrefix + text); }
[[noreturn]] void FailIn(std::string_view className, const std::string& text) {
  throw ZelException(CreatePrefix + "[ClassName:" + std::string(className) + "] " + text);
}

// The value of the only attribute n of a property tag; nullptr when the tag is no such tag.
const std::string* PropertyTagName(const TZelXMLTag& tag) {
  // The count is tested before Attributes[0] is touched, so a tag without attributes is turned
  // down, not indexed.
  if (tag.Name != "p" || tag.AttributeCount() != 1 || tag.Attributes[0]->Name != "n") return nullptr;
  return &tag.Attributes[0]->Value;
}

bool HasPropertyTag(const TZelXMLTag& object, std::string_view prop) {
  for (const auto& p : object.Children) {
    const TZelParserAttribute* n = p->FindAttribute("n");
    if (n && SameTextIgnoringCase(n->Value, prop)) return true;
  }
  return false;
}

// Gives every object tag of class `cls` without a property tag `prop` (letter case ignored, as
// property names are) one at its end with the value.
void ApplyDefaultLine(TZelXMLTag& root, std::string_view line, size_t& propertyTags) {
  const size_t first = line.find(';');
  // When the first semicolon is missing, npos is carried over; searching from npos + 1 would wrap
  // round and start again at 0.
  const size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
  if (second == std::string_view::npos) {
    throw TDefLineError("[TZelInterfaceEngine.DefLinePars] \";\" not found!");
  }
  const std::string cls = Trim(line.substr(0, first));
  // For "TZelLabel;Alpha;255" the semicolons stand at 9 and 15, so the name is the 15 - 9 - 1 = 5
  // characters from 10, "Alpha".
  const std::string prop = Trim(line.substr(first + 1, second - first - 1));
  if (cls.empty() || prop.empty()) {
    throw TDefLineError("[TZelInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!");
  }
  // All that follows the second semicolon, untrimmed: the value may be empty or hold semicolons of
  // its own.
  const std::string value(line.substr(second + 1));
  std::vector<TZelXMLTag*> targets;
  for (const auto& o : root.Children) {
    const TZelParserAttribute* c = o->FindAttribute("c");
    // The class must match in letter case, unlike the property. Tags added by an earlier DefLine
    // count as present, so the first default for a property wins over later ones.
    if (o->Name == "o" && c && c->Value == cls && !HasPropertyTag(*o, prop)) targets.push_back(o.get());
  }
  // Targets are gathered before any is changed, so a line that would pass the cap adds nothing.
  // Fail throws a plain ZelException here, which the catch for TDefLineError lets through, and the
  // walk ends.
  if (propertyTags + targets.size() > TInterfaceLimits::PropertyTags) {
    Fail("The document holds more than " + std::to_string(TInterfaceLimits::PropertyTags) + " property tags!");
  }
  propertyTags += targets.size();
  for (TZelXMLTag* o : targets) o->AddChild("p", value)->AddAttribute("n", prop);
}

size_t CountPropertyTags(const TZelXMLTag& root) {
  size_t count = 0;
  // Counts every child of every object tag, whatever its name, because the grammar has not been
  // checked yet.
  for (const auto& o : root.Children) count += o->Children.size();
  return count;
}

void CreateObjects(TZelXMLTag& document, TZelEngine& engine) {
  if (document.Children.empty()) Fail("XML file does not has tags!");
  TZelXMLTag& root = *document.Children.front();
  if (root.Name != "ZelInterface") {
    // A foreign root without children is accepted as an empty interface; only one with content is
    // an error.
    if (root.ChildCount() > 0) Fail("XML file does not has \"ZelInterface\" tag!");
    return;
  }
  // Refused before anything is made: past the cap the document is no interface of this game.
  if (root.ChildCount() > TInterfaceLimits::Objects) {
    Fail("The document holds more than " + std::to_string(TInterfaceLimits::Objects) + " objects!");
  }
  size_t propertyTags = CountPropertyTags(root);
  if (propertyTags > TInterfaceLimits::PropertyTags) {
    Fail("The document holds more than " + std::to_string(TInterfaceLimits::PropertyTags) + " property tags!");
  }
  int defLines = 0;
  // By index throughout: a DefLine appends property tags to object tags, this one included.
  for (int i = 0; i < root.ChildCount(); ++i) {
    const TZelXMLTag& o = *root.ChildByIndex(i);
    if (o.Name != "o") Fail("ZelInterface XML file contains wrong tag!");
    if (o.AttributeCount() != 1) Fail("Tag <o> has wrong number of attributes!");
    if (o.Attributes[0]->Name != "c") Fail("Tag <o> does not has \"c\" attribute!");
    if (o.ChildCount() == 0) Fail("Tag <o> does not has subtags!");
    const std::string cls = o.Attributes[0]->Value;
    const bool defaults = cls == DefaultsClass;
    std::string parentName;
    std::string name;
    for (int j = 0; j < o.ChildCount(); ++j) {
      const TZelXMLTag& p = *o.ChildByIndex(j);
      if (p.Name != "p") FailIn("TZelInterfaceEngine", "Tag <o> contains wrong subtag!");
      if (p.AttributeCount() != 1) FailIn("TZelInterfaceEngine", "Tag <p> has wrong number of attributes!");
      if (p.Attributes[0]->Name != "n") FailIn("TZelInterfaceEngine", "Tag <p> does not has \"n\" attribute!");
      const std::string& n = p.Attributes[0]->Value;
      if (defaults) {
        // "DefLine" must match exactly, while the property names of ordinary objects are compared
        // without regard to case.
        if (n != "DefLine") FailIn(cls, "Tag <p> has wrong \"n\" attribute value!");
        // Counted over the whole document and before the line is read, so lines that turn out bad
        // count as well.
        if (++defLines > TInterfaceLimits::DefLines) {
          Fail("The document holds more than " + std::to_string(TInterfaceLimits::DefLines) + " DefLines!");
        }
        try {
          ApplyDefaultLine(root, p.Text, propertyTags);
        } catch (const TDefLineError&) {
          // Logged when raised; the line is skipped.
        }
      } else if (SameTextIgnoringCase(n, "ParentName")) {
        // With repeated tags the last one wins, here and for the name; ApplyInterfaceProperties
        // picks the last name too, so both passes mean the same object.
        parentName = p.Text;
      } else if (SameTextIgnoringCase(n, "Name")) {
        name = p.Text;
      }
    }
    if (defaults) continue;
    if (parentName.empty() || name.empty()) {
      FailIn(cls, "Attribute <n> does not has Name: \"" + parentName + "\" or \"" + name + "\"!");
    }
    // A negative result does not stop the walk; the second pass finds no object of that name and
    // skips its properties.
    if (engine.CreateObject(name, parentName, cls) < 0) {
      WriteLog(CreatePrefix + "Class \"" + cls + "\" of \"" + name + "\" is not registered; the object is not made");
    }
  }
}

}  // namespace

std::optional<std::string> InterfaceVersion(const TZelXMLTag& document) {
  if (document.Children.empty()) return std::nullopt;
  // Read from the first tag whatever its name. An empty Version attribute gives an empty string,
  // which differs from nullopt for none at all.
  const TZelParserAttribute* version = document.Children.front()->FindAttribute("Version");
  if (!version) return std::nullopt;
  return version->Value;
}

std::string CreateInterfaceObjects(TZelXMLTag& document, TZelEngine& engine) {
  try {
    // An empty result means success. On failure the objects made before the error stay in the
    // engine and the default tags already added stay in the document; nothing is rolled back here.
    CreateObjects(document, engine);
  } catch (const ZelException& e) {
    return e.what();
  }
  return {};
}

void ApplyInterfaceProperties(const TZelXMLTag& document, TZelEngine& engine,
                              TModificationRecord* record) {
  const TZelXMLTag* root = document.FindChild("ZelInterface");
  if (!root) return;
  for (const auto& o : root->Children) {
    if (o->Name != "o" || o->Children.empty()) continue;
    const TZelParserAttribute* c = o->FindAttribute("c");
    if (c && c->Value == DefaultsClass) continue;
    const std::string* name = nullptr;
    for (const auto& p : o->Children) {
      const std::string* n = PropertyTagName(*p);
      // One malformed property tag ends the pass for all remaining objects, not just this one.
      // Objects already handled keep their new values. Since all tags are checked before any is
      // applied, the loop below can read Attributes[0] without testing.
      if (!n) return;
      if (SameTextIgnoringCase(*n, "Name")) name = &p->Text;
    }
    // An empty name would find an object left without one by a refused duplicate.
    if (!name || name->empty()) continue;
    TZelObject* object = engine.FindObject(*name);
    if (!object) continue;
    const std::string objectName = *name;
    for (const auto& p : o->Children) {
      const std::string& prop = p->Attributes[0]->Value;
      try {
        if (record && !SameTextIgnoringCase(prop, "Name")) {
          const TPropInfo* info = FindProp(object->Class(), prop);
          // Only the value from before the first change is kept: if Alpha goes from 255 to 100 and
          // then to 50, the record still says 255. The key is the property's registered name, so
          // differing letter case cannot make a second entry. Properties without a getter are not
          // recorded.
          if (info && info->Get && !record->Has(objectName, info->Name)) {
            record->Record(objectName, info->Name, GetPropText(*object, info->Name));
          }
        }
        // Must come after the recording, which reads the old value. If that reading throws, the
        // property is left unset and the loop goes on with the next.
        SetPropFromText(*object, prop, p->Text);
      } catch (const std::exception& e) {
        // A ZelException is logged when it is raised, so only other exceptions are logged here, to
        // avoid a double entry.
        if (!dynamic_cast<const ZelException*>(&e)) LogPlainError(e);
      }
    }
  }
}

}  // namespace bf
