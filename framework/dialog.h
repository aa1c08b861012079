// A dialog: a grey window, usually executed modally. Esc ends it with cmCancel,
// Enter presses the default button, Tab and Shift+Tab move the focus, and the
// commands cmOK, cmCancel, cmYes and cmNo end a modal dialog with themselves.
#pragma once

#include <string_view>

#include "framework/window.h"

namespace fw {

class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string_view title);

  void HandleEvent(Event& event) override;
  bool Valid(std::uint16_t command) override;  // cmCancel is always allowed
  Palette GetPalette() const override { return DialogPalette(); }
};

}  // namespace fw
