#include "editor/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "framework/file_names.h"

namespace ed {
namespace {

namespace fs = std::filesystem;

std::string NormalPath(const std::string& path) {
  return fs::path(path).lexically_normal().string();
}

// Closes a descriptor when it goes out of scope (unless Close() did already).
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  bool Close() {  // false when closing reports an error (data may not have been written)
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The permissions a new file gets from the user's file creation mask.
mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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
  FileHandle file(::open(fw::TextToName(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadStatus::openFailed;
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
    result.status = ReadStatus::tooLarge;
    return result;
  }
  // Read to the end rather than trusting the size: the file may change meanwhile.
  std::string bytes(maxSize + 1, '\0');
  std::size_t length = 0;
  while (length < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + length, bytes.size() - length);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::readFailed;
      return result;
    }
    length += static_cast<std::size_t>(n);
  }
  if (length > maxSize) {
    result.status = ReadStatus::tooLarge;
    return result;
  }
  bytes.resize(length);
  result.status = ReadStatus::ok;
  result.bytes = std::move(bytes);
  return result;
}

WriteStatus WriteProgramBytes(std::string_view path, std::span<const std::string_view> parts,
                              bool keepBackup) {
  if (path.empty()) return WriteStatus::createFailed;
  const std::string target = fw::TextToName(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Only a regular file is replaced: a directory, a pipe or a device stays what it is.
  // A file the user may not write stays as it is too, although the directory would
  // allow replacing it.
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return WriteStatus::createFailed;
  }

  fs::path directory = fs::path(target).parent_path();
  if (directory.empty()) directory = ".";
  std::string temporary = (directory / ".~XXXXXX").string();
  FileHandle file(::mkstemp(temporary.data()));
  if (file.get() < 0) return WriteStatus::createFailed;
  const auto fail = [&] {
    ::unlink(temporary.c_str());
    return WriteStatus::writeFailed;
  };
  ::fchmod(file.get(), exists ? (old.st_mode & 0777) : DefaultFileMode());
  for (std::string_view part : parts) {
    if (!WriteAll(file.get(), part)) return fail();
  }
  // A full disk may only show when the data is flushed or the file closed.
  if (::fsync(file.get()) != 0 || !file.Close()) return fail();

  const std::string backup = fw::TextToName(BackupPathOf(path));
  bool backedUp = false;
  // An older backup is only replaced by a newer one: with no previous file it stays.
  if (keepBackup && exists && backup != target) {
    ::unlink(backup.c_str());
    backedUp = ::rename(target.c_str(), backup.c_str()) == 0;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    if (backedUp) ::rename(backup.c_str(), target.c_str());
    return fail();
  }
  return WriteStatus::ok;
}

}  // namespace ed
