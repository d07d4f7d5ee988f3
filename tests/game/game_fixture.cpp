// game_fixture.cpp: the test board, piece types and recording host.
#include "tests/game/game_fixture.h"

#include <algorithm>

namespace bftest {

namespace {

// Writes the low byte first, so 300 becomes 2C 01. Bits above the sixteenth are dropped, which
// limits point and fragment numbers to 65535.
void Put16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// A fixed field of 33 bytes: the length, then the characters, then zeros, so "13" is 2, '1', '3'
// and thirty zeros. The text must have at most 32 characters, because the copy does not check.
std::string ShortString(const std::string& s) {
  std::string out(33, '\0');
  out[0] = static_cast<char>(s.size());
  std::copy(s.begin(), s.end(), out.begin() + 1);
  return out;
}

// The sixteen subsets of the four borders with their clockwise rotations.
const char* const SimpleTypes[16][2] = {{"0", "0"},     {"1", "2"},     {"2", "3"},     {"3", "4"},
                                        {"4", "1"},     {"12", "23"},   {"13", "24"},   {"14", "12"},
                                        {"23", "34"},   {"24", "13"},   {"34", "14"},   {"123", "234"},
                                        {"124", "123"}, {"134", "124"}, {"234", "134"}, {"1234", "1234"}};

}  // namespace

// Cells whose column and row add up to an even number hold a fragment, as on one colour of a
// chessboard, and are numbered row by row. With four columns row 0 has numbers 0 and 1 at columns
// 0 and 2, so cell (1, 1) is number 2. Other cells and those outside give -1.
int TLattice::Frag(int i, int j) const {
  if (i < 0 || i >= Columns || j < 0 || j >= Rows || (i + j) % 2 != 0) return -1;
  int number = 0;
  // Counts the fragments of the full rows above; the loop after it adds those to the left in the
  // same row.
  for (int jj = 0; jj < j; ++jj)
    for (int ii = 0; ii < Columns; ++ii) number += (ii + jj) % 2 == 0;
  for (int ii = 0; ii < i; ++ii) number += (ii + j) % 2 == 0;
  return number;
}

std::map<std::string, std::string> BoardMembers(const TLattice& lattice) {
  std::vector<bf::TPoint> points;
  // Returns the number of an equal point already stored before adding a new one, so fragments that
  // touch share their corner numbers.
  const auto pointIndex = [&](bf::TPoint p) {
    for (size_t k = 0; k < points.size(); ++k)
      if (points[k] == p) return static_cast<int>(k);
    points.push_back(p);
    return static_cast<int>(points.size()) - 1;
  };
  std::string frags, connects;
  // Rows are the outer loop so that the records come out in the order in which Frag numbers the
  // cells; the connections refer to fragments by that number.
  for (int j = 0; j < lattice.Rows; ++j) {
    for (int i = 0; i < lattice.Columns; ++i) {
      if (lattice.Frag(i, j) < 0) continue;
      const bf::TPoint a = lattice.Anchor(i, j);
      std::string record(2, '\0');
      // The corners go clockwise from the top of a box 54 wide and 46 high: top, right, bottom,
      // left. With the two leading bytes they fill 10 of the record's 22 bytes.
      for (bf::TPoint v : {bf::TPoint{a.X + 27, a.Y}, bf::TPoint{a.X + 54, a.Y + 23}, bf::TPoint{a.X + 27, a.Y + 46},
                           bf::TPoint{a.X, a.Y + 23}})
        Put16(record, pointIndex(v));
      record.resize(22, '\0');
      frags += record;
      // Writes one 8-byte record: a fragment number, its border and a zero byte, then the same for
      // the neighbour. At the edge of the lattice Frag gives -1 and no record is written.
      const auto connect = [&](int otherI, int otherJ, int border, int otherBorder) {
        const int other = lattice.Frag(otherI, otherJ);
        if (other < 0) return;
        Put16(connects, lattice.Frag(i, j));
        connects += static_cast<char>(border);
        connects += '\0';
        Put16(connects, other);
        connects += static_cast<char>(otherBorder);
        connects += '\0';
      };
      // Just the two neighbours in the next column are linked, so each pair is written once, from
      // its left member. Cell (1, 1) links its border 2 to border 4 of (2, 2) and its border 1 to
      // border 3 of (2, 0).
      connect(i + 1, j + 1, 2, 4);
      connect(i + 1, j - 1, 1, 3);
    }
  }
  std::string pointBytes;
  for (bf::TPoint p : points) {
    Put16(pointBytes, p.X);
    Put16(pointBytes, p.Y);
  }
  std::string fragType(78, '\0');
  fragType[0] = 4;
  fragType[42] = 3;
  fragType[43] = 0;
  std::string types;
  // Each pair is a type and its name after a clockwise turn, where every border number grows by
  // one and 4 becomes 1: "34" turns into 4 and 1, written "14". Two 33-byte names make 66 bytes,
  // padded to 126.
  for (const auto& t : SimpleTypes) {
    std::string record = ShortString(t[0]) + ShortString(t[1]);
    record.resize(126, '\0');
    types += record;
  }
  // The names start with Romb because the fixture loads its tables under that prefix.
  return {{"Romb_Points.dat", pointBytes},
          {"Romb_FragsTypes.dat", fragType},
          {"Romb_Frags.dat", frags},
          {"Romb_Connects.dat", connects},
          {"Romb_FishkasTypes.dat", types}};
}

// The ring covers four fragments, each with a piece that has two borders, and it names itself as
// its next rotation, so turning leaves it the same.
std::string ComplexTypesXml() {
  return "<ComplexFishkaTypes>\r\n"
         "  <FishkaType Name=\"Ring\" NextRotateName=\"Ring\" Width=\"2\" Height=\"2\" Image=\"Ring\">\r\n"
         "    <FishIn Frag=\"0\" Type=\"23\" ConnectedBorders=\"32\"/>\r\n"
         "    <FishIn Frag=\"1\" Type=\"12\" ConnectedBorders=\"12\"/>\r\n"
         "    <FishIn Frag=\"2\" Type=\"34\" ConnectedBorders=\"43\"/>\r\n"
         "    <FishIn Frag=\"3\" Type=\"14\" ConnectedBorders=\"41\"/>\r\n"
         "  </FishkaType>\r\n"
         "</ComplexFishkaTypes>\r\n";
}

std::string FishCombinationsText() {
  return "<FishkaCombination>\r\n<Stamp>\r\n<FishkaInStamp x=\"1\" y=\"2\" type=\"5\"/>\r\n</Stamp>\r\n"
         "</FishkaCombination>\r\n";
}

// The second layer repeats fragments 4 and 5 of the first at a higher altitude, so the level has
// cells where two layers overlap.
std::string DemoLevelXml() {
  return "<Tidewalk_Level NewFishkaPeriod=\"700\" DropSectionRegeneration=\"1000\">\r\n"
    "  <CatPoint x=\"200\" y=\"400\"/>\r\n"
    "  <PictureMap><Picture>Block.png</Picture></PictureMap>\r\n"
    "  <FishkaWeights><Fish Name=\"0\" Weight=\"1\"/><Fish Name=\"1\" Weight=\"2\"/><Fish Name=\"2\" Weight=\"2\"/>"
    "<Fish Name=\"12\" Weight=\"2\"/><Fish Name=\"13\" Weight=\"2\"/><Fish Name=\"24\" Weight=\"2\"/>"
    "<Fish Name=\"1234\" Weight=\"1\"/><Fish Name=\"Star\" Weight=\"1\"/></FishkaWeights>\r\n"
    "  <Probabilities><ColorWeights Normal=\"2\" Yellow=\"1\" Green=\"1\"/>"
    "<BonusWeights Flake=\"1\" Sun=\"1\" Water=\"1\" Boom=\"1\"/></Probabilities>\r\n"
    "  <Layers>\r\n"
    "    <Layer><Frags>0 1 4 5 8 9</Frags><PictureMap><Pic frag=\"4\" type=\"0\"/></PictureMap></Layer>\r\n"
    "    <Layer Altitude=\"1\"><Frags>4 5</Frags><PictureMap><Pic frag=\"5\" type=\"0\"/></PictureMap></Layer>\r\n"
    "  </Layers>\r\n"
    "</Tidewalk_Level>\r\n";
}

bool TRecordingHost::Called(const std::string& line) const { return CountCalls(line) > 0; }

// Whole lines are compared, so a test must spell out the full text a recorder writes, numbers
// included.
int TRecordingHost::CountCalls(const std::string& line) const {
  return static_cast<int>(std::count(Calls.begin(), Calls.end(), line));
}

std::vector<std::string> TRecordingHost::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. The order of the calls is kept.
  for (const std::string& c : Calls)
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  return found;
}

// Forgets what was recorded but keeps what was set up: members, picture sizes and cat lifetimes
// stay, and so does the count of reopened archives.
void TRecordingHost::ClearRecord() {
  Calls.clear();
  Effects.clear();
  ScreenRequests.clear();
  Redraws = 0;
}

std::optional<bf::TMemberBytes> TRecordingHost::FindFolderMember(const std::string& name) {
  const auto it = Members.find(name);
  // A name that was not added gives no member, which is how a test plays a level that cannot be
  // found.
  if (it == Members.end()) return std::nullopt;
  return bf::TMemberBytes(it->second.Bytes());
}

void TRecordingAudio::PlaySound(const std::string& name) { Host.Calls.push_back("sound " + name); }

void TRecordingAudio::AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod,
                                     int period, bool periodic) {
  // The three durations follow the start as pause/work/period, for example "sound effect Sea.ogg
  // at 100 1/2/3 periodic".
  Host.Calls.push_back("sound effect " + name + " at " + std::to_string(start) + " " + std::to_string(pausePeriod) +
                       "/" + std::to_string(workPeriod) + "/" + std::to_string(period) +
                       (periodic ? " periodic" : " once"));
}

void TRecordingAudio::ClearSoundEffects() { Host.Calls.push_back("clear sounds"); }

void TRecordingAudio::PlayMusic(const std::string& name, int fadeMs, int position) {
  Host.Calls.push_back("music " + name + " fade " + std::to_string(fadeMs) + " at " + std::to_string(position));
}

void TRecordingAudio::StopMusic() { Host.Calls.push_back("stop music"); }

void TRecordingInterface::SetWidgetProperty(const std::string& widget, const std::string& property,
                                            const std::string& value) {
  Host.Calls.push_back(widget + "." + property + "=" + value);
}

void TRecordingInterface::ShowWindow(const std::string& window) { Host.Calls.push_back("window " + window); }

void TRecordingInterface::ShowGameHint(const std::string& hint, bf::TPoint at, int placement) {
  Host.Calls.push_back("hint " + hint + " at " + std::to_string(at.X) + "," + std::to_string(at.Y) + " " +
                       std::to_string(placement));
}

void TRecordingInterface::HideGameHints() { Host.Calls.push_back("hide hints"); }

// The request is kept whole in Effects and leaves no line in Calls, so its place among the other
// calls is not recorded.
void TRecordingEffects::StartScreenEffect(const bf::TScreenEffectRequest& effect) { Host.Effects.push_back(effect); }

void TRecordingEffects::DeleteScreenEffects(const std::string& name, bool firstOnly) {
  Host.Calls.push_back(std::string(firstOnly ? "delete first effect " : "delete effects ") + name);
}

std::vector<std::string> TRecordingEffects::CreateLevelEffect(const bf::TLevelEffectRequest& effect) {
  Host.Calls.push_back("level effect " + effect.Name + " " + effect.FileName);
  // Answers with one made-up picture for each effect, FogParticle.png for Fog, so the caller has a
  // name to work with.
  return {effect.Name + "Particle.png"};
}

void TRecordingEffects::DeleteAllEffects() { Host.Calls.push_back("delete all effects"); }

void TRecordingEffects::SetDropSectionLifetime(int ms) { Host.Calls.push_back("drop lifetime " + std::to_string(ms)); }

int TRecordingEffects::StartCatAnimation(int animation, int64_t start) {
  Host.Calls.push_back("cat animation " + std::to_string(animation) + " at " + std::to_string(start));
  // An animation without a set lifetime is still recorded but lasts 0 ms.
  const auto it = Host.CatLifetimes.find(animation);
  return it == Host.CatLifetimes.end() ? 0 : it->second;
}

void TRecordingScreen::Request(const bf::TScreenRequest& request) {
  // Redraws are just counted, so however often the game asks for one, the lists of requests and
  // calls stay the same.
  if (request.What != bf::TScreenDraw::Redraw) Host.ScreenRequests.push_back(request);
  switch (request.What) {
    case bf::TScreenDraw::Background:
      Host.Calls.push_back("background");
      break;
    case bf::TScreenDraw::SceneBack:
      Host.Calls.push_back("scene back");
      break;
    case bf::TScreenDraw::LevelReveal:
      Host.Calls.push_back("reveal " + std::to_string(request.LastLayer));
      break;
    case bf::TScreenDraw::Redraw:
      ++Host.Redraws;
      break;
  }
}

void TRecordingPictures::LoadPicture(const std::string& name) {
  // Just the first load of a name is recorded, and a picture whose size a test set beforehand
  // loads silently. The emplace below likewise leaves a size already set untouched.
  if (Host.PictureSizes.count(name) == 0) Host.Calls.push_back("load " + name);
  Host.PictureSizes.emplace(name, bf::TPoint{54, 46});
}

// The size is not removed, so loading the same picture again after this adds no line.
void TRecordingPictures::FreeLevelPicture(const std::string& name) { Host.Calls.push_back("free " + name); }

std::optional<bf::TPoint> TRecordingPictures::PictureSize(const std::string& name) {
  const auto it = Host.PictureSizes.find(name);
  if (it == Host.PictureSizes.end()) return std::nullopt;
  return it->second;
}

int TRecordingPictures::PictureAlpha(const std::string& name, int x, int y) {
  const auto size = PictureSize(name);
  // An unknown picture or a point outside it gives -1. Within the size the picture counts as fully
  // opaque, so at 54 by 46 the point (53, 45) gives 255 and (54, 0) gives -1.
  if (!size || x < 0 || y < 0 || x >= size->X || y >= size->Y) return -1;
  return 255;
}

void TRecordingPictures::ReopenDataArchive() { ++Host.Reopens; }

// The order matters: the members must exist before the tables are read from them, and the tables
// before the weights, whose number depends on the types. The weights start at zero, so a test sets
// the ones it wants.
TGameFixture::TGameFixture(TLattice lattice, uint64_t seed) : Lattice(lattice), Random(seed) {
  for (const auto& [name, bytes] : BoardMembers(Lattice)) Host.AddMember(name, bytes);
  Host.AddMember("ComplexFishkaTypes.xml", ComplexTypesXml());
  Host.AddMember("FishCombinations.dat", FishCombinationsText());
  Game = std::make_unique<bf::TGame>(Host.Services(), Random);
  Game->LoadRombTables("Romb");
  bf::LoadTypePictures(*Game, Host.Pictures);
  Game->ClearLevel();
  Game->Level.Weights.assign(Game->Tables.Types.size() + 2, 0);
  Game->Level.ColorWeights = {1, 0, 0};
  // Setting the size directly makes the plate known without a load, and it must happen before the
  // pictures are measured.
  Host.PictureSizes["CubicPlate0.png"] = {54, 46};
  MeasurePictures();
  // Drops the calls made while setting up, so a test starts with an empty record.
  Host.ClearRecord();
}

// Passes the sizes known to the host on to the game. A test that changes a size afterwards must
// call this again for the game to see it.
void TGameFixture::MeasurePictures() { Game->SetPictureFacts(bf::MeasurePictures(Host.Pictures, Game->MeasuredPictures())); }

void TGameFixture::FinishLevelLoad(const std::vector<std::string>& previous) {
  bf::FinishLevelLoad(*Game, Host.Pictures, Host.Interface, previous);
}

// Cells are given as column and row, and their sum must be even, since the -1 of an empty cell
// would be stored unchecked. Each fragment gets plate variant 0, which keeps both lists equally
// long. The result is the layer number that Place takes.
int TGameFixture::AddLayer(const std::vector<std::pair<int, int>>& cells, int altitude, bool active) {
  bf::TLayer layer;
  layer.Altitude = altitude;
  layer.Active = active;
  for (const auto& [i, j] : cells) {
    layer.Frags.push_back(Lattice.Frag(i, j));
    layer.PlateVariants.push_back(0);
  }
  Game->Level.Layers.push_back(layer);
  return static_cast<int>(Game->Level.Layers.size()) - 1;
}

// Puts the piece straight into the level without asking the game's rules, so a test can build any
// position.
int TGameFixture::Place(int layer, int i, int j, const std::string& type, int colour) {
  const int frag = Lattice.Frag(i, j);
  bf::TFishka piece;
  piece.Type = Type(type);
  piece.X = Lattice.Anchor(i, j).X;
  piece.Y = Lattice.Anchor(i, j).Y;
  piece.Colour = colour;
  const int index = Game->Level.Fishkas.Add(piece);
  bf::TLayer& L = Game->Level.Layers[layer];
  // The three lists run in parallel: the same index names the fragment, its type and its piece, so
  // they must grow together.
  L.PlacedFrags.push_back(frag);
  L.PlacedTypes.push_back(piece.Type);
  L.PlacedFishkas.push_back(index);
  return index;
}

int TGameFixture::Hold(const std::string& type, int colour, int kind) {
  bf::TFishka piece;
  piece.Type = Type(type);
  piece.State = bf::FishkaHeld;
  piece.Colour = colour;
  piece.Kind = kind;
  // Replaces the held id without deleting the piece held before, which stays in Fishkas.
  Game->Level.HeldFishka = Game->Level.Fishkas.Add(piece);
  return Game->Level.HeldFishka;
}

// Marks the piece as in the stack but gives it no slot; the test must put the returned id into
// Steck.Slots itself.
int TGameFixture::SteckPiece(const std::string& type) {
  bf::TFishka piece;
  piece.Type = Type(type);
  piece.State = bf::FishkaInSteck;
  return Game->Level.Fishkas.Add(piece);
}

}  // namespace bftest
