// A sorted list of strings without duplicates, ordered by character code (the
// CP866 byte values), as list boxes show it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string_view> texts);

  // Inserts at its place by character code; false (and no change) when the
  // text is already in the list.
  bool Insert(std::string_view text);
  // The index of the text, or -1.
  int IndexOf(std::string_view text) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  // The first position whose text is not below `text`.
  std::vector<std::string>::const_iterator LowerBound(std::string_view text) const;

  std::vector<std::string> items_;
};

}  // namespace fw
