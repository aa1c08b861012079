// A list box: a list viewer over a sorted string list that it owns.
#pragma once

#include "framework/list_viewer.h"
#include "framework/string_list.h"

namespace fw {

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int numCols, ScrollBar* scrollBar);

  // Shows a new list, with the focus on its first item.
  void NewList(StringList list);
  const StringList& List() const { return list_; }

  std::string GetText(int item, int width) const override;

 private:
  StringList list_;
};

}  // namespace fw
