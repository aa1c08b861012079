/*
 * Implements the behaviour of a framed window: closing, zooming, dragging with the mouse and
 * answering commands. HandleEvent lets the group act first and then turns what remains into Close,
 * Zoom or Select. Zoom and DragView change the bounds through Locate, which applies the limits
 * from SizeLimits.
 */
#include "framework/window.h"

#include <algorithm>
#include <cstdint>

#include "framework/frame.h"

namespace fw {
namespace {

constexpr Point kMinWindowSize{16, 6};

}  // namespace

Window::Window(const Rect& bounds, std::string_view title_, int number_)
    : Group(bounds), title(title_), number(number_), zoomRect_(bounds) {
  options |= ofSelectable | ofTopSelect;
  // The group takes over the frame, and frame_ only points to it.
  frame_ = Insert(std::make_unique<Frame>(GetExtent()));
}

std::string Window::GetTitle(int maxSize) const {
  // A negative maxSize would turn into a huge length in the cast, so it counts as 0.
  return title.substr(0, static_cast<std::size_t>(std::max(0, maxSize)));
}

void Window::Close() {
  if (GetState(sfModal)) {
    EndModal(cmCancel);
    return;
  }
  if (!Valid(cmClose)) return;
  if (Group* owner = Owner()) {
    owner->Destroy(this);  // `this` is gone from here on
  }
}

bool Window::Zoomed() const {
  Point min, max;
  SizeLimits(min, max);
  return Size() == max;
}

void Window::Zoom() {
  Group* owner = Owner();
  if (!owner) return;
  Point min, max;
  SizeLimits(min, max);
  // In an 80 by 25 owner, {5, 3, 45, 15} is saved and becomes {0, 0, 80, 25}; the next call
  // restores it. Until the first save, zoomRect_ holds the constructor's bounds.
  if (Size() != max) {
    zoomRect_ = GetBounds();
    Locate({0, 0, max.x, max.y});
  } else {
    Locate(zoomRect_);
  }
}

void Window::DragView(const Event& event, bool resize) {
  Group* owner = Owner();
  if (!owner) return;
  SetState(sfDragging, true);
  const Point start = event.mouse.where;
  // Each step is measured from the starting bounds, so clamped moves do not add up to a drift from
  // the mouse.
  const Rect original = GetBounds();
  const Point limit = owner->Size();
  Event m = event;
  while (NextMouseEvent(m, evMouseMove)) {
    const int dx = m.mouse.where.x - start.x;
    const int dy = m.mouse.where.y - start.y;
    if (resize) {
      Locate({original.a.x, original.a.y, original.b.x + dx, original.b.y + dy});
    } else {
      // The title line stays inside the owner, so the window can be taken back.
      const int x = std::clamp(original.a.x + dx, 2 - original.Width(), std::max(0, limit.x - 2));
      // At least two columns also stay visible: a window 40 wide in an owner 80 wide can have x
      // from -38 to 78.
      const int y = std::clamp(original.a.y + dy, 0, std::max(0, limit.y - 1));
      MoveTo(x, y);
    }
  }
  SetState(sfDragging, false);
}

void Window::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  if (event.what == evCommand) {
    const std::uint16_t command = event.message.command;
    // A null infoPtr addresses whichever window gets the command; otherwise it must point to this
    // one.
    const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    if (command == cmClose && forMe && (flags & wfClose)) {
      ClearEvent(event);
      Close();  // may destroy the window
      return;
    }
    if (command == cmZoom && forMe && (flags & wfZoom)) {
      ClearEvent(event);
      Zoom();
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // Here infoPtr carries the window number itself, not an address.
    const auto wanted = reinterpret_cast<std::intptr_t>(event.message.infoPtr);
    if (number > 0 && wanted == number && (options & ofSelectable)) {
      Select();
      ClearEvent(event);
      // Set after clearing, so that Message returns the window that answered.
      event.message.infoPtr = this;
    }
  }
}

void Window::SetState(std::uint16_t flag, bool enable) {
  Group::SetState(flag, enable);
  // sfActive follows selection; the nested call has another flag and goes no deeper.
  if (flag == sfSelected) SetState(sfActive, enable);
}

void Window::SizeLimits(Point& min, Point& max) const {
  View::SizeLimits(min, max);
  min = kMinWindowSize;
}

Palette Window::GetPalette() const {
  switch (color) {
    case WindowColor::Cyan: return CyanWindowPalette();
    case WindowColor::Gray: return GrayWindowPalette();
    case WindowColor::Blue: break;
  }
  return BlueWindowPalette();
}

}  // namespace fw
