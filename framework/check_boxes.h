// Check boxes: a cluster of items, each shown as " [X] text" with a hot letter
// between tildes, laid out top to bottom in columns of the view's height. The
// value is a bit mask: bit i is set while item i is checked (at most 16 items).
// Space toggles the current item, the arrows move between items, a click
// toggles the item under the mouse, and the hot letter (with Alt from anywhere
// in the dialog, alone when the focused view leaves it) focuses and toggles its
// item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/view.h"

namespace fw {

class CheckBoxes : public View {
 public:
  CheckBoxes(const Rect& bounds, std::vector<std::string> items);

  std::uint16_t Value() const { return value_; }
  void SetValue(std::uint16_t value);
  bool Mark(int item) const { return item >= 0 && item < kMaxItems && (value_ >> item) & 1; }
  // Toggles an item.
  void Press(int item);
  int Current() const { return sel_; }

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;

  static constexpr int kMaxItems = 16;

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  int Rows() const { return Size().y > 0 ? Size().y : 1; }
  int ColumnX(int column) const;  // left edge of a column of items
  int ItemAt(Point local) const;  // -1 when no item is there
  int HotItem(const KeyDownEvent& key) const;
  void MoveSel(int item);

  std::vector<std::string> items_;
  std::uint16_t value_ = 0;
  int sel_ = 0;
};

}  // namespace fw
