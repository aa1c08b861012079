// Command numbers of the framework and the help contexts of its standard items.
// Programs number their own commands from 100 up (except where a number is fixed
// for them, e.g. the editor's 20-24 and 500-523 which the framework leaves free).
#pragma once

#include <cstdint>

namespace fw {

inline constexpr std::uint16_t cmValid =
    0;  // asked of Valid() after construction: is the view usable?
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
inline constexpr std::uint16_t cmDefault = 14;  // broadcast: the default button presses itself

// Editing commands shared by editors and input lines.
inline constexpr std::uint16_t cmCut = 20;
inline constexpr std::uint16_t cmCopy = 21;
inline constexpr std::uint16_t cmPaste = 22;
inline constexpr std::uint16_t cmUndo = 23;
inline constexpr std::uint16_t cmClear = 24;
inline constexpr std::uint16_t cmTile = 25;
inline constexpr std::uint16_t cmCascade = 26;

// Broadcasts.
inline constexpr std::uint16_t cmReceivedFocus = 50;  // info: the view that got the focus
inline constexpr std::uint16_t cmReleasedFocus = 51;  // info: the view that lost the focus
inline constexpr std::uint16_t cmCommandSetChanged = 52;
inline constexpr std::uint16_t cmScrollBarChanged = 53;  // info: the scroll bar whose value changed
inline constexpr std::uint16_t cmScrollBarClicked = 54;  // info: the scroll bar that was clicked
inline constexpr std::uint16_t cmSelectWindowNum =
    55;  // info: the window number (as std::intptr_t)
inline constexpr std::uint16_t cmRecordHistory =
    60;  // info: the button pressed; input lines record history
inline constexpr std::uint16_t cmGrabDefault = 61;  // info: the button that takes the default role
inline constexpr std::uint16_t cmReleaseDefault = 62;  // info: the button that gives it back

// Broadcasts of lists and colour selectors.
inline constexpr std::uint16_t cmListItemFocused = 70;  // info: the list viewer whose focus moved
inline constexpr std::uint16_t cmListItemSelected =
    71;  // info: the list viewer whose item was chosen
inline constexpr std::uint16_t cmColorForegroundChanged =
    72;  // info: the colour (as std::intptr_t)
inline constexpr std::uint16_t cmColorBackgroundChanged =
    73;  // info: the colour (as std::intptr_t)

// The file dialog's open button.
inline constexpr std::uint16_t cmFileOpen = 800;

// From the terminal: typed or pasted characters without a CP866 form were
// dropped (the application says so on the status line).
inline constexpr std::uint16_t cmCharacterDropped = 810;

// Help contexts. 0 means none; the framework's standard menu items have their own.
inline constexpr std::uint16_t hcNoContext = 0;
inline constexpr std::uint16_t hcNew = 0xFF01;
inline constexpr std::uint16_t hcOpen = 0xFF02;
inline constexpr std::uint16_t hcSave = 0xFF03;
inline constexpr std::uint16_t hcSaveAs = 0xFF04;
inline constexpr std::uint16_t hcExit = 0xFF08;

}  // namespace fw
