/*
 * Shows a window of items that starts at topItem_ and runs down each column, and moves one focused
 * item through it. Keys, mouse, wheel and scroll bar are turned into an item number and end in
 * FocusItem, which clamps it, scrolls, updates the bar, redraws and tells the owner. The bar
 * reports back by broadcast, so focused_ and its value follow each other. Between calls focused_
 * stays within 0 to range_ - 1, or is 0 for an empty list.
 */
#include "framework/list_viewer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/group.h"
#include "framework/keys.h"
#include "framework/scroll_bar.h"

namespace fw {
namespace {

constexpr std::array<std::uint8_t, 4> kListViewerPalette = {dpListNormal, dpListFocused,
                                                            dpListSelected, dpListDivider};
constexpr std::uint8_t kDivider = 0xB3;  // │
constexpr int kWheelItems = 3;           // items one notch of the mouse wheel moves

}  // namespace

ListViewer::ListViewer(const Rect& bounds, int numCols_, ScrollBar* scrollBar)
    : View(bounds), numCols(std::max(1, numCols_)), scrollBar_(scrollBar) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evMouseMove | evMouseAuto | evMouseWheel;
  UpdateScrollBar();
}

Palette ListViewer::GetPalette() const { return kListViewerPalette; }

void ListViewer::SetRange(int range) {
  range_ = std::max(0, range);
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs a low bound that
  // is not above the high one.
  focused_ = std::clamp(focused_, 0, std::max(0, range_ - 1));
  topItem_ = std::clamp(topItem_, 0, focused_);
  UpdateScrollBar();
  DrawView();
}

void ListViewer::FocusItem(int item) {
  focused_ = std::clamp(item, 0, std::max(0, range_ - 1));
  const int rows = Rows();
  if (focused_ < topItem_) {
    // Several columns scroll by whole columns: with 10 rows, focusing item 7 while topItem_ is 10
    // gives 7 - 7 = 0.
    topItem_ = numCols == 1 ? focused_ : focused_ - focused_ % rows;
  } else if (focused_ >= topItem_ + PageSize()) {
    // Scrolls just far enough to make the focused item's row or column the last one shown. With 10
    // rows, item 10 gives a top of 1 in a single column; in three columns item 35 gives 35 - 5 -
    // 20 = 10.
    topItem_ =
        numCols == 1 ? focused_ - rows + 1 : focused_ - focused_ % rows - rows * (numCols - 1);
  }
  UpdateScrollBar();
  DrawView();
  // Sent last, so that a receiver sees the new Focused() and TopItem(). It goes out even when the
  // item already had the focus, hence the checks for a change in the callers.
  Message(Owner(), evBroadcast, cmListItemFocused, this);
}

bool ListViewer::SelectItem() {
  // focused_ is 0 in an empty list too, so it alone does not prove that there is an item to
  // choose.
  if (range_ == 0) return false;
  return Message(Owner(), evBroadcast, cmListItemSelected, this) != nullptr;
}

void ListViewer::UpdateScrollBar() {
  if (!scrollBar_) return;
  // A bar one cell wide stands upright and its arrows move one item; a horizontal bar moves a
  // whole column.
  const int arrowStep = scrollBar_->Size().x == 1 ? 1 : Rows();
  scrollBar_->SetParams(focused_, 0, std::max(0, range_ - 1), PageSize(), arrowStep);
}

void ListViewer::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  if (flag & (sfSelected | sfFocused | sfActive)) DrawView();
}

void ListViewer::Draw() {
  const int w = Size().x;
  const int rows = Rows();
  const int colWidth = ColumnWidth();
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t current = MapColor(GetState(sfFocused) ? 2 : 3);
  const std::uint8_t divider = MapColor(4);
  DrawBuffer b(w);
  for (int y = 0; y < Size().y; ++y) {
    for (int col = 0; col < numCols; ++col) {
      const int item = topItem_ + col * rows + y;
      const int x0 = col * colWidth;
      const bool last = col == numCols - 1;
      // The last column has no divider and takes the rest of the width. A width of 32 in three
      // columns gives text areas 0..8, 10..18 and 20..31, with dividers at 9 and 19.
      const int x1 = last ? w : x0 + colWidth - 1;
      const std::uint8_t attr = item < range_ && item == focused_ ? current : normal;
      b.MoveChar(x0, ' ', attr, x1 - x0);
      if (item < range_ && x1 - x0 > 1) b.MoveStr(x0 + 1, GetText(item, x1 - x0 - 1), attr);
      if (!last) b.MoveChar(x1, kDivider, divider, 1);
    }
    WriteBuf(0, y, w, 1, b);
  }
}

int ListViewer::ItemAt(Point local) const {
  if (!GetExtent().Contains(local)) return -1;
  // The min assigns the leftover cells to the last column (x 31 of 32 gives 31 / 10 = 3, cut to
  // 2); the max avoids dividing by zero when there are more columns than cells.
  const int col = std::min(local.x / std::max(1, ColumnWidth()), numCols - 1);
  const int item = topItem_ + col * Rows() + local.y;
  return item < range_ ? item : -1;
}

int ListViewer::JumpTarget(std::uint8_t ch) const {
  const std::uint8_t wanted = UpperCp866(ch);
  for (int step = 1; step <= range_; ++step) {
    // With 5 items and the focus on 3 the order is 4, 0, 1, 2, 3, so the focused item is tried
    // last. An empty list never gets here, which keeps the modulo valid.
    const int item = (focused_ + step) % range_;
    const std::string text = GetText(item, 1);
    if (!text.empty() && UpperCp866(static_cast<std::uint8_t>(text[0])) == wanted) return item;
  }
  return -1;
}

std::optional<int> ListViewer::KeyTarget(std::uint16_t keyCode) const {
  switch (keyCode) {
    case kbUp: return focused_ - 1;
    case kbDown: return focused_ + 1;
    case kbPgUp: return focused_ - PageSize();
    case kbPgDn: return focused_ + PageSize();
    case kbHome:
    case kbCtrlPgUp: return 0;
    case kbEnd:
    case kbCtrlPgDn: return range_ - 1;
    default: break;
  }
  if (numCols > 1 && keyCode == kbLeft) return focused_ - Rows();
  if (numCols > 1 && keyCode == kbRight) return focused_ + Rows();
  return std::nullopt;
}

void ListViewer::TrackMouse(const Event& down) {
  Event m = down;
  do {
    const Point p = MakeLocal(m.mouse.where);
    int item = ItemAt(p);
    if (item < 0 && m.what == evMouseAuto) {
      // Held beyond an edge: scroll towards it.
      if (p.y < 0 || (numCols > 1 && p.x < 0)) item = focused_ - (p.y < 0 ? 1 : Rows());
      if (p.y >= Rows() || (numCols > 1 && p.x >= Size().x))
        item = focused_ + (p.y >= Rows() ? 1 : Rows());
    }
    // A step up from the first item gives -1 and is dropped here; a step beyond the last item is
    // clamped by FocusItem.
    if (item >= 0 && item != focused_ && range_ > 0) FocusItem(item);
  } while (NextMouseEvent(m, evMouseMove | evMouseAuto));
}

void ListViewer::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseWheel:
      // Three items down a single column, a whole column across several.
      FocusItem(focused_ + event.mouse.wheel * (numCols > 1 ? Rows() : kWheelItems));
      ClearEvent(event);
      break;
    case evMouseDown:
      if (event.mouse.doubleClick) {
        const int item = ItemAt(MakeLocal(event.mouse.where));
        if (item >= 0) {
          // Focusing the item again would only repeat the announcement.
          if (item != focused_) FocusItem(item);
          SelectItem();
        }
      } else {
        TrackMouse(event);
      }
      ClearEvent(event);
      return;
    case evKeyDown: {
      const KeyDownEvent& key = event.keyDown;
      if (key.keyCode == kbEnter) {
        if (SelectItem()) ClearEvent(event);
        return;
      }
      std::optional<int> target = KeyTarget(key.keyCode);
      if (!target) {
        if (key.CharCode() <= ' ' || (key.shiftState & kbAltShift)) return;  // not ours
        // A printable character is used up even when no item matches: target stays empty and only
        // ClearEvent runs.
        const int jump = JumpTarget(key.CharCode());
        if (jump >= 0) target = jump;
      }
      // Comparing the clamped target avoids a repeated announcement at the ends: with 5 items,
      // Down on item 4 gives 5, clamped back to 4. The range test must come first, as the bounds 0
      // and -1 are invalid for std::clamp.
      if (target && range_ > 0 && std::clamp(*target, 0, range_ - 1) != focused_)
        FocusItem(*target);
      ClearEvent(event);
      return;
    }
    case evBroadcast:
      // FocusItem sets focused_ before it updates the bar, so the bar's answer to that update
      // finds equal values and the exchange stops here.
      if (event.message.command == cmScrollBarChanged && scrollBar_ &&
          event.message.infoPtr == scrollBar_ && scrollBar_->Value() != focused_) {
        FocusItem(scrollBar_->Value());
      }
      return;
    default: return;
  }
}

}  // namespace fw
