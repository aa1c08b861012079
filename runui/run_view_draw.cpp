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

constexpr char LF = 10;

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

void RunView::ReadPrevLine(std::uint16_t& pos) const {
  // Offsets 0 and 1 lie in the first line (a line starts at 0 or after its CR
  // and the byte after it); stopping there keeps every scroll loop finite even
  // when the text begins with an LF.
  if (pos <= 1) {
    pos = 0;
    return;
  }
  const std::string_view text = run_.SourceText;
  const auto byteAt = [&](std::uint16_t p) { return p < run_.SourceLength ? text[p] : '\0'; };
  std::uint16_t p = static_cast<std::uint16_t>(pos - 2);  // back over the CR LF before
  while (p > 0 && byteAt(p) != LF) --p;
  if (byteAt(p) == LF) ++p;
  pos = p;
}

std::int16_t RunView::CountLinesToCurrent() const {
  constexpr std::int16_t limit = INT16_MAX;
  const std::uint16_t current = run_.CurrentLinePos;
  std::int16_t count = 0;
  if (current > LastShownPos) {
    for (std::uint16_t p = LastShownPos; p < current && count < limit; ++count) run_.ReadLine(p);
    return count;
  }
  if (current < FirstShownPos) {
    for (std::uint16_t p = FirstShownPos; p > current && count < limit; ++count) ReadPrevLine(p);
    return static_cast<std::int16_t>(-count);
  }
  return 0;
}

void RunView::Draw() {
  if (SourcePanel) {
    const std::uint8_t currentColor = run_.HighlightCurrent ? CurrentLineColor : PanelColor;
    ScrollToCurrent(currentColor);
    DrawSourceRows(TopLinePos, currentColor, true);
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
  const int rows = Height();
  std::uint16_t pos = TopLinePos;
  for (int row = 0; row < rows; ++row) {
    if (pos == run_.CurrentLinePos) return;  // visible: nothing scrolls
    run_.ReadLine(pos);
  }
  // The top that puts the current line on the bottom row, or as low as the
  // start of the text allows.
  std::uint16_t newTop = run_.CurrentLinePos;
  for (int row = 1; row < rows; ++row) ReadPrevLine(newTop);
  const std::int16_t direction = CountLinesToCurrent();
  if (direction == 0) return;
  fw::Application* app = App();
  // One frame per line moved: both panels move by one row, then a pause.
  const auto frame = [&](std::uint16_t top, std::int16_t rowsMoved) {
    DrawSourceRows(top, currentColor, false);
    interp::ScrollOutput(run_, rowsMoved);
    DrawOutputRows(OutputStyle::frame);
    if (app) app->Delay(ScrollFrameMs);
  };
  std::uint16_t top = TopLinePos;
  if (direction > 0) {
    while (top < newTop) {
      run_.ReadLine(top);
      frame(top, 1);
    }
  } else {
    while (top > newTop) {
      ReadPrevLine(top);
      frame(top, -1);
    }
  }
  TopLinePos = newTop;
}

void RunView::DrawSourceRows(std::uint16_t pos, std::uint8_t currentColor, bool atRest) {
  const int rows = Height();
  for (int row = 0; row < Size().y; ++row) {
    if (row >= rows) {  // below the rows in use
      WritePanelRow(*SourcePanel, row, 0, {}, PanelColor);
      continue;
    }
    const std::uint16_t start = pos;
    const std::string_view line = run_.ReadLine(pos);
    std::uint8_t color = PanelColor;
    if (start == run_.CurrentLinePos) {
      run_.OutputRow = static_cast<std::uint8_t>(row);
      color = currentColor;
    }
    if (atRest && row == 0) FirstShownPos = start;
    if (atRest && row == rows - 1) LastShownPos = start;
    WritePanelRow(*SourcePanel, row, 0, line, color);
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
