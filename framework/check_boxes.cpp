/*
 * Keeps a bit mask of checked items and a current item, and draws both as columns of boxes. Mouse
 * and keyboard input is first turned into an item number, by ItemAt for positions and HotItem for
 * letters; MoveSel then changes the current item and Press flips its bit. Drawing and hit testing
 * share ColumnX, so a click lands on the item shown there.
 */
#include "framework/check_boxes.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/keys.h"

namespace fw {
namespace {

constexpr std::string_view kBox = " [ ] ";
constexpr int kMarkX = 2;  // the mark's column inside the box
constexpr std::uint8_t kMark = 'X';

}  // namespace

CheckBoxes::CheckBoxes(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
  // Items past the sixteenth are dropped, since the 16-bit value has no bit for them.
  if (Count() > kMaxItems) items_.resize(kMaxItems);
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  ShowCursor();
  SetCursor(kMarkX, 0);
}

void CheckBoxes::SetValue(std::uint16_t value) {
  // The mask is stored whole: bits above the last item are not shown, but Value still returns
  // them.
  value_ = value;
  DrawView();
}

void CheckBoxes::Press(int item) {
  if (item < 0 || item >= Count()) return;
  // Exclusive or flips one bit and leaves the rest: with value 1, pressing item 1 gives 3, and
  // pressing it again gives 1.
  value_ ^= static_cast<std::uint16_t>(1u << item);
  DrawView();
}

void CheckBoxes::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  if (flag & (sfSelected | sfFocused | sfActive)) DrawView();
}

// Adds up the widths of the columns to the left, each being the 5-cell box plus its widest text.
// With 2 rows and texts of 14 and 16 characters in the first column, the second starts at 21.
int CheckBoxes::ColumnX(int column) const {
  int x = 0;
  for (int c = 0; c < column; ++c) {
    int widest = 0;
    for (int i = c * Rows(); i < std::min(Count(), (c + 1) * Rows()); ++i)
      widest = std::max(widest, TildeTextWidth(items_[i]));
    x += static_cast<int>(kBox.size()) + widest;
  }
  return x;
}

void CheckBoxes::Draw() {
  const int w = Size().x;
  const std::uint8_t normal = MapColor(dpClusterNormal);
  const std::uint8_t selected = MapColor(dpClusterSelected);
  const std::uint8_t shortcut = MapColor(dpClusterShortcut);
  DrawBuffer b(w);
  for (int y = 0; y < Size().y; ++y) {
    b.MoveChar(0, ' ', normal, w);
    for (int i = y; i < Count(); i += Rows()) {
      const int x = ColumnX(i / Rows());
      const std::uint8_t attr = i == sel_ && GetState(sfFocused) ? selected : normal;
      b.MoveStr(x, kBox, attr);
      if (Mark(i)) b.PutChar(x + kMarkX, kMark);
      b.MoveCStr(x + static_cast<int>(kBox.size()), items_[i], attr, shortcut);
    }
    WriteBuf(0, y, w, 1, b);
  }
  SetCursor(ColumnX(sel_ / Rows()) + kMarkX, sel_ % Rows());
}

// Moves right while another column exists and starts at or before the mouse, so the space right of
// the last column belongs to that column. With 3 rows and 4 items, row 2 of the second column
// would be item 5, which does not exist, and gives -1.
int CheckBoxes::ItemAt(Point local) const {
  if (!GetExtent().Contains(local)) return -1;
  int column = 0;
  while ((column + 1) * Rows() < Count() && ColumnX(column + 1) <= local.x) ++column;
  const int item = column * Rows() + local.y;
  return item < Count() ? item : -1;
}

// Alt with the letter matches in any phase, the bare letter only with focus or in the post-process
// phase. When two items share a letter, the first one wins.
int CheckBoxes::HotItem(const KeyDownEvent& key) const {
  const bool plainAllowed =
      !(key.shiftState & kbAltShift) &&
      (GetState(sfFocused) || (Owner() && Owner()->phase() == Group::Phase::PostProcess));
  const std::uint8_t plain = plainAllowed ? UpperCp866(key.CharCode()) : 0;
  for (int i = 0; i < Count(); ++i) {
    const std::uint8_t hot = HotLetterOf(items_[i]);
    if (hot != 0 && (IsAltOfHotLetter(key, hot) || hot == plain)) return i;
  }
  return -1;
}

void CheckBoxes::MoveSel(int item) {
  if (Count() == 0) return;
  // The limits also serve the left and right arrows: with 5 items in 2 rows, right from item 3
  // asks for 5 and stops at 4. The empty case must return earlier, as clamp needs a lower bound no
  // greater than the upper.
  sel_ = std::clamp(item, 0, Count() - 1);
  DrawView();
}

void CheckBoxes::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const int item = ItemAt(MakeLocal(event.mouse.where));
      ClearEvent(event);
      if (item < 0) return;
      MoveSel(item);
      Event m = event;
      while (NextMouseEvent(m, evMouseMove | evMouseAuto)) {}
      // Releasing over a different item, or outside, leaves the value alone, though the current
      // item has already moved.
      if (m.what == evMouseUp && ItemAt(MakeLocal(m.mouse.where)) == item) Press(item);
      return;
    }
    case evKeyDown: {
      const KeyDownEvent& key = event.keyDown;
      // Space and the arrows act only in the focused phase; in the other phases a key can reach
      // only the hot letter search below.
      if (GetState(sfFocused) && Owner() && Owner()->phase() == Group::Phase::Focused) {
        if (key.CharCode() == ' ') {
          Press(sel_);
          ClearEvent(event);
          return;
        }
        switch (key.keyCode) {
          case kbUp:
            MoveSel(sel_ - 1);
            ClearEvent(event);
            return;
          case kbDown:
            MoveSel(sel_ + 1);
            ClearEvent(event);
            return;
          case kbLeft:
            MoveSel(sel_ - Rows());
            ClearEvent(event);
            return;
          case kbRight:
            MoveSel(sel_ + Rows());
            ClearEvent(event);
            return;
          default: break;
        }
      }
      const int item = HotItem(key);
      if (item < 0) return;
      ClearEvent(event);
      Focus();
      MoveSel(item);
      Press(item);
      return;
    }
    default: return;
  }
}

}  // namespace fw
