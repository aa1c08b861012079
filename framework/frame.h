// The frame of a window: border lines, the title, the close and zoom icons, the
// window number and the resize corner. It fills the whole window (its inside in
// the window's background colour) and lies behind the window's other views.
// A click on the close icon posts cmClose, on the zoom icon (or a double click
// on the top line) cmZoom; dragging the top line moves the window, dragging the
// bottom-right corner resizes it.
#pragma once

#include "framework/view.h"

namespace fw {

class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;
};

}  // namespace fw
