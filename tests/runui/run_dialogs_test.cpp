// The run and step dialogs during a run: input typed into the field (several
// targets, words typed ahead), the end of a run in the step dialog, and a
// run-mode run that goes on by itself between the user's keys and clicks,
// its panel kept current as it goes.
#include "runui/run_dialogs.h"
#include "charset/literal.h"
#include "runui/run_commands.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

constexpr std::uint8_t kField = 0x1F;  // the input line's colour

// Two targets in one ВВОД, then one that takes the word typed ahead.
constexpr const char* kThreeInputs =
    "АЛГ Числа()\nНАЧ\nЦЕЛ a, b, c\nВВОД(a, b)\nВВОД(c)\nВЫВОД(a * 100 + b * 10 + c)\nКОН\n";

TEST_F(RunUiTest, RunDialogTakesEachTargetAndTheWordsTypedAhead) {
  const std::string text = Program(kThreeInputs);
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  int fieldLength = 0;
  term.Key(fw::kbEnter);
  Script({[&] {
            fieldLength = dialog.Runner->InputField ? dialog.Runner->InputField->maxLen : 0;
            term.Type("1\r");
          },
          Type("2 3\r")});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 3u);

  const Snapshot& a = snapshots[0];  // the field for a, on the first row
  EXPECT_EQ(a.Attr(kViewX, kViewY), kField);
  EXPECT_EQ(a.Attr(kViewX + 77, kViewY), kField);
  EXPECT_EQ(fieldLength, 76);
  const Snapshot& b = snapshots[1];  // a's text stays; b has its own field below
  EXPECT_EQ(b.Text(kViewX, kViewY, 3), " 1 ");
  EXPECT_EQ(b.Attr(kViewX, kViewY + 1), kField);
  const Snapshot& done = snapshots[2];  // c took the 3 typed ahead
  EXPECT_TRUE(done.Shows("Исполнение алгоритма завершено"));
  EXPECT_EQ(done.Text(kViewX, kViewY + 1, 5), " 2 3 ");
  EXPECT_EQ(done.Text(kViewX, kViewY + 2, 5), " 123 ");
  EXPECT_EQ(done.Attr(kViewX, kViewY + 2), 0x70);
}

TEST_F(RunUiTest, StepDialogAsksForEachTargetBesideTheInputLine) {
  const std::string text = Program(kThreeInputs);
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({Key(fw::kbEnter), Key(fw::kbEnter), Key(fw::kbEnter),  // up to ВВОД(a, b)
          Type("1\r"), Type("2 3\r"), Key(fw::kbEnter)});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 7u);

  const Snapshot& a = snapshots[3];  // the field beside line 3
  EXPECT_EQ(a.Attr(kStepOutputX, kViewY + 3), kField);
  EXPECT_EQ(a.Attr(kStepOutputX - 1, kViewY + 3), 0x30);  // the marked line beside it
  const Snapshot& b = snapshots[4];                       // the same line waits for b
  EXPECT_EQ(b.Attr(kStepOutputX, kViewY + 3), kField);
  EXPECT_EQ(b.Text(kStepOutputX + 1, kViewY + 3, 2), "  ");
  const Snapshot& c = snapshots[5];  // ВВОД(c) took the 3 without a field
  EXPECT_EQ(c.Text(kStepOutputX, kViewY + 3, 5), " 2 3 ");
  EXPECT_EQ(c.Attr(kStepOutputX, kViewY + 4), 0x70);
  EXPECT_EQ(c.Attr(kViewX, kViewY + 4), 0x30);
  EXPECT_EQ(snapshots[6].Text(kStepOutputX, kViewY + 5, 5), " 123 ");
}

// "Помощь" while the field waits: the typed text comes back unselected, so the
// next key goes on typing.
TEST_F(RunUiTest, HelpDuringInputKeepsTheTypedText) {
  const std::string text = Program("АЛГ Ч()\nНАЧ\nЦЕЛ a\nВВОД(a)\nВЫВОД(a + 1)\nКОН\n");
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({[&] {
            term.Type("12");
            term.Click(kHelpButtonX, kButtonY);
          },
          Key(fw::kbEnter), Type("3\r")});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 4u);
  EXPECT_TRUE(snapshots[1].Shows("В данной версии помощь отсутствует"));
  EXPECT_EQ(snapshots[2].Attr(kViewX + 1, kViewY), kField);  // "12" shown unselected
  EXPECT_EQ(snapshots[3].Text(kViewX, kViewY + 1, 5), " 124 ");
}

TEST_F(RunUiTest, TheEndOfAStepRunRemovesDalee) {
  // Two characters that begin no token: two error dialogs, one run end.
  const std::string text = Program("АЛГ А() @#\nНАЧ\nКОН\n");
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({Key(fw::kbEnter), Key(fw::kbEnter),  // closes both error dialogs
          Key(fw::kbEnter),                    // no default button is left
          [&] {
            fw::Event again;
            again.what = fw::evCommand;
            again.message.command = cmRunFinished;
            dialog.PutEvent(again);
          }});
  app.ExecView(dialog);
  ASSERT_EQ(snapshots.size(), 5u);

  EXPECT_TRUE(snapshots[0].Shows("Неизвестный символ @"));
  EXPECT_TRUE(snapshots[1].Shows("Неизвестный символ #"));
  for (int k = 2; k < 5; ++k) {
    EXPECT_FALSE(snapshots[k].Shows("Далее")) << k;
    EXPECT_TRUE(snapshots[k].Shows("Помощь") && snapshots[k].Shows("Выход")) << k;
    EXPECT_EQ(snapshots[k].Attr(kViewX, kViewY), 0x30) << k;  // the failing line stays marked
  }
  EXPECT_EQ(dialog.NextButton, nullptr);
  EXPECT_EQ(dialog.Runner->Run().ErrorCode, 1);
}

// What each dialog gives back: how the run ended and, after an error, its code,
// text and line.
TEST(RunDialogOutcome, TheDialogsTellHowTheRunEnded) {
  const struct {
    const char* name;
    bool step;
    const char* program;
    std::vector<std::uint16_t> keys;  // after "Старт"
    RunEnding ending;
    int code;
    const char* text;
    int line;
  } cases[] = {
      {"run, finished",
       false,
       "АЛГ А()\nНАЧ\nКОН\n",
       {fw::kbEnter, fw::kbEsc},
       RunEnding::Finished,
       0,
       "",
       0},
      {"run, failed",
       false,
       "АЛГ А()\nНАЧ\nЦЕЛ a\na := 1\nb := 2\nКОН\n",
       {fw::kbEnter, fw::kbEsc},
       RunEnding::Failed,
       6,
       "Неизвестный идентификатор b",
       5},
      {"step, failed",
       true,
       "АЛГ А()\nНАЧ\nЦЕЛ a\na := 1 / 0\nКОН\n",
       {fw::kbEnter, fw::kbEnter, fw::kbEnter, fw::kbEnter, fw::kbEsc},
       RunEnding::Failed,
       14,
       "Деление на нуль",
       4},
      {"step, stopped", true, "АЛГ А()\nНАЧ\nКОН\n", {fw::kbEsc}, RunEnding::Stopped, 0, "", 0},
  };
  for (const auto& c : cases) {
    fw::HeadlessTerminal t;
    fw::Application a(t);
    const std::string text = Program(c.program);
    t.Key(fw::kbEnter);
    for (const std::uint16_t key : c.keys) t.Then([&t, key] { t.Key(key); });
    RunRequest request;
    request.text = text;
    const RunOutcome outcome = c.step ? ShowStepDialog(a, request) : ShowRunDialog(a, request);
    EXPECT_EQ(outcome.ending, c.ending) << c.name;
    EXPECT_EQ(outcome.errorCode, c.code) << c.name;
    EXPECT_EQ(charset::Cp866ToUtf8(outcome.errorText), c.text) << c.name;
    EXPECT_EQ(outcome.errorLine, c.line) << c.name;
  }
}

// A terminal that lets the program run a given number of input polls between
// the test's actions, as a real terminal would while the user takes his time.
class PollingTerminal : public fw::HeadlessTerminal {
 public:
  bool InputPending() override {
    if (++polls == nextAction && action) action();
    return fw::HeadlessTerminal::InputPending();
  }
  long polls = 0;
  long nextAction = 0;
  std::function<void()> action;
};

// ПОКА without end: each pass adds one to n.
constexpr const char* kEndlessLoop =
    "АЛГ Вечно()\nНАЧ\nЦЕЛ n\nn := 0\nПОКА 1 = 1\nНЦ\nn := n + 1\nКЦ\nКОН\n";

struct StopCase {
  const char* name;
  std::function<void(fw::HeadlessTerminal&)> stop;
};

TEST(RunDialogConcurrency, AnEndlessRunGoesOnAroundTheHelpNoticeAndStopsOnRequest) {
  const std::vector<StopCase> cases = {
      {"Esc", [](fw::HeadlessTerminal& t) { t.Key(fw::kbEsc); }},
      {"Выход", [](fw::HeadlessTerminal& t) { t.Click(kExitButtonX, kButtonY); }},
      {"close icon", [](fw::HeadlessTerminal& t) { t.Click(3, 2); }},
  };
  for (const StopCase& c : cases) {
    PollingTerminal term;
    fw::Application app(term);
    const std::string text = Program(kEndlessLoop);
    RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
    // One poll serves a batch of steps, whose count does not wrap as n does.
    const auto steps = [&] { return dialog.Runner->StepsTaken(); };
    std::uint64_t atHelp = 0, inHelp = 0, atStop = 0;
    bool noticeShown = false;
    term.Key(fw::kbEnter);
    term.nextAction = 20;
    term.action = [&] {  // "Помощь" while the loop runs
      atHelp = steps();
      term.Click(kHelpButtonX, kButtonY);
      term.Then([&] {  // the notice waits for the user
        inHelp = steps();
        noticeShown = term.Find("В данной версии помощь отсутствует").x >= 0;
        term.Key(fw::kbEnter);
        term.nextAction = term.polls + 20;
        term.action = [&] {
          atStop = steps();
          c.stop(term);
        };
      });
    };
    EXPECT_EQ(app.ExecView(dialog), fw::cmCancel) << c.name;
    EXPECT_GT(atHelp, 100u) << c.name;
    EXPECT_EQ(inHelp, atHelp) << c.name;  // no step while the notice is open
    EXPECT_TRUE(noticeShown) << c.name;
    EXPECT_GT(atStop, inHelp + 100u) << c.name;  // the run went on after it
    EXPECT_EQ(steps(), atStop) << c.name;        // and stopped at once
    EXPECT_FALSE(term.StepsLeft()) << c.name;
  }
}

// A polling terminal whose clock moves on by a millisecond at every reading.
class TickingTerminal : public PollingTerminal {
 public:
  std::uint64_t NowMs() override {
    Advance(1);
    return PollingTerminal::NowMs();
  }
};

// ВЫВОД on every pass of a loop without end.
constexpr const char* kEndlessPrinting =
    "АЛГ Печать()\nНАЧ\nЦЕЛ n\nn := 0\nПОКА 1 = 1\nНЦ\nn := n + 1\nВЫВОД(n)\nКЦ\nКОН\n";

TEST(RunDialogConcurrency, ALongRunIsShownAsItGoesAndLooksAtTheInputEveryMillisecond) {
  TickingTerminal term;
  fw::Application app(term);
  const std::string text = Program(kEndlessPrinting);
  RunDialog dialog(kRunDialogBounds, "Выполнение"_cp, text);
  std::vector<std::string> bottomRows;  // the panel's last row as the terminal shows it
  std::vector<std::uint64_t> steps;
  constexpr long kPollsApart = 100;
  term.Key(fw::kbEnter);
  term.nextAction = kPollsApart;
  term.action = [&] {
    bottomRows.push_back(term.Text(kViewX, kViewY + 19, 12));
    steps.push_back(dialog.Runner->StepsTaken());
    if (steps.size() == 2)
      term.Key(fw::kbEsc);
    else
      term.nextAction = term.polls + kPollsApart;
  };
  EXPECT_EQ(app.ExecView(dialog), fw::cmCancel);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_NE(bottomRows[0], std::string(12, ' '));  // drawn while the run goes on
  EXPECT_NE(bottomRows[1], bottomRows[0]);         // and kept current
  // The clock moves on within every batch, so each ends after its first chunk.
  EXPECT_EQ(steps[1] - steps[0], kPollsApart * kBatchChunkLines);
  EXPECT_EQ(dialog.Runner->StepsTaken(), steps[1]);  // stopped at once
}

}  // namespace
}  // namespace runui::testing
