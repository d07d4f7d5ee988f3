// engine_ui.cpp: making the font engine and reading the game's fonts from the archive.
#include "app/engine_ui.h"

#include <exception>
#include <optional>

#include "app/data_archive.h"
#include "app/engine_graphic.h"
#include "base/log.h"

namespace bf {

// The drawing interface may be gone by now (the engine object frees it first), so it is not
// told; Release tells it.
TEngineUi::~TEngineUi() = default;

void TEngineUi::CreateEngines(TEngineGraphic& graphic) {
  Release();
  Graphic = &graphic;
  FontEngine = std::make_unique<TZelFontEngine>(&graphic);
  graphic.SetGlyphList(&FontEngine->Glyphs());
}

void TEngineUi::Release() {
  if (Graphic) Graphic->SetGlyphList(nullptr);
  Graphic = nullptr;
  FontEngine.reset();
}

bool TEngineUi::LoadFonts(TDataArchive& archive) {
  if (!FontEngine) return false;
  bool all = true;
  for (const char* member : FontMembers) {
    try {
      const std::optional<TMemberBytes> bytes = archive.FindMember(member);
      if (!bytes) {
        WriteLog(std::string("Can not find the font ") + member + " in file folder; its text is not drawn");
        all = false;
        continue;
      }
      FontEngine->LoadFont(*bytes);
    } catch (const std::exception& e) {
      // The font engine logged the cause; this line names the member.
      WriteLog(std::string("The font ") + member + " could not be loaded (" + e.what() + "); its text is not drawn");
      all = false;
    }
  }
  return all;
}

}  // namespace bf
