// The run view: the framework group that hosts one run of an algorithm. It owns
// the interpreter state of the run and is its screen: it draws the output panel
// (run mode) or the source and output panels side by side (step mode), opens the
// one-line input field for ВВОД, shows the run's message dialogs and takes one
// step per cmNextStep that reaches it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/group.h"
#include "framework/input_line.h"
#include "interpreter/run_state.h"

namespace runui {

inline constexpr int StepMode = 1;  // the mode of the step dialog; any other value is run mode

// Colours of the panels, as indices into the palette of the enclosing dialog.
inline constexpr std::uint8_t PanelColor = 1;         // text, output and filler (0x70)
inline constexpr std::uint8_t CurrentLineColor = 16;  // the marked current line (0x30)

// One pause of the smooth scroll of the source panel, per line moved.
inline constexpr int ScrollFrameMs = 50;

class RunView : public fw::Group, public interp::RunScreen {
 public:
  // `text` is the program (CP866, lines ended by CR LF); it must outlive the view.
  RunView(const fw::Rect& bounds, std::string_view text, int mode);

  interp::RunState& Run() { return run_; }
  const interp::RunState& Run() const { return run_; }
  void Step() { run_.Step(); }

  void Draw() override;
  void HandleEvent(fw::Event& event) override;

  // Moves the offset `pos` from the start of a line to the start of the line
  // before it (0 for the first line).
  void ReadPrevLine(std::uint16_t& pos) const;
  // Positive when the current line lies below the last line shown in the source
  // panel, negative when above the first, 0 otherwise.
  std::int16_t CountLinesToCurrent() const;
  // Follows the mouse from `event` (a mouse down) until the button is released,
  // moving the border between the panels with it. Step mode only.
  void DragSplit(const fw::Event& event);

  // ---- The run's screen ----------------------------------------------------
  void Redraw() override;
  void PostCommand(std::uint16_t command) override;
  void ShowInfo(std::string_view text) override;
  void ShowError(std::uint8_t code, std::string_view extra) override;
  void OpenInputLine(std::uint8_t row, std::uint8_t maxLength) override;
  std::string InputText() override;
  void CloseInputLine() override;
  void ShowHelpNotice() override;

  // ---- Display state -------------------------------------------------------
  std::uint16_t TopLinePos = 0;     // the line on the source panel's first row
  std::uint16_t FirstShownPos = 0;  // the lines on the first and last rows at the last full draw
  std::uint16_t LastShownPos = 0;
  fw::View* OutputPanel = nullptr;
  fw::View* SourcePanel = nullptr;  // none in run mode
  fw::InputLine* InputField = nullptr;  // the open input field of ВВОД, or none

 private:
  enum class OutputStyle { final, frame };

  // The rows in use (the run keeps at most 25 output lines).
  int Height() const { return run_.ViewHeight; }
  // Plays the scroll frames that bring the current line into the source panel.
  void ScrollToCurrent(std::uint8_t currentColor);
  // The source rows from the line at `pos` down, the current line in
  // `currentColor` (its row becomes OutputRow). With `atRest` (not a scroll
  // frame) FirstShownPos and LastShownPos take the lines of the first and last row.
  void DrawSourceRows(std::uint16_t pos, std::uint8_t currentColor, bool atRest);
  void DrawOutputRows(OutputStyle style);
  void DrawOutputRow(int row, OutputStyle style);
  // Run mode: writes only the output rows that changed since they were drawn.
  void DrawChangedOutputRows();
  // Moves the border between the panels (and the input field's left edge) by dx.
  void MoveSplit(int dx);

  interp::RunState run_;
  // What each output row shows, as the last run-mode redraw wrote it; not known
  // after a draw by the framework.
  std::array<interp::OutputLine, interp::MaxOutputLines> drawnRows_;
  bool drawnRowsValid_ = false;
};

}  // namespace runui
