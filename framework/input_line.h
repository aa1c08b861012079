// A single-line text input of at most maxLen characters (CP866), scrolled
// within its width: the text stands between column 1 and the last column but
// one, with arrows in the first and last column when text lies beyond them.
// Keys: characters (replacing the selection), Left/Right/Home/End (with Shift
// they extend the selection), Backspace, Del, Ins (overwrite). A paste inserts
// its first line. Gaining the focus selects the whole text.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;

  const std::string& Text() const { return data_; }
  void SetText(std::string_view text);  // cut to maxLen; cursor at the end
  void SelectAll(bool enable);

  const int maxLen;

 private:
  int TextWidth() const { return Size().x - 2; }
  void InsertText(std::string_view text);
  bool DeleteSelection();
  void MoveCursor(int pos, bool extend);
  void AdjustScroll();
  int PositionAt(Point screen) const;

  std::string data_;
  int curPos_ = 0;
  int firstPos_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
  int anchor_ = 0;
  bool overwrite_ = false;
};

}  // namespace fw
