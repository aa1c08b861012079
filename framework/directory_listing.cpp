/*
 * Reads one directory into a list of entries to show and choose from. ListDirectory filters while
 * it iterates, builds each entry with MakeEntry and sorts only at the end, so a list cut short
 * holds the entries met first, not the first by name. A failure halfway leaves some entries in the
 * vector, so the status decides whether they count.
 */
#include "framework/directory_listing.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "framework/file_names.h"
#include "framework/keys.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Returns 0 when the time cannot be read. The file clock may have its own epoch, so the value goes
// through system time before it becomes a time_t.
std::time_t ModifiedTime(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(path, ec);
  if (ec) return 0;
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

FileEntry MakeEntry(std::string native, bool directory) {
  FileEntry e;
  e.name = NameToShownText(native);
  e.choosable = NameToText(native).has_value();
  e.native = std::move(native);
  e.directory = directory;
  return e;
}

// Compares two CP866 texts with letters in upper case: <0, 0 or >0.
int CompareUpper(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ua = UpperCp866(static_cast<std::uint8_t>(a[i]));
    const int ub = UpperCp866(static_cast<std::uint8_t>(b[i]));
    if (ua != ub) return ua - ub;
  }
  // The common part is equal here, so the shorter text comes first: "AB" against "ABC" gives 0 - 1
  // = -1.
  return static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size());
}

// Sorting order: "..", directories, files; then the name in upper case; then
// the bytes, so that names differing only in case keep a fixed order.
bool Before(const FileEntry& a, const FileEntry& b) {
  auto rank = [](const FileEntry& e) { return e.native == ".." ? 0 : e.directory ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  if (const int c = CompareUpper(a.name, b.name); c != 0) return c < 0;
  return a.native < b.native;
}

}  // namespace

ListingStatus ListDirectory(const fs::path& dir, std::string_view wildcard,
                            std::vector<FileEntry>& entries) {
  entries.clear();
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return ListingStatus::Failed;
  ListingStatus status = ListingStatus::Ok;
  // The root has no relative path and so gets no ".." entry.
  if (dir.has_relative_path()) {
    FileEntry up = MakeEntry("..", true);
    up.modified = ModifiedTime(dir.parent_path());
    entries.push_back(std::move(up));
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return ListingStatus::Failed;
    std::string native = it->path().filename().native();
    if (native.empty() || native[0] == '.') continue;
    std::error_code statError;
    const fs::file_status st = it->status(statError);
    if (statError) continue;  // e.g. a link to nothing
    const bool directory = fs::is_directory(st);
    if (!directory && !fs::is_regular_file(st)) continue;  // devices, pipes, sockets
    FileEntry e = MakeEntry(std::move(native), directory);
    if (!directory && !MatchesWildcard(e.name, wildcard)) continue;
    // Tested after the filters, so hidden or unmatched names do not count but ".." does: with 4096
    // entries held, one more match gives TooMany.
    if (entries.size() >= kMaxListedEntries) {
      status = ListingStatus::TooMany;
      break;
    }
    if (!directory) e.size = it->file_size(statError);
    // A failed file_size returns the largest value of its type, which must not be shown as a size.
    if (statError) e.size = 0;
    e.modified = ModifiedTime(it->path());
    entries.push_back(std::move(e));
  }
  // A failed increment makes the iterator equal to the end, so the loop stops without testing ec
  // in its body.
  if (ec) return ListingStatus::Failed;
  std::sort(entries.begin(), entries.end(), Before);
  return status;
}

}  // namespace fw
