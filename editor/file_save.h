// Saving a program file so that its name always holds either the previous or
// the new complete text, whatever fails or wherever the program is stopped.
#pragma once

#include <sys/types.h>

#include <span>
#include <string_view>

#include "editor/file_system.h"

namespace ed {

enum class WriteStatus {
  ok,
  okWithoutBackup,  // written, but the previous file could not be kept as the backup
  createFailed,     // no file can be made there (no such directory, no permission, not a file)
  writeFailed,      // writing or putting the new file in place failed; the file is as it was
};

// Writes the parts, one after the other, as the file at path (CP866). A path
// through symbolic links saves the file they lead to and keeps the links.
//
// The new text goes to a temporary file beside the file (".NAME.~XXXXXX"), gets
// the previous file's owner, group and mode, and replaces the file by a rename
// only when all of it is on disk. With keepBackup the previous file becomes
// BackupPathOf(path): its second name is made first (a hard link, else a copy),
// and the older backup is replaced only after the new text is in place, so a
// failure anywhere keeps both the file and the older backup.
//
// Where no temporary file can be made beside a file that may be written (a
// read-only directory), and where the new file could not keep the previous
// one's owner or mode, the file is written in place: its old contents are kept in memory
// and written back when anything fails. No backup is made then.
//
// A file that does not exist yet gets the permissions the user's file creation
// mask allows, and none beyond newFileLimit (a copy of a file takes the file's, so
// no one reads the copy whom the file keeps out).
WriteStatus WriteProgramBytes(std::string_view path, std::span<const std::string_view> parts,
                              bool keepBackup, FileSystem& files = SystemFiles(),
                              mode_t newFileLimit = 0777);

}  // namespace ed
