/*
 * Feeds a list viewer from a string list it owns, replacing items and range together.
 */
#include "framework/list_box.h"

namespace fw {

ListBox::ListBox(const Rect& bounds, int numCols_, ScrollBar* scrollBar)
    : ListViewer(bounds, numCols_, scrollBar) {}

void ListBox::NewList(StringList list) {
  list_ = std::move(list);
  // The new list is already in place here, because SetRange redraws through GetText.
  SetRange(list_.Count());
  FocusItem(0);
}

std::string ListBox::GetText(int item, int width) const {
  if (item < 0 || item >= list_.Count() || width <= 0) return {};
  return list_.At(item).substr(0, static_cast<std::size_t>(width));
}

}  // namespace fw
