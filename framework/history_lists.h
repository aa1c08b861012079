// The history lists of input lines, identified by number: the texts accepted in
// each, newest first, without repeats. They are kept for the program's
// lifetime (the application owns them) and never stored.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class HistoryLists {
 public:
  // Puts a text at the front of list `id` (an equal older entry moves there);
  // empty texts are not kept, and the oldest entries go beyond kMaxEntries.
  void Add(std::uint8_t id, std::string_view text);
  // The entries of list `id`, newest first (empty for an unused number).
  const std::vector<std::string>& Entries(std::uint8_t id) const;

  static constexpr std::size_t kMaxEntries = 20;

 private:
  std::map<std::uint8_t, std::vector<std::string>> lists_;
};

}  // namespace fw
