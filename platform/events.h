// events.h: the window's messages as small values: mouse, wheel, keys, characters, activation,
// move, paint, close, and the private messages the game posts to itself.
#pragma once

#include <cstdint>

namespace platform {

enum class TEventKind {
  MouseDown,
  MouseUp,
  MouseMove,
  MouseWheel,
  KeyDown,
  KeyUp,
  KeyPress,    // one 16-bit character
  Activate,    // the application gained the foreground
  Deactivate,  // the application lost it
  WindowMove,
  Paint,       // part of the window must be shown again
  Close,       // the player closed the window
  Private,     // a message the game posted to itself (Message, Value)
};

enum class TMouseButton { Left, Right, Middle };

// Shift state bits of mouse and key events.
enum : uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};

// Virtual-key codes; letters and digits are their upper-case character codes.
enum : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_F1 = 112,
  VK_F2 = 113,
  VK_F3 = 114,
  VK_F4 = 115,
  VK_F5 = 116,
  VK_F6 = 117,
  VK_F7 = 118,
  VK_F8 = 119,
  VK_F9 = 120,
  VK_F12 = 123,
};

// The character a key down types besides text input, as the desktop sends it: Backspace, Tab,
// Enter and Escape their own codes, and Ctrl with A, C, X or V (select all, copy, cut, paste in
// an edit) the control characters 1, 3, 24 and 22. 0 for every other key (Ctrl with Alt is
// AltGr on many layouts, which types through text input).
constexpr char16_t KeyPressCharOf(int key, uint32_t shift) {
  switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      return static_cast<char16_t>(key);
    case 'A':
    case 'C':
    case 'X':
    case 'V':
      return (shift & ssCtrl) != 0 && (shift & ssAlt) == 0 ? static_cast<char16_t>(key - 'A' + 1) : 0;
    default:
      return 0;
  }
}

// One notch of the wheel; positive away from the player.
constexpr int WheelDeltaPerNotch = 120;

// The private message that restores the display after the application came back to the
// foreground, and the value it carries.
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t RestoreMessage = WM_USER + 200;
constexpr int32_t RestoreMessageValue = 1224;

struct TEvent {
  TEventKind Kind = TEventKind::Paint;
  int X = 0;  // mouse events and moves: 800 x 600 screen pixels (moves: the window's position)
  int Y = 0;
  TMouseButton Button = TMouseButton::Left;
  uint32_t Shift = 0;
  int WheelDelta = 0;
  int Key = 0;
  char16_t Char = 0;
  bool DoubleClick = false;  // mouse presses: the second press of a double-click
  uint32_t Message = 0;
  int32_t Value = 0;
};

}  // namespace platform
