// The run view: the framework group that hosts one run of an algorithm. It owns
// the interpreter state of the run and is its screen: it draws the output panel
// (run mode) or the source and output panels side by side (step mode), opens the
// one-line input field for ВВОД and shows the run's message dialogs. Each
// cmNextStep that reaches it takes one step in step mode and a batch of steps
// in run mode (RunBatch). In step mode it can also run on by itself to a
// breakpoint and show the variables' values in place of the output; an ended
// run-mode run can be scrolled back through its kept output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/group.h"
#include "framework/input_line.h"
#include "interpreter/run_state.h"
#include "interpreter/source_rows.h"
#include "runui/kept_output.h"
#include "runui/values_panel.h"

namespace runui {

// How a view runs its program: to the end with the output alone (the run dialog), or
// a line at a time beside the source (the step dialog).
enum class RunMode { Run, Step };

// Colours of the panels, as indices into the palette of the enclosing dialog.
inline constexpr std::uint8_t kPanelColor = 1;         // text, output and filler (0x70)
inline constexpr std::uint8_t kCurrentLineColor = 16;  // the marked current line (0x30)

inline constexpr std::uint8_t kChangedValueColor = 9;  // a value changed by the last step (0x7E)

// One pause of the smooth scroll of the source panel, per line moved.
inline constexpr int kScrollFrameMs = 50;
// While a run goes on by itself the panels are drawn at most this often.
inline constexpr int kRunningDrawMs = 30;
// Run mode: one cmNextStep takes its steps in chunks of kBatchChunkLines, with a
// look at the clock after each, up to kBatchChunks chunks or until the clock has
// moved on by kBatchMs; then keys and clicks are served before the next batch.
inline constexpr std::uint32_t kBatchChunkLines = 512;
inline constexpr int kBatchChunks = 128;
inline constexpr int kBatchMs = 1;
// Rows one turn of the mouse wheel scrolls.
inline constexpr int kWheelRows = 3;

class RunView : public fw::Group, public interp::RunScreen {
 public:
  // `text` is the program (CP866, lines ended by CR LF); it must outlive the view.
  RunView(const fw::Rect& bounds, std::string_view text, RunMode mode);

  interp::RunState& Run() { return run_; }
  const interp::RunState& Run() const { return run_; }
  // What one cmNextStep (or "Старт") does: in run mode a batch of steps; in
  // step mode one step, after which the values are read again and, while
  // running to a stop, the next step is scheduled.
  void Step();
  // The steps the run has taken.
  std::uint64_t StepsTaken() const { return stepsTaken_; }
  bool Over() const { return run_.Finished || run_.ErrorCode != interp::errNone; }

  // ---- Step mode: running to a stop ------------------------------------------
  // The line starts where running to a stop halts (breakpoints), in any order.
  void SetStopLines(std::vector<std::uint16_t> starts);
  // Takes steps without waiting until a stop line, or `target` when given, is
  // about to execute, the run ends or an error occurs (an input field waits
  // for Enter in between); then the panel shows that line as the current one.
  void RunToStop(std::optional<std::uint16_t> target = std::nullopt);
  bool RunningToStop() const { return running_; }

  // ---- Step mode: the values panel -----------------------------------------
  // F6: the values panel in place of the output panel, or the output back.
  void ToggleValues();
  bool ValuesShown() const { return valuesShown_; }
  const ValueList& Values() const { return values_; }

  void Draw() override;
  void HandleEvent(fw::Event& event) override;

  // Follows the mouse from `event` (a mouse down) until the button is released,
  // moving the border between the panels with it. Step mode only.
  void DragSplit(const fw::Event& event);

  // ---- The run's screen ----------------------------------------------------
  void Redraw() override;
  void PostCommand(std::uint16_t command) override;
  void ShowInfo(std::string_view text) override;
  void ShowError(interp::ErrorNumber code, std::string_view extra) override;
  void OpenInputLine(std::uint8_t row, std::uint8_t maxLength) override;
  std::string InputText() override;
  void CloseInputLine() override;
  void ShowHelpNotice() override;
  void OutputLineDone(std::string_view line, bool typedInput) override;

  // The first error the run reported (code 0 while there is none).
  struct ReportedError {
    interp::ErrorNumber code = interp::errNone;
    std::string text;  // as the error dialog shows it
  };
  const ReportedError& FirstError() const { return firstError_; }

  // ---- Display state -------------------------------------------------------
  interp::SourceRows ShownRows;  // the lines on the source panel's rows (step mode)
  fw::View* OutputPanel = nullptr;
  fw::View* SourcePanel = nullptr;      // none in run mode
  fw::InputLine* InputField = nullptr;  // the open input field of ВВОД, or none

 private:
  enum class OutputStyle { Final, Frame };

  // The rows in use (the run keeps at most kMaxOutputLines output lines).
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
  void DrawValueRows();
  // Run mode: the steps of one cmNextStep, drawing the panel when it is due.
  void RunBatch();
  // Draws what a throttled redraw left undrawn once kRunningDrawMs have passed
  // since the last draw, `nowMs` being the time now.
  void DrawIfDue(std::uint64_t nowMs);
  // Draws at once what a throttled redraw left undrawn.
  void FlushDraw();
  void DrawNow();
  // Ends running to a stop: the line about to execute becomes the current one.
  void StopRunning();
  bool AtStop() const;
  // Scrolls the output of an ended run-mode run back (up, `lines` > 0) or forward.
  void ScrollBack(int lines);
  // Scrolls the values panel by `rows`.
  void ScrollValues(int rows);
  bool HandleScrollKey(std::uint16_t keyCode);
  // Scrolls what can be scrolled now by `rows` (down the text when positive):
  // the values panel, or the output of an ended run-mode run. False when neither.
  bool Scroll(int rows);
  // Moves the border between the panels (and the input field's left edge) by dx.
  void MoveSplit(int dx);

  interp::RunState run_;
  std::uint64_t stepsTaken_ = 0;
  ReportedError firstError_;
  static constexpr unsigned kClockReadInterval = 256;  // throttled redraws per look at the clock
  std::uint64_t lastDrawMs_ = 0;
  unsigned throttledRedraws_ = 0;
  bool drawPending_ = false;
  // Running to a stop.
  bool running_ = false;
  std::vector<std::uint16_t> stopLines_;  // sorted
  std::optional<std::uint16_t> target_;
  // The values panel.
  bool valuesShown_ = false;
  ValueList values_;
  int valuesTop_ = 0;
  // Run mode: the completed output lines, and how far an ended run is scrolled
  // back from its last rows.
  KeptOutput history_;
  int scrolledBack_ = 0;
  // What each output row shows, as the last run-mode redraw wrote it; not known
  // after a draw by the framework.
  std::array<interp::OutputLine, interp::kMaxOutputLines> drawnRows_;
  bool drawnRowsValid_ = false;
};

}  // namespace runui
