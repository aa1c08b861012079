// The timing of the mouse, one rule for the terminal's reports and for the
// application's own repeat while a button is held.
#pragma once

namespace fw {

inline constexpr int kDoubleClickMs = 400;  // two presses this close make a double click
inline constexpr int kAutoDelayMs = 400;    // the first evMouseAuto after a press
inline constexpr int kAutoRepeatMs = 50;    // the later ones, while the button stays down

}  // namespace fw
