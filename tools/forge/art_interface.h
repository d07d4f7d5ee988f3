// art_interface.h: the pictures of the interface windows, drawn with Cairo in the look of the play
// screen: carved stone frames around deep sea-slate panels, sandstone buttons, turquoise rune
// glow for what is active and warm gold light for what is under the pointer.
#pragma once

#include "graphics/picture_codec.h"
#include "tools/forge/content_pack.h"

namespace forge {

enum class TButtonState { Normal, Over, Down };

// Dialog frames, one per size the windows need.
struct TFrameSize {
  const char* Name;  // picture base name
  int Width, Height;
};
constexpr TFrameSize WindowFrames[] = {{"WinSmall", 380, 200}, {"WinMedium", 460, 340}, {"WinLarge", 600, 460}};

bf::TPicture DrawWindowFrame(int width, int height);
// A sandstone button: 220 x 44 ("Btn") and 150 x 40 ("BtnSmall").
bf::TPicture DrawButton(int width, int height, TButtonState state);
// The round icons of the game's top bar, 26 x 26: 0 menu, 1 help, 2 window size, 3 quit,
// 4 a new piece now.
bf::TPicture DrawHudIcon(int icon, TButtonState state);
bf::TPicture DrawCheckBox(bool checked);     // 24 x 24
bf::TPicture DrawRadioButton(bool checked);  // 24 x 24
bf::TPicture DrawSliderTrack();              // 260 x 24
bf::TPicture DrawSliderKnob(bool over);      // 16 x 24
bf::TPicture DrawEditField();                // 280 x 32
bf::TPicture DrawCaret();                    // 2 x 18
bf::TPicture DrawProgressTrack();            // 300 x 20
bf::TPicture DrawProgressStep();             // 6 x 12, repeated every 6 px
bf::TPicture DrawGridPanel(int width, int height, int rowHeight);
bf::TPicture DrawGridCursor(int width, int height);
bf::TPicture DrawThinkBubble();              // 340 x 170: body above, the arrow's room at the lower left
bf::TPicture DrawThinkArrow();               // 44 x 40: small bubbles trailing down-left to the cat
bf::TPicture DrawCloseButton(TButtonState state);  // 22 x 22
bf::TPicture DrawModeMarker(bool noLose);    // 40 x 40
// The hint balloon, 262 x 166, its tail's tip at (169, 165); the other three placements are
// its mirror images (image scripts).
bf::TPicture DrawHintBalloon();
bf::TPicture DrawLoadLevelPanel();           // 400 x 110

// Full screens, 800 x 600.
bf::TPicture DrawTitleScreen();   // opaque; the lower middle stays clear for the cat and the fish
bf::TPicture DrawLoadingScreen();

// Draws every interface picture and adds it to the pack, with the scripts of its mirrored forms.
void AddInterfacePictures(TContentPack& pack);

}  // namespace forge
