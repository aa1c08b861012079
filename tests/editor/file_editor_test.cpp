// The editor of a program file in its window: loading with its messages, saving
// byte for byte, the questions before closing with each answer, and the
// messages of a save that fails.
#include "editor/file_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "editor/editor_commands.h"
#include "framework/message_box.h"
#include "tests/editor/disk_full.h"
#include "tests/editor/temp_dir.h"
#include "tests/editor/window_screen.h"

namespace ed::test {
namespace {

// The path goes in before the conversion, so the whole message is read as CP866, which leaves
// ASCII as it is. The result has no spaces because it is compared with messages recorded in that
// form.
std::string Said(std::string_view cp866Format, std::string_view path) {
  return WithoutSpaces(charset::Cp866ToUtf8(fw::FormatMessage(cp866Format, path)));
}

TEST(FileEditorLoad, TheFileOrAnEmptyTextWithTheReason) {
  TempDir dir;
  // These two files stand on either side of the limit: kBlockSize bytes still load, one byte more
  // is refused for lack of memory.
  dir.Write("full.alg", std::string(kBlockSize, 'x'));
  dir.Write("over.alg", std::string(kBlockSize + 1, 'x'));
  // These 13 bytes become 15 in the editor, because each of the two LFs is held as CR LF.
  dir.Write("lf.alg", "one\ntwo\nthree");
  dir.Write("empty.alg", "");
  std::filesystem::create_directory(dir.File("dir.alg"));
  const std::string noMemory(WithoutSpaces("Недостаточно памяти."));
  const auto readFailed = [&](std::string_view name) {
    return Said("Ошибка при чтении файла %s."_cp, dir.File(name));
  };
  // `loaded` is the expected answer of Valid(cmValid). A missing file in an existing directory
  // counts as loaded, with empty text; a missing directory or a path that names a directory does
  // not.
  struct Case {
    std::string_view name;
    bool loaded;
    std::size_t length;
    int lines;
    std::string message;  // empty: no message box
  } cases[] = {
      {"full.alg", true, kBlockSize, 1, ""},
      {"over.alg", false, 0, 1, noMemory},
      {"lf.alg", true, 15, 3, ""},  // a file with LF line ends is shown line by line
      {"empty.alg", true, 0, 1, ""},
      {"missing.alg", true, 0, 1, ""},  // a new file
      {"nodir/missing.alg", false, 0, 1, readFailed("nodir/missing.alg")},
      {"dir.alg", false, 0, 1, readFailed("dir.alg")},
  };
  for (const Case& c : cases) {
    WindowScreen s;
    // The key must be waiting before Open, because the message box comes up and is closed while
    // Open runs.
    if (!c.message.empty()) s.Answer(fw::kbEnter);
    s.Open(dir.File(c.name));
    EXPECT_EQ(s.editor->Valid(fw::cmValid), c.loaded) << c.name;
    EXPECT_EQ(s.editor->textLength, c.length) << c.name;
    EXPECT_EQ(s.editor->LineCount(), c.lines) << c.name;
    // The path is kept even when loading fails, so the editor may hold an empty text under the
    // name of a file with contents.
    EXPECT_EQ(s.editor->filePath, dir.File(c.name)) << c.name;
    EXPECT_FALSE(s.editor->isModified) << c.name;
    EXPECT_EQ(s.said,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.name;
  }
}

// After the failed load the editor is empty but still carries the path of over.alg. A plain save
// would replace kBlockSize + 1 bytes with "new", so SaveText must not write to that path unasked.
TEST(FileEditorSave, AFileThatCouldNotBeLoadedIsNotReplacedUnseen) {
  TempDir dir;
  const std::string tooLarge(kBlockSize + 1, 'x');
  dir.Write("over.alg", tooLarge);
  WindowScreen s;
  s.Answer(fw::kbEnter);  // "Недостаточно памяти."
  s.Open(dir.File("over.alg"));
  s.term.Type("new");
  // Saving asks for a name; nobody gives one here, so nothing is written.
  s.term.Then([&] { EXPECT_FALSE(s.editor->SaveText()); });
  s.Run();
  EXPECT_EQ(dir.Read("over.alg"), tooLarge);
  // The directory listing also shows that the refused save left no backup or other file behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"over.alg"});
  // A missing file is only a name: saving creates it.
  WindowScreen created;
  created.Open(dir.File("new.alg"));
  created.term.Type("text");
  created.term.Then([&] { EXPECT_TRUE(created.editor->SaveText()); });
  created.Run();
  EXPECT_EQ(dir.Read("new.alg"), "text");
}

TEST(FileEditorLoad, WithoutTheStandardDialogAnUnreadableFileIsNotReported) {
  TempDir dir;
  WindowScreen s(false);
  s.Answer(fw::kbEnter);  // would answer a box if one came
  s.Open(dir.File("nodir/missing.alg"));
  EXPECT_TRUE(s.said.empty());
  // The failure is silent but not lost: Valid still reports it.
  EXPECT_FALSE(s.editor->Valid(fw::cmValid));
}

TEST(FileEditorSave, WritesTheTextWithoutTheCharactersHeldForUndo) {
  TempDir dir;
  dir.Write("PROG.ALG", "АЛГ\r\nНАЧ\r\nКОН"_cp);
  WindowScreen s;
  s.Open(dir.File("PROG.ALG"));
  s.term.Key(fw::kbDel);  // deletes the first letter, held in the gap for undo
  s.Command(cmSave);
  s.Run();
  EXPECT_EQ(dir.Read("PROG.ALG"), std::string("ЛГ\r\nНАЧ\r\nКОН"_cp));
  // The backup holds the bytes the file had before this save, including the letter deleted in the
  // editor.
  EXPECT_EQ(dir.Read("PROG.BAK"), std::string("АЛГ\r\nНАЧ\r\nКОН"_cp));
  EXPECT_FALSE(s.editor->isModified);
  EXPECT_NE(s.editor->undoDeleted, 0);  // saving leaves the undo record alone
}

TEST(FileEditorSave, FailuresAreReportedWithTheFullPathAndKeepTheText) {
  TempDir dir;
  dir.Write("PROG.ALG", "old");
  std::filesystem::create_directory(dir.File("dir.alg"));
  struct Case {
    std::string path;
    bool diskFull;
    std::string message;
  } cases[] = {
      {dir.File("missing/PROG.ALG"), false,
       Said("Ошибка при создании файла %s."_cp, dir.File("missing/PROG.ALG"))},
      {dir.File("dir.alg"), false, Said("Ошибка при создании файла %s."_cp, dir.File("dir.alg"))},
      {dir.File("PROG.ALG"), true, Said("Ошибка при записи файла %s."_cp, dir.File("PROG.ALG"))},
  };
  for (const Case& c : cases) {
    WindowScreen s;
    s.Open();
    // Setting the path on an untitled editor skips loading, so the one message expected below
    // comes from the save.
    s.editor->filePath = c.path;
    s.term.Type("new text");
    s.term.Then([&] {
      // The limit of 4 is less than the 8 bytes of "new text", so the third case runs out while
      // writing; RLIM_INFINITY leaves the other two unlimited.
      DiskFull full(c.diskFull ? 4 : RLIM_INFINITY);
      EXPECT_FALSE(s.editor->SaveText()) << c.path;
    });
    // The box opens inside the step queued above, so its Enter has to come after that step in the
    // input.
    s.Answer(fw::kbEnter);
    s.Run();
    EXPECT_EQ(s.said, std::vector<std::string>{c.message});
    EXPECT_TRUE(s.editor->isModified);
    EXPECT_EQ(s.Text(), "new text");
  }
  // All three cases share the directory, so this checks them together: the old contents survive
  // the failed write, and neither a partial file nor a backup remains.
  EXPECT_EQ(dir.Read("PROG.ALG"), "old");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"PROG.ALG", "dir.alg"}));
}

TEST(FileEditorEmergencyCopy, IsReadableByNoOneTheFileItCopiesHidesFrom) {
  TempDir dir;
  dir.Write("PRIVATE.ALG", "old");
  ::chmod(dir.File("PRIVATE.ALG").c_str(), 0600);
  WindowScreen s;
  s.Open(dir.File("PRIVATE.ALG"));
  s.term.Type("secret ");
  s.Run();
  std::string copy;
  // The call returns the path of the copy through its argument. The copy is made from the text in
  // the editor, so it includes the typing that was not saved.
  ASSERT_TRUE(s.editor->WriteEmergencyCopy(copy));
  EXPECT_EQ(copy, dir.File("PRIVATE.ALG.save"));
  EXPECT_EQ(dir.Read("PRIVATE.ALG.save"), "secret old");
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  // The mask drops the file type bits. A copy made with a common mode such as 0644 would let other
  // users read a text whose own file is closed to them.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Answering No clears the modified flag although nothing is written, while Esc keeps both the flag
// and the window. Yes allows closing if the save succeeds, so the untitled text stays open and
// modified.
TEST(FileEditorValid, TheQuestionBeforeClosingAndEachAnswer) {
  struct Case {
    bool named;
    std::uint16_t key;
    bool mayClose;
    bool written;
    bool modifiedAfter;
  } cases[] = {
      {true, 'y', true, true, false},
      {true, 'n', true, false, false},
      {true, fw::kbEsc, false, false, true},
      // Yes on an untitled text asks for a name; here nobody gives one.
      {false, 'y', false, false, true},
      {false, 'n', true, false, false},
      {false, fw::kbEsc, false, false, true},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh directory, since a Yes rewrites PROG.ALG and would spoil the next
    // case.
    TempDir dir;
    dir.Write("PROG.ALG", "old");
    WindowScreen s;
    s.Open(c.named ? dir.File("PROG.ALG") : "");
    s.term.Type("new ");
    s.term.Then([&] { EXPECT_EQ(s.window->Valid(fw::cmClose), c.mayClose) << c.named << c.key; });
    s.Answer(c.key);
    s.Run();
    const std::string question = c.named
                                     ? Said("%s был изменен. Сохранить?"_cp, dir.File("PROG.ALG"))
                                     : WithoutSpaces("Сохранить безымянный файл ?");
    ASSERT_FALSE(s.said.empty());
    // Only the first message is compared, because a Yes on the untitled text goes on to ask for a
    // name.
    EXPECT_EQ(s.said.front(), question);
    EXPECT_EQ(dir.Read("PROG.ALG"), c.written ? "new old" : "old") << c.named << c.key;
    EXPECT_EQ(s.editor->isModified, c.modifiedAfter) << c.named << c.key;
  }
}

TEST(FileEditorEncoding, UtfEightAndLfFilesAreShownAsTextAndSavedBackAsTheyCame) {
  TempDir dir;
  const std::string utf8 = "\xEF\xBB\xBFАЛГ приветствие()\nНАЧ\nвывод \"Привет\"\nКОН\n";
  dir.Write("UTF.ALG", utf8);
  dir.Write("LF.ALG", "begin\nend\n");
  WindowScreen s;
  s.Open(dir.File("UTF.ALG"));
  // Nothing has run the event loop yet, so the screen must be drawn before its title and text can
  // be read.
  s.app.Flush();
  EXPECT_EQ(s.Text(), std::string("АЛГ приветствие()\r\nНАЧ\r\nвывод \"Привет\"\r\nКОН\r\n"_cp));
  EXPECT_NE(s.TitleRow().find(dir.File("UTF.ALG") + " (UTF-8)"), std::string::npos) << s.TitleRow();
  EXPECT_EQ(s.term.Text(1, 2, 3), "НАЧ");
  ASSERT_TRUE(s.editor->SaveText());
  EXPECT_EQ(dir.Read("UTF.ALG"), utf8);  // byte for byte
  // An empty selection at offset 0 puts the next letter at the start of the text.
  s.editor->SetSelection(0, 0, false);
  s.term.Type("ё");
  s.Run();
  ASSERT_TRUE(s.editor->SaveText());
  // The byte order mark takes three bytes, hence substr(3): the new letter must land after the
  // mark, which is not part of the editor's text.
  EXPECT_EQ(dir.Read("UTF.ALG"), "\xEF\xBB\xBFё" + utf8.substr(3));
  EXPECT_EQ(dir.Read("UTF.BAK"), utf8);

  WindowScreen lf;
  lf.Open(dir.File("LF.ALG"));
  // The LF that ends the second line starts an empty third one, which is counted too.
  EXPECT_EQ(lf.editor->LineCount(), 3);
  lf.term.Type("x");
  lf.Run();
  ASSERT_TRUE(lf.editor->SaveText());
  EXPECT_EQ(dir.Read("LF.ALG"), "xbegin\nend\n");
  EXPECT_EQ(lf.TitleRow().find("UTF-8"), std::string::npos);

  // A file the program makes is CP866 with CR LF.
  WindowScreen created;
  created.Open(dir.File("NEW.ALG"));
  // The typed CR acts as Enter and starts a new line, saved as CR LF.
  created.term.Type("при\rвет");
  created.Run();
  ASSERT_TRUE(created.editor->SaveText());
  EXPECT_EQ(dir.Read("NEW.ALG"), std::string("при\r\nвет"_cp));
}

TEST(FileEditorEncoding, ACharacterCp866CannotHoldIsNamedAndTheFileKeptUntilASave) {
  TempDir dir;
  const std::string utf8 = "АЛГ а()\nНАЧ\nвывод \"5 €\"\nКОН\n";
  dir.Write("EURO.ALG", utf8);
  WindowScreen s;
  s.Answer(fw::kbEnter);
  s.Open(dir.File("EURO.ALG"));
  // Stops the test if there is no message, since the next check reads the first element.
  ASSERT_EQ(s.said.size(), 1u);
  EXPECT_EQ(s.said[0], WithoutSpaces("Строка 3: символа U+20AC нет в кодировке CP866. Он убран из "
                                     "текста и пропадёт при сохранении."));
  EXPECT_EQ(s.Text(), std::string("АЛГ а()\r\nНАЧ\r\nвывод \"5 \"\r\nКОН\r\n"_cp));
  // The text already differs from the file by the dropped character, yet loading does not mark it
  // as modified, so the message is what tells the user of the loss.
  EXPECT_FALSE(s.editor->isModified);
  EXPECT_EQ(dir.Read("EURO.ALG"), utf8);  // nothing changed on disk yet
  // SaveText writes even though the text is not marked as modified. The file stays UTF-8 with LF
  // and gets no byte order mark, as it had none; only the euro sign is gone.
  ASSERT_TRUE(s.editor->SaveText());
  EXPECT_EQ(dir.Read("EURO.ALG"), "АЛГ а()\nНАЧ\nвывод \"5 \"\nКОН\n");
}

}  // namespace
}  // namespace ed::test
