// The standard message box: a 40 x 9 dialog centred on the desktop with the
// text (centred rows) above a row of buttons; a text of more than four rows
// makes it taller. Its title names the kind of
// message; the first button is the default; Esc answers cmCancel.
//   mfError | mfOKButton               "Error", "O~K~"
//   mfInformation | mfYesNoCancel      "Information", "~Y~es", "~N~o", "Cancel"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/geometry.h"

namespace fw {

inline constexpr std::uint16_t mfWarning = 0x0000;
inline constexpr std::uint16_t mfError = 0x0001;
inline constexpr std::uint16_t mfInformation = 0x0002;
inline constexpr std::uint16_t mfConfirmation = 0x0003;
inline constexpr std::uint16_t mfYesButton = 0x0100;
inline constexpr std::uint16_t mfNoButton = 0x0200;
inline constexpr std::uint16_t mfOKButton = 0x0400;
inline constexpr std::uint16_t mfCancelButton = 0x0800;
inline constexpr std::uint16_t mfYesNoCancel = 0x0B00;
inline constexpr std::uint16_t mfOKCancel = 0x0C00;

// Shows the box and returns the command of the button that closed it (cmCancel
// for Esc, the close icon, or when there is no running application).
std::uint16_t MessageBox(std::string_view text, std::uint16_t options);
// The same in the given bounds of the desktop.
std::uint16_t MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t options);

// Inserts `arg` for every "%s" of `format` ("%%" gives '%'). The argument is
// only text: nothing in it is interpreted, and other '%' signs stay as they are.
std::string FormatMessage(std::string_view format, std::string_view arg);

}  // namespace fw
