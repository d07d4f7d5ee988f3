// interface_seeds.cpp: seed documents for the interface fuzz target: a small interface of our own
// with forms, child forms, tab forms, animations, defaults and scripts, alone and with an overlay
// after a zero byte, and documents that stop at each kind of grammar error or close a parent
// cycle.
#include <string>

#include "fuzz/seed_writer.h"
#include "tests/ui/interface_text.h"

using bf_test::Obj;
using bf_test::P;

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  // Each DefLine holds a class, a property and a value, parted by semicolons.
  const std::string defaults =
      "<o c=\"TZelDefaults\">" + P("DefLine", "TZelForm;PictureAlpha;255") + P("DefLine", "TZelMoving;Visible;true") +
      P("DefLine", "TZelTabForm;TabGroup;1") + "</o>\r\n";
  // The names tie into the fuzz target. Its drawing interface derives a picture's size from the
  // length of the name: title.png has 9 characters, so it is 9 * 7 % 97 = 63 wide and 9 * 13 % 61
  // = 56 high, while none.png counts as not loaded and gives 0 by 0. WTitle_BQuit_MouseUp is in
  // the target's handler table, so ExecMethod has a handler to find. The SetProp value "5;" puts a
  // semicolon inside quotes, where it must not be taken for the end of a command.
  const std::string title =
      Obj("TZelForm", "WTitle", "Screen",
          P("Picture", "title.png") + P("AutoSize", "asPicture") + P("HAlign", "haCenter") + P("VAlign", "vaCenter") +
              P("HeadLine", "0;0;800;40;") + P("OnMouseUp", "PlaySound Sound=\"click\";ShowModal Form=\"WOptions\";")) +
      Obj("TZelMoving", "WTitle_MCat", "WTitle", P("Picture", "cat.png:4:100:50;tail.png:2:80:0") + P("Left", "40")) +
      Obj("TZelForm", "WTitle_FInner", "WTitle",
          P("Left", "100") + P("Top", "120") + P("Width", "200") + P("Height", "80") + P("Visible", "true") +
              P("OnMouseDown", "ExecMethod Method=\"WTitle_BQuit_MouseUp\";HideModal;")) +
      Obj("TZelTabForm", "WTitle_TF1", "WTitle", P("Width", "50") + P("Height", "50") + P("Visible", "true")) +
      Obj("TZelTabForm", "WTitle_TF2", "WTitle", P("Width", "50") + P("Height", "50") + P("Visible", "true")) +
      Obj("TZelForm", "WOptions", "Screen",
          P("Picture", "options.png") + P("Width", "400") + P("Height", "300") + P("HAlign", "haCenter") +
              P("OnMouseUp", "ChangeModal HideForm=\"WOptions\" ShowForm=\"WTitle\";SetProp Object=\"WTitle\" "
                             "Prop=\"Left\" Value=\"5;\";ChangeModal ShowForm=\"WQuit\";HideModalList;")) +
      Obj("TZelForm", "WQuit", "Screen", P("Picture", "none.png") + P("ShiftTop", "-10") + P("VAlign", "vaBottom"));
  const std::string document = "<ZelInterface Version=\"1.0\">\r\n" + defaults + title + "</ZelInterface>\r\n";
  bffuzz::WriteSeed(dir, "interface.li", document);

  // The overlay names objects that the document already holds and gives new values for some of
  // their properties. The stray q tag comes after the properties of WOptions, so valid content
  // precedes the error.
  const std::string overlay = "<ZelInterface>\r\n<o c=\"TZelForm\">" + P("Name", "WTitle") + P("Picture", "title_ru.png") +
                              "</o>\r\n<o c=\"TZelForm\">" + P("Name", "WOptions") + P("Width", "420") +
                              "<q/></o>\r\n</ZelInterface>\r\n";
  // The zero byte is built as a string of length one, since a "\0" literal would be appended as
  // empty text and the target would see no overlay.
  bffuzz::WriteSeed(dir, "with_overlay.li", document + std::string(1, '\0') + overlay);

  // A and B name each other as parent, a cycle of two steps, and C names itself, a cycle of one.
  bffuzz::WriteSeed(dir, "cycle.li",
                    "<ZelInterface>" + Obj("TZelForm", "A", "B", P("Visible", "true")) +
                        Obj("TZelForm", "B", "A", P("Visible", "true")) + Obj("TZelForm", "C", "C", "") +
                        "</ZelInterface>");
  bffuzz::WriteSeed(dir, "wrong_tag.li", "<ZelInterface>" + Obj("TZelForm", "A", "S", "") + "<x/></ZelInterface>");
  bffuzz::WriteSeed(dir, "wrong_subtag.li", "<ZelInterface><o c=\"TZelForm\"><p n=\"Name\" m=\"1\">A</p></o></ZelInterface>");
  // The first line has a space where semicolons belong; the second has the separators but three
  // empty fields. A valid form follows the bad defaults.
  bffuzz::WriteSeed(dir, "bad_defline.li",
                    "<ZelInterface><o c=\"TZelDefaults\">" + P("DefLine", "TZelForm Visible") + P("DefLine", ";;") +
                        "</o>" + Obj("TZelForm", "A", "S", "") + "</ZelInterface>");
  bffuzz::WriteSeed(dir, "other_root.li", "<Interface><o c=\"TZelForm\"/></Interface>");
  return 0;
}
