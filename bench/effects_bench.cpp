// effects_bench.cpp: drawing effects into the frame: 2,000 particles of a 16 x 16 and of a
// 1 x 1 picture at 32 and 16 bits (the 1 x 1 case is the cost of a particle beside its pixels),
// and a busy play frame with the game's own effect files: the drop section, three level effects,
// twenty sparkling pieces, two flights and the cursor, advanced and drawn.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "fx/effect_manager.h"
#include "graphics/surf_engine.h"
#include "platform/file_system.h"
#include "tests/fx/effect_fixture.h"
#include "tests/graphics/test_display.h"

namespace {

// `count` particles strewn over the screen, half transparent and half tinted.
std::string Strewn(int count, const std::string& picture) {
  // The Position parameter asks for its own clone of Spot, whose range leaves a margin inside the
  // 800 x 600 buffer. Alpha and ColorValue share the one Half morph, a constant 0.5.
  return bftest::EffectFile(
      "<Function Name=\"Here\" Dim=\"2\" Type=\"constant\"><Value>(1,1)</Value></Function>"
      "<Function Name=\"Half\" Dim=\"1\" Type=\"constant\"><Value>(0.5)</Value></Function>",
      "<Morph Name=\"Spot\" Dim=\"2\"><Functions><Function Name=\"Here\"/></Functions><Properties>"
      "<Property Name=\"Position\">(0,30)..(790,590)</Property></Properties></Morph>"
      "<Morph Name=\"Half\" Dim=\"1\"><Functions><Function Name=\"Half\"/></Functions></Morph>",
      "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Spot\" ClonedMorph=\"true\"/>"
      "<Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"Half\"/><Parameter Name=\"ColorValue\" Dim=\"1\" Morph=\"Half\"/>"
      "</Particle>",
      "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>" + std::to_string(count) +
          "</InitParticles><Resource>" + picture + "</Resource></ParticleSystem>");
}

// Members are built in the order they are declared, so Manager comes after the engine, files,
// random source and fonts its constructor is given, and is destroyed before them. Its loader
// captures this, so a bench has to stay where it was built.
class TBench {
 public:
  explicit TBench(platform::TPixelFormat format)
      : Display(format),
        Manager(Engine, [this](const std::string& name) -> std::optional<bf::TMemberBytes> {
          // Files is asked before the disk, which lets a benchmark plant a made-up effect under
          // any name. A file found on disk is kept there, so it is read once; a missing one gives
          // nullopt and is looked for again next time.
          auto it = Files.find(name);
          if (it == Files.end()) {
            const auto text = platform::ReadFileText(std::string(BF_CONTENT_DIR) + "/effects/" + name);
            if (!text) return std::nullopt;
            it = Files.emplace(name, *text).first;
          }
          return bf::TMemberBytes(std::vector<uint8_t>(it->second.begin(), it->second.end()));
        }, Random, Fonts) {
    // The pixel format under test reaches the engine through the display, so it is bound before
    // the surfaces are made.
    Engine.Bind(&Display, 800, 600);
    for (const char* name : {"MemoryBufer", "MemoryBuferAdd"}) Engine.CreateEmptySurface(name, 800, 600);
    // Only the first entry spells out the tuple; the others take its type. The pictures are flat
    // fills with an even alpha map, so no image file is needed.
    for (const auto& [name, w, h] : {std::tuple{"FxSpark.png", 16, 16}, {"FxMote.png", 8, 8}, {"FxRing.png", 32, 32},
                                     {"FxGlint.png", 24, 24}, {"Dot.png", 1, 1}, {"Piece.png", 54, 50},
                                     {"Cursor.png", 30, 42}, {"FishBomb.png", 50, 40}}) {
      Engine.CreateEmptySurface(name, w, h);
      Engine.FillSurface(name, 0x9C);
      Engine.CreateAlphaMap(name, 200);
    }
    // The id can be taken only once the surface exists; the draws then use it in place of the
    // name.
    Buffer = Engine.SurfaceId("MemoryBufer");
  }

  bftest::TTestDisplay Display;
  bf::TSurfEngine Engine;
  std::map<std::string, std::string> Files;
  // The fixed seed makes the runs repeatable.
  bf::TRandomSource Random{11};
  bf::TNoEffectFonts Fonts;
  bf::TEffectManager Manager;
  bf::TSurfaceId Buffer;
};

// The depth is read from the second argument, and any value but 16 gives the 32-bit format.
platform::TPixelFormat FormatOf(const benchmark::State& state) {
  return state.range(1) == 16 ? platform::TPixelFormat::B5G6R5 : platform::TPixelFormat::B8G8R8X8;
}

void BM_DrawParticles(benchmark::State& state) {
  TBench b(FormatOf(state));
  const char* picture = state.range(0) == 16 ? "FxSpark.png" : "Dot.png";
  // This has to be stored before the effect is created, or the loader would look for the file on
  // disk.
  b.Files["efStrewn.xml"] = Strewn(2000, picture);
  b.Manager.SetNow(1000);
  bf::TEffectRequest request;
  request.File = "efStrewn.xml";
  b.Manager.CreateZelEffectFromFile(bf::TEffectList::Screen, request);
  // One tick before the loop and none inside it: time stands still, so only drawing is measured.
  b.Manager.TickEffectsTimer(1000, {});
  bf::TRects redraw;
  for (auto _ : state) {
    redraw.clear();
    b.Manager.DrawZelScreenEffects(b.Buffer, bf::TEffectList::Screen, redraw);
    // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused.
    benchmark::ClobberMemory();
  }
  // The 2000 must match the count given to Strewn: 10 iterations report 20,000 particles.
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DrawParticles)->ArgNames({"side", "bits"})->Args({16, 32})->Args({16, 16})->Args({1, 32})->Args({1, 16})
    ->Unit(benchmark::kMicrosecond);

// The effects' share of a busy frame in play: the timer, then every effect drawn where the
// frame composer draws it.
void BM_BusyPlayFrame(benchmark::State& state) {
  TBench b(FormatOf(state));
  bf::TEffectManager& m = b.Manager;
  m.SetNow(1000);
  m.LoadGameEffects();
  m.ChangeCursorType(1);
  for (int k = 0; k < 3; ++k) {
    b.Files["efLevel" + std::to_string(k) + ".xml"] = Strewn(400, "FxSpark.png");
    bf::TEffectRequest level;
    level.File = "efLevel" + std::to_string(k) + ".xml";
    level.Scrollable = true;
    m.CreateZelEffectFromFile(bf::TEffectList::Level, level);
  }
  for (int k = 0; k < 20; ++k) {
    bf::TEffectRequest sparkle;
    sparkle.Name = "SparkleLayer";
    sparkle.File = "efSparkle.xml";
    sparkle.Text = "Piece.png";
    // Two rows of ten: k = 13 gives (181, 246). The steps of 27 and 46 are smaller than the 54 x
    // 50 picture, so neighbours overlap.
    sparkle.Position = {100 + 27 * (k % 10), 200 + 46 * (k / 10)};
    m.CreateZelEffectFromFile(bf::TEffectList::Screen, sparkle);
  }
  for (int k = 0; k < 2; ++k) {
    bf::TEffectRequest move;
    move.File = "efMove.xml";
    move.Text = "Piece.png";
    m.CreateMoveEffect(move, "FContour", "Set Linear; Set Timing 1000; Path (300,100) (620,448); Ending Loop;", 900'000'000);
  }
  // Starts at the time given to SetNow, so the first tick is at 1016. Each pass adds a simulated
  // 16 ms, however long it really took.
  uint32_t now = 1000;
  std::optional<bf::TRect> portalBox;
  bf::TRects redraw;
  for (auto _ : state) {
    now += 16;
    redraw.clear();
    m.TickEffectsTimer(now, {true, false});
    m.DrawZelScreenEffects(b.Buffer, bf::TEffectList::Level, redraw);
    // The prototype is dereferenced unchecked, so its file must be loaded before the loop.
    m.DrawZelParticleEffect(*m.Prototype("efDropSection.xml"), b.Buffer, 0, 0, 255, std::nullopt, portalBox, {0, 0},
                            redraw);
    m.DrawZelScreenEffects(b.Buffer, bf::TEffectList::Screen, redraw);
    m.DrawCursorEffect(b.Buffer, {400, 300});
    benchmark::ClobberMemory();
  }
}
// The unnamed first argument is a filler that keeps the depth second, where FormatOf reads it.
BENCHMARK(BM_BusyPlayFrame)->ArgNames({"", "bits"})->Args({0, 32})->Args({0, 16})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
