// game_engine_shutdown.cpp: the shutdown of the engine object.
#include "app/game_engine.h"
#include "base/helpers.h"
#include "base/log.h"

namespace bf {

void TZelGameEngine::SaveOptionsOrLog() {
  std::string error;
  if (!SaveOptions(OptionsPath(), Options, error)) WriteLog("Cannot write the options: " + error);
}

void TZelGameEngine::FormDestroy() {
  try {
    // 56-58
    WriteLog("Average FPS: " + FormatGeneral(Loop.AverageFPS(), 3));
    SaveOptionsOrLog();
    App.SetExceptionHandler(nullptr);
    App.RemoveIdleHandler();
    // 59-61
    EngineServices.Display.Shutdown();
    // 62
    EngineServices.Archive.Close();
    // 63: the records go without their callbacks, before the fonts their texts name; the
    // prototypes go with the engine.
    if (EngineServices.Effects) {
      EngineServices.Effects->ClearList(TEffectList::Screen);
      EngineServices.Effects->ClearList(TEffectList::Level);
    }
    // The fonts live to the end; the drawing interface lets go of their glyph list with them.
    EngineServices.Interface.Release();
    // 64-67
    SaveFiles.Shutdown();
    EngineServices.Audio.Close();
  } catch (const std::exception& e) {
    // The log itself may be what failed; the shutdown goes on regardless.
    Platform.ShowErrorBox(BaseName, e.what());
  }
}

}  // namespace bf
