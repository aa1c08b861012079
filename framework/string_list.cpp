#include "framework/string_list.h"

#include <algorithm>

namespace fw {

// std::string_view compares through char_traits<char>, which orders bytes as
// unsigned values: exactly the order of the CP866 character codes.

StringList::StringList(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) Insert(text);
}

std::vector<std::string>::const_iterator StringList::LowerBound(std::string_view text) const {
  return std::lower_bound(
      items_.begin(), items_.end(), text,
      [](const std::string& item, std::string_view t) { return std::string_view(item) < t; });
}

bool StringList::Insert(std::string_view text) {
  const auto it = LowerBound(text);
  if (it != items_.end() && *it == text) return false;
  items_.insert(it, std::string(text));
  return true;
}

int StringList::IndexOf(std::string_view text) const {
  const auto it = LowerBound(text);
  return it != items_.end() && *it == text ? static_cast<int>(it - items_.begin()) : -1;
}

}  // namespace fw
