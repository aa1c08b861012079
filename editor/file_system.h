// The file-system calls that change files, behind one class so that a test can
// make any one of them fail (or stop the program there) and check that nothing
// was lost. The program uses SystemFiles(), which lets every call through.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace ed {

enum class FileCall {
  open,
  makeTemporary,
  read,
  write,
  truncate,
  sync,
  close,
  changeMode,
  changeOwner,
  link,
  rename,
  unlink,
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // As the POSIX calls of the same purpose: -1 (or false) with errno on failure.
  int Open(const std::string& path, int flags, mode_t mode = 0);
  // mkstemp: pattern ends in "XXXXXX", which becomes the name made.
  int MakeTemporary(std::string& pattern);
  ssize_t Read(int fd, void* data, std::size_t size);
  ssize_t WriteAt(int fd, const void* data, std::size_t size, off_t offset);
  int Truncate(int fd, off_t length);
  int Sync(int fd);
  int Close(int fd);  // the descriptor is released even when it reports failure
  int ChangeMode(int fd, mode_t mode);
  int ChangeOwner(int fd, uid_t owner, gid_t group);
  int Link(const std::string& from, const std::string& to);
  int Rename(const std::string& from, const std::string& to);
  int Unlink(const std::string& path);

 protected:
  // Asked before each call: false makes the call fail with errno as Allow set
  // it. Lets every call through.
  virtual bool Allow(FileCall call);
};

// The real file system.
FileSystem& SystemFiles();

// Closes a descriptor through the file system when it goes out of scope.
class Descriptor {
 public:
  Descriptor(FileSystem& files, int fd) : files_(files), fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) files_.Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {  // false when closing reports an error (data may not have been written)
    const int fd = fd_;
    fd_ = -1;
    return files_.Close(fd) == 0;
  }

 private:
  FileSystem& files_;
  int fd_;
};

}  // namespace ed
