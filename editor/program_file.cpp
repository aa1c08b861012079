/*
 * Turns program paths into absolute and backup names and reads whole files under a size limit.
 * Paths are converted to file-system names just before each system call, and failures come back as
 * a status, with bytes filled only on success.
 */
#include "editor/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "editor/file_system.h"
#include "framework/file_names.h"

namespace ed {
namespace {

namespace fs = std::filesystem;

// Works on the text alone: "a/../b" becomes "b" without looking at the disk, even if "a" is a
// symbolic link.
std::string NormalPath(const std::string& path) {
  return fs::path(path).lexically_normal().string();
}

bool ParentDirectoryExists(std::string_view path) {
  fs::path directory = fs::path(fw::TextToName(path)).parent_path();
  // A bare file name has no parent part and refers to the current directory.
  if (directory.empty()) directory = ".";
  std::error_code error;
  return fs::is_directory(directory, error);
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  if (path.empty()) return {};
  if (path.front() == '/') return NormalPath(std::string(path));
  std::error_code error;
  const fs::path current = fs::current_path(error);
  const std::optional<std::string> directory = fw::NameToText(current.native());
  if (error || !directory) return std::string(path);
  return NormalPath(*directory + "/" + std::string(path));
}

std::string BackupPathOf(std::string_view path) {
  return fs::path(path).replace_extension(".BAK").string();
}

bool RegularFileExists(std::string_view path) {
  struct stat info {};
  return ::stat(fw::TextToName(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ReadResult ReadProgramBytes(std::string_view path, std::size_t maxSize) {
  ReadResult result;
  // Non-blocking, so that a named pipe given as a file cannot hold the program.
  Descriptor file(SystemFiles(), SystemFiles().Open(fw::TextToName(path), O_RDONLY | O_NONBLOCK));
  struct stat info {};
  if (file.get() < 0) {
    result.status = errno == ENOENT && ParentDirectoryExists(path) ? ReadStatus::Missing
                                                                   : ReadStatus::OpenFailed;
    return result;
  }
  // Checks the opened descriptor, not the path, so the answer concerns the very file that is read
  // below.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadStatus::OpenFailed;
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  // Read to the end rather than trusting the size: the file may change meanwhile.
  std::string bytes(maxSize + 1, '\0');
  std::size_t length = 0;
  // The buffer holds one byte more than the limit: with maxSize 100, reading a 101st byte shows
  // that the file grew past it after the size check.
  while (length < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + length, bytes.size() - length);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came; try again.
      if (errno == EINTR) continue;
      result.status = ReadStatus::ReadFailed;
      return result;
    }
    length += static_cast<std::size_t>(n);
  }
  if (length > maxSize) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  bytes.resize(length);
  result.status = ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace ed
