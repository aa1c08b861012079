// What a run needs from the screen. The run view implements it with real views;
// the headless runner and the tests implement it without a screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace interp {

// Commands a run posts to its own event queue.
inline constexpr std::uint16_t cmNextStep = 209;
inline constexpr std::uint16_t cmRunFinished = 212;

class RunScreen {
 public:
  virtual ~RunScreen() = default;

  // Draws the run again (the current line, the output, the input field). In
  // step mode a redraw also moves the run: the source panel follows the current
  // line as SourceRows::Follow does for the panel's rows, shifting the output
  // lines one row per line it moves, and OutputRow becomes the current line's
  // row. Every draw of step mode does this, also one the screen makes of its own
  // accord.
  virtual void Redraw() = 0;
  // Posts a command to the run's own event queue. One posted command is held at
  // a time: a second post before the first is taken replaces it. Waiting keyboard
  // and mouse events are served first.
  virtual void PostCommand(std::uint16_t command) = 0;
  // Shows a modal information box with `text`; returns when it is closed.
  virtual void ShowInfo(std::string_view text) = 0;
  // Shows the modal error dialog for `code` and `extra` (ErrorDialogText gives
  // its text); returns when it is closed.
  virtual void ShowError(std::uint8_t code, std::string_view extra) = 0;
  // Opens the one-line input field at output row `row`, holding at most
  // `maxLength` characters, and gives it the keyboard.
  virtual void OpenInputLine(std::uint8_t row, std::uint8_t maxLength) = 0;
  // The text typed into the open input field (CP866).
  virtual std::string InputText() = 0;
  // Closes the input field.
  virtual void CloseInputLine() = 0;
  // Shows the modal help notice of a run.
  virtual void ShowHelpNotice() = 0;
  // Run mode: the run has moved past the output line `line` (after a ВЫВОД, or
  // after accepting typed input when `typedInput`). The panel may scroll the line
  // away later; a runner without a panel can stream it from here.
  virtual void OutputLineDone(std::string_view /*line*/, bool /*typedInput*/) {}
};

}  // namespace interp
