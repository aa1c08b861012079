// The history icon beside an input line: a click on it, or Down while the input
// line has the focus, opens the input line's history list (of the running
// application) below the line; the entry chosen there (Enter, a double click)
// replaces the line's text, Esc or a click outside leaves it. When its dialog
// is accepted (any button but one sending cmCancel) the line's text joins the
// history list.
#pragma once

#include <cstdint>

#include "framework/view.h"

namespace fw {

class InputLine;

class History : public View {
 public:
  // The input line is a sibling view.
  History(const Rect& bounds, InputLine* link, std::uint8_t historyId);

  void Draw() override;
  void HandleEvent(Event& event) override;

  const std::uint8_t historyId;

 private:
  void Open();
  void Record(const void* sender);

  InputLine* link_;
};

}  // namespace fw
