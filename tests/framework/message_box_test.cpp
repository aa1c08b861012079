// The standard message box: place, texts, buttons and answers; safe formatting.
#include <gtest/gtest.h>

#include "framework/message_box.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

// Checks the formatting of message texts and then whole message boxes, from their place on the
// screen to the command they return. MessageBox returns only once it is answered, so each test
// first queues a callback on the terminal that inspects the drawn box and then sends the answering
// key.
TEST(FormatMessage, InsertsTheArgumentAsPlainText) {
  // The inserted path is not scanned again, so its own %s and %n survive.
  EXPECT_EQ(FormatMessage("Ошибка при чтении файла %s."_cp, "/tmp/a%s%n.ALG"),
            std::string("Ошибка при чтении файла /tmp/a%s%n.ALG."_cp));
  // Only %% and %s are replaced; %d stays as written.
  EXPECT_EQ(FormatMessage("100%% %d %s", "x"), "100% %d x");
  EXPECT_EQ(FormatMessage("no argument", "x"), "no argument");
}

struct MessageBoxTest : ::testing::Test {
  // The terminal is declared before the application, which takes it by reference and so must be
  // built after it and destroyed before it.
  HeadlessTerminal term;
  TestApp app{term};
};

TEST_F(MessageBoxTest, ErrorBoxIsCentredOnTheDesktop) {
  term.Then([&] {
    // 40 x 9 centred on the desktop (rows 1-23): columns 20-59, rows 8-16.
    EXPECT_EQ(term.CharAt(20, 8), 0xC9);
    EXPECT_EQ(term.CharAt(59, 16), 0xBC);
    EXPECT_NE(term.Text(20, 8, 40).find(" Error "), std::string::npos);
    EXPECT_NE(term.Text(20, 10, 40).find("Файл не найден."), std::string::npos);
    const Point ok = term.Find("OK");
    EXPECT_EQ(ok.y, 14);
    EXPECT_EQ(term.AttrAt(ok.x + 1, ok.y), 0x2E);  // the hot letter K
    term.Key(kbEnter);
  });
  EXPECT_EQ(MessageBox("Файл не найден."_cp, mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, ALongPathMakesTheBoxTallerAndKeepsTheQuestion) {
  // The path is 83 characters without a space, wider than the 40-column box, so it has to be
  // broken inside.
  const std::string path =
      "/home/pupil/work/lessons/autumn/week-seven/homework/extra/tasks/second-try/PROG.ALG";
  term.Then([&] {
    // Five rows of text, one more than the box holds: it grows by one, centred.
    EXPECT_EQ(term.CharAt(20, 7), 0xC9) << term.Dump();
    // Ten rows on the 23 of the desktop leave 13, of which 6 go above: the top moves up to row 7
    // and the bottom stays at 16.
    EXPECT_EQ(term.CharAt(59, 16), 0xBC);
    EXPECT_NE(term.Text(20, 13, 40).find("Заменить?"), std::string::npos) << term.Dump();
    EXPECT_EQ(term.Find("Yes").y, 14);
    term.Key(kbEsc);
  });
  // Esc answers cmCancel even though this box has no Cancel button.
  EXPECT_EQ(MessageBox(FormatMessage("Файл %s уже существует. Заменить?"_cp, path),
                       mfConfirmation | mfYesButton | mfNoButton),
            cmCancel);
}

TEST_F(MessageBoxTest, QuestionBoxAnswers) {
  struct Case {
    std::function<void()> keys;
    std::uint16_t answer;
  };
  const Case cases[] = {
      {[&] { term.Key(kbEnter); }, cmYes},  // the first button is the default
      {[&] { term.AltKey("n"); }, cmNo},
      {[&] { term.Type("n"); }, cmNo},
      {[&] { term.Key(kbEsc); }, cmCancel},
      {[&] { term.Key(kbTab), term.Key(kbTab), term.Key(kbEnter); }, cmCancel},
  };
  for (const Case& c : cases) {
    // Capturing c by reference is sound because the callback runs inside the MessageBox call of
    // the same pass.
    term.Then([&] {
      EXPECT_NE(term.Text(20, 8, 40).find(" Information "), std::string::npos);
      const int row = term.Find("Yes").y;
      EXPECT_NE(term.RowText(row).find("No"), std::string::npos);
      EXPECT_NE(term.RowText(row).find("Cancel"), std::string::npos);
      c.keys();
    });
    EXPECT_EQ(MessageBox("Сохранить безымянный файл ?"_cp, mfInformation | mfYesNoCancel),
              c.answer);
  }
}

}  // namespace
}  // namespace fw::test
