// Program files on disk: absolute paths, backup names, reading with the size
// limit, and saving that never loses the previous version.
#include "editor/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charset/literal.h"
#include "editor/edit_buffer.h"
#include "editor/file_save.h"
#include "tests/editor/disk_full.h"
#include "tests/editor/temp_dir.h"

namespace ed::test {
namespace {

// Wraps one text as a list with a single part, the form WriteProgramBytes takes, and passes true
// as its last argument for all saves here. The tests using it check more than the returned status:
// they read the files back and compare the whole directory listing, so a stray temporary file or
// an unwanted backup fails them too.
WriteStatus Save(const std::string& path, std::string_view text) {
  const std::string_view parts[] = {text};
  return WriteProgramBytes(path, parts, true);
}

// An empty path stays empty instead of turning into the current directory. The "." and ".." steps
// are folded away, so "/a/./b/../c.alg" loses both "b" and the step back from it.
TEST(ProgramPath, MadeAbsoluteAndNormal) {
  // The relative cases are built from the directory the test runs in, so they hold wherever it is
  // started.
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string_view path;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"/a/./b/../c.alg", "/a/c.alg"},
      {"//a//b.alg", "/a/b.alg"},
      {"prog.alg", cwd + "/prog.alg"},
      {"../x/prog.alg", std::filesystem::path(cwd).parent_path().string() + "/x/prog.alg"},
  };
  for (const Case& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.expected) << c.path;
}

// Only the last extension of the file name is replaced, so "a.b.alg" keeps "a.b". In "/d.x/prog"
// the only dot belongs to the directory; cutting there would give "/d.BAK".
TEST(ProgramPath, BackupReplacesTheExtension) {
  struct Case {
    std::string_view path, backup;
  } cases[] = {
      {"/d/PROG.ALG", "/d/PROG.BAK"}, {"/d/prog.alg", "/d/prog.BAK"}, {"/d/prog", "/d/prog.BAK"},
      {"/d/a.b.alg", "/d/a.b.BAK"},   {"/d.x/prog", "/d.x/prog.BAK"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupPathOf(c.path), c.backup) << c.path;
}

// The limit is inclusive: kBlockSize bytes are read whole, and one byte more gives TooLarge with
// no bytes, not a shortened text. Missing means that the directory exists but the file does not; a
// missing directory is OpenFailed.
TEST(ProgramFileRead, SizeLimitAndOddFiles) {
  TempDir dir;
  std::string allBytes;
  // An int counter, since an 8-bit one would wrap at 255 and never end the loop. Zero bytes and
  // line ends must come back unchanged.
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  dir.Write("full.alg", std::string(kBlockSize, 'x'));
  dir.Write("over.alg", std::string(kBlockSize + 1, 'x'));
  dir.Write("empty.alg", "");
  dir.Write("binary.alg", allBytes);
  std::filesystem::create_directory(dir.File("dir.alg"));
  ::mkfifo(dir.File("pipe.alg").c_str(), 0600);
  struct Case {
    std::string_view name;
    ReadStatus status;
    std::string bytes;
  } cases[] = {
      {"full.alg", ReadStatus::Ok, std::string(kBlockSize, 'x')},
      {"over.alg", ReadStatus::TooLarge, ""},
      {"empty.alg", ReadStatus::Ok, ""},
      {"binary.alg", ReadStatus::Ok, allBytes},
      {"missing.alg", ReadStatus::Missing, ""},  // a new file
      {"nodir/missing.alg", ReadStatus::OpenFailed, ""},
      {"dir.alg", ReadStatus::OpenFailed, ""},
      {"pipe.alg", ReadStatus::OpenFailed, ""},  // and it does not wait for a writer
  };
  for (const Case& c : cases) {
    const ReadResult result = ReadProgramBytes(dir.File(c.name), kBlockSize);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.bytes, c.bytes) << c.name;
  }
}

TEST(ProgramFileWrite, EachSaveKeepsThePreviousFileAsTheBackup) {
  TempDir dir;
  const std::string path = dir.File("PROG.ALG");
  ASSERT_EQ(Save(path, "one"), WriteStatus::Ok);
  // The first save has no earlier file to keep, so no backup appears.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"PROG.ALG"});
  ::chmod(path.c_str(), 0640);
  // Two saves follow the change of mode, so the permissions have to survive being carried over
  // twice. After the second of them the backup holds "two", and "one" is gone.
  ASSERT_EQ(Save(path, "two"), WriteStatus::Ok);
  ASSERT_EQ(Save(path, "three\r\n"), WriteStatus::Ok);
  EXPECT_EQ(dir.Read("PROG.ALG"), "three\r\n");
  EXPECT_EQ(dir.Read("PROG.BAK"), "two");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"PROG.ALG", "PROG.BAK"}));  // no leftovers
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the file keeps its permissions
}

// Two good saves come first so that the program and its backup both exist with different texts. A
// save that moved files before its write had succeeded would leave "second" in the backup.
TEST(ProgramFileWrite, AFailedWriteChangesNothingOnDisk) {
  TempDir dir;
  const std::string path = dir.File("PROG.ALG");
  ASSERT_EQ(Save(path, "first"), WriteStatus::Ok);
  ASSERT_EQ(Save(path, "second"), WriteStatus::Ok);
  {
    DiskFull full;
    EXPECT_EQ(Save(path, "a text longer than what fits"), WriteStatus::WriteFailed);
  }
  EXPECT_EQ(dir.Read("PROG.ALG"), "second");
  EXPECT_EQ(dir.Read("PROG.BAK"), "first");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"PROG.ALG", "PROG.BAK"}));
}

TEST(ProgramFileWrite, WhereNoFileCanBeMade) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub.alg"));
  // The file inside shows that the directory was neither replaced nor moved aside by the refused
  // save.
  dir.Write("sub.alg/keep", "kept");
  EXPECT_EQ(Save(dir.File("sub.alg"), "text"), WriteStatus::CreateFailed);
  EXPECT_EQ(dir.Read("sub.alg/keep"), "kept");
  EXPECT_EQ(Save(dir.File("missing/PROG.ALG"), "text"), WriteStatus::CreateFailed);
  EXPECT_EQ(Save("", "text"), WriteStatus::CreateFailed);
  // A named pipe (as a device would) stays what it is, and is not moved to the backup.
  ::mkfifo(dir.File("pipe.alg").c_str(), 0600);
  EXPECT_EQ(Save(dir.File("pipe.alg"), "text"), WriteStatus::CreateFailed);
  struct stat info {};
  // lstat looks at the path itself and follows no link, so the next check sees what really stands
  // under that name.
  EXPECT_EQ(::lstat(dir.File("pipe.alg").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"pipe.alg", "sub.alg"}));
}

TEST(ProgramFileWrite, ReadOnlyPlacesAreRespected) {
  // Root may write despite the mode bits, so both saves below would succeed and the expectations
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  dir.Write("locked.alg", "old");
  ::chmod(dir.File("locked.alg").c_str(), 0444);
  // The directory is still writable here, and POSIX lets a file be replaced by renaming when only
  // its directory is writable. The refusal must therefore come from the mode of the file itself.
  EXPECT_EQ(Save(dir.File("locked.alg"), "new"), WriteStatus::CreateFailed);
  EXPECT_EQ(dir.Read("locked.alg"), "old");
  ::chmod(dir.Path().c_str(), 0555);
  EXPECT_EQ(Save(dir.File("PROG.ALG"), "new"), WriteStatus::CreateFailed);
}

TEST(ProgramFileWrite, CyrillicNamesBecomeUtf8OnDisk) {
  TempDir dir;
  const std::string path = std::string(dir.Path()).append("/Программа.ALG"_cp);
  ASSERT_EQ(Save(path, "text"), WriteStatus::Ok);
  // The plain literal names the file independently of the _cp path. The read below goes through
  // the same path as the save, so alone it would not show which name reached the disk.
  EXPECT_EQ(dir.Read("Программа.ALG"), "text");
  EXPECT_EQ(ReadProgramBytes(path, kBlockSize).bytes, "text");
}

}  // namespace
}  // namespace ed::test
