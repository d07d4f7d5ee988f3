// game_fixture.h: a small board made in the test (a staggered lattice of 54 x 46 rhombi), the
// sixteen simple piece types, a ring-shaped four-part type, and a host whose services record
// what the rules ask of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/random_source.h"
#include "game/game.h"

namespace bftest {

// Frag (i, j) of the lattice exists where i + j is even, 0 <= i < Columns, 0 <= j < Rows, with
// anchor (355 + 27 i, 227 + 23 j); frags are numbered row by row. Borders: 1 NE, 2 SE, 3 SW, 4 NW.
struct TLattice {
  int Columns = 8;
  int Rows = 5;
  // Frag number of (i, j), -1 when the lattice has no such frag.
  int Frag(int i, int j) const;
  bf::TPoint Anchor(int i, int j) const { return {355 + 27 * i, 227 + 23 * j}; }
  bf::TPoint Centre(int i, int j) const { return {382 + 27 * i, 250 + 23 * j}; }
};

// Member bytes of the five "Romb" tables of a lattice.
std::map<std::string, std::string> BoardMembers(const TLattice& lattice);

// "ComplexFishkaTypes.xml" with the four-part type "Ring" (parts "23", "12", "34", "14" on the
// top, left, right and bottom frags), and a small "FishCombinations.dat".
std::string ComplexTypesXml();
std::string FishCombinationsText();

// A level of two layers on the default lattice: six frags at altitude 0, and (1,1), (3,1) above
// them; pieces of several types and colours, stars, and bonuses of every kind; the cat at (200, 400).
std::string DemoLevelXml();

class TRecordingHost;

// The recording forms of the rules' services: each writes its calls, one line a call (e.g.
// "sound Error.ogg"), into its host's one list, so tests see the order across concerns.
class TRecordingAudio : public bf::IGameAudio {
 public:
  explicit TRecordingAudio(TRecordingHost& host) : Host(host) {}
  void PlaySound(const std::string& name) override;
  void AddSoundEffect(const std::string& name, int64_t start, int pausePeriod, int workPeriod, int period,
                      bool periodic) override;
  void ClearSoundEffects() override;
  void PlayMusic(const std::string& name, int fadeMs, int position) override;
  void StopMusic() override;

 private:
  TRecordingHost& Host;
};

class TRecordingInterface : public bf::IGameInterface {
 public:
  explicit TRecordingInterface(TRecordingHost& host) : Host(host) {}
  void SetWidgetProperty(const std::string& widget, const std::string& property, const std::string& value) override;
  void ShowWindow(const std::string& window) override;
  void ShowGameHint(const std::string& hint, bf::TPoint at, int placement) override;
  void HideGameHints() override;

 private:
  TRecordingHost& Host;
};

class TRecordingEffects : public bf::IGameEffects {
 public:
  explicit TRecordingEffects(TRecordingHost& host) : Host(host) {}
  void StartScreenEffect(const bf::TScreenEffectRequest& effect) override;
  void DeleteScreenEffects(const std::string& name, bool firstOnly) override;
  std::vector<std::string> CreateLevelEffect(const bf::TLevelEffectRequest& effect) override;
  void DeleteAllEffects() override;
  void SetDropSectionLifetime(int ms) override;
  int StartCatAnimation(int animation, int64_t start) override;

 private:
  TRecordingHost& Host;
};

// "background", "scene back", "reveal N"; redraws are counted.
class TRecordingScreen : public bf::IGameScreen {
 public:
  explicit TRecordingScreen(TRecordingHost& host) : Host(host) {}
  void Request(const bf::TScreenRequest& request) override;

 private:
  TRecordingHost& Host;
};

// The engine's pictures: "load X", "free X"; reopenings are counted.
class TRecordingPictures : public bf::IPictureStore {
 public:
  explicit TRecordingPictures(TRecordingHost& host) : Host(host) {}
  void LoadPicture(const std::string& name) override;
  void FreeLevelPicture(const std::string& name) override;
  std::optional<bf::TPoint> PictureSize(const std::string& name) override;
  int PictureAlpha(const std::string& name, int x, int y) override;
  void ReopenDataArchive() override;

 private:
  TRecordingHost& Host;
};

class TRecordingHost : public bf::IMemberSource {
 public:
  std::map<std::string, bf::TMemoryStream> Members;
  std::map<std::string, bf::TPoint> PictureSizes;  // pictures that count as loaded
  std::vector<std::string> Calls;                  // one line per call, e.g. "sound Error.ogg"
  std::vector<bf::TScreenEffectRequest> Effects;
  std::vector<bf::TScreenRequest> ScreenRequests;  // every request but redraws
  std::map<int, int> CatLifetimes;                 // Lifetime of each cat animation's effect; 0 when absent
  int Redraws = 0;
  int Reopens = 0;

  void AddMember(const std::string& name, const std::string& bytes) { Members[name] = bf::TMemoryStream(bytes); }
  bool Called(const std::string& line) const;
  int CountCalls(const std::string& line) const;
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
  void ClearRecord();

  std::optional<bf::TMemberBytes> FindFolderMember(const std::string& name) override;
  bf::TGameServices Services() { return {Audio, Interface, EffectsService, Screen, *this}; }
  TRecordingPictures Pictures{*this};
  TRecordingInterface Interface{*this};

 private:
  TRecordingAudio Audio{*this};
  TRecordingEffects EffectsService{*this};
  TRecordingScreen Screen{*this};
};

// A game over a host that holds the board of `lattice`, with tables and types loaded and every
// piece picture 54 x 46 ("3.png" opaque).
struct TGameFixture {
  explicit TGameFixture(TLattice lattice = {}, uint64_t seed = 7);
  TLattice Lattice;
  TRecordingHost Host;
  bf::TRandomSource Random;
  std::unique_ptr<bf::TGame> Game;

  // The engine's steps around the rules: hands the rules the sizes of the host's pictures, as a
  // level start does; loads the level's pictures after a level file was read.
  void MeasurePictures();
  void FinishLevelLoad(const std::vector<std::string>& previous);

  int Type(const std::string& name) const { return bf::ComplexTypeByName(Game->Tables.Types, name); }
  // Adds a layer over the given lattice cells and returns its index.
  int AddLayer(const std::vector<std::pair<int, int>>& cells, int altitude = 0, bool active = true);
  // Puts a piece of `type` on frag (i, j) of a layer, as the level file's pre-placed pieces do.
  int Place(int layer, int i, int j, const std::string& type, int colour = 0);
  // Makes a held piece of `type` (State 3).
  int Hold(const std::string& type, int colour = 0, int kind = bf::KindNormal);
  // A piece in the stack record list without a slot (for hand-made slot lists).
  int SteckPiece(const std::string& type);
};

}  // namespace bftest
