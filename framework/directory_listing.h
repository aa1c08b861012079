// Reading a directory for the file dialog: its parent (".."), its
// subdirectories and its regular files that match a wildcard, hidden names
// (starting with a dot) left out, sorted with ".." first, then the
// directories, then the files, each by name in either case.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct FileEntry {
  std::string name;          // the CP866 text shown (marked where it has no CP866 form)
  std::string native;        // the name in the file system
  bool directory = false;    // a directory, or ".."
  bool choosable = true;     // the shown name stands exactly for the native one
  std::uintmax_t size = 0;   // bytes (files only)
  std::time_t modified = 0;  // last modification
};

enum class ListingStatus {
  Ok,
  TooMany,  // the directory holds more than kMaxListedEntries: the first ones are listed
  Failed,   // the directory cannot be read
};

inline constexpr std::size_t kMaxListedEntries = 4096;

ListingStatus ListDirectory(const std::filesystem::path& dir, std::string_view wildcard,
                            std::vector<FileEntry>& entries);

}  // namespace fw
