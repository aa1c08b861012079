// Program files on disk: paths made absolute, the backup name, and reading a
// file whole, byte for byte (file_save.h writes them). Paths are CP866 inside the program, as
// every text is; they become the file system's UTF-8 names only here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ed {

// The path made absolute against the current directory, with "." and ".."
// steps resolved. An empty path stays empty. When the current directory has no
// CP866 form the path is returned as given (it still names the same file).
std::string AbsolutePath(std::string_view path);

// The path with its extension replaced by ".BAK" (PROG.ALG -> PROG.BAK).
std::string BackupPathOf(std::string_view path);

enum class ReadStatus {
  ok,
  missing,     // no such file, in a directory that exists: a new file
  openFailed,  // not readable, not a regular file (a directory, a device), no such directory
  tooLarge,    // more than the limit
  readFailed,  // an error while reading
};

struct ReadResult {
  ReadStatus status = ReadStatus::openFailed;
  std::string bytes;  // the whole file when status is ok
};

// True when a regular file is at path (readable or not).
bool RegularFileExists(std::string_view path);

// Reads the file at path; a file of more than maxSize bytes is refused.
ReadResult ReadProgramBytes(std::string_view path, std::size_t maxSize);

}  // namespace ed
