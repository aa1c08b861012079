/*
 * Keeps a value inside a range, draws it as a thumb between two arrows and changes it by mouse.
 * The setters and the mouse actions all go through SetParams, which stores the numbers, redraws
 * and announces a changed value to the owner. Drawing and hit testing share ThumbPos, so a click
 * is judged by the cell where the thumb is drawn.
 */
#include "framework/scroll_bar.h"

#include <algorithm>
#include <array>

#include "framework/group.h"

namespace fw {
namespace {

constexpr std::array<std::uint8_t, 3> kScrollBarPalette = {wpScrollPage, wpScrollControls,
                                                           wpScrollControls};
constexpr std::uint8_t kPage = 0xB1;   // ▒
constexpr std::uint8_t kThumb = 0xFE;  // ■
constexpr std::uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  growMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
  eventMask |= evMouseWheel;
}

Palette ScrollBar::GetPalette() const { return kScrollBarPalette; }

void ScrollBar::SetParams(int value, int minVal, int maxVal, int pageStep, int arrowStep) {
  // The upper limit is raised first because std::clamp needs an ordered range.
  maxVal = std::max(maxVal, minVal);
  value = std::clamp(value, minVal, maxVal);
  const bool changed = value != value_;
  if (!changed && minVal == minVal_ && maxVal == maxVal_ && pageStep == pageStep_ &&
      arrowStep == arrowStep_) {
    return;
  }
  value_ = value;
  minVal_ = minVal;
  maxVal_ = maxVal;
  pageStep_ = pageStep;
  arrowStep_ = arrowStep;
  DrawView();
  // The fields are stored before the broadcast, so an owner that answers by setting the same
  // numbers again meets the early return instead of looping.
  if (changed) ScrollDraw();
}

void ScrollBar::SetValue(int value) { SetParams(value, minVal_, maxVal_, pageStep_, arrowStep_); }

void ScrollBar::SetRange(int minVal, int maxVal) {
  SetParams(value_, minVal, maxVal, pageStep_, arrowStep_);
}

void ScrollBar::ScrollDraw() { Message(Owner(), evBroadcast, cmScrollBarChanged, this); }

int ScrollBar::ThumbPos() const {
  const int track = Length() - 2;
  if (track <= 1 || maxVal_ <= minVal_) return 1;
  // Maps the value onto cells 1 to track: with 12 cells, a range of 0 to 100 and value 50 this is
  // 1 + 50 * 9 / 100 = 5. The product is taken in long long because it can exceed an int.
  return 1 + static_cast<int>(static_cast<long long>(value_ - minVal_) * (track - 1) /
                              (maxVal_ - minVal_));
}

void ScrollBar::Draw() {
  const int n = Length();
  if (n <= 0) return;
  DrawBuffer b(n);
  b.MoveChar(0, kPage, MapColor(1), n);
  const std::uint8_t arrows = MapColor(2);
  b.PutCell(0, {Vertical() ? kUp : kLeft, arrows});
  if (n > 1) b.PutCell(n - 1, {Vertical() ? kDown : kRight, arrows});
  if (n > 2) b.PutCell(ThumbPos(), {kThumb, MapColor(3)});
  // The buffer is a row, so a vertical bar is written cell by cell down its column.
  if (Vertical()) {
    for (int y = 0; y < n; ++y) WriteCells(0, y, b.Data() + y, 1);
  } else {
    WriteBuf(0, 0, n, 1, b);
  }
}

ScrollBar::Part ScrollBar::PartAt(Point local) const {
  if (!GetExtent().Contains(local)) return Part::None;
  const int p = Vertical() ? local.y : local.x;
  const int n = Length();
  if (p == 0) return Part::ArrowBack;
  if (p == n - 1) return Part::ArrowForward;
  const int thumb = ThumbPos();
  if (p == thumb) return Part::Thumb;
  return p < thumb ? Part::PageBack : Part::PageForward;
}

int ScrollBar::Step(Part part) const {
  switch (part) {
    case Part::ArrowBack: return -arrowStep_;
    case Part::ArrowForward: return arrowStep_;
    case Part::PageBack: return -pageStep_;
    case Part::PageForward: return pageStep_;
    default: return 0;
  }
}

void ScrollBar::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseWheel) {  // three arrow steps a notch
    SetValue(value_ + 3 * arrowStep_ * event.mouse.wheel);
    ClearEvent(event);
    return;
  }
  if (event.what != evMouseDown) return;
  Message(Owner(), evBroadcast, cmScrollBarClicked, this);
  const Part part = PartAt(MakeLocal(event.mouse.where));
  // A copy goes on tracking the mouse, since the caller's event is cleared before the loops.
  Event m = event;
  ClearEvent(event);
  if (part == Part::Thumb) {
    const int track = Length() - 2;
    while (NextMouseEvent(m, evMouseMove)) {
      const Point p = MakeLocal(m.mouse.where);
      // Dragging past an end holds the first or last track cell; with track > 1 these give exactly
      // minVal_ and maxVal_.
      const int cell = std::clamp(Vertical() ? p.y : p.x, 1, std::max(1, track));
      if (track > 1) {
        SetValue(minVal_ + static_cast<int>(static_cast<long long>(cell - 1) * (maxVal_ - minVal_) /
                                            (track - 1)));
      }
    }
    return;
  }
  if (part == Part::None) return;
  SetValue(value_ + Step(part));
  // Moves are accepted too, but steps come with evMouseAuto. Paging stops once the thumb reaches
  // the pointer, since PartAt then no longer answers the pressed part.
  while (NextMouseEvent(m, evMouseAuto | evMouseMove)) {
    if (m.what == evMouseAuto && PartAt(MakeLocal(m.mouse.where)) == part)
      SetValue(value_ + Step(part));
  }
}

}  // namespace fw
