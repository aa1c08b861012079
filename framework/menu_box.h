// A drop-down menu box: a framed column of items, one of them highlighted. The
// menu bar opens and closes the boxes while it runs; a box only draws itself and
// tells which item lies under a point.
#pragma once

#include <vector>

#include "framework/menu.h"
#include "framework/view.h"

namespace fw {

class MenuBox : public View {
 public:
  // A box showing `items` with its top-left corner near `origin`, kept inside
  // `limits` (both in the owner's coordinates).
  MenuBox(const std::vector<MenuItem>& items, Point origin, const Rect& limits);

  void Draw() override;
  Palette GetPalette() const override { return MenuPalette(); }
  std::uint16_t GetHelpCtx() const override;

  const std::vector<MenuItem>& Items() const { return items_; }
  int current = -1;  // highlighted item, or -1
  // The item in the row under a point in owner coordinates, or -1.
  int ItemAt(Point ownerPoint) const;
  // The next item from `from` in a direction that is not a separator, or -1.
  int NextItem(int from, int step) const;

 private:
  const std::vector<MenuItem>& items_;
};

// True when the item can be chosen now.
bool ItemEnabled(const View& view, const MenuItem& item);

}  // namespace fw
