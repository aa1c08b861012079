// Opening the edit window: on a file, on a missing file, and replacing it with
// Файл → Создать with and without changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "charset/literal.h"
#include "editor/editor_state.h"
#include "tests/app/app_screen.h"
#include "tests/editor/temp_dir.h"

namespace app::test {
namespace {

using ed::test::TempDir;

// Sends the same keys as ChooseFromMenu(term, 0, 0): no Right and a single Down, which opens the
// first menu on its first item. The keys are just queued, so this can be called before Run or from
// inside a Then step.
void ChooseNew(fw::HeadlessTerminal& term) {
  term.Key(fw::kbF10);
  term.Key(fw::kbDown);
  term.Key(fw::kbEnter);  // Файл → Создать
}

// The text holds CP866 bytes with CR LF line ends, and Text() is compared byte for byte, so
// loading must neither convert nor normalise anything.
TEST(OpenEditor, FileGivenAtStartIsLoadedAndNamedInTheTitle) {
  TempDir dir;
  const std::string text("АЛГ сумма\r\nНАЧ\r\nКОН"_cp);
  dir.Write("SUM.ALG", text);
  AppScreen s;
  s.Run(dir.File("SUM.ALG"));
  EXPECT_EQ(s.Text(), text);
  EXPECT_FALSE(s.app.CurrentWindow()->editor->isModified);
  EXPECT_NE(s.Row(1).find(" : " + dir.File("SUM.ALG") + " "), std::string::npos) << s.term.Dump();
  // Twelve cells from the row below the title: the frame, the nine characters of the first line
  // and two blanks. This shows the CP866 bytes also reach the screen as the right letters.
  EXPECT_EQ(s.term.Text(0, 2, 12), "║АЛГ сумма  ");
}

// The steps are queued before Run because Run returns when the input is used up; the checks after
// it see the final state.
TEST(OpenEditor, MissingFileIsANewFileOpenedEmptyWithoutABox) {
  TempDir dir;
  AppScreen s;
  s.term.Then([&] {
    EXPECT_FALSE(s.Shows("Ошибка")) << s.term.Dump();
    s.term.Type("АЛГ Новая()");
  });
  s.Run(dir.File("NEW.ALG"));
  ASSERT_NE(s.app.CurrentWindow(), nullptr);
  EXPECT_EQ(s.app.CurrentWindow()->editor->filePath, dir.File("NEW.ALG"));
  EXPECT_EQ(s.Text(), std::string("АЛГ Новая()"_cp));
  EXPECT_FALSE(dir.Exists("NEW.ALG"));  // made by the first save only
}

// The counterpart of the test above: there the directory exists and the name is free, here the
// directory "none" is absent, so a later save could not create the file either.
TEST(OpenEditor, AFileInAMissingDirectoryIsStillReported) {
  TempDir dir;
  AppScreen s;
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Ошибка при чтении файла")) << s.term.Dump();
    s.term.Key(fw::kbEnter);
  });
  s.Run(dir.File("none/NEW.ALG"));
  EXPECT_EQ(s.Text(), "");
}

TEST(OpenEditor, NewReplacesAnUnchangedWindowWithoutAsking) {
  TempDir dir;
  dir.Write("A.ALG", "abc");
  AppScreen s;
  ChooseNew(s.term);
  s.term.Then([&] {
    EXPECT_FALSE(s.Shows("Information"));
    EXPECT_NE(s.Row(1).find(" : Без имени "), std::string::npos) << s.term.Dump();
  });
  s.Run(dir.File("A.ALG"));
  EXPECT_TRUE(s.app.CurrentWindow()->editor->filePath.empty());
  EXPECT_EQ(s.Text(), "");
}

// The same question answered two ways: Esc leaves the typed "x" in its window, while 'n' drops it
// and the new window is empty.
TEST(OpenEditor, NewAfterChangesAsksAndCancelKeepsTheOldWindow) {
  struct Case {
    std::uint16_t answer;
    std::string textAfter;
  };
  for (const Case& c : {Case{fw::kbEsc, "x"}, Case{'n', ""}}) {
    AppScreen s;
    s.term.Type("x");
    s.term.Then([&] { ChooseNew(s.term); });
    s.term.Then([&] {
      EXPECT_TRUE(s.Shows("Сохранить безымянный файл ?")) << s.term.Dump();
      s.term.Key(c.answer);
    });
    s.Run();
    // Text() goes through CurrentWindow(), which is null when no window is open, so this has to
    // stop the test before the text is read.
    ASSERT_TRUE(s.app.SharedEditorState().editWindowOpen);
    EXPECT_EQ(s.Text(), c.textAfter) << c.answer;
  }
}

// The typed "x" makes the unnamed window modified. F3 is used twice: the first dialog is cancelled
// and must leave "x" alone, the second picks a file, and the question about saving comes after
// that choice.
TEST(OpenFile, ChosenFileReplacesTheWindowAndCancelChangesNothing) {
  TempDir dir;
  dir.Write("B.ALG", "B text");
  AppScreen s;
  s.term.Type("x");
  s.term.Then([&] { s.term.Key(fw::kbF3); });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Выберите файл")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("Имя файла:"));
    EXPECT_TRUE(s.Shows("Открыть"));
    s.term.Key(fw::kbEsc);  // Отмена: nothing changes
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), "x");
    EXPECT_FALSE(s.Shows("Выберите файл"));
    s.term.Key(fw::kbF3);
  });
  s.term.Then([&] {
    s.term.Type(dir.File("B"));  // the extension comes from the wildcard
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Сохранить безымянный файл ?")) << s.term.Dump();
    s.term.Type("n");
  });
  s.Run();
  EXPECT_EQ(s.app.Files().chosenFileName, dir.File("B.ALG"));
  EXPECT_EQ(s.app.CurrentWindow()->editor->filePath, dir.File("B.ALG"));
  EXPECT_EQ(s.Text(), "B text");
  EXPECT_TRUE(s.app.CurrentWindow()->editor->autoIndentMode);
}

// Covers the state with no edit window at all. Steps that run while it lasts must not call Text(),
// since there is no editor to read.
TEST(OpenEditor, AfterTheCloseIconNewOpensWithoutAQuestion) {
  AppScreen s;
  s.term.Type("x");
  s.term.Then([&] { s.term.Click(3, 1); });  // the close icon of the frame
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Сохранить безымянный файл ?")) << s.term.Dump();
    s.term.Type("n");
  });
  s.term.Then([&] {
    EXPECT_FALSE(s.app.SharedEditorState().editWindowOpen);
    EXPECT_EQ(s.app.CurrentWindow(), nullptr);
    EXPECT_EQ(s.term.Text(0, 24, 13), " Alt+X-Выход ");
    s.term.Key(fw::kbF9);  // no window: the run commands do nothing
    s.term.Key(fw::kbF7);
  });
  s.term.Then([&] {
    EXPECT_FALSE(s.Shows("Выполнение ═")) << s.term.Dump();
    ChooseNew(s.term);
  });
  // With no window there is nothing to save, so no question may appear even though "x" was typed
  // and discarded earlier.
  s.term.Then([&] { EXPECT_FALSE(s.Shows("Information")); });
  s.Run();
  ASSERT_TRUE(s.app.SharedEditorState().editWindowOpen);
  EXPECT_EQ(s.Text(), "");
}

// Each answer is checked in three places: the editor's text, the copy on disk and the modified
// flag. With 'y' the copy is gone afterwards and the recovered text lives in the editor alone, so
// the flag must be set or closing could lose it without a question.
TEST(StartUp, CopiesOfUnsavedWorkAreOfferedNeverDroppedUnasked) {
  struct Case {
    std::uint16_t answer;
    std::string text;
    bool copyKept;
    bool modified;
  } cases[] = {
      {'y', "unsaved text", false, true},  // opened: the text is the copy's, not yet saved
      {'n', "old", false, false},          // deleted
      {fw::kbEsc, "old", true, false},     // left for later
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("PROG.ALG", "old");
    // The copy lies beside its file and carries that file's name between a leading dot and the
    // suffix, which is how it can be matched to PROG.ALG.
    dir.Write(".PROG.ALG.~Ab12Cd", "unsaved text");  // what a stopped save leaves
    AppScreen s;
    s.term.Then([&] {
      EXPECT_TRUE(s.Shows("Найдена несохранённая копия")) << s.term.Dump();
      s.term.Key(c.answer);
    });
    s.Run(dir.File("PROG.ALG"));
    EXPECT_EQ(s.Text(), c.text) << c.answer;
    EXPECT_EQ(dir.Exists(".PROG.ALG.~Ab12Cd"), c.copyKept) << c.answer;
    EXPECT_EQ(s.app.CurrentWindow()->editor->isModified, c.modified) << c.answer;
    EXPECT_EQ(s.app.CurrentWindow()->editor->filePath, dir.File("PROG.ALG"));
    // Holds for all three answers: even opening the copy leaves the file itself as it was until
    // the user saves.
    EXPECT_EQ(dir.Read("PROG.ALG"), "old");
  }
}

// The same file without a copy beside it, so an offer made at every start would fail here.
TEST(StartUp, NothingIsOfferedWithoutACopy) {
  TempDir dir;
  dir.Write("PROG.ALG", "old");
  AppScreen s;
  s.term.Then([&] { EXPECT_FALSE(s.Shows("Information")) << s.term.Dump(); });
  s.Run(dir.File("PROG.ALG"));
  EXPECT_EQ(s.Text(), "old");
}

// A failed backup must not stop the save. The first F2 writes "xold" and shows the note; "y" then
// clears the note and changes the text again, giving the second F2 something to write.
TEST(Save, ABackupThatCannotBeMadeIsSaidOnceInTheStatusLine) {
  TempDir dir;
  dir.Write("PROG.ALG", "old");
  std::filesystem::create_directory(dir.File("PROG.BAK"));  // no file can take that name
  AppScreen s;
  s.term.Type("x");
  s.term.Then([&] { s.term.Key(fw::kbF2); });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Файл сохранён, но резервную копию сделать не удалось.")) << s.term.Dump();
    s.term.Type("y");  // the next key takes the note away
  });
  s.term.Then([&] {
    EXPECT_FALSE(s.Shows("резервную")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("F2-Сохранить"));
    s.term.Key(fw::kbF2);
  });
  s.term.Then([&] { EXPECT_FALSE(s.Shows("резервную")) << "said once only\n" << s.term.Dump(); });
  s.Run(dir.File("PROG.ALG"));
  // Both letters went in ahead of "old", so "xyold" proves that the second save, silent about the
  // backup, still reached the disk.
  EXPECT_EQ(dir.Read("PROG.ALG"), "xyold");
}

}  // namespace
}  // namespace app::test
