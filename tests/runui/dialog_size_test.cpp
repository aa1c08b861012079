// The run dialogs on screens of other sizes: lower than 25 rows they take the
// desktop's rows and keep their buttons on the screen; larger they grow with it.
// And an ended run's output scrolled back to its first line and forward again.
#include "charset/literal.h"
#include "runui/run_dialogs.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

TEST(RunDialogSize, FollowsTheDesktop) {
  const struct {
    fw::Point desktop;
    fw::Rect bounds;
  } cases[] = {
      {{80, 23}, {0, 2, 80, 27}},  // 80 x 25: as always
      {{80, 22}, {0, 1, 80, 23}},  // 80 x 24: the desktop's rows
      {{80, 10}, {0, 1, 80, 11}},
      {{120, 38}, {0, 2, 120, 42}},  // 120 x 40: the button row on the last screen row
      {{60, 23}, {0, 2, 80, 27}},    // never narrower than 80 columns
  };
  for (const auto& c : cases) EXPECT_EQ(RunDialogBoundsFor(c.desktop), c.bounds) << c.desktop.y;
}

// 22 lines of output: the panel shows the last rows at the end.
constexpr const char* kTwentyTwoLines =
    "АЛГ Строки()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 22\nНЦ\nВЫВОД(\"строка \", i)\nКЦ\nКОН\n";

TEST(RunDialogSize, At80x24TheButtonsStayOnTheScreen) {
  fw::HeadlessTerminal term(80, 24);
  fw::Application app(term);
  const std::string text = Program(kTwentyTwoLines);
  RunRequest request;
  request.text = text;
  request.desktopSize = {80, 22};  // between the menu bar and the status line
  term.Key(fw::kbEnter);
  Snapshot done;
  term.Then([&] {
    term.Key(fw::kbEnter);  // the completion message
    term.Then([&] {
      done = {term.Shown(), term.NowMs(), term.ShowCount()};
      term.Key(fw::kbEsc);
    });
  });
  EXPECT_EQ(ShowRunDialog(app, request).ending, RunEnding::Finished);
  // The button row, two rows above the last (the status line's row).
  EXPECT_NE(done.Text(54, 20, 12).find("Выход"), std::string::npos);
  EXPECT_EQ(done.Text(1, 2, 10), " строка 6 ");  // 17 rows of output: 6 to 22
  EXPECT_EQ(done.Text(1, 18, 10), " строка 22");
}

// On 120 x 40 the step dialog's panels have 36 rows and 59 columns each: a
// line far down needs no scrolling, and the input field spans the wider panel
// but takes no more characters than on 80 x 25.
TEST(RunDialogSize, ALargeScreenShowsMoreRowsAndColumns) {
  fw::HeadlessTerminal term(120, 40);
  fw::Application app(term);
  std::string program = "АЛГ Т()\nНАЧ\nЦЕЛ a\n";
  for (int k = 0; k < 28; ++k) program += "\n";
  program += "ВВОД(a)\nКОН\n";  // line 32
  const std::string text = Program(program.c_str());
  StepDialog dialog(RunDialogBoundsFor({120, 38}), "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  for (int k = 0; k < 31; ++k) term.Key(fw::kbEnter);
  Snapshot atInput;
  int fieldLength = 0;
  term.Then([&] {
    atInput = {term.Shown(), term.NowMs(), term.ShowCount()};
    fieldLength = dialog.Runner->InputField ? dialog.Runner->InputField->maxLen : 0;
    term.Key(fw::kbEsc);
  });
  app.ExecView(dialog);
  EXPECT_EQ(dialog.Runner->ShownRows.TopLinePos, 0);  // nothing scrolled
  EXPECT_EQ(atInput.Attr(1, 3 + 31), 0x30);           // ВВОД marked on row 31
  EXPECT_EQ(atInput.Attr(60, 3 + 31), 0x1F);          // the field, in the right half
  EXPECT_EQ(atInput.Attr(118, 3 + 31), 0x1F);
  EXPECT_EQ(fieldLength, 76);
}

TEST_F(RunUiTest, AnEndedRunScrollsBackToItsFirstLine) {
  const std::string text =
      Program("АЛГ Строки()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 50\nНЦ\nВЫВОД(\"строка \", i)\nКЦ\nКОН\n");
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({Key(fw::kbEnter), Key(fw::kbPgUp), Key(fw::kbPgUp), Key(fw::kbPgUp), Key(fw::kbPgDn),
          Key(fw::kbPgDn), Key(fw::kbPgDn), Wheel(10, 10, -1), Wheel(10, 10, 1), Key(fw::kbEsc)});
  app.ExecView(dialog);
  ASSERT_GE(snapshots.size(), 10u);
  const auto first = [&](int k) { return snapshots[k].Text(kViewX, kViewY, 11); };
  const auto last = [&](int k) { return snapshots[k].Text(kViewX, kViewY + 19, 11); };
  EXPECT_EQ(first(1), " строка 31 ");
  EXPECT_EQ(first(2), " строка 12 ");
  EXPECT_EQ(first(3), " строка 1  ");  // stops at the first line, whole
  EXPECT_EQ(last(3), " строка 20 ");
  EXPECT_EQ(first(4), " строка 1  ");
  EXPECT_EQ(first(5), " строка 20 ");
  EXPECT_EQ(first(6), " строка 31 ");
  EXPECT_EQ(last(7), " строка 50 ");
  EXPECT_EQ(last(8), " строка 47 ");  // the wheel: three lines a turn
  EXPECT_EQ(last(9), " строка 50 ");
}

// The last 10,000 lines are kept: scrolled back all the way, the first row shows
// line 51 of 10,050.
TEST_F(RunUiTest, AnEndedRunKeepsItsLast10000Lines) {
  const std::string text = Program(
      "АЛГ Строки()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 10050\nНЦ\nВЫВОД(\"строка \", i)\nКЦ\nКОН\n");
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  term.Key(fw::kbEnter);
  term.Then([&] {
    term.Key(fw::kbEnter);  // the completion message
    for (int k = 0; k < 600; ++k) term.Key(fw::kbPgUp);
  });
  Script({Key(fw::kbEsc)});
  app.ExecView(dialog);
  ASSERT_GE(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].Text(kViewX, kViewY, 11), " строка 51 ");
  EXPECT_EQ(snapshots[0].Text(kViewX, kViewY + 19, 11), " строка 70 ");
}

}  // namespace
}  // namespace runui::testing
