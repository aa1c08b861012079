// What the run view shows. Step mode: the source panel with the current line
// marked, scrolled smoothly (one frame per line) when the current line leaves
// it, and beside it the output panel, whose rows move with the source rows.
// Run mode: the output panel alone. Every cell is written through the panel
// views, so an open input field in front of the output panel stays intact.
#include <algorithm>

#include "framework/application.h"
#include "framework/draw_buffer.h"
#include "interpreter/console.h"
#include "runui/run_view.h"

namespace runui {
namespace {

// Writes `text` from column `x` of row `y` of `panel` and fills the rest of the
// row with spaces, all in `color`.
void WritePanelRow(fw::View& panel, int y, int x, std::string_view text, std::uint8_t color) {
  const int width = panel.Size().x;
  if (width <= 0) return;
  const std::uint8_t attr = panel.MapColor(color);
  fw::DrawBuffer row(width);
  row.MoveChar(0, ' ', attr, width);
  row.MoveStr(x, text, attr);
  panel.WriteBuf(0, y, width, 1, row);
}

}  // namespace

void RunView::Draw() {
  if (SourcePanel) {
    const std::uint8_t currentColor = run_.HighlightCurrent ? kCurrentLineColor : kPanelColor;
    ScrollToCurrent(currentColor);
    DrawSourceRows(ShownRows.TopLinePos, currentColor);
  }
  DrawOutputRows(OutputStyle::Final);
  if (InputField) InputField->DrawView();
  // The framework may have drawn only a part of the view (clipped), so the next
  // run-mode redraw writes every row again.
  drawnRowsValid_ = false;
}

void RunView::Redraw() {
  // While the run goes on by itself (run mode, or running to a stop) the draws
  // are spaced out; step mode's source panel still follows every line, only
  // without its frames.
  const bool throttled = !InputField && !Over() && (!SourcePanel || running_);
  if (!throttled) {
    DrawNow();
    return;
  }
  drawPending_ = true;
  // Run mode's batches look at the clock between their chunks.
  if (!SourcePanel) return;
  ShownRows.Follow(run_, Height());
  // A line takes microseconds: the clock is worth reading every few hundred.
  if ((++throttledRedraws_ & (kClockReadInterval - 1)) != 0) return;
  fw::Application* app = App();
  if (app)
    DrawIfDue(app->NowMs());
  else
    DrawNow();
}

void RunView::DrawIfDue(std::uint64_t nowMs) {
  if (drawPending_ && nowMs - lastDrawMs_ >= static_cast<std::uint64_t>(kRunningDrawMs)) DrawNow();
}

void RunView::DrawNow() {
  // While running to a stop the values are read at each draw, not at each step.
  if (running_ && valuesShown_) values_.Update(run_);
  if (SourcePanel)
    Draw();
  else
    DrawChangedOutputRows();
  drawPending_ = false;
  if (fw::Application* app = App()) lastDrawMs_ = app->NowMs();
}

void RunView::FlushDraw() {
  if (drawPending_) DrawNow();
}

void RunView::ScrollToCurrent(std::uint8_t currentColor) {
  fw::Application* app = App();
  // One frame per line moved: both panels move by one row, then a pause.
  ShownRows.Follow(run_, Height(), [&](std::uint16_t top) {
    DrawSourceRows(top, currentColor);
    DrawOutputRows(OutputStyle::Frame);
    if (app) app->Delay(kScrollFrameMs);
  });
}

void RunView::DrawSourceRows(std::uint16_t pos, std::uint8_t currentColor) {
  const int rows = Height();
  for (int row = 0; row < Size().y; ++row) {
    if (row >= rows) {  // below the rows in use
      WritePanelRow(*SourcePanel, row, 0, {}, kPanelColor);
      continue;
    }
    const bool current = pos == run_.CurrentLinePos;
    const std::string_view line = run_.ReadLine(pos);
    WritePanelRow(*SourcePanel, row, 0, line, current ? currentColor : kPanelColor);
  }
}

void RunView::DrawOutputRows(OutputStyle style) {
  if (valuesShown_) {
    DrawValueRows();
    return;
  }
  for (int row = 0; row < Size().y; ++row) DrawOutputRow(row, style);
}

void RunView::DrawOutputRow(int row, OutputStyle style) {
  std::string_view line;
  if (scrolledBack_ > 0) {  // an ended run scrolled back into its kept lines
    const long k = static_cast<long>(history_.Size()) - run_.OutputRow - scrolledBack_ + row;
    if (k >= 0 && k < static_cast<long>(history_.Size()))
      line = history_[static_cast<std::size_t>(k)];
  } else if (row < Height()) {
    line = run_.OutputLines[row].View();
  }
  WritePanelRow(*OutputPanel, row, style == OutputStyle::Final ? 1 : 0, line, kPanelColor);
}

void RunView::DrawValueRows() {
  const std::vector<ValueRow>& rows = values_.Rows();
  for (int row = 0; row < Size().y; ++row) {
    const std::size_t k = static_cast<std::size_t>(valuesTop_) + static_cast<std::size_t>(row);
    const bool shown = k < rows.size();
    WritePanelRow(*OutputPanel, row, 1, shown ? std::string_view(rows[k].text) : std::string_view(),
                  shown && rows[k].changed ? kChangedValueColor : kPanelColor);
  }
}

void RunView::DrawChangedOutputRows() {
  if (scrolledBack_ > 0) return;  // the user reads older lines
  for (int row = 0; row < Height(); ++row) {
    if (drawnRowsValid_ && run_.OutputLines[row] == drawnRows_[row]) continue;
    DrawOutputRow(row, OutputStyle::Final);
    drawnRows_[row] = run_.OutputLines[row];
  }
  drawnRowsValid_ = true;
}

}  // namespace runui
