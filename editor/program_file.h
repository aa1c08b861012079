// Program files on disk: paths made absolute, the backup name, and reading and
// writing a file whole, byte for byte. Paths are CP866 inside the program, as
// every text is; they become the file system's UTF-8 names only here.
#pragma once

#include <cstdint>
#include <span>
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
  openFailed,  // missing, not readable, or not a regular file (a directory, a device)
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

enum class WriteStatus {
  ok,
  createFailed,  // no file can be made there (no such directory, no permission, not a file)
  writeFailed,   // writing or putting the new file in place failed
};

// Writes the parts, one after the other, as the file at path. The new text goes
// to a temporary file in the same directory first and replaces the file only
// when all of it was written, so a failure leaves the previous file as it was.
// With keepBackup the previous file becomes BackupPathOf(path), replacing an
// older backup; a missing previous file or a backup that cannot be made does
// not stop the save.
WriteStatus WriteProgramBytes(std::string_view path, std::span<const std::string_view> parts,
                              bool keepBackup);

}  // namespace ed
