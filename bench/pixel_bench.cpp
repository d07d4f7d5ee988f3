// pixel_bench.cpp: the pixel kernels on the frame's typical work, side by side with the same
// compositing done by pixman (linked here only) and with a plain copy of as many bytes.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/char_rects.h"
#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"

namespace {

using bf::TPixelView;
using platform::TPixelFormat;

// Measures drawing calls over an 800 by 600 frame and reports them as pixels per second. A
// benchmark fills its pictures with noise from one shared seeded generator, repeats a drawing call
// in the timed loop with a memory barrier after it, then passes its pixel count to SetPixels. The
// first argument is the depth, 32 or 16 bits, which FormatOf turns into the game's format and
// PixmanDest into pixman's. Destinations are not refilled between passes, so a pass draws over the
// result of the one before.
constexpr int ScreenW = 800, ScreenH = 600;

// Owns the pixel bytes and, if asked for, a separate plane of one alpha byte per pixel, with a
// View that points into both. A move hands over the heap buffers and the View stays right; a copy
// would get buffers of its own while its View still pointed into the source's.
struct TBenchPicture {
  TBenchPicture(int w, int h, TPixelFormat format, bool withAlpha)
      : Bytes(static_cast<size_t>(w) * h * (format == TPixelFormat::B8G8R8X8 ? 4 : 2)),
        Alpha(withAlpha ? static_cast<size_t>(w) * h : 0) {
    // Rows follow each other without padding, so 800 pixels take 3200 bytes at 32 bits and 1600 at
    // 16. A null alpha pointer stands for a picture without an alpha plane.
    View = {Bytes.data(), w * (format == TPixelFormat::B8G8R8X8 ? 4 : 2), w, h, format,
            withAlpha ? Alpha.data() : nullptr};
  }
  std::vector<uint8_t> Bytes, Alpha;
  TPixelView View;
};

// The fixed seed gives the same sequence in each run of the program. The state carries on from one
// benchmark to the next, so choosing other benchmarks also changes the bytes they get.
std::mt19937& Random() {
  static std::mt19937 engine(12345);
  return engine;
}

// Takes one draw of the generator per byte and keeps its low eight bits. An empty vector takes no
// draws, which lets ScreenPicture call this for a missing alpha plane too.
void Noise(std::vector<uint8_t>& bytes) {
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(Random()());
}

// An opaque ellipse with a soft edge of three pixels: the shape of a typical game piece.
void SpriteAlpha(std::vector<uint8_t>& alpha, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Measured from the pixel's centre and scaled so that the ellipse's edge lies at distance 1
      // on both axes: in a width of 54, x = 0 gives (0.5 - 27) / 27, about -0.98.
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      // Turns the distance from the edge into a ramp. For 54 by 50 the factor is 25 / 3: a
      // distance of 0.94 gives 0.5 and so alpha 127, one of 0.88 or less reaches 1, and points
      // outside the ellipse come out negative and are clamped to 0.
      const double inside = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(w, h) / 2.0 / 3.0;
      alpha[y * w + x] = static_cast<uint8_t>(std::clamp(inside, 0.0, 1.0) * 255);
    }
  }
}

// Random alpha mixes transparent, partial and opaque pixels without order, so a kernel finds no
// long runs of one kind to take a short way through.
TBenchPicture ScreenPicture(TPixelFormat format, bool withAlpha) {
  TBenchPicture p(ScreenW, ScreenH, format, withAlpha);
  Noise(p.Bytes);
  Noise(p.Alpha);
  return p;
}

// Any value other than 32 means 16 bits, so the depth has to stay the first argument in each
// registration.
TPixelFormat FormatOf(const benchmark::State& state) {
  return state.range(0) == 32 ? TPixelFormat::B8G8R8X8 : TPixelFormat::B5G6R5;
}

// Called after the timed loop, when the iteration count is final. A full-screen pass counts as
// 480,000 pixels.
void SetPixels(benchmark::State& state, int64_t perIteration) {
  state.SetItemsProcessed(state.iterations() * perIteration);
}

// Our alpha drawing of the whole screen: range(1) = opacity, range(2) = tint strength.
void BM_AlphaScreen(benchmark::State& state) {
  // Pictures are built before the loop, so the cost of making noise stays out of the time.
  const TPixelFormat format = FormatOf(state);
  TBenchPicture source = ScreenPicture(format, true), dest = ScreenPicture(format, false);
  for (auto _ : state) {
    bf::DrawWithAlphaChannel(source.View, dest.View, 0, 0, static_cast<uint8_t>(state.range(1)),
                             std::nullopt, 0x3080C0, static_cast<uint8_t>(state.range(2)), nullptr);
    // Makes the compiler treat the written pixels as read, so it cannot drop or merge the drawing
    // of successive passes.
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
// The values map by position to range(0), range(1) and range(2); the names only label the output.
// At each depth there is a plain case, one at half opacity and one at half tint.
BENCHMARK(BM_AlphaScreen)->ArgNames({"bits", "opacity", "tint"})
    ->Args({32, 255, 0})->Args({32, 128, 0})->Args({32, 255, 128})
    ->Args({16, 255, 0})->Args({16, 128, 0})->Args({16, 255, 128});

// Sub-pixel drawing of the whole screen at opacity 255; range(1) = 1 draws with the plain
// reference kernels, to show what the vector form gains.
void BM_AlphaScreenInReal(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture source = ScreenPicture(format, true), dest = ScreenPicture(format, false);
  // The kernel level is shared by the whole program, so the current one is kept here and set again
  // after the loop. Without that, the benchmarks that follow would be timed with the reference
  // kernels.
  const bf::TPixelKernelLevel chosen = bf::ActivePixelKernelLevel();
  if (state.range(1)) bf::UsePixelKernelLevel(bf::TPixelKernelLevel::Reference);
  for (auto _ : state) {
    // Both offsets have a fraction, so the source falls between destination pixels across as well
    // as down.
    bf::DrawWithAlphaChannelInReal(source.View, dest.View, 0.5, 0.25, 255, std::nullopt, 0, 0, nullptr);
    benchmark::ClobberMemory();
  }
  bf::UsePixelKernelLevel(chosen);
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_AlphaScreenInReal)->ArgNames({"bits", "reference"})
    ->Args({32, 0})->Args({32, 1})->Args({16, 0})->Args({16, 1});

// Tint 128 with a channel table over the whole screen; range(1) = 1 with the reference kernels.
void BM_AlphaScreenTable(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture source = ScreenPicture(format, true), dest = ScreenPicture(format, false);
  // A channel byte has 256 values and the table goes in as a bare pointer without a length, so it
  // needs an entry for each of them.
  std::vector<uint8_t> table(256);
  Noise(table);
  const bf::TPixelKernelLevel chosen = bf::ActivePixelKernelLevel();
  if (state.range(1)) bf::UsePixelKernelLevel(bf::TPixelKernelLevel::Reference);
  for (auto _ : state) {
    bf::DrawWithAlphaChannel(source.View, dest.View, 0, 0, 255, std::nullopt, 0x3080C0, 128, table.data());
    benchmark::ClobberMemory();
  }
  bf::UsePixelKernelLevel(chosen);
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_AlphaScreenTable)->ArgNames({"bits", "reference"})->Args({32, 0})->Args({32, 1});

// The same with a source that comes from memory: a ring of pictures larger than the caches.
void BM_AlphaScreenFromMemory(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  std::vector<TBenchPicture> sources;
  // At 32 bits a picture takes 1,920,000 bytes of colour and 480,000 of alpha, so the ring holds
  // 38.4 million bytes; at 16 bits it holds about 23 million.
  for (int i = 0; i < 16; ++i) sources.push_back(ScreenPicture(format, true));
  TBenchPicture dest = ScreenPicture(format, false);
  size_t next = 0;
  for (auto _ : state) {
    bf::DrawWithAlphaChannel(sources[next].View, dest.View, 0, 0, 255, std::nullopt, 0, 0, nullptr);
    // Goes round the ring, from 15 back to 0, so a picture is used again only after the fifteen
    // others have passed through the caches.
    next = (next + 1) % sources.size();
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_AlphaScreenFromMemory)->ArgNames({"bits"})->Arg(32)->Arg(16);

std::vector<std::pair<int, int>> SpritePositions() {
  std::vector<std::pair<int, int>> positions;
  // Some pieces hang over an edge, so clipping is part of the work: a piece 54 wide at x = 770
  // reaches 824, and at x = -20 it loses its first 20 columns. Both bounds are inclusive.
  std::uniform_int_distribution<int> px(-20, ScreenW - 30), py(-20, ScreenH - 30);
  for (int i = 0; i < 500; ++i) positions.emplace_back(px(Random()), py(Random()));
  return positions;
}

void BM_Sprites(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture piece(54, 50, format, true), dest = ScreenPicture(format, false);
  Noise(piece.Bytes);
  SpriteAlpha(piece.Alpha, 54, 50);
  // Chosen once before the loop, so the passes repeat the same 500 places and the generator is not
  // timed.
  const auto positions = SpritePositions();
  for (auto _ : state) {
    for (auto [x, y] : positions)
      bf::DrawWithAlphaChannel(piece.View, dest.View, x, y, 255, std::nullopt, 0, 0, nullptr);
    benchmark::ClobberMemory();
  }
  // Counts whole pieces, 1,350,000 pixels a pass, including the parts that clipping leaves
  // undrawn.
  SetPixels(state, 500 * 54 * 50);
}
BENCHMARK(BM_Sprites)->ArgNames({"bits"})->Arg(32)->Arg(16);

// A glyph-sized shape drawn in one colour (tint strength 1), as the fonts draw.
void BM_GlyphTinted(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture glyph(64, 64, format, true), dest = ScreenPicture(format, false);
  Noise(glyph.Bytes);
  // With a half side of 32 the soft edge begins at about 0.91 of the radius, so the shape is
  // mostly opaque with empty corners.
  SpriteAlpha(glyph.Alpha, 64, 64);
  const bf::TCharsRects glyphs = {{{0, 0, 63, 63}, 100, 100, 0xFFFFFF, 255}};
  for (auto _ : state) {
    bf::DrawCharsRects(glyph.View, dest.View, glyphs.data(), 1);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 64 * 64);
}
BENCHMARK(BM_GlyphTinted)->ArgNames({"bits"})->Arg(32)->Arg(16);

// range(1) = 1: the sum in place (the destination is source B), as the additive effects add
// their scratch surface onto the frame; the same work as pixman's ADD.
void BM_AddSurfaces(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture a = ScreenPicture(format, false), b = ScreenPicture(format, false),
                d = ScreenPicture(format, false);
  // In place, b keeps the sum of the pass before and a is added to it again. With d as the
  // destination both sources stay as they were, and each pass computes the same sum.
  const TPixelView& dest = state.range(1) ? b.View : d.View;
  for (auto _ : state) {
    bf::AddSurfaces(dest, a.View, b.View, std::nullopt, std::nullopt, std::nullopt);
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_AddSurfaces)->ArgNames({"bits", "inplace"})->Args({32, 0})->Args({32, 1})->Args({16, 0})->Args({16, 1});

void BM_BlendRect(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture d = ScreenPicture(format, false);
  // The blend works on its own output from the second pass on; the pixel count stays the same
  // whatever the colours have become.
  for (auto _ : state) {
    bf::BlendRect(d.View, {0, 0, ScreenW, ScreenH}, 0x202020, 100);
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_BlendRect)->ArgNames({"bits"})->Arg(32)->Arg(16);

// range(1): the shader's side (200 for a local effect, 0 for the whole screen).
void BM_Shader(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  // A side of 0 cannot be a size, so it selects the whole screen. A side of 200 gives a square of
  // 40,000 pixels.
  const int w = state.range(1) ? static_cast<int>(state.range(1)) : ScreenW;
  const int h = state.range(1) ? static_cast<int>(state.range(1)) : ScreenH;
  // Three bytes a pixel whatever the screen's depth: 120,000 bytes for a side of 200.
  bf::TShaderPicture picture{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
  Noise(picture.Rgb);
  // The shader is made from its picture once, outside the loop, so the time covers drawing with it
  // and not its preparation.
  const bf::TSurfaceShader shader = bf::MakeShader("ShaderBench.png", picture);
  TBenchPicture source = ScreenPicture(format, false), dest = ScreenPicture(format, false);
  for (auto _ : state) {
    bf::DrawShader(dest.View, shader, source.View, 0, 0, std::nullopt);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<int64_t>(w) * h);
}
BENCHMARK(BM_Shader)->ArgNames({"bits", "side"})->Args({32, 200})->Args({16, 200})->Args({32, 0})->Args({16, 0});

// The streaming limit: a plain copy of one screen's bytes.
void BM_PlainCopy(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture a = ScreenPicture(format, false), d = ScreenPicture(format, false);
  for (auto _ : state) {
    // Both pictures have the same size and format, so the lengths agree: 1,920,000 bytes at 32
    // bits, 960,000 at 16. At equal memory speed the 16-bit case therefore shows twice the pixels
    // per second.
    std::memcpy(d.Bytes.data(), a.Bytes.data(), a.Bytes.size());
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_PlainCopy)->ArgNames({"bits"})->Arg(32)->Arg(16);

// Moves the same pixels as the plain copy but through CopyRect, so the gap between the two results
// is the cost of going through that call.
void BM_OpaqueCopy(benchmark::State& state) {
  const TPixelFormat format = FormatOf(state);
  TBenchPicture a = ScreenPicture(format, false), d = ScreenPicture(format, false);
  for (auto _ : state) {
    bf::CopyRect(a.View, d.View, 0, 0, {0, 0, ScreenW, ScreenH});
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_OpaqueCopy)->ArgNames({"bits"})->Arg(32)->Arg(16);

// pixman: a premultiplied a8r8g8b8 source with the same alpha values.
struct TPixmanImage {
  // Fills the buffer with noise, then, given an alpha plane, multiplies it in. The alpha path
  // writes four bytes a pixel, so it needs a 32-bit format and a plane of exactly w * h entries.
  TPixmanImage(int w, int h, pixman_format_code_t format, const std::vector<uint8_t>* alpha) {
    const int depth = PIXMAN_FORMAT_BPP(format) / 8;
    Bytes.resize(static_cast<size_t>(w) * h * depth);
    Noise(Bytes);
    if (alpha) {
      for (size_t i = 0; i < alpha->size(); ++i) {
        uint8_t* p = Bytes.data() + 4 * i;
        const uint8_t a = (*alpha)[i];
        // Pixman's OVER expects colour already multiplied by alpha, with no channel above it. A
        // channel of 200 at alpha 128 becomes 25600 / 255 = 100.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * a / 255);
        p[3] = a;
      }
    }
    // Pixman uses this buffer without taking it over, so Bytes must not be resized while Image
    // lives. The row length is given in bytes and must be a multiple of four, which an odd width
    // at 16 bits would not meet.
    Image = pixman_image_create_bits(format, w, h, reinterpret_cast<uint32_t*>(Bytes.data()), w * depth);
  }
  ~TPixmanImage() { pixman_image_unref(Image); }
  // A copy would release the same image twice. This also rules out the implicit move, which is why
  // the ring below holds its images through pointers.
  TPixmanImage(const TPixmanImage&) = delete;
  std::vector<uint8_t> Bytes;
  pixman_image_t* Image;
};

pixman_format_code_t PixmanDest(const benchmark::State& state) {
  return state.range(0) == 32 ? PIXMAN_x8r8g8b8 : PIXMAN_r5g6b5;
}

void BM_PixmanOverScreen(benchmark::State& state) {
  std::vector<uint8_t> alpha(ScreenW * ScreenH);
  Noise(alpha);
  // The source stays at 32 bits even for a 16-bit destination, so that case includes a format
  // conversion, whereas the game's kernels get a source in the destination's format.
  TPixmanImage source(ScreenW, ScreenH, PIXMAN_a8r8g8b8, &alpha), dest(ScreenW, ScreenH, PixmanDest(state), nullptr);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source.Image, nullptr, dest.Image, 0, 0, 0, 0, 0, 0, ScreenW, ScreenH);
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_PixmanOverScreen)->ArgNames({"bits"})->Arg(32)->Arg(16);

void BM_PixmanOverScreenFromMemory(benchmark::State& state) {
  std::vector<uint8_t> alpha(ScreenW * ScreenH);
  Noise(alpha);
  std::vector<std::unique_ptr<TPixmanImage>> sources;
  // The sixteen images share one alpha plane but have colours of their own. Alpha lies inside the
  // pixels here, so the ring takes 30.72 million bytes.
  for (int i = 0; i < 16; ++i) sources.push_back(std::make_unique<TPixmanImage>(ScreenW, ScreenH, PIXMAN_a8r8g8b8, &alpha));
  TPixmanImage dest(ScreenW, ScreenH, PixmanDest(state), nullptr);
  size_t next = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, sources[next]->Image, nullptr, dest.Image, 0, 0, 0, 0, 0, 0, ScreenW, ScreenH);
    next = (next + 1) % sources.size();
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_PixmanOverScreenFromMemory)->ArgNames({"bits"})->Arg(32)->Arg(16);

void BM_PixmanSprites(benchmark::State& state) {
  std::vector<uint8_t> alpha(54 * 50);
  SpriteAlpha(alpha, 54, 50);
  TPixmanImage piece(54, 50, PIXMAN_a8r8g8b8, &alpha), dest(ScreenW, ScreenH, PixmanDest(state), nullptr);
  // Drawn anew from the same ranges, so the places differ from those of BM_Sprites while the share
  // of clipping is alike.
  const auto positions = SpritePositions();
  for (auto _ : state) {
    for (auto [x, y] : positions)
      pixman_image_composite32(PIXMAN_OP_OVER, piece.Image, nullptr, dest.Image, 0, 0, 0, 0, x, y, 54, 50);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 500 * 54 * 50);
}
BENCHMARK(BM_PixmanSprites)->ArgNames({"bits"})->Arg(32)->Arg(16);

// range(1): the pixman operator (SRC copy or ADD saturating sum).
void BM_PixmanOp(benchmark::State& state) {
  const pixman_format_code_t format = PixmanDest(state);
  TPixmanImage source(ScreenW, ScreenH, format, nullptr), dest(ScreenW, ScreenH, format, nullptr);
  // The operator travels as a plain integer argument, so the output shows its number. With ADD the
  // destination gathers the source again on each pass until its channels are full.
  const auto op = static_cast<pixman_op_t>(state.range(1));
  for (auto _ : state) {
    pixman_image_composite32(op, source.Image, nullptr, dest.Image, 0, 0, 0, 0, 0, 0, ScreenW, ScreenH);
    benchmark::ClobberMemory();
  }
  SetPixels(state, ScreenW * ScreenH);
}
BENCHMARK(BM_PixmanOp)->ArgNames({"bits", "op"})
    ->Args({32, PIXMAN_OP_SRC})->Args({32, PIXMAN_OP_ADD})->Args({16, PIXMAN_OP_SRC})->Args({16, PIXMAN_OP_ADD});

}  // namespace

BENCHMARK_MAIN();
