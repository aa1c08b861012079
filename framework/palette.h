// Palettes. A view's palette maps its colour indices (1-based) to indices of its
// owner's palette; the application's palette maps the final index to a screen
// attribute. A view with an empty palette passes its indices on unchanged. An
// index outside a palette shows in the error colour.
//
// Application palette layout:
//   1        desktop background
//   2-7      menus and status line (the menu entries below)
//   8-15     blue window, 16-23 cyan window, 24-31 grey window (window entries)
//   32-63    grey dialog (dialog entries)
#pragma once

#include <cstdint>
#include <span>

namespace fw {

using Palette = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kErrorAttr = 0xCF;  // white on red

// Entries of window and dialog palettes 1-8 (shared by both).
enum : std::uint8_t {
  wpFramePassive = 1,
  wpFrameActive = 2,
  wpFrameIcon = 3,
  wpScrollPage = 4,
  wpScrollControls = 5,
  wpTextNormal = 6,    // windows: scroller text
  wpTextSelected = 7,  // windows: selected scroller text
};

// Entries of the dialog palette.
enum : std::uint8_t {
  dpFramePassive = 1,  // also the dialog's background
  dpFrameActive = 2,
  dpFrameIcon = 3,
  dpScrollPage = 4,
  dpScrollControls = 5,
  dpStaticText = 6,
  dpLabelNormal = 7,
  dpLabelSelected = 8,
  dpLabelShortcut = 9,
  dpButtonNormal = 10,
  dpButtonDefault = 11,
  dpButtonSelected = 12,
  dpButtonDisabled = 13,
  dpButtonShortcut = 14,
  dpButtonShadow = 15,
  dpClusterNormal = 16,
  dpClusterSelected = 17,
  dpClusterShortcut = 18,
  dpInputNormal = 19,
  dpInputSelected = 20,
  dpInputArrows = 21,
  dpHistoryArrow = 22,
  dpHistorySides = 23,
  dpListNormal = 24,
  dpListFocused = 25,
  dpListSelected = 26,
  dpListDivider = 27,
  dpInfoPane = 28,
  dpClusterDisabled = 29,
  dpError = 32,
};

// Entries of the menu palette (menu bar, menu boxes, status line).
enum : std::uint8_t {
  mpNormal = 1,
  mpDisabled = 2,
  mpShortcut = 3,
  mpSelected = 4,
  mpSelectedDisabled = 5,
  mpSelectedShortcut = 6,
};

enum class AppPalette { Color, BlackWhite, Monochrome };

// The application palettes (attributes) and the palettes of the standard views
// (indices into the application palette).
Palette ApplicationPalette(AppPalette kind);
Palette BlueWindowPalette();
Palette CyanWindowPalette();
Palette GrayWindowPalette();
Palette DialogPalette();
Palette MenuPalette();

}  // namespace fw
