/*
 * Breaks a text into rows and draws them in one colour, padded to the view's width. Draw wraps the
 * text anew, so a changed size or GetText result needs no stored rows refreshed.
 */
#include "framework/static_text.h"

namespace fw {

std::vector<std::string> WrapText(std::string_view text, int width, bool newlineBreaks) {
  std::vector<std::string> rows;
  if (width <= 0) return rows;
  const std::size_t w = static_cast<std::size_t>(width);
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = newlineBreaks ? text.find('\n', start) : std::string_view::npos;
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    // An empty paragraph still makes a row: an empty text gives one, and "a\n" gives "a" and a
    // blank row.
    if (para.empty()) rows.emplace_back();
    std::size_t q = 0;
    while (q < para.size()) {
      if (para.size() - q <= w) {
        rows.emplace_back(para.substr(q));
        break;
      }
      // The search includes the column just past the row, so a word ending exactly at the edge
      // stays whole: "abc def" at width 3 gives "abc" and "def".
      const std::size_t space = para.rfind(' ', q + w);
      // A word longer than the row, such as a file path, breaks after its last
      // '/' that fits, so that no name is cut in two; other words are cut.
      const std::size_t slash = para.rfind('/', q + w - 1);
      // Break positions at or before q are refused, so end always lies beyond q and the loop moves
      // on.
      std::size_t end = space != std::string_view::npos && space > q   ? space
                        : slash != std::string_view::npos && slash > q ? slash + 1
                                                                       : q + w;
      while (end > q + 1 && para[end - 1] == ' ') --end;  // no spaces at a row's end
      rows.emplace_back(para.substr(q, end - q));
      q = end;
      while (q < para.size() && para[q] == ' ') ++q;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return rows;
}

StaticText::StaticText(const Rect& bounds, std::string_view text) : View(bounds), text_(text) {}

void StaticText::SetText(std::string_view text) {
  text_ = text;
  DrawView();
}

void StaticText::Draw() {
  const int w = Size().x;
  const std::uint8_t color = MapColor(dpStaticText);
  const std::vector<std::string> rows = WrapText(GetText(), w, newlineBreaks);
  DrawBuffer b(w);
  for (int y = 0; y < Size().y; ++y) {
    b.MoveChar(0, ' ', color, w);
    if (y < static_cast<int>(rows.size())) {
      const int len = static_cast<int>(rows[y].size());
      b.MoveStr(centered ? (w - len) / 2 : 0, rows[y], color);
    }
    WriteBuf(0, y, w, 1, b);
  }
}

}  // namespace fw
