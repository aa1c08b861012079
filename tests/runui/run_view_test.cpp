// What the run view shows: the output panel of a run-mode run, the marked line,
// the output beside its line and the scroll frames of step mode, and the border
// between the panels dragged to both edges.
#include "charset/literal.h"
#include "runui/run_dialogs.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

constexpr std::uint8_t kPlain = 0x70;   // black on light grey
constexpr std::uint8_t kMarked = 0x30;  // black on cyan

// `text` padded with spaces to `width` columns (UTF-8, one column per character).
std::string Padded(std::string text, std::size_t width) {
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

TEST_F(RunUiTest, RunModeFillsThePanelAndThenDropsTheTopLine) {
  const std::string text =
      Program("АЛГ Строки()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 22\nНЦ\nВЫВОД(\"строка \", i)\nКЦ\nКОН\n");
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  term.Key(fw::kbEnter);  // "Старт"
  Script({Key(fw::kbEnter)});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 2u);

  const Snapshot& done = snapshots[0];  // the completion message is shown
  EXPECT_TRUE(done.Shows("   Исполнение алгоритма завершено"));
  for (int row = 0; row < 20; ++row)
    EXPECT_EQ(done.Text(kViewX, kViewY + row, 12), Padded(" строка " + std::to_string(row + 3), 12))
        << "row " << row;
  EXPECT_EQ(done.Attr(kViewX + 1, kViewY), kPlain);
  EXPECT_EQ(done.Attr(kViewX + 77, kViewY + 19), kPlain);

  const Snapshot& ended = snapshots[1];  // the message closed; the dialog stays
  EXPECT_FALSE(ended.Shows("Старт"));
  EXPECT_TRUE(ended.Shows("Помощь") && ended.Shows("Выход"));
  EXPECT_EQ(ended.Text(kViewX, kViewY + 19, 10), " строка 22");
  std::string separator;
  for (int i = 0; i < 78; ++i) separator += "─";
  EXPECT_EQ(ended.Text(1, kViewY + 20, 78), separator);
  EXPECT_EQ(ended.Attr(1, kViewY + 20), 0x7F);  // the separator above the buttons
}

// A loop whose skipped branch reaches below the panel: the current line leaves
// the source panel downwards, then upwards when the loop goes back.
constexpr const char* kScrollingLoop =
    "АЛГ Шаги()\nНАЧ\nЦЕЛ i\ni := 5\nЕСЛИ i > 3\nТО\nВЫВОД(\"да\")\nВСЕ\n"  // lines 0-7
    "ДЛЯ i ОТ 1 ДО 2\nНЦ\nЕСЛИ i > 5\nТО\n"                                 // lines 8-11
    "ВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\n"
    "ВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\n"
    "ВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\nВЫВОД(\"нет\")\n"  // lines 12-25
    "ВСЕ\nВЫВОД(i)\nКЦ\nКОН\n";                                         // lines 26-29

TEST_F(RunUiTest, StepModeMarksTheLineShowsOutputBesideItAndScrollsFrameByFrame) {
  const std::string text = Program(kScrollingLoop);
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);  // "Старт" takes the first step
  Script(std::vector<std::function<void()>>(14, Key(fw::kbEnter)));  // "Далее" 14 times
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 15u);  // snapshots[k]: after step k + 1
  const auto output = [](const Snapshot& s, int row) {
    return s.Text(kStepOutputX, kViewY + row, 12);
  };

  const Snapshot& first = snapshots[0];
  EXPECT_EQ(first.Text(44, kButtonY, 5), "Далее");  // where "Старт" stood
  EXPECT_FALSE(first.Shows("Старт"));
  EXPECT_EQ(first.Text(kViewX, kViewY, 10), "АЛГ Шаги()");
  EXPECT_EQ(first.Attr(kViewX, kViewY), kMarked);
  EXPECT_EQ(first.Attr(kViewX + 38, kViewY), kMarked);  // across the panel width
  EXPECT_EQ(first.Attr(kViewX + 39, kViewY), kPlain);
  EXPECT_EQ(first.Attr(kViewX, kViewY + 1), kPlain);

  EXPECT_EQ(output(snapshots[3], 3), Padded(" i←5", 12));       // the assignment
  EXPECT_EQ(output(snapshots[4], 4), Padded(" i>3 ? Да", 12));  // the condition
  EXPECT_EQ(output(snapshots[6], 6), Padded(" да", 12));
  EXPECT_EQ(output(snapshots[10], 10), Padded(" i>5 ? Нет", 12));
  EXPECT_EQ(snapshots[10].Attr(kViewX, kViewY + 10), kMarked);

  // The false branch skips to line 26: seven frames bring it to the bottom row.
  const auto frames = [&](int k) { return (snapshots[k].nowMs - snapshots[k - 1].nowMs) / 50; };
  const Snapshot& skipped = snapshots[11];
  EXPECT_EQ(frames(11), 7u);
  EXPECT_EQ(skipped.nowMs - snapshots[10].nowMs, 7u * kScrollFrameMs);
  EXPECT_EQ(skipped.shows - snapshots[10].shows, 7 + 1);  // each frame shown, then the rest
  EXPECT_EQ(skipped.Text(kViewX, kViewY + 1, 15), "ДЛЯ i ОТ 1 ДО 2");  // line 8 on row 1
  EXPECT_EQ(skipped.Text(kViewX, kViewY + 19, 3), "ВСЕ");
  EXPECT_EQ(skipped.Attr(kViewX + 20, kViewY + 19), kMarked);
  EXPECT_EQ(output(skipped, 3), Padded(" i>5 ? Нет", 12));  // moved up with its line
  EXPECT_EQ(output(skipped, 6), Padded("", 12));

  EXPECT_EQ(frames(12), 1u);  // one line further down: one frame
  EXPECT_EQ(output(snapshots[12], 19), Padded(" 1", 12));
  EXPECT_EQ(output(snapshots[12], 2), Padded(" i>5 ? Нет", 12));
  EXPECT_EQ(frames(13), 1u);

  // КЦ goes back to line 8, above the panel: nine frames down to the text's top.
  const Snapshot& back = snapshots[14];
  EXPECT_EQ(frames(14), 9u);
  EXPECT_EQ(back.Text(kViewX, kViewY, 10), "АЛГ Шаги()");
  EXPECT_EQ(back.Attr(kViewX, kViewY + 8), kMarked);
  EXPECT_EQ(back.Attr(kViewX, kViewY + 19), kPlain);
  EXPECT_EQ(output(back, 10), Padded(" i>5 ? Нет", 12));  // beside its line again
  EXPECT_EQ(output(back, 19), Padded("", 12));            // the 1 scrolled away
}

TEST_F(RunUiTest, TheBorderIsDraggedToEitherEdge) {
  const std::string text = Program("АЛГ А()\nНАЧ\nЦЕЛ i\ni := 5\nКОН\n");
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  const int y = kViewY + 10;
  Script({Key(fw::kbEnter), Key(fw::kbEnter), Key(fw::kbEnter),
          [&] {  // to the right edge and beyond
            term.MouseDown(40, y);
            term.MouseMove(79, y);
            term.MouseUp(79, y);
          },
          [&] {  // to the left edge
            term.MouseDown(kViewX + 77, y);
            term.MouseMove(0, y);
            term.MouseUp(0, y);
          }});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 6u);

  const Snapshot& right = snapshots[4];  // the source panel has the whole width
  EXPECT_EQ(right.Text(kViewX, kViewY + 3, 6), "i := 5");
  EXPECT_EQ(right.Attr(kViewX + 77, kViewY + 3), kMarked);
  EXPECT_FALSE(right.Shows("i←5"));

  const Snapshot& left = snapshots[5];  // the output panel has the whole width
  EXPECT_EQ(left.Text(kViewX, kViewY + 3, 5), " i←5 ");
  EXPECT_EQ(left.Attr(kViewX, kViewY + 3), kPlain);
  EXPECT_FALSE(left.Shows("i := 5"));
}

}  // namespace
}  // namespace runui::testing
