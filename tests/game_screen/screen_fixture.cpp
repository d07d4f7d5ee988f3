// screen_fixture.cpp: the headless display, the work surfaces and the test pictures.
#include "tests/game_screen/screen_fixture.h"

#include <stdexcept>

namespace bftest {

// Builds a headless 800 x 600 display, binds the surface engine to it, fills the engine with solid
// pictures and then creates the game screen. MeasureOffsets comes last, when the plate, glow and
// shadow pictures exist. The helpers below add further pictures, read a pixel back and place a
// four-part piece.
TScreenFixture::TScreenFixture(int bits) {
  std::string error;
  Display = Platform.CreateDisplay(error);
  if (!Display || !Display->SetDisplayMode(800, 600, bits, error) || !Display->CreatePrimarySurface(false, error))
    throw std::runtime_error("headless display: " + error);
  Surfaces.Bind(Display.get(), 800, 600);
  for (const char* name : {"MemorySurface", "MemoryBufer", "Background"}) Surfaces.CreateEmptySurface(name, 800, 600);
  AddPicture("SceneBack", 1600, 600, SceneGrey);
  // The plate's size explains the two offsets below: (64 - 54) / 2 = 5 for the glow, (74 - 54) / 2
  // = 10 for the shadow.
  AddPicture("CubicPlate0.png", 54, 46, PlateGrey);
  AddPicture("CubicOreol.png", 64, 56, GlowGrey);     // glow offset (5, 5)
  AddPicture("ShadowOreol.png", 74, 66, ShadowGrey);  // shadow offset (10, 10)
  AddPicture("HelpShadowLine2.png", 20, 10, LightGrey);
  AddPicture("Stack.png", 60, 60, StackGrey);
  AddPicture("GProgress.png", 10, 40, GaugeGrey);
  AddPicture("GProgressGreen.png", 10, 5, GreenGrey);
  AddPicture("GProgressRed.png", 10, 5, RedGrey);
  for (const bf::TComplexFishkaType& type : Game->Tables.Types)
    if (type.PartCount == 1) AddPicture(type.Image + ".png", 54, 46, PieceGrey);
  // The loop above skips types with several parts, so the ring is added by hand, at twice the
  // plate's width and height.
  AddPicture("Ring.png", 108, 92, RingGrey);
  Game->Tables.Params.FishkaShiftYUp = 4;
  Screen = std::make_unique<bf::TGameScreen>(*Game, Surfaces, NoLayers, Redraw);
  Screen->MeasureOffsets();
}

void TScreenFixture::AddPicture(const std::string& name, int width, int height, uint8_t grey) {
  Surfaces.CreateEmptySurface(name, width, height);
  Surfaces.FillSurface(name, grey);
  Surfaces.CreateAlphaMap(name, 255);
}

// -1 also stands for an unknown surface; it cannot be mistaken for a grey level, which is 0 to
// 255. Rows lie Pitch bytes apart, whatever the width.
int TScreenFixture::Grey(const std::string& surface, int x, int y) const {
  const bf::TSurface* s = Surfaces.FindSurface(surface);
  if (!s || x < 0 || y < 0 || x >= s->Width || y >= s->Height) return -1;
  const int bytes = s->Surface->Format() == platform::TPixelFormat::B5G6R5 ? 2 : 4;
  return s->Bits[static_cast<size_t>(y) * s->Pitch + static_cast<size_t>(x) * bytes];
}

int TScreenFixture::PlaceRing(int layer, int i, int j) {
  const int ring = Place(layer, i, j, "Ring");
  bf::TLayer& L = Game->Level.Layers[layer];
  // The three Placed lists run in parallel, so the loop appends to all of them. For (2, 2) the
  // further cells are (1, 3), (3, 3) and (2, 4), under the same ring number.
  L.PlacedTypes.back() = 0;
  for (const auto& [ci, cj] : {std::pair{i - 1, j + 1}, std::pair{i + 1, j + 1}, std::pair{i, j + 2}}) {
    L.PlacedFrags.push_back(Lattice.Frag(ci, cj));
    L.PlacedTypes.push_back(0);
    L.PlacedFishkas.push_back(ring);
  }
  return ring;
}

}  // namespace bftest
