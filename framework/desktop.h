// The desktop: the area between the menu bar and the status line that holds the
// windows, drawn as a background pattern (application colour 1) where no window
// covers it. It has no palette of its own, so its windows map straight to the
// application palette.
#pragma once

#include "framework/group.h"

namespace fw {

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);

  void Draw() override;
  // cmTile and cmCascade arrange the tileable windows.
  void HandleEvent(Event& event) override;

  // Arranges the visible tileable windows side by side within `area`.
  void Tile(const Rect& area);
  // Arranges them overlapping, each one cell lower and to the right.
  void Cascade(const Rect& area);

  std::uint8_t pattern = 0xB0;  // ░
};

}  // namespace fw
