// The SourceEditor: the view that shows and edits one program text. It is the gap
// buffer (EditBuffer) made visible: it draws the text in two colours, keeps the
// cursor in view, collects screen work while a command runs and applies it once
// at the end (scroll bars, position indicator, command states), and turns keys,
// mouse, paste and scroll-bar events into editing operations.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/edit_buffer.h"
#include "editor/line_marks.h"
#include "framework/screen_buffer.h"
#include "framework/view.h"

namespace fw {
class ScrollBar;
}

namespace ed {

// What the editor tells its position indicator each time it applies screen work.
class PositionDisplay : public fw::View {
 public:
  using fw::View::View;
  virtual void SetValue(fw::Point location, bool modified) = 0;
};

class SourceEditor : public fw::View, public EditBuffer {
 public:
  SourceEditor(const fw::Rect& bounds, fw::ScrollBar* hScrollBar, fw::ScrollBar* vScrollBar,
               PositionDisplay* indicator, EditorState& state);

  fw::ScrollBar* columnScroller = nullptr;  // horizontal scroll bar of the window
  fw::ScrollBar* lineScroller = nullptr;    // vertical scroll bar
  PositionDisplay* positionDisplay = nullptr;
  std::uint16_t keyPrefix = 0;  // 0 none, 1 after Ctrl+Q, 2 after Ctrl+K
  LineMarks marks;              // breakpoints and the failing line (Ctrl+F8 toggles)

  // Puts the cursor at the start of the 0-based `line`, scrolled into view, and
  // marks it as the failing line until the next key or edit.
  void ShowErrorLine(int line);

  // Framework view operations.
  void Draw() override;
  fw::Palette GetPalette() const override;
  void HandleEvent(fw::Event& event) override;
  void ChangeBounds(const fw::Rect& bounds) override;
  void SetState(std::uint16_t flag, bool enable) override;

  virtual void TranslateKey(fw::Event& event);

  // Drawing and scrolling.
  void DrawTextLines(int row, int count, std::uint16_t p);
  void KeepCursorVisible(bool centre);
  void ScrollToCell(int x, int y);
  // The text position shown under a screen point (clamped into the view).
  std::uint16_t PositionAt(fw::Point screen) const;

 protected:
  void ApplyUpdate() override;
  void LinesReplaced(int line, bool atLineStart, int removed, int inserted) override;
  void UpdateCommandStates() override;
  fw::Point VisibleSize() const override { return Size(); }
  // Find, replace and repeat search; the search layer overrides this.
  virtual void HandleSearchCommand(std::uint16_t) {}

 private:
  // Ctrl+F8 and the end of the failing line's mark; true when `event` was Ctrl+F8.
  bool HandleMarkKey(const fw::Event& event);
  // The colour of a text line: the failing line's, a breakpoint's or `normal`.
  std::uint8_t MarkedLineColor(int line, std::uint8_t normal) const;
  // Puts the breakpoint mark at the start of the line's row of `cells`.
  void MarkLineStart(int line, std::span<fw::Cell> cells, std::uint8_t selected) const;
  bool HasBreakpointLine(int line) const;
  void TrackMouse(fw::Event& event, std::uint8_t mode);
  void TypeKey(fw::Event& event, bool centre);
  void Paste(const std::string& text, bool centre);
  // What a command changed beyond the text: the overwrite mode goes to the
  // cursor's shape and the window's title, the auto-indent switch to the
  // settings file, and a cut or copy (`copied`) to the terminal's clipboard.
  void PassOnEffects(std::uint16_t command, bool copied);
  void FollowScrollBar(fw::Event& event);
  void UpdateScrollBars();
  // The colour of each character of the line that starts at lineStart (its
  // syntax colours), or nothing when every character is drawn in `normal`.
  std::span<const std::uint8_t> LineColors(std::uint16_t lineStart, std::uint8_t normal);

  std::string lineText_;                  // the line being coloured, in one piece
  std::vector<std::uint8_t> lineColors_;  // its characters' colours
};

}  // namespace ed
