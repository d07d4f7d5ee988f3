// flow_fixture.h: the engine on the headless platform with a manual clock, the play archive of
// the test board and a small document of the flow's windows; the player Ann at the start of the
// second scene, whose level has no lessons; the way from the title into play, and both pieces of
// the level laid through the mouse. The game's flow, its demo and its display switch are driven
// through it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "saves/players_file.h"
#include "tests/game/game_fixture.h"
#include "tests/game_screen/play_archive.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/interface_text.h"

namespace bftest {

// Every window of the flow as a bare form, and the labels the handlers write.
inline std::string FlowDocument() {
  using bf_test::Obj;
  using bf_test::P;
  std::string doc = "<ZelInterface Version=\"2.1\">\r\n";
  for (const char* form : {"WTitle", "WContinue", "WGameMode", "WBetweenLevel", "WGame", "WGameMenu", "WLevelComplete",
                           "WGameOver", "WExitToMainMenu", "WYourName", "WResource", "WOptions"})
    doc += Obj("TZelForm", form, "Screen", P("Width", "800") + P("Height", "600"));
  doc += Obj("TZelLabel", "WResource_LWelcome", "WResource", P("Caption", "Welcome"));
  doc += Obj("TZelLabel", "WResource_LLevel", "WResource", P("Caption", "Level"));
  doc += Obj("TZelLabel", "WTitle_LWelcome", "WTitle", P("Caption", ""));
  doc += Obj("TZelLabel", "WBetweenLevel_LLevel", "WBetweenLevel", P("Caption", ""));
  doc += Obj("TZelLabel", "WGame_LScoreCount", "WGame", P("Caption", ""));
  for (const char* box : {"WOptions_CBFullScreen", "WOptions_CB32bitColor", "WOptions_CBTurnOffHints"})
    doc += Obj("TZelCheckBox", box, "WOptions", P("Width", "20") + P("Height", "20"));
  return doc + "</ZelInterface>\r\n";
}

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Data = Dir.File("data");
    User = Dir.File("user");
    platform::CreateDirectories(Data);
    platform::CreateDirectories(User);
    auto folder = bf::TFileFolder::NewFolder(Data + "/game.zxc");
    bftest::AddPlayLevel(*folder, Lattice);
    // The third scene plays the same level.
    folder->AddFile("Scene3.xml", 0,
                    bf::TMemoryStream("<Tidewalk_Scene><Levels><Level Name=\"T1.xml\"/></Levels></Tidewalk_Scene>"));
    folder->AddFile("Brackenfold.li", 0, bf::TMemoryStream(FlowDocument()));
    AddMembers(*folder);
    folder->SaveFolder();
    // Ann is at the start of the second scene, whose levels have no lessons.
    bftest::WriteFile(User + "/players.dat",
                      bf::PlayersFileBytes({0, {{"Ann", bf::StoredState({2, 0, 1, 0, 0, bf::ModeNormal})}}}));
  }

  // Members a case adds to the archive.
  virtual void AddMembers(bf::TFileFolder&) {}

  bf::TZelGameEngine& Start() {
    Engine = std::make_unique<bf::TZelGameEngine>(Host, Loop, platform::ResolveDirectories("", Data, User));
    EXPECT_TRUE(Engine->FormCreate());
    Host.InjectActivation(true);
    Pass(10);
    return *Engine;
  }
  void Pass(uint32_t ms) {
    Clock.Advance(ms);
    Loop.RunOnce(0);
  }
  // What a button's script does: its handler, then the interface runs on.
  void Press(const std::string& handler) {
    EXPECT_TRUE(Engine->ScreenHandlers().Table().Call(handler)) << handler;
    Pass(10);
  }
  void Key(int key, uint32_t shift = 0) {
    Host.InjectKey(key, shift);
    Pass(10);
  }
  std::string Top() { return Engine->Services().Interface.TopWindow(); }
  // From the title through the saved game's map into play.
  void ReachPlay() {
    Press("WTitle_BStartGame_MouseUp");
    ASSERT_EQ(Top(), "WContinue");
    Press("WContinue_BPlaySaved_MouseUp");
    ASSERT_EQ(Top(), "WBetweenLevel");
    Press("WBetweenLevel_BPlayGame_MouseUp");
    // The intro has begun (a level at the scene's start scrolls no way and slides its stack in).
    EXPECT_TRUE(Engine->GameState() == bf::StateIntro || Engine->GameState() == bf::StateElementsIn);
    EXPECT_EQ(Top(), "WGame");
    for (int i = 0; i < 100 && Engine->GameState() != bf::StatePlay; ++i) Pass(50);
    ASSERT_EQ(Engine->GameState(), bf::StatePlay);
  }
  void LayPiece(std::pair<int, int> cell, const std::string& wanted);
  void LayBothPieces();

  bf::TManualClock Clock{100000};
  bftest::TTempDir Dir;
  bftest::TLattice Lattice;
  std::string Data, User;
  platform::THeadlessPlatform Host;
  platform::TApplication Loop{Host};
  std::unique_ptr<bf::TZelGameEngine> Engine;
};

// The frag of `cell` takes a one-line piece from the stack, turned until it is `wanted`.
inline void GameFlow::LayPiece(std::pair<int, int> cell, const std::string& wanted) {
  bf::TGame& game = Engine->Game();
  int slot = -1;
  for (int k = 0; k < game.Level.Steck.Size() && slot < 0; ++k) {
    const int piece = game.Level.Steck.Slots[k];
    if (piece >= 0 && game.Tables.Types[game.Level.Fishkas[piece].Type].Name.size() == 1 &&
        game.Tables.Types[game.Level.Fishkas[piece].Type].Name != "0")
      slot = k;
  }
  ASSERT_GE(slot, 0);
  const bf::TPoint at = bf::TGame::SlotPosition(slot);
  Host.InjectClick(at.X + 27, at.Y + 23);
  Pass(10);
  const bf::TPoint centre = Lattice.Centre(cell.first, cell.second);
  platform::TEvent move;
  move.Kind = platform::TEventKind::MouseMove;
  move.X = centre.X;
  move.Y = centre.Y;
  Host.Inject(move);
  Pass(10);
  for (int turn = 0; turn < 4 && game.Tables.Types[game.Level.Fishkas[game.Level.HeldFishka].Type].Name != wanted; ++turn) {
    Host.InjectClick(centre.X, centre.Y, platform::TMouseButton::Right);
    Pass(10);
  }
  Host.InjectClick(centre.X, centre.Y);
  Pass(10);
  ASSERT_EQ(game.Level.HeldFishka, -1);
}

// Both frags of the level, which completes it.
inline void GameFlow::LayBothPieces() {
  ASSERT_NO_FATAL_FAILURE(LayPiece({2, 2}, "2"));
  ASSERT_NO_FATAL_FAILURE(LayPiece({3, 3}, "4"));
}

}  // namespace bftest
