// play_layout.h: where the play elements stand on the 800 x 600 game screen. One set of values
// for the rules (hit tests, where pieces go), the game screen (drawing, redraw areas) and the
// content builder (pictures drawn to fit, the levels' keep-out checks). Rectangles are
// half-open, as everywhere (base/geometry.h).
#pragma once

#include "base/geometry.h"

namespace bf {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr TRect WholeScreen{0, 0, ScreenWidth, ScreenHeight};

// The game frame: a top bar, and bars of FrameBorder pixels left, right and below. The scene
// shows through it; board coordinates are screen ones, so the scene picture's column bx + x - 5
// lies under screen column x.
constexpr int FrameBorder = 5;
constexpr int FrameTopBar = 30;
constexpr TPoint FrameTopAt{0, 0};
constexpr TPoint FrameLeftAt{0, FrameTopBar};
constexpr TPoint FrameRightAt{ScreenWidth - FrameBorder, FrameTopBar};
constexpr TPoint FrameBottomAt{0, ScreenHeight - FrameBorder};
constexpr TRect SceneView{FrameBorder, FrameBorder, ScreenWidth - FrameBorder, ScreenHeight - FrameBorder};
constexpr int SceneViewWidth = SceneView.Right - SceneView.Left;   // 790
constexpr int SceneViewHeight = SceneView.Bottom - SceneView.Top;  // 590
// Pieces are laid and level effects shown inside the frame below the top bar; the area takes in
// the first row of the bottom bar, as clicks always have.
constexpr TRect PlayArea{FrameBorder, FrameTopBar, ScreenWidth - FrameBorder, ScreenHeight - FrameBorder + 1};

// A layer's picture lies one altitude step above its plates.
constexpr int PictureRaise = 25;

// The stack: the rack picture "Stack.png", the slots on it, and the area where a click means the
// stack (the half-plane below the rack's lower edge).
constexpr TPoint SteckPictureAt{459, 191};
// Slot k: the even line climbs to the right from (520, 540) in steps of (31, -25); the odd line
// runs beside it, (-31, -25) from the even slot of the same pair.
constexpr TPoint SteckSlotPosition(int k) {
  return {520 + 31 * (k / 2) - 31 * (k % 2), 540 - 25 * (k / 2) - 25 * (k % 2)};
}
// A four-part piece whose first slot is k lies at slot k's position minus this; it is drawn from
// its top slot, at that slot's position plus SteckFourPartDrawShift.
constexpr TPoint SteckFourPartShift{25, 46};
constexpr TPoint SteckFourPartDrawShift{-25, 4};
// A click hits a slot where the stack's hit mask ("3.png") has alpha, inside this box at the slot.
constexpr TPoint SteckSlotHitSize{46, 50};
constexpr bool InSteckArea(TPoint p) { return p.X > 490 && p.Y > 1030 - p.X; }

// The drop section: its picture stands at the area's top-left; a thrown piece shows at DropFishkaAt.
constexpr TRect DropSectionArea{675, 500, 796, 596};
constexpr TPoint DropSectionPictureAt{DropSectionArea.Left, DropSectionArea.Top};
constexpr TPoint DropFishkaAt{725, 530};

// The new-piece countdown: the gauge picture "GProgress.png" fills the area; segment k (1 to 6)
// stands at (Left, CountdownSegmentBaseY - CountdownSegmentStep * k).
constexpr TRect CountdownBarArea{789, 254, 800, 291};
constexpr TPoint CountdownGaugeAt{CountdownBarArea.Left, CountdownBarArea.Top};
constexpr int CountdownSegmentBaseY = 290;
constexpr int CountdownSegmentStep = 6;

// The cat's two click areas around its point on the screen (cat x - back picture x, cat y): its
// body, from (-50, -50) to (50, 100) with both corners inside, and the thought bubble above it,
// from (20, -100) to (105, -10).
constexpr TRect CatBodyArea(TPoint cat) { return {cat.X - 50, cat.Y - 50, cat.X + 51, cat.Y + 101}; }
constexpr TRect CatBubbleArea(TPoint cat) { return {cat.X + 20, cat.Y - 100, cat.X + 106, cat.Y - 9}; }

}  // namespace bf
