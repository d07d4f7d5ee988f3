// interface_fuzz.cpp: any bytes as an interface document, and what follows the first zero byte
// as a language overlay on top of it. The document is loaded into an engine with a font, a
// handler table that counts its calls and a drawing interface that checks what it is asked;
// its first forms are shown, every event script runs, a fixed series of input events is routed,
// and the stack is drawn, ticked and cut down by a deletion.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "graphics/zel_graphic.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"
#include "ui/zel_interface_engine.h"

namespace {

class TCheckingGraphic : public bf::IZelGraphic {
 public:
  // Loaded pictures get a size from their name, so that layout by picture runs; "none..." is
  // not loaded.
  void GetPictureSize(int& w, int& h, const std::string& picture) override {
    const bool loaded = !picture.empty() && !picture.starts_with("none");
    w = loaded ? static_cast<int>(picture.size() * 7 % 97) : 0;
    h = loaded ? static_cast<int>(picture.size() * 13 % 61) : 0;
  }
  void GetScreenSize(int& w, int& h) override {
    w = 800;
    h = 600;
  }
  void Draw(const std::string&, const std::string&, bf::TBlendingMode mode, int, int, uint8_t,
            std::optional<bf::TRect>) override {
    FUZZ_CHECK(static_cast<int>(mode) <= static_cast<int>(bf::TBlendingMode::bmAvrBump));
  }
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, bf::TRect, uint32_t, uint8_t, uint8_t) override {}
  void ExtDraw(const std::string&, int glyphCount) override {
    FUZZ_CHECK(glyphCount >= 0 && glyphCount <= bf::TZelFontEngine::MaxGlyphs);
  }
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, bf::TRect, const std::string&, int, int, uint32_t, uint8_t) override {}
};

// The handlers the game's windows name; each only counts.
constexpr const char* HandlerNames[] = {
    "WTitle_BStartGame_MouseUp", "WTitle_BHighScores_MouseUp", "WTitle_BDemo_MouseUp",
    "WTitle_BChangePlayer_MouseUp", "WTitle_BQuit_MouseUp", "WTitle_LNimblewickLink_MouseUp", "AddLogoMouseUp",
    "WContinue_BNewGame_MouseUp", "WContinue_BPlaySaved_MouseUp", "WContinue_BCancel_MouseUp",
    "WGameMode_BNormal_MouseUp", "WGameMode_BNoLose_MouseUp", "WBetweenLevel_BPlayGame_MouseUp",
    "WGame_BMenu_MouseUp", "WGame_BQuit_MouseUp", "WGame_BHelp_MouseUp", "WGame_BMize_MouseUp",
    "WGame_BGenerateFish_MouseUp", "WGameMenu_BResume_MouseUp", "WGameMenu_BQuit_MouseUp", "WQuit_BCancel_MouseUp",
    "WHelp_BClose_MouseUp", "WExitToMainMenu_BOk_MouseUp", "WGameOver_BOk_MouseUp", "WAbortLevel_BOk_MouseUp",
    "WLevelComplete_BOk_MouseUp", "WGameComplete_BOk_MouseUp", "WAfterGameComplete_BOk_MouseUp",
    "WHighScores_BClear_MouseUp", "WClearHighScores_BOk_MouseUp", "WHint4_BOk_MouseUp", "WHint6_BOk_MouseUp",
    "WHint7_BOk_MouseUp", "WHint10_BOk_MouseUp", "WType_BOK_MouseUp", "WYourName_BOk_MouseUp",
    "WNewPlayer_BOk_MouseUp", "WChangePlayer_GPlayers_MouseDown", "WChangePlayer_GPlayers_DblClick",
    "WChangePlayer_BDone_MouseUp", "WChangePlayer_BCancel_MouseUp", "WChangePlayer_BRename_MouseUp",
    "WChangePlayer_BDelete_MouseUp", "WRenamePlayer_BOk_MouseUp", "WDelete_BOk_MouseUp", "WOptions_BOk_MouseUp",
    "WOptions_BCancel_MouseUp", "WOptions_SMusicVolume_Change", "WOptions_SSoundVolume_Change",
    "WLanguage_BOk_MouseUp",
};

constexpr std::string_view FontDocument =
    "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"ZelUnicode.png\" "
    "Metrics=\"0:0:0:0:8:1,32:0:0:0:0:4,65:10:0:1:8:1,97:20:0:0:7:1,1046:30:0:-1:9:1\"/>";

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The event scripts of every widget, as its events would queue them.
void RunEveryScript(bf::TZelInterfaceEngine& engine) {
  for (int i = 0; i < engine.Count(); ++i) {
    const auto* w = dynamic_cast<const bf::TZelInterfaceObject*>(engine.Object(i));
    if (!w) continue;
    const std::string name = w->Name();
    for (const std::string* script : {&w->OnDblClick, &w->OnKeyDown, &w->OnKeyPress, &w->OnKeyUp, &w->OnMouseDown,
                                      &w->OnMouseMove, &w->OnMouseUp, &w->OnMouseWheel}) {
      engine.QueueScript(name, *script);
    }
    // Scripts change properties only, never the object list, so `w` stays.
    engine.RunScripts();
    FUZZ_CHECK(!engine.ScriptsPending());
  }
}

void RouteEvents(bf::TZelInterfaceEngine& engine) {
  using bf::TMouseButton;
  using bf::TShift;
  for (const int x : {0, 400, 799}) {
    for (const int y : {0, 300, 599}) {
      engine.MouseMove({}, x, y);
      engine.MouseDown(TMouseButton::Left, {TShift::Left}, x, y);
      engine.MouseMove({TShift::Left}, x + 5, y + 5);
      engine.MouseUp(TMouseButton::Left, {}, x + 5, y + 5);
      engine.MouseDown(TMouseButton::Left, {TShift::Left, TShift::Double}, x, y);
      engine.MouseUp(TMouseButton::Left, {}, x, y);
    }
  }
  engine.KeyDown(bf::KeyTab, {});
  engine.KeyDown(bf::KeyTab, {TShift::Shift});
  engine.KeyDown(37, {});  // Left
  engine.KeyDown(13, {});  // Return
  engine.KeyPress(u'a');
  engine.KeyPress(u'\u0416');
  bool handled = false;
  engine.MouseWheel({}, 120, 400, 300, handled);
}

// Every stack entry is still an object of the engine, and every redraw area has a size.
void CheckState(const bf::TZelInterfaceEngine& engine) {
  for (const bf::TZelForm* form : engine.Forms()) {
    bool found = false;
    for (int i = 0; i < engine.Count() && !found; ++i) found = engine.Object(i) == form;
    FUZZ_CHECK(found);
  }
  bf::TRects rects;
  engine.CollectRedrawRects(rects);
  for (const bf::TRect& r : rects) FUZZ_CHECK(r.Right > r.Left && r.Bottom > r.Top);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string_view document = input.substr(0, zero);

  TCheckingGraphic graphic;
  bf::TZelFontEngine fonts(&graphic);
  fonts.LoadFont(Bytes(FontDocument));
  int calls = 0;
  bf::TZelHandlerTable handlers;
  for (const char* name : HandlerNames) handlers.Add(name, [&calls] { ++calls; });

  bf::TZelInterfaceEngine engine;
  engine.SetGraphic(&graphic);
  engine.SetFonts(&fonts);
  engine.SetHandlers(&handlers);
  engine.LoadInterface(Bytes(document));
  if (zero != std::string_view::npos) {
    engine.LoadOverlay(Bytes(input.substr(zero + 1)));
    engine.RestoreOverlay();
    engine.RelayoutForms();
  }

  std::string firstForm;
  int shown = 0;
  for (int i = 0; i < engine.Count() && shown < 3; ++i) {
    const auto* form = dynamic_cast<const bf::TZelForm*>(engine.Object(i));
    if (!form || form->Name().empty()) continue;
    if (firstForm.empty()) firstForm = form->Name();
    engine.ShowModal(form->Name());
    ++shown;
  }
  RunEveryScript(engine);
  CheckState(engine);
  RouteEvents(engine);
  CheckState(engine);
  engine.DrawForms();
  for (const bf::TTick now : {bf::TTick{0}, bf::TTick{1234}, bf::TTick{1} << 40}) engine.TickAnimations(now);
  CheckState(engine);
  engine.DrawForms();
  engine.InterfacePictures();

  engine.DeleteObjectByName(firstForm);
  CheckState(engine);
  engine.KeyPress(u'b');
  engine.DrawForms();
  return 0;
}
