// The real kvarelon in tmux: the first screen, typing and saving in CP866 with
// CR LF and a backup, quitting with each answer to the save question, the menu
// and the about box, a larger terminal, and the terminal given back after every
// way of ending (Alt+X, SIGTERM, SIGHUP, in the middle of a dialog), and the help.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <thread>

#include "charset/literal.h"
#include "tests/e2e/tmux_session.h"
#include "tests/editor/temp_dir.h"

namespace e2e {
namespace {

using ed::test::TempDir;

// The step of the polling loops below; 500 rounds of it wait about five seconds before giving up.
constexpr auto kPause = std::chrono::milliseconds(10);
constexpr int kCyan = 46;  // the marked line's background as the terminal gives it

// The bottom row of the screen when no dialog or help has replaced it, so waiting for it also
// tells that the editor is back. On the screen a space stands before it.
const std::string kKeys =
    "Alt+X-Выход  F2-Сохранить  F3-Открыть  F7-Пошаговое выполнение  F9-Выполнение";

// The number of cells a UTF-8 row covers (one per code point here).
int Cells(std::string_view utf8) {
  int n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Ф" is D0 A4: D0 counts, A4
  // does not, so the result is 1. Plain size() would give 2.
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Gives each test a directory of its own and the steps that the tests share. A session is held in
// a local variable of the test, so it is gone before the fixture deletes the directory.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Waits for the first screen of a session started on `arguments`.
  std::unique_ptr<TmuxSession> Start(std::vector<std::string> arguments = {}, int width = 80,
                                     int height = 25) {
    auto session = std::make_unique<TmuxSession>(dir.Path(), std::move(arguments), width, height);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. A failed start is therefore recorded, and the test goes on with the session.
    EXPECT_TRUE(session->Started());
    EXPECT_TRUE(session->WaitFor(kKeys)) << session->Screen();
    return session;
  }

  // The program has ended with `status` and the shell's screen and modes are back.
  static void ExpectEndedAndTerminalRestored(TmuxSession& s, int status) {
    // The exit comes first, then the wait for "AFTER", and just then is the screen read; an
    // earlier look could still show the editor. A failed ASSERT here leaves this helper, not the
    // test that called it.
    EXPECT_EQ(s.WaitForExit(), status) << s.Screen();
    ASSERT_TRUE(s.WaitFor("AFTER")) << s.Screen();
    const std::string screen = s.Screen();
    EXPECT_NE(screen.find("BEFORE"), std::string::npos) << "the alternate screen was not left\n"
                                                        << screen;
    EXPECT_EQ(screen.find("Файл"), std::string::npos) << screen;
    const std::string modes = s.ModesAfterExit();
    // The leading space matters: a mode that is off is listed as "-icanon", which " icanon" does
    // not match. The space after echo likewise keeps names such as echoe and echok from matching.
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" ixon"), std::string::npos) << modes;
  }

  // Esc closes the step dialog, Alt+X the program, which ends well.
  static void CloseStepDialogAndQuit(TmuxSession& s) {
    s.Keys({"Escape"});
    // Waits until the dialog has gone, so that Alt+X reaches the editor and not the dialog.
    ASSERT_TRUE(s.WaitGone("Далее")) << s.Screen();
    s.Keys({"M-x"});
    ExpectEndedAndTerminalRestored(s, 0);
  }

  // Whether the row showing `text` has the background `colour` there, looking
  // `tries` times 10 ms apart (a second by default) for the screen to show it.
  static bool Background(TmuxSession& s, std::string_view text, int colour, int tries = 100) {
    // Reads the rows afresh in each round and stops at the first match. To show that a line is not
    // marked, callers pass one try after a positive check has already seen the new screen; the
    // default would spend a whole second on it.
    for (int i = 0; i < tries; ++i, std::this_thread::sleep_for(kPause)) {
      for (const std::string& row : s.RowsWithColours()) {
        if (row.find(text) != std::string::npos && BackgroundAt(row, text) == colour) return true;
      }
    }
    return false;
  }

  TempDir dir;
};

TEST_F(EndToEnd, FirstScreenThenAltXEndsWithStatusZero) {
  auto s = Start();
  const std::vector<std::string> rows = s->Rows();
  // Has to be an ASSERT, because the rows are indexed up to 24 below. Row 0 is the menu, row 1 the
  // window's top border with the title, row 23 its bottom border with the cursor's place, row 24
  // the keys.
  ASSERT_EQ(rows.size(), 25u) << s->Screen();
  EXPECT_EQ(rows[0].rfind("  Файл  Выполнение  Настройка  Помощь", 0), 0u) << rows[0];
  EXPECT_NE(rows[1].find(" : Без имени "), std::string::npos) << rows[1];
  EXPECT_EQ(rows[23].rfind("╚══════ 1:1 ═", 0), 0u) << rows[23];
  EXPECT_EQ(rows[24], " " + kKeys);
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, TypedAlgorithmIsSavedInCp866WithCrLfAndTheSecondSaveKeepsABackup) {
  auto s = Start();
  s->Type("алг привет()");
  s->Keys({"Enter"});
  s->Type("нач");
  s->Keys({"Enter"});
  s->Type("вывод(\"Мир\")");
  s->Keys({"Enter"});
  s->Type("кон");
  ASSERT_TRUE(s->WaitFor("кон")) << s->Screen();
  ASSERT_TRUE(s->WaitFor("☼")) << "modified mark\n" << s->Screen();
  s->Keys({"F2"});  // untitled: the name is asked for
  ASSERT_TRUE(s->WaitFor("Сохранить файл как...")) << s->Screen();
  s->Type("PROG");
  s->Keys({"Enter"});
  // The typed name had no extension; the title shows that PROG became PROG.ALG.
  ASSERT_TRUE(s->WaitFor(" : " + dir.File("PROG.ALG") + " ")) << s->Screen();
  // The mark going out tells that the save is done; the file is read only after that.
  ASSERT_TRUE(s->WaitGone("☼")) << s->Screen();
  // The expected bytes have CR LF between the lines and none after the last, because Enter was not
  // pressed after "кон".
  const std::string first("алг привет()\r\nнач\r\nвывод(\"Мир\")\r\nкон"_cp);
  EXPECT_EQ(dir.Read("PROG.ALG"), first);
  // The first save had nothing to replace, so there is no backup yet.
  EXPECT_FALSE(dir.Exists("PROG.BAK"));

  // Three lines up from the fourth is the first, and Home puts the insertion at the very start, so
  // the new file is "| " followed by the old bytes.
  s->Keys({"Up", "Up", "Up", "Home"});
  s->Type("| ");
  ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
  s->Keys({"F2"});
  ASSERT_TRUE(s->WaitGone("☼")) << s->Screen();
  EXPECT_EQ(dir.Read("PROG.ALG"), "| " + first);
  // The backup holds the file as it was before this save, without the new "| ".
  EXPECT_EQ(dir.Read("PROG.BAK"), first);
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, MissingFileOnTheCommandLineOpensEmptyAndTheFirstSaveMakesIt) {
  auto s = Start({"NEW.ALG"});
  ASSERT_TRUE(s->WaitFor(" : " + dir.File("NEW.ALG") + " ")) << s->Screen();
  // Looked at after the title has appeared, so an error about the missing file would have had its
  // chance to show.
  EXPECT_EQ(s->Screen().find("Ошибка"), std::string::npos) << s->Screen();
  s->Type("нач");
  ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
  s->Keys({"F2"});
  ASSERT_TRUE(s->WaitGone("☼")) << s->Screen();
  EXPECT_EQ(dir.Read("NEW.ALG"), std::string("нач"_cp));
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, AUtf8FileWithLfLineEndsIsEditedAndSavedBackByteForByte) {
  const std::string text = "АЛГ счёт()\nНАЧ\nвывод \"ёжик\"\nКОН\n";
  dir.Write("U.ALG", text);
  auto s = Start({"U.ALG"});
  // The title names the encoding for a UTF-8 file, which tells that it was recognised and not read
  // as CP866.
  ASSERT_TRUE(s->WaitFor(dir.File("U.ALG") + " (UTF-8)")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("вывод \"ёжик\"")) << s->Screen();
  s->Keys({"F2"});  // unchanged text, written again
  s->Type("ы");
  ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
  s->Keys({"F2"});
  ASSERT_TRUE(s->WaitGone("☼")) << s->Screen();
  // Both the encoding and the bare LF line ends survive: the file is the old text with one letter
  // in front. The backup is the old text whether it came from the first or the second save.
  EXPECT_EQ(dir.Read("U.ALG"), "ы" + text);
  EXPECT_EQ(dir.Read("U.BAK"), text);
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, AltXWithChangesAsksAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* answer;  // tmux key
    // The whole file after the program has ended: "y" writes the typed x, while "n" and Esc leave
    // the bytes as they were.
    std::string fileAfter;
  };
  const std::string before("старое"_cp);
  for (const Case& c :
       {Case{"y", std::string("xстарое"_cp)}, Case{"n", before}, Case{"Escape", before}}) {
    dir.Write("A.ALG", before);
    // All three passes share one directory, so the exit file of the pass before is removed;
    // otherwise its status could be taken for that of the new session.
    std::remove(dir.File("exit").c_str());
    auto s = Start({"A.ALG"});
    s->Type("x");
    ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
    s->Keys({"M-x"});
    ASSERT_TRUE(s->WaitFor("изменен. Сохранить?")) << s->Screen();
    s->Keys({c.answer});
    if (std::string_view(c.answer) == "Escape") {
      ASSERT_TRUE(s->WaitGone("Сохранить?")) << s->Screen();
      EXPECT_TRUE(s->WaitFor(kKeys)) << "still running\n" << s->Screen();
      // -1 means that no exit was seen in 200 ms, so Esc cancelled the quitting. The program still
      // has to be ended, hence the second Alt+X, answered with "n" to keep the file unchanged.
      EXPECT_EQ(s->WaitForExit(std::chrono::milliseconds(200)), -1);
      s->Keys({"M-x"});
      ASSERT_TRUE(s->WaitFor("Сохранить?")) << s->Screen();
      s->Keys({"n"});
    }
    ExpectEndedAndTerminalRestored(*s, 0);
    EXPECT_EQ(dir.Read("A.ALG"), c.fileAfter) << c.answer;
  }
}

// Three passes give "Привет 1" to "Привет 3". The last line has no line end.
const std::string kCountingProgram(
    "АЛГ счет()\r\nНАЧ\r\nЦЕЛ i\r\nДЛЯ i ОТ 1 ДО 3\r\nНЦ\r\n  ВЫВОД(\"Привет \", i)\r\nКЦ\r\nКОН"_cp);

TEST_F(EndToEnd, F9RunsToTheEndWithOutputAndTheCompletionMessage) {
  dir.Write("COUNT.ALG", kCountingProgram);
  auto s = Start({"COUNT.ALG"});
  s->Keys({"F9"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor("Исполнение алгоритма завершено")) << s->Screen();
  const std::string screen = s->Screen();
  // The frame character before the text ties the match to a row of the output panel; in the
  // program's own line a quotation mark stands before "Привет".
  for (const char* line : {"│ Привет 1", "│ Привет 2", "│ Привет 3"}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  }
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitGone("Исполнение алгоритма")) << s->Screen();
  s->Keys({"Escape"});
  ASSERT_TRUE(s->WaitGone("Привет 1")) << s->Screen();
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, F7StepsOneLineAtATimeAndMarksIt) {
  dir.Write("COUNT.ALG", kCountingProgram);
  auto s = Start({"COUNT.ALG"});
  s->Keys({"F7"});
  // The ═ belongs to the dialog's title. Without it the text would match the key line, which also
  // contains "Пошаговое выполнение", and the wait would end before the dialog opened.
  ASSERT_TRUE(s->WaitFor("Пошаговое выполнение ═")) << s->Screen();
  const auto marked = [&](std::string_view text) { return Background(*s, text, kCyan); };
  s->Keys({"Enter"});  // Старт: the first line
  ASSERT_TRUE(s->WaitFor("Далее")) << s->Screen();
  EXPECT_TRUE(marked("АЛГ счет()"));
  // One look is enough, as the check above has just seen the mark on the first line. Together the
  // two show that a single line is marked.
  EXPECT_FALSE(Background(*s, "НАЧ", kCyan, 1));
  s->Keys({"Enter"});  // Далее
  EXPECT_TRUE(marked("НАЧ"));
  EXPECT_FALSE(Background(*s, "АЛГ счет()", kCyan, 1));
  CloseStepDialogAndQuit(*s);
}

TEST_F(EndToEnd, AnErrorOfTheAlgorithmIsReportedInTheErrorDialog) {
  dir.Write("BAD.ALG", std::string("АЛГ ошибка()\r\nНАЧ\r\nигрек := 1\r\nКОН"_cp));
  auto s = Start({"BAD.ALG"});
  s->Keys({"F9"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor("Неизвестный идентификатор")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("Ошибка"));
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitGone("Неизвестный идентификатор")) << s->Screen();
  s->Keys({"Escape"});
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

// Lines: 1 АЛГ, 2 НАЧ, 3 ЦЕЛ, 4 ДЛЯ, 5 НЦ, 6 ВЫВОД, 7 КЦ, 8 КОН.
const std::string kLoopProgram(
    "АЛГ круг()\r\nНАЧ\r\nЦЕЛ i\r\nДЛЯ i ОТ 1 ДО 1000\r\nНЦ\r\nВЫВОД(\"шаг \", i)\r\nКЦ\r\nКОН\r\n"_cp);

TEST_F(EndToEnd, AfterAnErrorTheTextShowsTheFailingLine) {
  dir.Write("BAD.ALG", std::string("АЛГ ошибка()\r\nНАЧ\r\nигрек := 1\r\nКОН"_cp));
  auto s = Start({"BAD.ALG"});
  s->Keys({"F9"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor("Строка 3")) << s->Screen();
  s->Keys({"Enter"});
  // The space after the 3 keeps this wait to the dialog's text: the bottom row later shows "Строка
  // 3:" with a colon and must not be mistaken for it.
  ASSERT_TRUE(s->WaitGone("Строка 3 ")) << s->Screen();
  s->Keys({"Escape"});
  ASSERT_TRUE(s->WaitForRow(24, " Строка 3: Неизвестный идентификатор игрек")) << s->Screen();
  // The error colour: red, bright where the terminal has bright backgrounds.
  EXPECT_TRUE(Background(*s, "игрек := 1", 41) || Background(*s, "игрек := 1", 101, 1))
      << s->Screen();
  // The cursor was at 1:1 and has been moved to the start of the failing line.
  EXPECT_TRUE(s->WaitFor("═ 3:1 ═")) << s->Screen();
  // The next key replaces the error text in the bottom row with the usual keys.
  s->Keys({"Right"});
  EXPECT_TRUE(s->WaitForRow(24, " " + kKeys)) << s->Screen();
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, F9OfTheStepDialogStopsAtABreakpointOnEachPass) {
  dir.Write("LOOP.ALG", kLoopProgram);
  auto s = Start({"LOOP.ALG"});
  s->Keys({"Down", "Down", "Down", "Down", "Down", "C-F8", "F7"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"F9"});
  // The stop comes before the line is carried out: the first F9 just marks it, the second prints
  // "шаг 1" and stops there again, the third prints "шаг 2".
  EXPECT_TRUE(Background(*s, "ВЫВОД(", kCyan)) << s->Screen();
  s->Keys({"F9"});
  EXPECT_TRUE(s->WaitFor("шаг 1")) << s->Screen();
  s->Keys({"F9"});
  EXPECT_TRUE(s->WaitFor("шаг 2")) << s->Screen();
  EXPECT_TRUE(Background(*s, "ВЫВОД(", kCyan)) << s->Screen();
  CloseStepDialogAndQuit(*s);
}

TEST_F(EndToEnd, F4RunsToTheCursorsLine) {
  dir.Write("LOOP.ALG", kLoopProgram);
  auto s = Start({"LOOP.ALG"});
  s->Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "F4"});  // КОН
  ASSERT_TRUE(s->WaitFor("Далее")) << s->Screen();
  EXPECT_TRUE(Background(*s, "КОН", kCyan)) << s->Screen();
  EXPECT_TRUE(s->WaitFor("шаг 1000")) << s->Screen();
  CloseStepDialogAndQuit(*s);
}

TEST_F(EndToEnd, F6ShowsTheValuesAfterThreeSteps) {
  dir.Write("LOOP.ALG", kLoopProgram);
  auto s = Start({"LOOP.ALG"});
  s->Keys({"F7"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"Enter", "Enter", "Enter", "Enter", "F6"});  // АЛГ, НАЧ, ЦЕЛ i, ДЛЯ
  EXPECT_TRUE(s->WaitFor("i ЦЕЛ = 1")) << s->Screen();
  s->Keys({"F6"});
  EXPECT_TRUE(s->WaitGone("i ЦЕЛ = 1")) << s->Screen();
  CloseStepDialogAndQuit(*s);
}

// The help the binary carries: F1 on a keyword, and "Помощь" of the error dialog.
TEST_F(EndToEnd, HelpOpensOnTheKeywordAtTheCursorAndOnTheErrorReported) {
  dir.Write("BAD.ALG", std::string("АЛГ ошибка()\r\nНАЧ\r\nигрек := 1\r\nКОН"_cp));
  auto s = Start({"BAD.ALG"});
  // Down puts the cursor on НАЧ, and F1 opens the topic for that word.
  s->Keys({"Down", "F1"});
  ASSERT_TRUE(s->WaitFor(" Строение алгоритма ")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("Esc-Закрыть"));
  s->Keys({"Escape"});
  ASSERT_TRUE(s->WaitFor(kKeys)) << s->Screen();
  s->Keys({"F9"});
  ASSERT_TRUE(s->WaitFor("Старт")) << s->Screen();
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor("Неизвестный идентификатор")) << s->Screen();
  s->Keys({"Tab", "Enter"});  // "Помощь"
  ASSERT_TRUE(s->WaitFor(" Ошибка 6: Неизвестный идентификатор ")) << s->Screen();
  s->Keys({"Escape"});
  // Waits for the topic's title with its number, because the words of the error also stand in the
  // dialog underneath. The next check includes "игрек", which the topic's title lacks.
  ASSERT_TRUE(s->WaitGone("Ошибка 6:")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("Неизвестный идентификатор игрек"));  // the error dialog is back
  s->Keys({"Escape"});
  ASSERT_TRUE(s->WaitGone("Неизвестный идентификатор")) << s->Screen();
  s->Keys({"Escape"});
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, F3OpensAFileChosenInTheFileDialog) {
  dir.Write("OTHER.ALG", std::string("АЛГ другой()\r\nНАЧ\r\nКОН"_cp));
  auto s = Start();
  s->Keys({"F3"});
  ASSERT_TRUE(s->WaitFor("Выберите файл")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("OTHER.ALG"));
  // The name is typed without its extension, and the title must still show OTHER.ALG.
  s->Type("OTHER");
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor(" : " + dir.File("OTHER.ALG") + " ")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("АЛГ другой()"));
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, F10ArrowsAndEnterReachTheColourDialog) {
  auto s = Start();
  // F10 starts at "Файл", two steps to the right reach "Настройка", and Down opens that menu. A
  // menu added or moved in the bar changes these counts.
  s->Keys({"F10", "Right", "Right", "Down"});
  // The frame on both sides of the word shows that it is an entry of the open menu.
  ASSERT_TRUE(s->WaitFor("│ Цвета │")) << s->Screen();
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitFor("Установка цвета")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("Зарезервированные слова"));
  s->Keys({"Escape"});
  ASSERT_TRUE(s->WaitGone("Установка цвета")) << s->Screen();
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, MenuWithF10AndTheAboutBox) {
  auto s = Start();
  s->Keys({"F10", "Right", "Right", "Right", "Down"});
  ASSERT_TRUE(s->WaitFor("О программе...")) << s->Screen();
  // Goes two entries further down to the about box; a new entry above it would need one more Down.
  s->Keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(s->WaitFor("Версия 1.0.4 Beta")) << s->Screen();
  EXPECT_TRUE(s->WaitFor("Кварелон"));
  s->Keys({"Enter"});
  ASSERT_TRUE(s->WaitGone("Версия")) << s->Screen();
  s->Keys({"F10", "Escape"});
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

// A pupil types with the Russian layout on: Alt with a key means the same in
// either layout, so Alt+Ч is Alt+X and Alt+A opens the menu "Файл" as Alt+Ф does.
TEST_F(EndToEnd, AltKeysMeanTheSameInTheRussianAndTheLatinLayout) {
  auto s = Start();
  s->Keys({"M-a"});
  ASSERT_TRUE(s->WaitFor("Сохранить как...")) << s->Screen();
  s->Keys({"Escape", "Escape", "M-ф"});
  ASSERT_TRUE(s->WaitFor("Сохранить как...")) << s->Screen();
  s->Keys({"Escape", "Escape"});
  ASSERT_TRUE(s->WaitGone("Сохранить как...")) << s->Screen();
  s->Keys({"M-ч"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, LargerTerminalIsFilledAndFollowedWhenItChangesSize) {
  auto s = Start({}, 120, 40);
  std::vector<std::string> rows = s->Rows();
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[39], " " + kKeys);
  EXPECT_EQ(rows[38].rfind("╚══════ 1:1 ═", 0), 0u) << s->Screen();
  // The row consists of frame characters of several bytes each, so its width is counted in cells
  // and not in bytes.
  EXPECT_EQ(Cells(rows[38]), 120) << "the window is as wide as the terminal";
  s->Resize(100, 30);
  // No key is sent after the resize, so the program must redraw by itself. With 30 rows the keys
  // move to row 29 and the window's lower border to row 28.
  ASSERT_TRUE(s->WaitForRow(29, kKeys)) << s->Screen();
  EXPECT_TRUE(s->WaitForRow(28, "╚══════ 1:1 ═")) << s->Screen();
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

// i stays 0 and the loop has no body, so the run neither ends nor prints and can be stopped just
// from outside.
const std::string kEndlessProgram(
    "АЛГ вечно()\r\nНАЧ\r\nЦЕЛ i\r\ni := 0\r\nПОКА i = 0\r\nНЦ\r\nКЦ\r\nКОН"_cp);

// Brings a session on kEndlessProgram into a state: editing a changed text,
// the save question open, or the algorithm running without end (the text left
// as it is, so that it runs).
enum class State { Editing, Question, Running };

// Sends the keys for the wanted state and returns once the screen shows it, so a signal sent
// afterwards meets the program there. A failed ASSERT leaves just this function, and the caller
// goes on.
void Reach(TmuxSession& s, State state) {
  if (state != State::Running) {
    s.Type("x");  // a changed text does not keep an ending program alive
    ASSERT_TRUE(s.WaitFor("☼")) << s.Screen();
  }
  if (state == State::Question) {
    s.Keys({"M-x"});
    ASSERT_TRUE(s.WaitFor("Сохранить?")) << s.Screen();
  } else if (state == State::Running) {
    s.Keys({"F9"});
    ASSERT_TRUE(s.WaitFor("Старт")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitGone("Старт")) << s.Screen();
    // A program that failed at once would also have closed the start dialog. The short wait for an
    // error tells the two apart, at the cost of 100 ms in each successful run.
    EXPECT_FALSE(s.WaitFor("Ошибка", std::chrono::milliseconds(100))) << s.Screen();
  }
}

TEST_F(EndToEnd, SignalsEndTheProgramInEveryStateAndGiveTheTerminalBack) {
  struct Case {
    int signal;
    State state;
  };
  dir.Write("LOOP.ALG", kEndlessProgram);
  for (const Case c :
       {Case{SIGTERM, State::Editing}, Case{SIGHUP, State::Editing}, Case{SIGTERM, State::Question},
        Case{SIGTERM, State::Running}, Case{SIGHUP, State::Running}}) {
    std::remove(dir.File("exit").c_str());
    auto s = Start({"LOOP.ALG"});
    Reach(*s, c.state);
    // Guards the kill below: a pid of 0 or less would send the signal to a whole group of
    // processes, which could include this test.
    ASSERT_GT(s->Pid(), 0);
    ::kill(s->Pid(), c.signal);
    ExpectEndedAndTerminalRestored(*s, 1);
    // A changed text is kept; an unchanged one leaves nothing behind.
    EXPECT_EQ(dir.Exists("LOOP.ALG.save"), c.state != State::Running)
        << c.signal << " in state " << static_cast<int>(c.state);
    // Removed so that the next pass starts without an old copy, which would be offered at the
    // start and falsify the check above.
    std::remove(dir.File("LOOP.ALG.save").c_str());
  }
}

TEST_F(EndToEnd, UnsavedWorkOutlivesAKilledProgramAndIsOfferedAtTheNextStart) {
  const std::string before("АЛГ а()\r\nНАЧ\r\nКОН"_cp);
  for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    dir.Write("A.ALG", before);
    std::remove(dir.File("A.ALG.save").c_str());
    std::remove(dir.File("exit").c_str());
    auto s = Start({"A.ALG"});
    s->Type("ф");
    ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
    ::kill(s->Pid(), signal);
    ExpectEndedAndTerminalRestored(*s, 1);
    // Said after the terminal was given back, so it stays on the shell's screen.
    EXPECT_NE(s->Screen().find("kvarelon: несохранённый текст записан в " + dir.File("A.ALG.save")),
              std::string::npos)
        << s->Screen();
    EXPECT_EQ(dir.Read("A.ALG"), before) << signal;
    // The file itself is untouched and the copy holds the changed text. The copy of the last pass
    // is left in place on purpose: the second half of the test starts from it.
    EXPECT_EQ(dir.Read("A.ALG.save"), std::string("ф"_cp) + before) << signal;
  }

  std::remove(dir.File("exit").c_str());
  auto again = Start({"A.ALG"});
  ASSERT_TRUE(again->WaitFor("Найдена несохранённая копия")) << again->Screen();
  again->Keys({"y"});
  ASSERT_TRUE(again->WaitFor("☼")) << again->Screen();  // the copy, not yet the file
  EXPECT_TRUE(again->WaitFor("фАЛГ а()")) << again->Screen();
  // Accepting the copy loads it as changed text and removes it from the disk. A.ALG gets the
  // change only with the F2 below.
  EXPECT_FALSE(dir.Exists("A.ALG.save"));
  again->Keys({"F2"});
  ASSERT_TRUE(again->WaitGone("☼")) << again->Screen();
  EXPECT_EQ(dir.Read("A.ALG"), std::string("ф"_cp) + before);
  again->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*again, 0);
}

TEST_F(EndToEnd, AnUntitledTextAndAClosedTerminalKeepTheirWorkToo) {
  {
    auto s = Start();
    s->Type("безымянный");
    ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
    ::kill(s->Pid(), SIGHUP);
    ExpectEndedAndTerminalRestored(*s, 1);
    // A text without a name is rescued under БЕЗЫМЯННЫЙ.save in the session's directory, where the
    // next start without arguments finds it.
    EXPECT_EQ(dir.Read("БЕЗЫМЯННЫЙ.save"), std::string("безымянный"_cp));
  }
  {
    std::remove(dir.File("exit").c_str());
    auto s = Start();
    ASSERT_TRUE(s->WaitFor("Найдена несохранённая копия")) << s->Screen();
    s->Keys({"n"});  // deletes it
    ASSERT_TRUE(s->WaitGone("Найдена")) << s->Screen();
    EXPECT_FALSE(dir.Exists("БЕЗЫМЯННЫЙ.save"));
    s->Keys({"M-x"});
    ExpectEndedAndTerminalRestored(*s, 0);
  }
  dir.Write("B.ALG", "b");
  std::remove(dir.File("pid").c_str());  // the pid of the session before
  auto s = Start({"B.ALG"});
  s->Type("x");
  ASSERT_TRUE(s->WaitFor("☼")) << s->Screen();
  // Taken before the pane is closed, while the session can still give it. No exit status is
  // checked here; the test watches the process itself.
  const int pid = s->Pid();
  s->ClosePane();
  // Waits up to about five seconds for the process to vanish, and the copy is read only
  // afterwards, when it is complete.
  for (int i = 0; i < 500 && ProcessAlive(pid); ++i) std::this_thread::sleep_for(kPause);
  EXPECT_FALSE(ProcessAlive(pid));
  EXPECT_EQ(dir.Read("B.ALG.save"), "xb");
  EXPECT_EQ(dir.Read("B.ALG"), "b");
}

TEST_F(EndToEnd, ClosingTheTerminalEndsTheProgramEvenWhileItRuns) {
  dir.Write("LOOP.ALG", kEndlessProgram);
  // The running state matters by itself: a loop that never waits for a key has to notice the lost
  // terminal too.
  for (const State state : {State::Editing, State::Running}) {
    auto s = Start({"LOOP.ALG"});
    Reach(*s, state);
    const int pid = s->Pid();
    ASSERT_GT(pid, 0);
    s->ClosePane();
    for (int i = 0; i < 500 && ProcessAlive(pid); ++i) std::this_thread::sleep_for(kPause);
    EXPECT_FALSE(ProcessAlive(pid)) << "kvarelon still runs after its terminal went away";
    std::remove(dir.File("LOOP.ALG.save").c_str());  // the changed text of the editing state
  }
}

// The state letter of a process in /proc ('T' while stopped), or 0.
char ProcessState(int pid) {
  const std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
  // The line reads "pid (name) state ...", and the name may itself contain brackets, so the last
  // one is searched for. In "42 (a) b) T 1" it stands before " T", and two places further is the
  // state. An empty or short text gives 0.
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

TEST_F(EndToEnd, ARunningAlgorithmStopsOnSuspendAndFollowsAResizeWithoutAKey) {
  dir.Write("LOOP.ALG", kEndlessProgram);
  auto s = Start({"LOOP.ALG"});
  Reach(*s, State::Running);
  const int pid = s->Pid();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTSTP);
  EXPECT_TRUE(s->WaitFor("BEFORE")) << "the shell's screen is not back\n" << s->Screen();
  // The shell's screen comes back before the process has actually stopped, so the state is polled
  // and not read once.
  for (int i = 0; i < 500 && ProcessState(pid) != 'T'; ++i) std::this_thread::sleep_for(kPause);
  EXPECT_EQ(ProcessState(pid), 'T');
  ::kill(pid, SIGCONT);
  EXPECT_TRUE(s->WaitFor("Выполнение")) << s->Screen();
  // Sent while the algorithm runs and without a key, so the loop itself must notice the new size
  // and redraw.
  s->Resize(100, 30);
  EXPECT_TRUE(s->WaitForRow(29, kKeys)) << s->Screen();
  ::kill(pid, SIGTERM);
  ExpectEndedAndTerminalRestored(*s, 1);
}

TEST_F(EndToEnd, HelpAndVersionPrintAndEndAtOnce) {
  for (const auto& [option, text] : {std::pair{"--help", "Использование: kvarelon [ФАЙЛ]"},
                                     std::pair{"--version", "Кварелон, версия 1.0.4 Beta"}}) {
    // Input comes from /dev/null, so a program that tried to read would meet the end of input and
    // not wait for the tester's terminal.
    const std::string command = std::string(KVARELON_BINARY) + " " + option + " </dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string printed;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
    // pclose returns a wait status, not the exit status, so it has to be taken apart with
    // WIFEXITED and WEXITSTATUS.
    const int status = ::pclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option;
    EXPECT_EQ(printed.rfind(text, 0), 0u) << printed;
  }
}

TEST_F(EndToEnd, ACopyReachesTheTerminalsClipboardAndColourChoicesAreKept) {
  auto s = Start();
  s->Type("АЛГ x");
  // Shift+Home selects back to the start of the line and Ctrl+Insert copies it.
  s->Keys({"S-Home", "C-IC"});
  // The copy arrives in tmux's buffer some time after the key, so the loop polls it; the EXPECT
  // below gives the verdict.
  for (int i = 0; i < 500 && s->Buffer() != "АЛГ x"; ++i) std::this_thread::sleep_for(kPause);
  EXPECT_EQ(s->Buffer(), "АЛГ x");

  s->Keys({"F10", "Right", "Right", "Down", "Enter"});
  ASSERT_TRUE(s->WaitFor("Подсветка синтаксиса")) << s->Screen();
  s->Keys({"M-g", "Enter"});  // Alt+П: highlighting off, then OK
  ASSERT_TRUE(s->WaitGone("Установка цвета")) << s->Screen();
  s->Keys({"C-o"});  // auto-indent off
  s->Keys({"M-x"});
  ASSERT_TRUE(s->WaitFor("Сохранить")) << s->Screen();
  s->Keys({"n"});  // quit without saving the text
  // The settings are read after the program has ended, so they are found whether they are written
  // at once or on leaving. Quitting without saving the text must not lose them.
  EXPECT_EQ(s->WaitForExit(), 0) << s->Screen();
  const std::string settings = dir.Read("config/kvarelon/settings");
  EXPECT_NE(settings.find("highlighting = off\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("auto-indent = off\n"), std::string::npos) << settings;
}

TEST_F(EndToEnd, TheWheelScrollsTheTextThreeLinesANotch) {
  std::string text;
  // Forty lines are more than the window of a 25-row terminal can show, so there is something to
  // scroll.
  for (int i = 1; i <= 40; ++i)
    text.append("x")
        .append(std::to_string(i))
        .append(" := ")
        .append(std::to_string(i))
        .append("\r\n");
  dir.Write("LONG.ALG", text);
  auto s = Start({"LONG.ALG"});
  ASSERT_TRUE(s->WaitForRow(2, "║x1 := 1")) << s->Screen();
  // Mouse reports in the SGR form: 65 is the wheel down, 64 the wheel up, followed by column 20
  // and row 10. Two notches of three lines move the top line from 1 to 7, and one notch back makes
  // it 4.
  s->Type("\x1b[<65;20;10M\x1b[<65;20;10M");  // the wheel turned down twice over the text
  EXPECT_TRUE(s->WaitForRow(2, "║x7 := 7")) << s->Screen();
  s->Type("\x1b[<64;20;10M");
  EXPECT_TRUE(s->WaitForRow(2, "║x4 := 4")) << s->Screen();
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

TEST_F(EndToEnd, AFullTextCopiedReachesTheTerminalsClipboardWhole) {
  // 16,384 bytes: 256 lines of 62 П and CR LF.
  std::string text, expected;
  for (int line = 0; line < 256; ++line) {
    // The byte 8F is П in CP866. A line takes 62 + 2 = 64 bytes, and 256 of them make 16384.
    text += std::string(62, '\x8F') + "\r\n";
    for (int i = 0; i < 62; ++i) expected += "П";
    // The clipboard gets UTF-8 with bare LF, so the expected text is longer than the file: 62 * 2
    // + 1 = 125 bytes a line, 32000 in all.
    expected += "\n";
  }
  ASSERT_EQ(text.size(), 16384u);
  dir.Write("BIG.ALG", text);
  auto s = Start({"BIG.ALG"});
  s->Keys({"C-S-NPage", "C-IC"});  // select to the end of the text, copy
  // Polls by length, because a text of this size may take a while to arrive; the content is
  // compared once afterwards.
  for (int i = 0; i < 500 && s->Buffer().size() < expected.size(); ++i) {
    std::this_thread::sleep_for(kPause);
  }
  // EXPECT_TRUE with the length as its message keeps a failure from printing two texts of 32000
  // bytes.
  EXPECT_TRUE(s->Buffer() == expected) << s->Buffer().size() << " bytes";
  s->Keys({"M-x"});
  ExpectEndedAndTerminalRestored(*s, 0);
}

}  // namespace
}  // namespace e2e
