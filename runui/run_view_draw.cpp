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
    const std::uint8_t currentColor = run_.HighlightCurrent ? CurrentLineColor : PanelColor;
    ScrollToCurrent(currentColor);
    DrawSourceRows(ShownRows.TopLinePos, currentColor);
  }
  DrawOutputRows(OutputStyle::final);
  if (InputField) InputField->DrawView();
  // The framework may have drawn only a part of the view (clipped), so the next
  // run-mode redraw writes every row again.
  drawnRowsValid_ = false;
}

void RunView::Redraw() {
  if (SourcePanel) Draw();
  else DrawChangedOutputRows();
}

void RunView::ScrollToCurrent(std::uint8_t currentColor) {
  fw::Application* app = App();
  // One frame per line moved: both panels move by one row, then a pause.
  ShownRows.Follow(run_, Height(), [&](std::uint16_t top) {
    DrawSourceRows(top, currentColor);
    DrawOutputRows(OutputStyle::frame);
    if (app) app->Delay(ScrollFrameMs);
  });
}

void RunView::DrawSourceRows(std::uint16_t pos, std::uint8_t currentColor) {
  const int rows = Height();
  for (int row = 0; row < Size().y; ++row) {
    if (row >= rows) {  // below the rows in use
      WritePanelRow(*SourcePanel, row, 0, {}, PanelColor);
      continue;
    }
    const bool current = pos == run_.CurrentLinePos;
    const std::string_view line = run_.ReadLine(pos);
    WritePanelRow(*SourcePanel, row, 0, line, current ? currentColor : PanelColor);
  }
}

void RunView::DrawOutputRows(OutputStyle style) {
  for (int row = 0; row < Size().y; ++row) DrawOutputRow(row, style);
}

void RunView::DrawOutputRow(int row, OutputStyle style) {
  const bool inUse = row < Height();
  const std::string_view line = inUse ? run_.OutputLines[row].View() : std::string_view();
  WritePanelRow(*OutputPanel, row, style == OutputStyle::final ? 1 : 0, line, PanelColor);
}

void RunView::DrawChangedOutputRows() {
  for (int row = 0; row < Height(); ++row) {
    if (drawnRowsValid_ && run_.OutputLines[row] == drawnRows_[row]) continue;
    DrawOutputRow(row, OutputStyle::final);
    drawnRows_[row] = run_.OutputLines[row];
  }
  drawnRowsValid_ = true;
}

}  // namespace runui
