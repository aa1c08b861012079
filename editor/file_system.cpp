/*
 * Passes file operations to POSIX calls, asking Allow first. A refusal returns -1 like a failed
 * call, but errno is then whatever Allow left, which matters to callers that test for EINTR or
 * EACCES.
 */
#include "editor/file_system.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ed {

bool FileSystem::Allow(FileCall) { return true; }

int FileSystem::Open(const std::string& path, int flags, mode_t mode) {
  return Allow(FileCall::open) ? ::open(path.c_str(), flags | O_CLOEXEC, mode) : -1;
}

// mkostemp overwrites the trailing XXXXXX in pattern, so the caller's string ends up holding the
// real name.
int FileSystem::MakeTemporary(std::string& pattern) {
  return Allow(FileCall::makeTemporary) ? ::mkostemp(pattern.data(), O_CLOEXEC) : -1;
}

ssize_t FileSystem::Read(int fd, void* data, std::size_t size) {
  return Allow(FileCall::read) ? ::read(fd, data, size) : -1;
}

// pwrite neither uses nor moves the descriptor's file position, so WriteInPlace can read to the
// end and then write from offset 0.
ssize_t FileSystem::WriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  return Allow(FileCall::write) ? ::pwrite(fd, data, size, offset) : -1;
}

int FileSystem::Truncate(int fd, off_t length) {
  return Allow(FileCall::truncate) ? ::ftruncate(fd, length) : -1;
}

int FileSystem::Sync(int fd) { return Allow(FileCall::sync) ? ::fsync(fd) : -1; }

// The descriptor is closed even when Allow refuses, so a reported failure does not leak it.
int FileSystem::Close(int fd) {
  if (Allow(FileCall::close)) return ::close(fd);
  ::close(fd);
  return -1;
}

int FileSystem::ChangeMode(int fd, mode_t mode) {
  return Allow(FileCall::changeMode) ? ::fchmod(fd, mode) : -1;
}

int FileSystem::ChangeOwner(int fd, uid_t owner, gid_t group) {
  return Allow(FileCall::changeOwner) ? ::fchown(fd, owner, group) : -1;
}

int FileSystem::Link(const std::string& from, const std::string& to) {
  return Allow(FileCall::link) ? ::link(from.c_str(), to.c_str()) : -1;
}

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return Allow(FileCall::rename) ? ::rename(from.c_str(), to.c_str()) : -1;
}

int FileSystem::Unlink(const std::string& path) {
  return Allow(FileCall::unlink) ? ::unlink(path.c_str()) : -1;
}

FileSystem& SystemFiles() {
  static FileSystem files;
  return files;
}

}  // namespace ed
