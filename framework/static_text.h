// Static text: a text broken into rows at spaces to fit the view's width (a
// word longer than the width is cut into pieces; '\n' starts a new row), drawn
// from the top row down; rows beyond the last row of the view are not shown.
// A text that shows arbitrary bytes (a character the user typed) can have its
// '\n' shown as a character instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace fw {

// The rows of a text broken at spaces to fit `width` columns; a word longer
// than a row breaks after a '/' where it can (a path stays readable), else it
// is cut. Leading spaces of the text are kept; the spaces at a break are dropped. With
// `newlineBreaks` false a '\n' is an ordinary character.
std::vector<std::string> WrapText(std::string_view text, int width, bool newlineBreaks = true);

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string_view text);

  void Draw() override;
  virtual std::string GetText() const { return text_; }
  void SetText(std::string_view text);

  bool centered = false;      // each row centred in the width
  bool newlineBreaks = true;  // '\n' starts a new row; otherwise it is shown

 private:
  std::string text_;
};

}  // namespace fw
