// Turns the terminal's mouse reports into framework mouse events: it remembers
// which buttons are held, recognises double clicks, and repeats evMouseAuto while
// a button is held still.
#pragma once

#include <cstdint>
#include <deque>

#include "framework/event.h"
#include "framework/mouse_timing.h"

namespace fw {

// One report as the terminal sends it, already decoded from its encoding.
struct MouseReport {
  enum Kind : std::uint8_t { Press, Release, Motion };
  Kind kind = Press;
  std::uint8_t button = 0;  // mbLeftButton ...; 0 when the terminal does not say which
  Point where;              // 0-based cell
  std::uint8_t shiftState = 0;
};

class MouseTracker {
 public:
  // Appends the events of one report to `out`.
  void Report(const MouseReport& report, std::uint64_t nowMs, std::deque<Event>& out);

  // Appends the auto-repeat that is due by nowMs, if any.
  void Advance(std::uint64_t nowMs, std::deque<Event>& out);

  // Milliseconds until Advance() has something to add, or -1 while no button is held.
  int MsUntilDeadline(std::uint64_t nowMs) const;

 private:
  Event MakeEvent(std::uint16_t what, Point where, std::uint8_t shiftState) const;

  std::uint8_t buttons_ = 0;  // held now
  Point where_;               // last reported position
  std::uint8_t shiftState_ = 0;
  std::uint64_t nextAutoMs_ = 0;
  // The last press, for double clicks; a double click is not the start of another.
  std::uint8_t lastPressButton_ = 0;
  Point lastPressWhere_;
  std::uint64_t lastPressMs_ = 0;
  bool lastPressWasDouble_ = false;
};

}  // namespace fw
