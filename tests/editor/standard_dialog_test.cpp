// The standard editor dialogs on the screen: saving under a name typed without
// an extension, the save question answered Yes on an untitled text, and the Find
// and Replace dialogs with their options and history lists.
#include "editor/standard_editor_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "editor/editor_commands.h"
#include "framework/message_box.h"
#include "tests/editor/buffer_fixture.h"
#include "tests/editor/temp_dir.h"
#include "tests/editor/window_screen.h"

namespace ed::test {
namespace {

constexpr std::uint16_t kCtrlQ = 0x0011;

TEST(SaveAsDialog, ANameWithoutExtensionGetsAlgAndTheTitleFollows) {
  TempDir dir;
  WindowScreen s;
  s.Open();
  s.term.Type("АЛГ");
  s.Command(cmSaveAs);
  s.term.Then([&] {
    EXPECT_NE(s.term.Find("Сохранить файл как..."), (fw::Point{-1, -1}));
    EXPECT_NE(s.term.Find("Имя"), (fw::Point{-1, -1}));
    s.term.Type(dir.File("PROG") + "\r");
  });
  s.Run();
  EXPECT_EQ(dir.Read("PROG.ALG"), std::string("АЛГ"_cp));
  EXPECT_EQ(s.editor->filePath, dir.File("PROG.ALG"));
  EXPECT_FALSE(s.editor->isModified);
  EXPECT_NE(s.TitleRow().find(" : " + dir.File("PROG.ALG")), std::string::npos);
  EXPECT_EQ(s.app.Histories().Entries(101).size(), 1u);
}

TEST(SaveAsDialog, YesToTheUntitledQuestionAsksForTheName) {
  TempDir dir;
  WindowScreen s;
  s.Open();
  s.term.Type("x");
  s.term.Then([&] { EXPECT_TRUE(s.window->Valid(fw::cmClose)); });
  s.Answer('y');
  s.term.Then([&] { s.term.Type(dir.File("NEW.ALG") + "\r"); });
  s.Run();
  EXPECT_EQ(dir.Read("NEW.ALG"), "x");
}

TEST(SaveAsDialog, AnotherFileThatExistsIsReplacedOnlyAfterYes) {
  TempDir dir;
  dir.Write("OLD.ALG", "keep");
  WindowScreen s;
  s.Open();
  s.term.Type("new");
  s.Command(cmSaveAs);
  s.term.Then([&] { s.term.Type(dir.File("OLD.ALG") + "\r"); });
  s.Answer('n');  // No: back to the name dialog
  s.term.Then([&] {
    EXPECT_NE(s.term.Find("Сохранить файл как..."), (fw::Point{-1, -1})) << s.term.Dump();
    s.term.Key(fw::kbEsc);
  });
  s.Run();
  ASSERT_EQ(s.said.size(), 1u);
  EXPECT_EQ(s.said[0], WithoutSpaces(charset::Cp866ToUtf8(fw::FormatMessage(
                           "Файл %s уже существует. Заменить?"_cp, dir.File("OLD.ALG")))));
  EXPECT_EQ(dir.Read("OLD.ALG"), "keep");
  EXPECT_TRUE(s.editor->filePath.empty());
  EXPECT_TRUE(s.editor->isModified);

  s.Command(cmSaveAs);
  s.term.Then([&] { s.term.Type(dir.File("OLD.ALG") + "\r"); });
  s.Answer('y');
  s.Run();
  EXPECT_EQ(dir.Read("OLD.ALG"), "new");
  EXPECT_EQ(s.editor->filePath, dir.File("OLD.ALG"));
  // Saving again under its own name asks nothing.
  s.term.Type("x");
  s.Command(cmSaveAs);
  s.term.Then([&] { s.term.Key(fw::kbEnter); });
  s.Run();
  EXPECT_EQ(s.said.size(), 2u);
  EXPECT_EQ(dir.Read("OLD.ALG"), "newx");
}

TEST(FindDialog, TextAndOptionsFromTheDialog) {
  WindowScreen s;
  s.Open();
  Load(*s.editor, "Beta beta_x beta");
  s.term.Key(kCtrlQ);
  s.term.Key('f');
  s.term.Then([&] {
    // 38 x 12, centred on the desktop, the focus in the text line.
    EXPECT_EQ(s.term.Find("Find"), (fw::Point{38, 6}));
    EXPECT_EQ(s.term.Find("Text to find"), (fw::Point{24, 8}));
    EXPECT_EQ(s.term.Find("Case sensitive"), (fw::Point{29, 11}));
    s.term.Type("beta");
    s.term.Key(fw::kbTab);  // to the check boxes
    s.term.Key(fw::kbDown);
    s.term.Key(' ');  // whole words only
    s.term.Key(fw::kbEnter);
  });
  s.Run();
  EXPECT_EQ(s.state.findText, "beta");
  EXPECT_EQ(s.state.editorOptions, kInitialEditorOptions | optWholeWords);
  EXPECT_EQ(s.editor->selectionStart, 0);  // "Beta": the case does not matter
  EXPECT_EQ(s.app.Histories().Entries(10), std::vector<std::string>{"beta"});
}

TEST(ReplaceDialog, BothTextsAndTheQuestionBeforeEachReplacement) {
  WindowScreen s;
  s.Open();
  Load(*s.editor, "one two one");
  s.term.Key(kCtrlQ);
  s.term.Key('a');
  s.term.Then([&] {
    EXPECT_EQ(s.term.Find("Replace"), (fw::Point{36, 4}));
    EXPECT_NE(s.term.Find("New text"), (fw::Point{-1, -1}));
    s.term.Type("one");
    s.term.Key(fw::kbTab);
    s.term.Type("1");
    s.term.Key(fw::kbTab);
    for (int i = 0; i < 3; ++i) s.term.Key(fw::kbDown);
    s.term.Key(' ');  // replace all
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] {
    // The cursor is on the top line: the question stands at the bottom.
    EXPECT_EQ(s.term.Find("Replace this occurence?").y, 18);
    s.term.Key('n');
  });
  s.Answer('y');
  s.Run();
  EXPECT_EQ(s.Text(), "one two 1");
  EXPECT_EQ(s.state.replaceText, "1");
  EXPECT_EQ(s.state.editorOptions, kInitialEditorOptions | optReplaceAll | optDoReplace);
  EXPECT_EQ(s.app.Histories().Entries(11), std::vector<std::string>{"1"});
}

TEST(StandardDialogs, NotFoundAndEscapeCancelling) {
  WindowScreen s;
  s.Open();
  Load(*s.editor, "abc");
  s.state.findText = "zzz";
  s.term.Key(0x000C);  // Ctrl+L
  s.Answer(fw::kbEnter);
  s.term.Then([&] {
    s.term.Key(kCtrlQ);
    s.term.Key('f');
  });
  s.term.Then([&] {
    s.term.Type("abc");
    s.term.Key(fw::kbEsc);
  });
  s.Run();
  EXPECT_EQ(s.said, std::vector<std::string>{WithoutSpaces("Search string not found.")});
  EXPECT_EQ(s.state.findText, "zzz");
  EXPECT_EQ(s.editor->cursorOffset, 0);
}

}  // namespace
}  // namespace ed::test
