// The file dialog over a temporary directory: listing, the information pane,
// moving into and out of directories, choosing by double click and by typing,
// wildcards, the three error messages, and the result path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/directory_listing.h"
#include "framework/file_dialog.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Screen places of the dialog (60 x 20, centred on 80 x 25 at 10,2).
constexpr int kListX = 14, kListTop = 8, kListRows = 10, kListWidth = 38;
// Both rows belong to the information pane below the list, whose last row is 17: first the
// directory with the wildcard, then the focused entry.
constexpr int kPathRow = 19, kEntryRow = 20;

// These stay in UTF-8, without _cp, because they are looked for in the terminal's text, which is
// UTF-8 as well.
const char* const kBadDirectory = "Ошибочный диск или католог.";
const char* const kBadName = "Ошибочное имя файла.";
const char* const kTooMany = "Слишком много файлов.";

// The open dialog of the program.
struct OpenDialog : FileDialog {
  // The wildcard does double duty: it filters the list, and its extension completes a typed name,
  // so PROG2 becomes PROG2.ALG.
  OpenDialog() : FileDialog("*.ALG", "Выберите файл"_cp, "Имя файла:"_cp, fdOpenButton, 0) {}
};

// A temporary directory, made the current one for the test:
//   sub/ (inner.alg)  zdir/  prog.alg  PROG2.ALG  Привет.alg  €uro.alg
//   notes.txt  .hidden.alg
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the unique name in place of the X's.
    char pattern[] = "/tmp/kvarelon-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    saved_ = fs::current_path();
    for (const char* name : {"PROG2.ALG", "Привет.alg", "€uro.alg", "notes.txt", ".hidden.alg"})
      Write(name, "");
    // Five bytes, the size that the information pane is expected to show for this file.
    Write("prog.alg", "12345");
    fs::create_directory(dir_ / "sub");
    fs::create_directory(dir_ / "zdir");
    Write("sub/inner.alg", "");
    // Must come before a test builds its dialog, which starts listing in the current directory.
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Going back comes first; otherwise the process would be left in a directory that no longer
    // exists.
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }

  // Creates the file or empties an existing one. The directory must already exist, so SetUp makes
  // sub before it writes sub/inner.alg. The stream is a temporary, closed at the end of the
  // statement, so the text is on disk on return.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }

  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // For a blank string there is no first character to find; starting at the size gives an empty
    // result, where npos would make substr throw.
    return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size()
                                                                  : s.find_first_not_of(' '));
  }

  // The names the list shows, top to bottom.
  Names Listed() const {
    Names out;
    for (int y = kListTop; y < kListTop + kListRows; ++y) {
      std::string row = Trim(term.Text(kListX, y, kListWidth));
      // A blank row ends the list, so the result holds at most the 10 names in view, not those
      // further down.
      if (row.empty()) break;
      out.push_back(row);
    }
    return out;
  }
  std::string NameLine() const { return Trim(term.Text(kListX, 5, 37)); }
  bool Shows(const char* text) const { return term.Find(text).x >= 0; }
  // Takes the name as the list shows it, with the slash of a directory, and it must be in view. In
  // the top listing "sub/" has index 1, so both clicks go to row 9. No time passes between them,
  // which makes them a double click.
  void DoubleClick(const std::string& name) {
    const Names names = Listed();
    const auto it = std::find(names.begin(), names.end(), name);
    ASSERT_NE(it, names.end()) << name;
    const int y = kListTop + static_cast<int>(it - names.begin());
    term.Click(kListX + 1, y);
    term.Click(kListX + 1, y);
  }
  // Types into a new open dialog and runs it; the result and the chosen file.
  std::pair<std::uint16_t, fs::path> OpenTyped(const std::string& typed) {
    OpenDialog d;
    // The keys wait in the terminal until the dialog runs and reads them. The text should end with
    // a return; without one the input runs out and the dialog is cancelled.
    term.Type(typed);
    const std::uint16_t result = Run(d);
    return {result, d.FileName()};
  }

  // A step that notes whether the message box shows `text`, then closes it.
  void ThenCloseMessage(const char* text) {
    // The outcome is recorded, not checked on the spot: tests compare the whole list afterwards,
    // so a step that was not reached shows up as a missing entry. Queue this right after the step
    // that brings up the message.
    term.Then([this, text] {
      messagesSeen.push_back(Shows(text));
      term.Key(kbEnter);
    });
  }
  // When the queued input and steps run out, the modal loop ends with cmCancel. Tests that expect
  // cmCancel rely on this and need no closing key.
  std::uint16_t Run(FileDialog& d) { return app.GetDesktop()->ExecView(d); }

  std::vector<bool> messagesSeen;
  fs::path dir_;
  fs::path saved_;
  // Declared before the application, which is built on it and destroyed first.
  HeadlessTerminal term;
  Application app{term};
};

const Names kTop = {"../", "sub/", "zdir/", "?uro.alg", "prog.alg", "PROG2.ALG", "Привет.alg"};

TEST_F(FileDialogTest, ListsTheDirectoryAndDescribesTheFocusedEntry) {
  OpenDialog d;
  term.Then([&] {
    EXPECT_EQ(Listed(), kTop);
    EXPECT_EQ(NameLine(), "*.ALG");
    EXPECT_EQ(Trim(term.Text(12, kPathRow, 56)), dir_.string() + "/*.ALG");
    EXPECT_TRUE(Shows("Файлы"));
    EXPECT_TRUE(Shows("Открыть"));
    EXPECT_TRUE(Shows("Отмена"));
    term.Key(kbTab);  // into the list: its focused entry goes to the name line
    term.Key(kbDown);
  });
  term.Then([&] {
    EXPECT_EQ(NameLine(), "sub/*.ALG");
    const std::string row = term.RowText(kEntryRow);
    EXPECT_NE(row.find("sub"), std::string::npos);
    EXPECT_NE(row.find("Каталог"), std::string::npos);
    // A letter typed in the list moves to a name that begins with it, here from sub/ to prog.alg.
    term.Type("p");
  });
  term.Then([&] {
    EXPECT_EQ(NameLine(), "prog.alg");
    // The date and time depend on when the test runs, so only their form is checked; the size must
    // be 5.
    EXPECT_TRUE(std::regex_search(term.RowText(kEntryRow),
                                  std::regex(R"( prog\.alg +5  \d\d\.\d\d\.\d{4}  \d\d:\d\d )")));
  });
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_TRUE(d.FileName().empty());
}

TEST_F(FileDialogTest, MovesIntoAndOutOfDirectories) {
  OpenDialog d;
  term.Then([&] { DoubleClick("sub/"); });
  term.Then([&] {
    EXPECT_EQ(Listed(), (Names{"../", "inner.alg"}));
    EXPECT_EQ(NameLine(), "*.ALG");
    EXPECT_EQ(Trim(term.Text(12, kPathRow, 56)), dir_.string() + "/sub/*.ALG");
    DoubleClick("../");
  });
  term.Then([&] {
    EXPECT_EQ(Listed(), kTop);
    term.Key(kbTab);  // back to the name line
    term.Key(kbTab);
    term.Key(kbTab);
    // No slash is needed: a name that is an existing directory is entered, not chosen as a file.
    term.Type("zdir\r");
  });
  term.Then([&] {
    EXPECT_EQ(d.Directory(), dir_ / "zdir");
    EXPECT_EQ(Listed(), Names{"../"});
    // Taken from the listed directory zdir. From the process's current directory the same text
    // would lead outside the temporary tree.
    term.Type("../sub/\r");
  });
  term.Then([&] {
    EXPECT_EQ(d.Directory(), dir_ / "sub");
    term.Type("/\r");
  });
  term.Then([&] {
    EXPECT_EQ(d.Directory(), fs::path("/"));
    EXPECT_NE(Listed().front(), "../");  // the root has no parent
  });
  EXPECT_EQ(Run(d), cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnAFileChoosesItsFullPath) {
  OpenDialog d;
  term.Then([&] { DoubleClick("Привет.alg"); });
  EXPECT_EQ(Run(d), cmFileOpen);
  // The list shows the name in the program's character set, but the result must carry the name as
  // it is on disk.
  EXPECT_EQ(d.FileName(), dir_ / "Привет.alg");  // the file system's own (UTF-8) name
}

TEST_F(FileDialogTest, TypedNamesAreTakenInTheListedDirectory) {
  const std::string sub = dir_.string() + "/sub/";
  struct Case {
    std::string typed;
    fs::path chosen;
  };
  const std::vector<Case> cases = {
      {"PROG2\r", dir_ / "PROG2.ALG"},  // the wildcard's extension
      {"prog\r", dir_ / "prog.alg"},    // the one name differing in letter case
      {"  new \r", dir_ / "new.ALG"},   // a new file, spaces around dropped
      {"Привет\r", dir_ / "Привет.alg"},
      {"notes.txt\r", dir_ / "notes.txt"},  // an extension of its own
      {"sub/../sub/inner\r", dir_ / "sub/inner.alg"},
      {sub + "INNER.ALG\r", dir_ / "sub/inner.alg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto [result, chosen] = OpenTyped(c.typed);
    EXPECT_EQ(result, cmFileOpen);
    // Paths compare by their text, so sub/../sub/inner passes only when the dots have been
    // resolved and the spelling of the existing inner.alg has been taken.
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(FileDialogTest, ATypedWildcardChangesTheListing) {
  OpenDialog d;
  term.Type("*.txt\r");
  term.Then([&] {
    // The wildcard filters files only; directories stay listed so that one can still move about.
    EXPECT_EQ(Listed(), (Names{"../", "sub/", "zdir/", "notes.txt"}));
    EXPECT_EQ(d.Wildcard(), "*.txt");
    // Directory and wildcard change in one entry.
    term.Type("sub/*.*\r");
  });
  term.Then([&] {
    EXPECT_EQ(Listed(), (Names{"../", "inner.alg"}));
    // The result is a new file named notes in the parent directory; the existing notes.txt is not
    // taken in its place.
    term.Type("../notes\r");  // "*.*" gives no extension
  });
  EXPECT_EQ(Run(d), cmFileOpen);
  EXPECT_EQ(d.FileName(), dir_ / "notes");
}

TEST_F(FileDialogTest, BadNamesAndDirectoriesAreReportedAndChangeNothing) {
  // A pipe exists but is neither a file nor a directory. Its name fits the wildcard, yet the
  // listing expected below is still kTop, so the list must leave it out too.
  ASSERT_EQ(mkfifo((dir_ / "pipe.alg").c_str(), 0600), 0);
  struct Case {
    std::string typed;
    const char* message;
  };
  // Missing directories are tried with nothing, a name and a wildcard after them; then come a
  // wildcard in the directory part, the pipe and a blank name.
  const std::vector<Case> cases = {
      {"nosuch/\r", kBadDirectory},      {"nosuch/x\r", kBadDirectory},
      {"nosuch/*.ALG\r", kBadDirectory}, {"s*/x\r", kBadDirectory},
      {"pipe.alg\r", kBadName},          {"   \r", kBadName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OpenDialog d;
    term.Type(c.typed);
    ThenCloseMessage(c.message);
    term.Then([&] {
      EXPECT_EQ(Listed(), kTop);
      EXPECT_EQ(d.Directory(), dir_);
      term.Key(kbEsc);
    });
    EXPECT_EQ(Run(d), cmCancel);
    EXPECT_TRUE(d.FileName().empty());
  }
  // One true for each case: every message appeared, and none was skipped.
  EXPECT_EQ(messagesSeen, std::vector<bool>(cases.size(), true));
}

TEST_F(FileDialogTest, ANameWithoutACp866FormCannotBeChosen) {
  OpenDialog d;
  term.Then([&] { DoubleClick("?uro.alg"); });
  ThenCloseMessage(kBadName);
  term.Then([&] {
    EXPECT_EQ(NameLine(), "?uro.alg");
    // The second way to choose the same entry: the question mark in the name line must lead to the
    // message again, not to a new listing.
    term.Key(kbTab);  // the open button, with that text in the name line
    term.Key(kbEnter);
  });
  ThenCloseMessage(kBadName);
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(messagesSeen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(d.FileName().empty());
}

TEST_F(FileDialogTest, AnUnreadableDirectoryKeepsThePreviousListing) {
  OpenDialog d;
  term.Then([&] {
    // Works because zdir is empty. The list on the screen still has its row, so the double click
    // reaches a directory that cannot be read.
    fs::remove(dir_ / "zdir");  // gone since it was listed
    DoubleClick("zdir/");
  });
  ThenCloseMessage(kBadDirectory);
  term.Then([&] {
    EXPECT_EQ(Listed(), kTop);
    EXPECT_EQ(d.Directory(), dir_);
  });
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(messagesSeen, std::vector<bool>{true});
}

TEST_F(FileDialogTest, ADirectoryWithTooManyFilesIsListedInPart) {
  fs::create_directory(dir_ / "many");
  // This makes 4101 files. With 4096 entries allowed and one of them taken by "..", 4095 files are
  // listed and 6 are left out.
  for (int i = 0; i < 4096 + 5; ++i) Write("many/f" + std::to_string(i) + ".alg", "");
  std::vector<FileEntry> entries;
  EXPECT_EQ(ListDirectory(dir_ / "many", "*.ALG", entries), ListingStatus::TooMany);
  EXPECT_EQ(entries.size(), 4096u);  // ".." and 4095 of the files
  EXPECT_EQ(entries.front().native, "..");

  OpenDialog d;
  term.Type("many\r");
  ThenCloseMessage(kTooMany);
  term.Then([&] {
    // Unlike a directory that cannot be read, this one is entered once the message is closed, with
    // the part that was listed.
    EXPECT_EQ(d.Directory(), dir_ / "many");
    EXPECT_EQ(Listed().size(), static_cast<std::size_t>(kListRows));
  });
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(messagesSeen, std::vector<bool>{true});
}

TEST_F(FileDialogTest, SaveDialogStartsFromAFileAndRecordsItsHistory) {
  Write("sub/old.alg", "");
  FileDialog d("*.ALG", "Сохранить файл как..."_cp, "Имя"_cp, fdOKButton, 101);
  // Sets both the directory and the name line before the dialog runs, so it opens in sub with
  // old.alg filled in.
  d.SetFileName(dir_ / "sub/old.alg");
  term.Then([&] {
    EXPECT_TRUE(Shows("OK"));
    EXPECT_FALSE(Shows("Открыть"));
    EXPECT_EQ(NameLine(), "old.alg");
    EXPECT_EQ(Listed(), (Names{"../", "inner.alg", "old.alg"}));
    // The typed text replaces old.alg instead of being added to it, and the wildcard supplies the
    // extension.
    term.Type("PROG\r");
  });
  EXPECT_EQ(Run(d), cmOK);
  EXPECT_EQ(d.FileName(), dir_ / "sub/PROG.ALG");
  // The history keeps the text as typed, without the extension or the directory.
  EXPECT_EQ(app.Histories().Entries(101), Names{"PROG"});
}

}  // namespace
}  // namespace fw
