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
#include "interpreter/source_rows.h"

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

  // The first error the run reported (code 0 while there is none).
  struct ReportedError {
    std::uint8_t code = 0;
    std::string text;  // as the error dialog shows it
  };
  const ReportedError& FirstError() const { return firstError_; }

  // ---- Display state -------------------------------------------------------
  interp::SourceRows ShownRows;  // the lines on the source panel's rows (step mode)
  fw::View* OutputPanel = nullptr;
  fw::View* SourcePanel = nullptr;  // none in run mode
  fw::InputLine* InputField = nullptr;  // the open input field of ВВОД, or none

 private:
  enum class OutputStyle { final, frame };

  // The rows in use (the run keeps at most 25 output lines).
  int Height() const { return run_.ViewHeight; }
  // Brings the current line into the source panel, playing one scroll frame
  // per line moved.
  void ScrollToCurrent(std::uint8_t currentColor);
  // The source rows from the line at `pos` down, the current line in `currentColor`.
  void DrawSourceRows(std::uint16_t pos, std::uint8_t currentColor);
  void DrawOutputRows(OutputStyle style);
  void DrawOutputRow(int row, OutputStyle style);
  // Run mode: writes only the output rows that changed since they were drawn.
  void DrawChangedOutputRows();
  // Moves the border between the panels (and the input field's left edge) by dx.
  void MoveSplit(int dx);

  interp::RunState run_;
  ReportedError firstError_;
  // What each output row shows, as the last run-mode redraw wrote it; not known
  // after a draw by the framework.
  std::array<interp::OutputLine, interp::MaxOutputLines> drawnRows_;
  bool drawnRowsValid_ = false;
};

}  // namespace runui
