/*
 * Paints a window's border strip by strip and turns mouse presses on it into commands or a drag.
 * Draw and HandleEvent both read the owner window's flags and repeat the same icon columns and
 * minimum widths, so a change to one must be made in the other. Commands are put out as new events
 * that carry the window, while moving and resizing go straight to its DragView.
 */
#include "framework/frame.h"

#include <algorithm>
#include <string>

#include "framework/window.h"

namespace fw {
namespace {

// CP866 codes of the border pieces; top also serves the bottom line, and side serves both sides.
struct LineSet {
  std::uint8_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr LineSet kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr LineSet kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

constexpr std::uint8_t kCloseMark = 0xFE;   // ■
constexpr std::uint8_t kZoomMark = 0x18;    // ↑
constexpr std::uint8_t kUnzoomMark = 0x12;  // ↕
constexpr int kCloseX = 2;                  // "[■]" at columns 2-4

// Null when the owner is no Window; Draw then leaves out title and icons, and HandleEvent does
// nothing.
Window* OwnerWindow(const Frame& frame) { return dynamic_cast<Window*>(frame.Owner()); }

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void Frame::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  // Draw picks line set and colours from these two flags, so a change of either needs a repaint.
  if (flag & (sfActive | sfDragging)) DrawView();
}

void Frame::Draw() {
  const Window* window = OwnerWindow(*this);
  const int w = Size().x;
  const int h = Size().y;
  const bool active = GetState(sfActive);
  const bool dragging = GetState(sfDragging);
  const LineSet& lines = active && !dragging ? kDouble : kSingle;
  const std::uint8_t background = MapColor(wpFramePassive);
  const std::uint8_t border = MapColor(dragging ? wpFrameIcon
                                       : active ? wpFrameActive
                                                : wpFramePassive);
  const std::uint8_t icon = MapColor(wpFrameIcon);
  DrawBuffer b(w);

  // Top line with the title, the icons and the number.
  b.MoveChar(0, lines.top, border, w);
  b.PutChar(0, lines.topLeft);
  b.PutChar(w - 1, lines.topRight);
  const std::uint8_t flags = window ? window->flags : 0;
  const bool showIcons = active && !dragging;
  // These two close in on the space left by the icons. With w = 20 and both icons shown they
  // become 6 and 14; a number goes to column 13 and leaves 12, so the title gets 12 - 6 - 2 = 4
  // cells, two being kept for the blanks around it.
  int titleLeft = 1, titleRight = w - 1;
  if (showIcons && (flags & wfClose) && w >= 8) {
    b.MoveStr(kCloseX, "[ ]", border);
    b.PutChar(kCloseX + 1, kCloseMark);
    b.PutAttr(kCloseX + 1, icon);
    titleLeft = kCloseX + 4;
  }
  if (showIcons && (flags & wfZoom) && w >= 12) {
    b.MoveStr(w - 5, "[ ]", border);
    b.PutChar(w - 4, window->Zoomed() ? kUnzoomMark : kZoomMark);
    b.PutAttr(w - 4, icon);
    titleRight = w - 6;
  }
  if (window && window->number > 0 && window->number < 10 && titleRight - 2 > titleLeft) {
    titleRight -= 2;
    b.PutChar(titleRight + 1, static_cast<std::uint8_t>('0' + window->number));
  }
  if (window) {
    const int room = titleRight - titleLeft - 2;
    std::string text = room > 0 ? window->GetTitle(room) : std::string();
    // The width is enforced here as well, so a longer title cannot run over the number or the zoom
    // icon.
    if (static_cast<int>(text.size()) > room) text.resize(std::max(room, 0));
    if (!text.empty()) {
      const int x = std::max(titleLeft, (w - static_cast<int>(text.size())) / 2 - 1);
      const std::uint8_t titleColor = MapColor(active ? wpFrameActive : wpFramePassive);
      b.MoveChar(x, ' ', titleColor, 1);
      const int end = b.MoveStr(x + 1, text, titleColor);
      b.MoveChar(end, ' ', titleColor, 1);
    }
  }
  WriteBuf(0, 0, w, 1, b);

  // Sides and the inside.
  if (h > 2) {
    b.MoveChar(0, ' ', background, w);
    b.PutChar(0, lines.side);
    b.PutAttr(0, border);
    b.PutChar(w - 1, lines.side);
    b.PutAttr(w - 1, border);
    // The single row built above fills all h - 2 lines.
    WriteBuf(0, 1, w, h - 2, b);
  }

  // Bottom line with the resize corner.
  if (h > 1) {
    b.MoveChar(0, lines.top, border, w);
    b.PutChar(0, lines.bottomLeft);
    b.PutChar(w - 1, lines.bottomRight);
    if (showIcons && (flags & wfGrow) && w >= 4) {
      b.MoveChar(w - 2, kSingle.top, icon, 1);
      b.PutChar(w - 1, kSingle.bottomRight);
      b.PutAttr(w - 1, icon);
    }
    WriteBuf(0, h - 1, w, 1, b);
  }
}

void Frame::HandleEvent(Event& event) {
  Window* window = OwnerWindow(*this);
  if (!window || event.what != evMouseDown || !GetState(sfActive)) return;
  const Point p = MakeLocal(event.mouse.where);
  const int w = Size().x;
  const std::uint8_t flags = window->flags;
  auto postCommand = [&](std::uint16_t command) {
    Event e;
    e.what = evCommand;
    e.message = {command, window};
    PutEvent(e);
  };
  // Follows mouse moves until another event comes; only a release on the icon counts, so sliding
  // off it cancels the click.
  auto releasedOver = [&](int x0, int x1) {
    Event m = event;
    while (NextMouseEvent(m, evMouseMove)) {}
    const Point q = MakeLocal(m.mouse.where);
    return m.what == evMouseUp && q.y == 0 && q.x >= x0 && q.x <= x1;
  };
  if (p.y == 0) {
    if ((flags & wfClose) && w >= 8 && p.x >= kCloseX && p.x <= kCloseX + 2) {
      ClearEvent(event);
      if (releasedOver(kCloseX, kCloseX + 2)) postCommand(cmClose);
      return;
    }
    if ((flags & wfZoom) && w >= 12 && p.x >= w - 5 && p.x <= w - 3) {
      ClearEvent(event);
      if (releasedOver(w - 5, w - 3)) postCommand(cmZoom);
      return;
    }
    // Tested after the icons and before the move, so the second press zooms instead of starting a
    // drag.
    if ((flags & wfZoom) && event.mouse.doubleClick) {
      ClearEvent(event);
      postCommand(cmZoom);
      return;
    }
    if (flags & wfMove) {
      // DragView needs the press as it was, so a copy is taken before the event is cleared.
      const Event start = event;
      ClearEvent(event);
      window->DragView(start, false);
    }
    return;
  }
  if ((flags & wfGrow) && p.y == Size().y - 1 && p.x >= w - 2) {
    const Event start = event;
    ClearEvent(event);
    window->DragView(start, true);
  }
}

}  // namespace fw
