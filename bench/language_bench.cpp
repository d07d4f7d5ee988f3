// language_bench.cpp: a change of language with the shipped interface and overlays: every
// recorded English caption set back, then every overlay of the language applied, each caption
// laid out again by its label in the game's fonts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/language_choice.h"
#include "app/language_store.h"
#include "imagegen/png_morf.h"
#include "storage/file_folder.h"
#include "tests/app/shipped_fonts.h"
#include "ui/zel_interface_engine.h"

namespace {

void BM_ApplyLanguage(benchmark::State& state) {
  const char* code = state.range(0) == 0 ? "DEU" : "RUS";
  bftest::TShippedFonts fonts(platform::TPixelFormat::B8G8R8X8, 800, 600);
  bf::TZelInterfaceEngine ui;
  ui.SetGraphic(&fonts.Graphic);
  ui.SetFonts(fonts.Ui.Fonts());
  bf::TFileFolder& archive = *fonts.Archive.Files();
  if (!ui.LoadInterface(bf::MemberBytes(archive, archive.FileIndex("Brackenfold.li")).Vector())) state.SkipWithError("no interface");
  const std::string storeDir = BF_BENCH_DIR "/language-store";
  std::filesystem::create_directories(storeDir);
  platform::TUserStore store(storeDir);
  bf::SaveLanguageToReg(store, code);
  bf::TLanguageChoice choice(ui, store, BF_LANGUAGE_DIR);
  choice.Start([](const char*) { return nullptr; });
  int properties = 0;
  for (auto _ : state) {
    choice.ApplyLanguage();
    properties = static_cast<int>(ui.Modifications().Size());
  }
  state.SetLabel(code);
  state.counters["recorded properties"] = properties;
}
BENCHMARK(BM_ApplyLanguage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
