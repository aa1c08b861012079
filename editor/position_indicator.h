// The cursor's line and column in the bottom frame line of the edit window, with
// a mark while the text is modified: "☼══ 12:7 ═══", the colon always in cell 7.
#pragma once

#include <cstdint>

#include "editor/source_editor.h"

namespace ed {

class PositionIndicator : public PositionDisplay {
 public:
  explicit PositionIndicator(const fw::Rect& bounds);

  // Stores the values and redraws, only when either changed.
  void SetValue(fw::Point location, bool modified) override;
  void SetState(std::uint16_t flag, bool enable) override;
  void Draw() override;
  fw::Palette GetPalette() const override;

  fw::Point location;         // cursor location last reported (column, line from 0)
  bool modifiedMark = false;  // the editor's isModified last reported
};

}  // namespace ed
