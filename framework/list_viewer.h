// A list viewer: a scrolling list of items in one or more columns, read through
// GetText. One item has the focus; moving it (arrows, PgUp/PgDn, Home/End, a
// typed letter jumps to the next item starting with it, a click or a drag) is
// announced to the owner as the broadcast cmListItemFocused, and choosing it (a
// double click, or Enter) as cmListItemSelected, both with the viewer as info.
// Enter is left to the dialog (its default button) when no one takes the choice.
// An optional scroll bar follows the focused item and moves it.
//
// Colours (indices into a dialog palette): normal items, the focused item while
// the viewer has the focus, the focused item otherwise, the column divider.
#pragma once

#include <optional>
#include <string>

#include "framework/view.h"

namespace fw {

class ScrollBar;

class ListViewer : public View {
 public:
  // The scroll bar is a sibling view (inserted into the same owner), or null.
  ListViewer(const Rect& bounds, int numCols, ScrollBar* scrollBar);

  // The text of an item (CP866), at most `width` characters.
  virtual std::string GetText(int item, int width) const = 0;

  // Sets the number of items; the focus stays inside the range.
  void SetRange(int range);
  // Moves the focus (kept inside the range), scrolls it into view and announces it.
  void FocusItem(int item);
  // Announces the focused item as chosen; true when someone took the choice.
  bool SelectItem();

  int Range() const { return range_; }
  int Focused() const { return focused_; }
  int TopItem() const { return topItem_; }

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;
  Palette GetPalette() const override;

  const int numCols;

 private:
  int Rows() const { return Size().y > 0 ? Size().y : 1; }
  int PageSize() const { return Rows() * numCols; }
  int ColumnWidth() const { return Size().x / numCols; }
  // The item under a point in view coordinates, or -1.
  int ItemAt(Point local) const;
  // The next item after the focused one (wrapping) whose text starts with the
  // letter, in either case; -1 when there is none.
  int JumpTarget(std::uint8_t ch) const;
  // The focus target of a navigation key (maybe outside the range), or none
  // when the key is no navigation key.
  std::optional<int> KeyTarget(std::uint16_t keyCode) const;
  void TrackMouse(const Event& down);
  void UpdateScrollBar();

  ScrollBar* scrollBar_;
  int range_ = 0;
  int focused_ = 0;
  int topItem_ = 0;
};

}  // namespace fw
