// widget_keys.h: the virtual-key codes the edit and the grid act on (those of the platform's key
// events), and the control characters the edit takes as commands.
#pragma once

namespace bf {

inline constexpr int KeyBack = 8;
inline constexpr int KeyPageUp = 33;
inline constexpr int KeyPageDown = 34;
inline constexpr int KeyEnd = 35;
inline constexpr int KeyHome = 36;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;
inline constexpr int KeyDelete = 46;

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V arrive as these characters.
inline constexpr char16_t CharSelectAll = 1;
inline constexpr char16_t CharCopy = 3;
inline constexpr char16_t CharCut = 24;
inline constexpr char16_t CharPaste = 22;

}  // namespace bf
