// Saving under faults: a failure injected at every file-system call of a save,
// and the program stopped at every call, must leave the file with its old or
// its new complete text and keep the older backup; links, a read-only
// directory, the owner and the mode.
#include "editor/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "charset/literal.h"
#include "editor/unsaved_copies.h"
#include "tests/editor/temp_dir.h"

namespace ed::test {
namespace {

// Counts the calls of a save; the call numbered `at` fails with EIO, or ends
// the process there as a kill would. Calls in `refused` always fail with their
// errno, as on a file system that does not allow them.
class FaultyFiles : public FileSystem {
 public:
  enum class Fault { None, Fail, Stop };
  FaultyFiles(Fault fault, int at, std::map<FileCall, int> refused)
      : fault_(fault), at_(at), refused_(std::move(refused)) {}
  int calls = 0;

 protected:
  bool Allow(FileCall call) override {
    if (const auto it = refused_.find(call); it != refused_.end()) {
      errno = it->second;
      return false;
    }
    if (++calls != at_ || fault_ == Fault::None) return true;
    if (fault_ == Fault::Stop) ::_exit(0);
    errno = EIO;
    return false;
  }

 private:
  Fault fault_;
  int at_;
  std::map<FileCall, int> refused_;
};

const std::string kOld = "old text\r\n";
const std::string kNew = "the new, longer text\r\n";
const std::string kOlder = "older text\r\n";

struct Scenario {
  const char* name;
  bool fileBefore;                  // PROG.ALG holds kOld (else it does not exist)
  bool throughLink;                 // saved as LINK.ALG, a link to PROG.ALG
  std::map<FileCall, int> refused;  // what the file system does not allow
  bool stopSafe;                    // a stop at any call keeps a complete text
};

const Scenario kScenarios[] = {
    {"replacing with a backup", true, false, {}, true},
    {"a new file", false, false, {}, true},
    {"through a symbolic link", true, true, {}, true},
    {"no hard links: the backup is copied", true, false, {{FileCall::Link, EPERM}}, true},
    // Written in place: a stop in the middle of the write cannot be undone.
    {"a read-only directory", true, false, {{FileCall::MakeTemporary, EACCES}}, false},
};

void Prepare(const TempDir& dir, const Scenario& s) {
  for (const std::string& name : dir.Names()) std::filesystem::remove_all(dir.File(name));
  dir.Write("PROG.BAK", kOlder);
  if (s.fileBefore) dir.Write("PROG.ALG", kOld);
  if (s.throughLink) std::filesystem::create_symlink("PROG.ALG", dir.File("LINK.ALG"));
}

WriteStatus SaveWith(const TempDir& dir, const Scenario& s, FileSystem& files) {
  const std::string_view parts[] = {std::string_view(kNew).substr(0, 5),
                                    std::string_view(kNew).substr(5)};
  return WriteProgramBytes(dir.File(s.throughLink ? "LINK.ALG" : "PROG.ALG"), parts, true, files);
}

// What a save left that loses something: the file missing or partial, the
// older backup gone without the old text taking its place, or a reported
// success or failure that the file does not match.
std::string Loss(const TempDir& dir, const Scenario& s, const WriteStatus* status) {
  const bool fileThere = dir.Exists("PROG.ALG");
  const std::string file = dir.Read("PROG.ALG");
  const std::string backup = dir.Read("PROG.BAK");
  if (s.fileBefore && !fileThere) return "the file is missing";
  if (fileThere && file != kOld && file != kNew) return "the file holds \"" + file + "\"";
  if (!s.fileBefore && fileThere && file != kNew) return "a new file holds old text";
  if (backup != kOlder && backup != kOld) return "the backup holds \"" + backup + "\"";
  if (s.throughLink && !std::filesystem::is_symlink(dir.File("LINK.ALG"))) return "no link";
  if (status) {
    const bool ok = *status == WriteStatus::Ok || *status == WriteStatus::OkWithoutBackup;
    if (ok && file != kNew) return "reported written, but is not";
    if (!ok && fileThere && file != kOld) return "reported failed, but changed";
    if (!ok && backup != kOlder) return "a failed save replaced the older backup";
    if (*status == WriteStatus::Ok && s.fileBefore && backup != kOld) return "no backup";
  }
  return {};
}

TEST(SaveUnderFaults, EveryCallFailingOrStoppedLosesNothing) {
  TempDir dir;
  int saves = 0;
  int faults = 0;
  int lost = 0;
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    Prepare(dir, s);
    FaultyFiles counter(FaultyFiles::Fault::None, 0, s.refused);
    const WriteStatus clean = SaveWith(dir, s, counter);
    ++saves;
    ASSERT_TRUE(clean == WriteStatus::Ok || clean == WriteStatus::OkWithoutBackup);
    ASSERT_EQ(Loss(dir, s, &clean), "");
    ASSERT_GT(counter.calls, 3);

    for (int at = 1; at <= counter.calls; ++at) {
      Prepare(dir, s);
      FaultyFiles failing(FaultyFiles::Fault::Fail, at, s.refused);
      const WriteStatus status = SaveWith(dir, s, failing);
      ++saves;
      ++faults;
      const std::string loss = Loss(dir, s, &status);
      lost += !loss.empty();
      EXPECT_EQ(loss, "") << "call " << at << " failing";
      // A failed save cleans up after itself; a successful one leaves no temporary file.
      EXPECT_TRUE(UnsavedCopiesOf(dir.File("PROG.ALG")).empty()) << "call " << at;

      if (!s.stopSafe) continue;
      Prepare(dir, s);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FaultyFiles stopping(FaultyFiles::Fault::Stop, at, s.refused);
        SaveWith(dir, s, stopping);
        ::_exit(0);
      }
      int wstatus = 0;
      ::waitpid(child, &wstatus, 0);
      ++saves;
      ++faults;
      const std::string stopLoss = Loss(dir, s, nullptr);
      lost += !stopLoss.empty();
      EXPECT_EQ(stopLoss, "") << "stopped at call " << at;
    }
  }
  std::printf("saves %d, faults injected %d, data lost %d\n", saves, faults, lost);
  EXPECT_EQ(lost, 0);
}

TEST(SaveUnderFaults, AStopBeforeTheRenameLeavesTheNewTextWhereStartUpFindsIt) {
  TempDir dir;
  const Scenario& s = kScenarios[0];
  Prepare(dir, s);
  FaultyFiles counter(FaultyFiles::Fault::None, 0, {});
  SaveWith(dir, s, counter);
  int foundComplete = 0;
  for (int at = 1; at <= counter.calls; ++at) {
    Prepare(dir, s);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyFiles stopping(FaultyFiles::Fault::Stop, at, {});
      SaveWith(dir, s, stopping);
      ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    if (dir.Read("PROG.ALG") != kOld) continue;
    for (const std::string& copy : UnsavedCopiesOf(dir.File("PROG.ALG"))) {
      std::ifstream in(copy, std::ios::binary);
      foundComplete += std::string(std::istreambuf_iterator<char>(in), {}) == kNew;
    }
  }
  EXPECT_GE(foundComplete, 1) << "a stop after the text was written leaves it in a copy";
}

TEST(UnsavedCopies, OnlyOurOwnCopiesOfThisFile) {
  TempDir dir;
  dir.Write("PROG.ALG", "a");
  dir.Write("PROG.ALG.save", "emergency");
  dir.Write(".PROG.ALG.~abc123", "temporary");
  dir.Write(".PROG.ALG.~abc12", "not ours: too short");
  dir.Write(".OTHER.ALG.~abc123", "another file's");
  dir.Write(".PROG.BAK.~abc123", "a backup being made");
  EXPECT_EQ(UnsavedCopiesOf(dir.File("PROG.ALG")),
            (std::vector<std::string>{dir.File("PROG.ALG.save"), dir.File(".PROG.ALG.~abc123")}));
  EXPECT_TRUE(UnsavedCopiesOf(dir.File("OTHER2.ALG")).empty());
  EXPECT_EQ(EmergencyCopyPath(dir.File("OTHER.ALG")), dir.File("OTHER.ALG.save"));
}

TEST(UnsavedCopies, AnEmergencyCopyLeftFromBeforeIsNeverOverwritten) {
  TempDir dir;
  dir.Write("PROG.ALG.save", "left unopened last time");
  const std::string second = EmergencyCopyPath(dir.File("PROG.ALG"));
  EXPECT_EQ(second, dir.File("PROG.ALG.save2"));
  dir.Write("PROG.ALG.save2", "the next one");
  EXPECT_EQ(UnsavedCopiesOf(dir.File("PROG.ALG")),
            (std::vector<std::string>{dir.File("PROG.ALG.save"), second}));
}

TEST(SaveLinks, TheFileTheLinkLeadsToIsSavedAndTheLinkStays) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  dir.Write("real/PROG.ALG", kOld);
  std::filesystem::create_symlink("real/PROG.ALG", dir.File("LINK.ALG"));
  std::filesystem::create_symlink("real/NEW.ALG", dir.File("DANGLING.ALG"));
  const std::string_view parts[] = {kNew};
  ASSERT_EQ(WriteProgramBytes(dir.File("LINK.ALG"), parts, true), WriteStatus::Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("LINK.ALG")));
  EXPECT_EQ(dir.Read("real/PROG.ALG"), kNew);
  EXPECT_EQ(dir.Read("real/PROG.BAK"), kOld);  // the backup beside the real file
  EXPECT_FALSE(dir.Exists("LINK.BAK"));
  // A link to a file that does not exist yet makes that file.
  ASSERT_EQ(WriteProgramBytes(dir.File("DANGLING.ALG"), parts, true), WriteStatus::Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("DANGLING.ALG")));
  EXPECT_EQ(dir.Read("real/NEW.ALG"), kNew);
}

TEST(SaveInPlace, AReadOnlyDirectoryIsWrittenInPlaceAndAFailureRestoresTheFile) {
  TempDir dir;
  const std::string_view parts[] = {kNew};
  dir.Write("PROG.ALG", kOld);
  FaultyFiles lockedDirectory(FaultyFiles::Fault::None, 0, {{FileCall::MakeTemporary, EACCES}});
  EXPECT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), parts, true, lockedDirectory),
            WriteStatus::OkWithoutBackup);
  EXPECT_EQ(dir.Read("PROG.ALG"), kNew);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"PROG.ALG"});
  // The first write goes through, the next call fails: the old text comes back.
  dir.Write("PROG.ALG", kOld);
  FaultyFiles failing(FaultyFiles::Fault::Fail, 4, {{FileCall::MakeTemporary, EACCES}});
  EXPECT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), parts, true, failing),
            WriteStatus::WriteFailed);
  EXPECT_EQ(dir.Read("PROG.ALG"), kOld);
  // A new file cannot be made there at all.
  EXPECT_EQ(WriteProgramBytes(dir.File("NEW.ALG"), parts, true, lockedDirectory),
            WriteStatus::CreateFailed);
}

TEST(SaveInPlace, AReadOnlyDirectoryForRealUsers) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  dir.Write("PROG.ALG", kOld);
  ::chmod(dir.Path().c_str(), 0555);
  const std::string_view parts[] = {kNew};
  EXPECT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), parts, true), WriteStatus::OkWithoutBackup);
  EXPECT_EQ(dir.Read("PROG.ALG"), kNew);
}

TEST(SaveOwnership, OwnerGroupAndModeAreKeptEvenWhereTheSystemRefusesThem) {
  TempDir dir;
  dir.Write("PROG.ALG", kOld);
  const bool root = ::geteuid() == 0;
  if (root) { ASSERT_EQ(::chown(dir.File("PROG.ALG").c_str(), 1234, 5678), 0); }
  ::chmod(dir.File("PROG.ALG").c_str(), 02751);  // after chown, which clears the set-group bit
  const std::string_view parts[] = {kNew};
  ASSERT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), parts, true), WriteStatus::Ok);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("PROG.ALG").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 02751u);
  if (root) {
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
  }
  // A mode or an owner that cannot be given to a new file: the file is written
  // where it stands, so it keeps both, and the caller hears that no backup was made.
  FaultyFiles noMode(FaultyFiles::Fault::None, 0, {{FileCall::ChangeMode, EPERM}});
  const std::string_view other[] = {"other"};
  EXPECT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), other, true, noMode),
            WriteStatus::OkWithoutBackup);
  EXPECT_EQ(dir.Read("PROG.ALG"), "other");
  ASSERT_EQ(::stat(dir.File("PROG.ALG").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 02751u);
  FaultyFiles noOwner(FaultyFiles::Fault::None, 0, {{FileCall::ChangeOwner, EPERM}});
  if (root) {
    const std::string_view third[] = {"third"};
    EXPECT_EQ(WriteProgramBytes(dir.File("PROG.ALG"), third, true, noOwner),
              WriteStatus::OkWithoutBackup);
    EXPECT_EQ(dir.Read("PROG.ALG"), "third");
    ASSERT_EQ(::stat(dir.File("PROG.ALG").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
  }
  // A new file that cannot take the usual mode is still written.
  EXPECT_EQ(WriteProgramBytes(dir.File("NEW.ALG"), other, true, noMode), WriteStatus::Ok);
  EXPECT_EQ(dir.Read("NEW.ALG"), "other");
}

}  // namespace
}  // namespace ed::test
