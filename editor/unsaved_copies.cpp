#include "editor/unsaved_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "charset/literal.h"
#include "editor/program_file.h"
#include "framework/file_names.h"

namespace ed {
namespace {

namespace stdfs = std::filesystem;

constexpr std::string_view kEmergencySuffix = ".save";
constexpr int kEmergencyCopies = 9;                // NAME.save, NAME.save2 ... NAME.save9
constexpr std::size_t kTemporaryUniqueLength = 6;  // the XXXXXX of the save's temporary name

// A regular file of this user's at the native path.
bool OwnRegularFile(const std::string& native) {
  struct stat info {};
  return ::lstat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// The emergency copy numbered n, from 1 to kEmergencyCopies, of the text of path.
std::string EmergencyCopyName(std::string_view path, int n) {
  std::string name = path.empty() ? AbsolutePath("БЕЗЫМЯННЫЙ"_cp) : std::string(path);
  name += kEmergencySuffix;
  if (n > 1) name += std::to_string(n);
  return name;
}

}  // namespace

std::string EmergencyCopyPath(std::string_view path) {
  // A copy left from an earlier time may not have been looked at yet: it stays.
  for (int n = 1; n < kEmergencyCopies; ++n) {
    std::string name = EmergencyCopyName(path, n);
    struct stat info {};
    if (::lstat(fw::TextToName(name).c_str(), &info) != 0) return name;
  }
  return EmergencyCopyName(path, kEmergencyCopies);
}

std::vector<std::string> UnsavedCopiesOf(std::string_view path) {
  std::vector<std::string> copies;
  for (int n = 1; n <= kEmergencyCopies; ++n) {
    const std::string emergency = EmergencyCopyName(path, n);
    if (OwnRegularFile(fw::TextToName(emergency))) copies.push_back(emergency);
  }
  if (path.empty()) return copies;

  const stdfs::path native(fw::TextToName(path));
  const std::string prefix = std::string(".").append(native.filename().string()).append(".~");
  std::error_code error;
  for (const auto& entry : stdfs::directory_iterator(native.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kTemporaryUniqueLength || !name.starts_with(prefix) ||
        !OwnRegularFile(entry.path().string())) {
      continue;
    }
    if (const std::optional<std::string> text = fw::NameToText(entry.path().native())) {
      copies.push_back(*text);
    }
  }
  return copies;
}

}  // namespace ed
