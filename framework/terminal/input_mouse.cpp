/*
 * Keeps the held buttons, the last cell and one repeat deadline between reports, and appends
 * events to the caller's queue. Report updates that state and sets the deadline on a press or a
 * move; Advance adds a repeat once the deadline is reached, and MsUntilDeadline tells how long a
 * caller may wait before calling it. All three need times from one clock.
 */
#include "framework/terminal/input_mouse.h"

namespace fw {

Event MouseTracker::MakeEvent(std::uint16_t what, Point where, std::uint8_t shiftState) const {
  Event event;
  event.what = what;
  event.mouse.where = where;
  event.mouse.buttons = buttons_;
  event.mouse.shiftState = shiftState;
  return event;
}

void MouseTracker::Report(const MouseReport& report, std::uint64_t nowMs, std::deque<Event>& out) {
  const bool moved = !(report.where == where_);
  where_ = report.where;
  shiftState_ = report.shiftState;
  switch (report.kind) {
    case MouseReport::Press: {
      buttons_ |= report.button;
      Event event = MakeEvent(evMouseDown, report.where, report.shiftState);
      // Worked out before the last press is overwritten below. Of four quick presses of one button
      // in one cell, the second and the fourth count as double.
      event.mouse.doubleClick = !lastPressWasDouble_ && report.button == lastPressButton_ &&
                                report.where == lastPressWhere_ &&
                                nowMs - lastPressMs_ <= kDoubleClickMs;
      lastPressButton_ = report.button;
      lastPressWhere_ = report.where;
      lastPressMs_ = nowMs;
      lastPressWasDouble_ = event.mouse.doubleClick;
      nextAutoMs_ = nowMs + kAutoDelayMs;
      out.push_back(event);
      break;
    }
    case MouseReport::Release:
      // A release that does not say which button releases them all.
      buttons_ &= report.button ? static_cast<std::uint8_t>(~report.button) : 0;
      out.push_back(MakeEvent(evMouseUp, report.where, report.shiftState));
      break;
    case MouseReport::Motion:
      // The terminal knows best which button is down while the mouse moves.
      buttons_ = report.button ? buttons_ | report.button : 0;
      // The deadline stays too, so reports from the same cell do not hold back the repeat.
      if (!moved) break;  // the same cell again tells nothing new
      nextAutoMs_ = nowMs + kAutoRepeatMs;
      out.push_back(MakeEvent(evMouseMove, report.where, report.shiftState));
      break;
  }
}

void MouseTracker::Advance(std::uint64_t nowMs, std::deque<Event>& out) {
  if (buttons_ == 0 || nowMs < nextAutoMs_) return;
  // Counted from now, not from the old deadline, so a late call adds one repeat and no burst.
  nextAutoMs_ = nowMs + kAutoRepeatMs;
  out.push_back(MakeEvent(evMouseAuto, where_, shiftState_));
}

int MouseTracker::MsUntilDeadline(std::uint64_t nowMs) const {
  if (buttons_ == 0) return -1;
  // Compared first, as the unsigned difference would wrap once the deadline has passed.
  return nowMs >= nextAutoMs_ ? 0 : static_cast<int>(nextAutoMs_ - nowMs);
}

}  // namespace fw
