#include "editor/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "editor/program_file.h"
#include "framework/file_names.h"

namespace ed {
namespace {

namespace stdfs = std::filesystem;

bool WriteAllAt(FileSystem& files, int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = files.WriteAt(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// Writes the parts from the start of the file and cuts it after them.
bool WriteWhole(FileSystem& files, int fd, std::span<const std::string_view> parts) {
  off_t offset = 0;
  for (std::string_view part : parts) {
    if (!WriteAllAt(files, fd, part, offset)) return false;
    offset += static_cast<off_t>(part.size());
  }
  return files.Truncate(fd, offset) == 0 && files.Sync(fd) == 0;
}

bool ReadAll(FileSystem& files, int fd, std::string& bytes) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = files.Read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

// The file a path leads to once symbolic links are followed (it need not exist
// yet); the path itself when it is no link.
std::string FollowLinks(std::string path) {
  constexpr int kLinkLimit = 40;  // as the system's own limit on a chain of links
  for (int i = 0; i < kLinkLimit; ++i) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const stdfs::path target = stdfs::read_symlink(path, error);
    if (error) return path;
    path = (stdfs::path(path).parent_path() / target).lexically_normal().string();
  }
  return path;
}

// The permissions a new file gets from the user's file creation mask.
mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the new file the previous one's owner and group where the process may.
// False when the owner cannot be kept (another user's file we may only write).
bool KeepOwner(FileSystem& files, int fd, const struct stat& old) {
  if (files.ChangeOwner(fd, old.st_uid, old.st_gid) == 0) return true;
  files.ChangeOwner(fd, static_cast<uid_t>(-1), old.st_gid);  // the group, if we are in it
  return old.st_uid == ::geteuid();
}

// Writes the file where it stands, putting the old contents back on failure.
WriteStatus WriteInPlace(FileSystem& files, const std::string& target,
                         std::span<const std::string_view> parts) {
  Descriptor file(files, files.Open(target, O_RDWR));
  std::string old;
  if (file.get() < 0 || !ReadAll(files, file.get(), old)) return WriteStatus::createFailed;
  if (!WriteWhole(files, file.get(), parts)) {
    const std::string_view previous[] = {old};
    WriteWhole(files, file.get(), previous);
    return WriteStatus::writeFailed;
  }
  // Flushed: the new text is on disk, whatever closing reports.
  return WriteStatus::okWithoutBackup;
}

// Copies the file at from to the new file to; false (and no file to) on failure.
bool CopyFile(FileSystem& files, const std::string& from, const std::string& to, mode_t mode) {
  std::string bytes;
  {
    Descriptor source(files, files.Open(from, O_RDONLY));
    if (source.get() < 0 || !ReadAll(files, source.get(), bytes)) return false;
  }
  Descriptor copy(files, files.Open(to, O_WRONLY | O_CREAT | O_EXCL, mode));
  if (copy.get() < 0) return false;
  const std::string_view parts[] = {bytes};
  if (WriteWhole(files, copy.get(), parts) && copy.Close()) return true;
  files.Unlink(to);
  return false;
}

// A second name beside target for its present contents, to become the backup:
// a hard link, or a copy where links cannot be made. Empty when neither worked.
std::string StageBackup(FileSystem& files, const std::string& target, const std::string& backup,
                        std::string_view uniquePart, mode_t mode) {
  const stdfs::path backupPath(backup);
  const std::string name = std::string(".").append(backupPath.filename().string()).append(".~");
  std::string staged = (backupPath.parent_path() / name).string().append(uniquePart);
  if (files.Link(target, staged) == 0 || CopyFile(files, target, staged, mode)) return staged;
  return {};
}

}  // namespace

WriteStatus WriteProgramBytes(std::string_view path, std::span<const std::string_view> parts,
                              bool keepBackup, FileSystem& files, mode_t newFileLimit) {
  if (path.empty()) return WriteStatus::createFailed;
  const std::string target = FollowLinks(fw::TextToName(path));
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Only a regular file is replaced: a directory, a pipe or a device stays what it is.
  // A file the user may not write stays as it is too, although the directory would
  // allow replacing it.
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return WriteStatus::createFailed;
  }

  const stdfs::path targetPath(target);
  const std::string name =
      std::string(".").append(targetPath.filename().string()).append(".~XXXXXX");
  std::string temporary = (targetPath.parent_path() / name).string();
  const auto inPlace = [&] {
    const WriteStatus status = WriteInPlace(files, target, parts);
    return status == WriteStatus::okWithoutBackup && !keepBackup ? WriteStatus::ok : status;
  };
  Descriptor file(files, files.MakeTemporary(temporary));
  if (file.get() < 0) {
    const bool directoryLocked = errno == EACCES || errno == EPERM;
    return exists && directoryLocked ? inPlace() : WriteStatus::createFailed;
  }
  const auto fail = [&] {
    files.Unlink(temporary);
    return WriteStatus::writeFailed;
  };
  // After the owner: changing it may clear the set-user and set-group bits. A
  // new file that cannot take the usual mode keeps what the file system gives
  // it (some, as on memory sticks, allow no other).
  const bool ownerKept = !exists || KeepOwner(files, file.get(), old);
  const mode_t mode = exists ? (old.st_mode & 07777) : DefaultFileMode() & newFileLimit;
  const bool modeKept = ownerKept && (files.ChangeMode(file.get(), mode) == 0 || !exists);
  if (!modeKept) {
    file.Close();
    files.Unlink(temporary);
    return inPlace();
  }
  // A full disk may only show when the data is flushed or the file closed.
  if (!WriteWhole(files, file.get(), parts) || !file.Close()) return fail();

  const std::string backup = stdfs::path(target).replace_extension(".BAK").string();
  const bool backupWanted = keepBackup && exists && backup != target;
  const std::string staged =
      backupWanted ? StageBackup(files, target, backup, temporary.substr(temporary.size() - 6),
                                 old.st_mode & 0777)
                   : std::string();
  if (files.Rename(temporary, target) != 0) {
    if (!staged.empty()) files.Unlink(staged);
    return fail();
  }
  if (!backupWanted) return WriteStatus::ok;
  if (!staged.empty() && files.Rename(staged, backup) == 0) return WriteStatus::ok;
  if (!staged.empty()) files.Unlink(staged);
  return WriteStatus::okWithoutBackup;
}

}  // namespace ed
