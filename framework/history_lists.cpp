/*
 * Keeps a capped, newest-first list of distinct texts for each number.
 */
#include "framework/history_lists.h"

#include <algorithm>

namespace fw {

void HistoryLists::Add(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string>& list = lists_[id];
  const auto old = std::find(list.begin(), list.end(), text);
  if (old != list.end()) list.erase(old);
  list.insert(list.begin(), std::string(text));
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
}

const std::vector<std::string>& HistoryLists::Entries(std::uint8_t id) const {
  // One shared empty list lets a lookup return a reference without adding an entry to the map.
  static const std::vector<std::string> kNone;
  const auto it = lists_.find(id);
  return it == lists_.end() ? kNone : it->second;
}

}  // namespace fw
