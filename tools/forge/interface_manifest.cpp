// interface_manifest.cpp: the table of windows and widgets the code names, and the handler list.
#include "tools/forge/interface_manifest.h"

namespace forge {

namespace {

// Lists what the interface document must provide for the game's code: objects with their classes,
// a few fixed property values, and the handler names that scripts may call. The table holds the
// fixed names; RequiredInterfaceObjects copies it, attaches values to some entries by name, then
// appends the thought frames, whose names depend on the levels passed in. The handler list stands
// apart and does not change with the levels. A window or widget the code starts to use has to be
// entered in the table, or nothing here asks for it.
struct TEntry {
  const char* Name;
  const char* Class;
};

// There is no class for buttons: WTitle_BStartGame, which has a mouse-up handler in the list
// below, is asked for as a TZelLabel.
constexpr const char* Form = "TZelForm";
constexpr const char* Label = "TZelLabel";
constexpr const char* Edit = "TZelEdit";
constexpr const char* Grid = "TZelGrid";
constexpr const char* Check = "TZelCheckBox";
constexpr const char* Slider = "TZelSlider";
constexpr const char* Radio = "TZelRadioButton";
constexpr const char* Bar = "TZelProgressBar";
constexpr const char* Hint = "TZelHint";

// A widget's name is its window's name, an underscore and its own part, and each window stands
// before its widgets. The loops below match whole names, so a spelling changed here must be
// changed there too and, where the widget has a handler, in the handler list.
const TEntry Entries[] = {
    {"WGameLoading", Form}, {"WGameLoading_PBGameLoading", Bar}, {"WGameLoading_LLoading", Label},
    {"WLoadLevel", Form}, {"WLoadLevel_PBLoadLevel", Bar}, {"WLoadLevel_LLoadLevelText", Label},
    {"WResource", Form}, {"WResource_LWelcome", Label}, {"WResource_LLevel", Label},
    {"WTitle", Form}, {"WTitle_BStartGame", Label}, {"WTitle_BHighScores", Label}, {"WTitle_BDemo", Label},
    {"WTitle_BChangePlayer", Label}, {"WTitle_BQuit", Label}, {"WTitle_LNimblewickLink", Label}, {"WTitle_LWelcome", Label},
    {"WContinue", Form}, {"WContinue_BNewGame", Label}, {"WContinue_BPlaySaved", Label}, {"WContinue_BCancel", Label},
    {"WGameMode", Form}, {"WGameMode_BNormal", Label}, {"WGameMode_BNoLose", Label},
    {"WBetweenLevel", Form}, {"WBetweenLevel_LLevel", Label}, {"WBetweenLevel_BPlayGame", Label},
    {"WGame", Form}, {"WGame_BMenu", Label}, {"WGame_BQuit", Label}, {"WGame_BHelp", Label}, {"WGame_BMize", Label},
    {"WGame_BGenerateFish", Label}, {"WGame_LScoreCount", Label}, {"WGame_LLevelCount", Label},
    {"WGame_Hint1", Hint}, {"WGame_Hint2", Hint}, {"WGame_Hint3", Hint}, {"WGame_Hint4", Hint}, {"WGame_Hint5", Hint},
    {"WGame_Hint6", Hint}, {"WGame_Hint7", Hint}, {"WGame_Hint8", Hint}, {"WGame_Hint9", Hint}, {"WGame_Hint10", Hint},
    {"WGame_HWarning1", Hint}, {"WGame_HWarning2", Hint}, {"WGame_HWarning3", Hint}, {"WGame_HWarning4", Hint},
    {"WGameMenu", Form}, {"WGameMenu_BResume", Label}, {"WGameMenu_BQuit", Label},
    {"WQuit", Form}, {"WQuit_BCancel", Label},
    {"WHelp", Form}, {"WHelp_BClose", Label},
    {"WType", Form}, {"WType_BOK", Label},
    {"WExitToMainMenu", Form}, {"WExitToMainMenu_BOk", Label},
    {"WAbortLevel", Form}, {"WAbortLevel_BOk", Label},
    {"WGameOver", Form}, {"WGameOver_BOk", Label},
    {"WLevelComplete", Form}, {"WLevelComplete_BOk", Label},
    {"WGameComplete", Form}, {"WGameComplete_LYourScoreCount", Label}, {"WGameComplete_EName", Edit}, {"WGameComplete_BOk", Label},
    {"WAfterGameComplete", Form}, {"WAfterGameComplete_BOk", Label},
    {"WHint4", Form}, {"WHint4_BOk", Label}, {"WHint6", Form}, {"WHint6_BOk", Label},
    {"WHint7", Form}, {"WHint7_BOk", Label}, {"WHint10", Form}, {"WHint10_BOk", Label},
    {"WHighScores", Form}, {"WHighScores_GHighScores", Grid}, {"WHighScores_BClear", Label},
    {"WClearHighScores", Form}, {"WClearHighScores_BOk", Label},
    {"WYourName", Form}, {"WYourName_EYourName", Edit}, {"WYourName_BOk", Label},
    {"WNewPlayer", Form}, {"WNewPlayer_ENewPlayer", Edit}, {"WNewPlayer_BOk", Label},
    {"WPlayerExist", Form},
    {"WChangePlayer", Form}, {"WChangePlayer_GPlayers", Grid}, {"WChangePlayer_LScoreCount", Label},
    {"WChangePlayer_LLevelCount", Label}, {"WChangePlayer_TFNormal", Label}, {"WChangePlayer_TFNoLose", Label},
    {"WChangePlayer_BDone", Label}, {"WChangePlayer_BCancel", Label}, {"WChangePlayer_BRename", Label},
    {"WChangePlayer_BDelete", Label},
    {"WRenamePlayer", Form}, {"WRenamePlayer_EPlayerName", Edit}, {"WRenamePlayer_BOk", Label},
    {"WDelete", Form}, {"WDelete_BOk", Label},
    {"WOptions", Form}, {"WOptions_CBFullScreen", Check}, {"WOptions_CB32bitColor", Check}, {"WOptions_CBTurnOffHints", Check},
    {"WOptions_SMusicVolume", Slider}, {"WOptions_SSoundVolume", Slider}, {"WOptions_BOk", Label}, {"WOptions_BCancel", Label},
    {"WLanguage", Form}, {"WLanguage_RBENU", Radio}, {"WLanguage_BOk", Label},
};

}  // namespace

// The result keeps the table's order, followed by five objects for each level: the frame and its
// four labels. Values are attached by searching the copied table, so the copy has to be made
// first.
std::vector<TRequiredObject> RequiredInterfaceObjects(const std::vector<TLevelThought>& levels) {
  std::vector<TRequiredObject> out;
  // Without values an entry asks only for the object and its class.
  for (const TEntry& e : Entries) out.push_back({e.Name, e.Class, {}});
  // Typing must work as soon as a name window opens.
  for (const char* edit : {"WYourName_EYourName", "WNewPlayer_ENewPlayer", "WRenamePlayer_EPlayerName", "WGameComplete_EName"})
    for (TRequiredObject& r : out)
      if (r.Name == edit) r.Values = {{"Focused", "true"}, {"TabOrder", "0"}};
  // Hints are placed by subtracting the game window's position; the code draws the play screen.
  for (TRequiredObject& r : out)
    if (r.Name == "WGame") r.Values = {{"Left", "0"}, {"Top", "0"}, {"Width", "800"}, {"Height", "600"}, {"Picture", ""}};
  // Both sliders must run from 0 to 100. The assignment replaces the whole list of values, so a
  // widget named in two of these passes would keep only the values of the later one.
  for (const char* volume : {"WOptions_SMusicVolume", "WOptions_SSoundVolume"})
    for (TRequiredObject& r : out)
      if (r.Name == volume) r.Values = {{"Min", "0"}, {"Max", "100"}};
  for (const TLevelThought& level : levels) {
    // Scene 2, level 3 gives WBetweenLevel_TFThink2.3, and its first label is then
    // WBetweenLevel_TFThink2.3_LThink. The dot keeps scene 1, level 12 apart from scene 11, level
    // 2.
    const std::string frame = "WBetweenLevel_TFThink" + std::to_string(level.Scene) + "." + std::to_string(level.Level);
    // The frames have a class that no entry of the table uses, and they all ask for the same tab
    // group.
    out.push_back({frame, "TZelTabForm", {{"TabGroup", "1"}}});
    for (const char* part : {"_LThink", "_LArrow", "_BClose", "_BReadComments"}) out.push_back({frame + part, Label, {}});
  }
  return out;
}

// The list is built at the first call and lives until the program ends, so the reference stays
// valid; PackInterfaceFacts copies it into the facts.
const std::vector<std::string>& InterfaceHandlers() {
  // A name is the widget's name, an underscore and the event, as in WOptions_SMusicVolume_Change.
  // AddLogoMouseUp is the exception and matches no entry of the table.
  static const std::vector<std::string> Handlers = {
      "WTitle_BStartGame_MouseUp", "WTitle_BHighScores_MouseUp", "WTitle_BDemo_MouseUp", "WTitle_BChangePlayer_MouseUp",
      "WTitle_BQuit_MouseUp", "WTitle_LNimblewickLink_MouseUp", "AddLogoMouseUp",
      "WContinue_BNewGame_MouseUp", "WContinue_BPlaySaved_MouseUp", "WContinue_BCancel_MouseUp",
      "WGameMode_BNormal_MouseUp", "WGameMode_BNoLose_MouseUp", "WBetweenLevel_BPlayGame_MouseUp",
      "WGame_BMenu_MouseUp", "WGame_BQuit_MouseUp", "WGame_BHelp_MouseUp", "WGame_BMize_MouseUp",
      "WGame_BGenerateFish_MouseUp", "WGameMenu_BResume_MouseUp", "WGameMenu_BQuit_MouseUp", "WQuit_BCancel_MouseUp",
      "WHelp_BClose_MouseUp", "WExitToMainMenu_BOk_MouseUp",
      "WGameOver_BOk_MouseUp", "WAbortLevel_BOk_MouseUp", "WLevelComplete_BOk_MouseUp", "WGameComplete_BOk_MouseUp",
      "WAfterGameComplete_BOk_MouseUp", "WHighScores_BClear_MouseUp", "WClearHighScores_BOk_MouseUp",
      "WHint4_BOk_MouseUp", "WHint6_BOk_MouseUp", "WHint7_BOk_MouseUp", "WHint10_BOk_MouseUp", "WType_BOK_MouseUp",
      "WYourName_BOk_MouseUp", "WNewPlayer_BOk_MouseUp", "WChangePlayer_GPlayers_MouseDown", "WChangePlayer_GPlayers_DblClick",
      "WChangePlayer_BDone_MouseUp", "WChangePlayer_BCancel_MouseUp", "WChangePlayer_BRename_MouseUp",
      "WChangePlayer_BDelete_MouseUp", "WRenamePlayer_BOk_MouseUp", "WDelete_BOk_MouseUp",
      "WOptions_BOk_MouseUp", "WOptions_BCancel_MouseUp", "WOptions_SMusicVolume_Change", "WOptions_SSoundVolume_Change",
      "WLanguage_BOk_MouseUp"};
  return Handlers;
}

}  // namespace forge
