// Static text: a text broken into rows at spaces to fit the view's width (a
// word longer than the width is cut into pieces; '\n' starts a new row), drawn
// from the top row down; rows beyond the last row of the view are not shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace fw {

// The rows of a text broken at spaces to fit `width` columns. Leading spaces of
// the text are kept; the spaces at a break are dropped.
std::vector<std::string> WrapText(std::string_view text, int width);

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string_view text);

  void Draw() override;
  virtual std::string GetText() const { return text_; }
  void SetText(std::string_view text);

  bool centered = false;  // each row centred in the width

 private:
  std::string text_;
};

}  // namespace fw
