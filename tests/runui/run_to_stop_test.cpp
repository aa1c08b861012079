// Step mode running on by itself: to a breakpoint, to the line the dialog was
// opened for, or to the end; and the values panel beside the source. Neither
// may change what the run does.
#include "charset/literal.h"
#include "runui/run_commands.h"
#include "runui/run_dialogs.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

constexpr std::uint8_t kMarked = 0x30;   // the current line
constexpr std::uint8_t kChanged = 0x7E;  // a value the last step changed

// Lines: 1 АЛГ, 2 НАЧ, 3 ЦЕЛ, 4 n := 0, 5 ДЛЯ, 6 НЦ, 7 n := n + 1, 8 ВЫВОД, 9 КЦ, 10 КОН.
constexpr const char* kCountingLoop =
    "АЛГ Счет()\nНАЧ\nЦЕЛ i, n\nn := 0\nДЛЯ i ОТ 1 ДО 300\nНЦ\nn := n + 1\nВЫВОД(n)\nКЦ\nКОН\n";
constexpr int kLoopBodyLine = 7;

class RunToStopTest : public RunUiTest {
 protected:
  std::function<void()> Command(std::uint16_t command) {
    return [this, command] {
      fw::Event event;
      event.what = fw::evCommand;
      event.message.command = command;
      app.PutEvent(event);
    };
  }
  // The start of the 1-based line `line` of `text`.
  static std::uint16_t LineStart(const std::string& text, int line) {
    std::size_t pos = 0;
    for (int k = 1; k < line; ++k) pos = text.find('\n', pos) + 1;
    return static_cast<std::uint16_t>(pos);
  }
  int Integer(StepDialog& dialog, int variable) {
    return dialog.Runner->Run().Variables[variable].Storage.Integer;
  }
};

TEST_F(RunToStopTest, EachF9StopsAtTheBreakpointOfTheNextPass) {
  const std::string text = Program(kCountingLoop);
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  dialog.SetStops({LineStart(text, kLoopBodyLine)}, std::nullopt);
  std::vector<int> counts;
  const auto note = [&] { counts.push_back(Integer(dialog, 1)); };
  Script({Command(cmRunToBreakpoint),  // starts the run too
          [&] {
            note();
            Command(cmRunToBreakpoint)();
          },
          [&] {
            note();
            Command(cmRunToBreakpoint)();
          },
          [&] {
            note();
            term.Key(fw::kbEsc);
          }});
  app.ExecView(dialog);
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));  // the line has not run yet at each stop
  const Snapshot& stop = snapshots[3];
  EXPECT_EQ(stop.Attr(kViewX, kViewY + kLoopBodyLine - 1), kMarked);     // the breakpoint's line
  EXPECT_EQ(stop.Text(kStepOutputX, kViewY + kLoopBodyLine, 3), " 2 ");  // the last pass's output
  EXPECT_TRUE(stop.Shows("Далее"));
}

// Running to the end with F9 (no breakpoint), with and without the values
// panel, leaves the same output, values and line as stepping with Enter.
TEST_F(RunToStopTest, RunningAndTheValuesPanelChangeNothingInTheRun) {
  const std::string text = Program(
      "АЛГ Т()\nНАЧ\nЦЕЛ i, n\nn := 0\nДЛЯ i ОТ 1 ДО 30\nНЦ\nn := n + i\nВЫВОД(n)\n"
      "ЕСЛИ n > 100\nТО\nВЫВОД(\"много\")\nВСЕ\nКЦ\nВЫВОД(n / (n - 465))\nКОН\n");
  const auto result = [&](const std::vector<std::function<void()>>& script) {
    fw::HeadlessTerminal t;
    fw::Application a(t);
    StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
    for (const auto& step : script) t.Then(step);
    for (int k = 0; k < 400; ++k) t.Then([&t] { t.Key(fw::kbEnter); });
    a.ExecView(dialog);
    const interp::RunState& run = dialog.Runner->Run();
    std::string shown;
    for (const auto& line : run.OutputLines) shown += std::string(line.View()) + "|";
    return shown + std::to_string(run.Variables[1].Storage.Integer) + "|" +
           std::to_string(run.ErrorCode) + "|" + std::to_string(run.CurrentLinePos);
  };
  const auto command = [](std::uint16_t c) {
    return [c] {
      fw::Event event;
      event.what = fw::evCommand;
      event.message.command = c;
      fw::Application::Instance()->PutEvent(event);
    };
  };
  const std::string stepped = result({});
  EXPECT_NE(charset::Cp866ToUtf8(stepped).find("много"), std::string::npos);
  EXPECT_EQ(result({command(cmStart), command(cmRunToBreakpoint)}), stepped);
  EXPECT_EQ(result({command(cmStart), command(cmToggleValues)}), stepped);
}

TEST_F(RunToStopTest, TheDialogOpenedForALineRunsToIt) {
  const std::string text = Program(kCountingLoop);
  RunRequest request;
  request.text = text;
  request.runToLine = 8;  // ВЫВОД
  Script({Key(fw::kbEsc)});
  EXPECT_EQ(ShowStepDialog(app, request).ending, RunEnding::Stopped);
  ASSERT_GE(snapshots.size(), 1u);
  const Snapshot& stop = snapshots[0];
  EXPECT_EQ(stop.Attr(kViewX, kViewY + 7), kMarked);
  EXPECT_FALSE(stop.Shows("Старт"));
  EXPECT_EQ(stop.Text(kStepOutputX, kViewY + 7, 3), "   ");  // the ВЫВОД has not run yet
}

TEST_F(RunToStopTest, TheDialogOpenedForTheFirstLineWaitsForСтарт) {
  const std::string text = Program(kCountingLoop);
  RunRequest request;
  request.text = text;
  request.runToLine = 1;
  Script({Key(fw::kbEsc)});
  ShowStepDialog(app, request);
  ASSERT_GE(snapshots.size(), 1u);
  EXPECT_TRUE(snapshots[0].Shows("Старт"));
  EXPECT_EQ(snapshots[0].Attr(kViewX, kViewY), kMarked);
}

// F6 after three steps: the variables in their order, the one the step changed
// highlighted; F6 again brings the output back.
TEST_F(RunToStopTest, TheValuesPanelShowsTheVariablesAndWhatChanged) {
  const std::string text = Program(kCountingLoop);
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({Key(fw::kbEnter), Key(fw::kbEnter), Command(cmToggleValues),  // ЦЕЛ i, n has run
          Key(fw::kbEnter), Key(fw::kbEnter), Key(fw::kbEnter),         // n := 0, ДЛЯ, НЦ
          Key(fw::kbEnter), Command(cmToggleValues), Key(fw::kbEsc)});  // n := n + 1
  app.ExecView(dialog);
  ASSERT_GE(snapshots.size(), 9u);
  const struct {
    int snapshot;
    const char* i;
    bool iChanged;
    const char* n;
    bool nChanged;
  } cases[] = {
      {3, " i ЦЕЛ = 0  ", true, " n ЦЕЛ = 0  ", true},  // both just declared
      {5, " i ЦЕЛ = 1  ", true, " n ЦЕЛ = 0  ", false},
      {7, " i ЦЕЛ = 1  ", false, " n ЦЕЛ = 1  ", true},
  };
  for (const auto& c : cases) {
    const Snapshot& shot = snapshots[c.snapshot];
    EXPECT_EQ(shot.Text(kStepOutputX, kViewY, 12), c.i) << c.snapshot;
    EXPECT_EQ(shot.Attr(kStepOutputX, kViewY), c.iChanged ? kChanged : 0x70) << c.snapshot;
    EXPECT_EQ(shot.Text(kStepOutputX, kViewY + 1, 12), c.n) << c.snapshot;
    EXPECT_EQ(shot.Attr(kStepOutputX, kViewY + 1), c.nChanged ? kChanged : 0x70) << c.snapshot;
  }
  const Snapshot& output = snapshots[8];
  EXPECT_FALSE(output.Shows("ЦЕЛ ="));
}

// A ВВОД just before a breakpoint: running stops with the field open beside the
// ВВОД, and the typed text stays there.
TEST_F(RunToStopTest, InputBeforeABreakpointStaysBesideItsLine) {
  const std::string text = Program("АЛГ Т()\nНАЧ\nЦЕЛ a\nВВОД(a)\nВЫВОД(a * 2)\nКОН\n");
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  dialog.SetStops({LineStart(text, 5)}, std::nullopt);
  Script({Command(cmRunToBreakpoint), Type("21\r"), Key(fw::kbEsc)});
  app.ExecView(dialog);
  ASSERT_GE(snapshots.size(), 3u);
  EXPECT_EQ(snapshots[1].Attr(kStepOutputX, kViewY + 3), 0x1F);  // the field beside ВВОД
  EXPECT_EQ(snapshots[1].Attr(kViewX, kViewY + 3), kMarked);
  EXPECT_EQ(snapshots[2].Text(kStepOutputX, kViewY + 3, 4), " 21 ");
  EXPECT_EQ(snapshots[2].Text(kStepOutputX, kViewY + 4, 4), " 42 ");
}

// More variables than rows: the arrows and the wheel scroll the values panel,
// which stops at its first and last rows.
TEST_F(RunToStopTest, TheValuesPanelScrolls) {
  const std::string text = Program("АЛГ Т()\nНАЧ\nЦЕЛ ТАБ t[1:30]\nКОН\n");
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  term.Key(fw::kbEnter);
  Script({Key(fw::kbEnter), Key(fw::kbEnter), Command(cmToggleValues), Key(fw::kbDown),
          Wheel(kStepOutputX + 5, kViewY + 5, 1), Wheel(kStepOutputX + 5, kViewY + 5, 1),
          Wheel(kStepOutputX + 5, kViewY + 5, 1), Key(fw::kbUp), Key(fw::kbPgUp), Key(fw::kbEsc)});
  app.ExecView(dialog);
  ASSERT_GE(snapshots.size(), 10u);
  const auto top = [&](int k) { return snapshots[k].Text(kStepOutputX, kViewY, 7); };
  EXPECT_EQ(top(3), " t[1] Ц");
  EXPECT_EQ(top(4), " t[2] Ц");
  EXPECT_EQ(top(5), " t[5] Ц");
  EXPECT_EQ(top(7), " t[11] ");  // the last row shows t[30]: no further
  EXPECT_EQ(snapshots[7].Text(kStepOutputX, kViewY + 19, 7), " t[30] ");
  EXPECT_EQ(top(8), " t[10] ");
  EXPECT_EQ(top(9), " t[1] Ц");
}

// Breakpoints on lines of every kind: КОН and an empty line stop like any other;
// a line that never runs lets the run go to its end.
TEST_F(RunToStopTest, BreakpointsOnAnyKindOfLine) {
  const struct {
    const char* name;
    int line;
    bool stops;
  } cases[] = {
      {"КОН", 8, true},
      {"an empty line", 7, true},
      {"a branch never taken", 5, false},
      {"past the text", 40, false},
  };
  for (const auto& c : cases) {
    fw::HeadlessTerminal t;
    fw::Application a(t);
    RunRequest request;
    const std::string text = Program("АЛГ Т()\nНАЧ\nЕСЛИ 1 > 2\nТО\nВЫВОД(1)\nВСЕ\n\nКОН\n");
    request.text = text;
    request.breakpoints = {c.line};
    bool stopped = false;
    t.Key(fw::kbEnter);  // Старт
    t.Then([&] {
      fw::Event event;
      event.what = fw::evCommand;
      event.message.command = cmRunToBreakpoint;
      a.PutEvent(event);
    });
    t.Then([&] {
      stopped = t.Find("Исполнение алгоритма завершено").x < 0;
      t.Key(c.stops ? fw::kbEsc : fw::kbEnter);  // closes the dialog, or the completion message
      if (!c.stops) t.Key(fw::kbEsc);
    });
    const RunOutcome outcome = ShowStepDialog(a, request);
    EXPECT_EQ(stopped, c.stops) << c.name;
    EXPECT_EQ(outcome.ending, c.stops ? RunEnding::Stopped : RunEnding::Finished) << c.name;
  }
}

// A terminal that acts after a given number of input polls, while the program
// runs without waiting.
class PollingTerminal : public fw::HeadlessTerminal {
 public:
  bool InputPending() override {
    if (++polls == 5000) {
      ResizeTo(100, 30);
      Key(fw::kbEsc);
    }
    return fw::HeadlessTerminal::InputPending();
  }
  long polls = 0;
};

TEST(RunToStopEndless, EscStopsRunningToABreakpointThatIsNeverReached) {
  PollingTerminal term;
  fw::Application app(term);
  const std::string text = Program("АЛГ В()\nНАЧ\nЦЕЛ n\nПОКА 1 = 1\nНЦ\nn := n + 1\nКЦ\nКОН\n");
  StepDialog dialog(kRunDialogBounds, "Пошаговое выполнение"_cp, text);
  dialog.SetStops({static_cast<std::uint16_t>(text.size() - 5)}, std::nullopt);  // КОН
  term.Then([&] {
    fw::Event event;
    event.what = fw::evCommand;
    event.message.command = cmRunToBreakpoint;
    app.PutEvent(event);
  });
  term.Then([] {});  // the terminal stays open while the run goes on
  EXPECT_EQ(app.ExecView(dialog), fw::cmCancel);
  EXPECT_GT(dialog.Runner->Run().Variables[0].Storage.Integer, 1000);
}

}  // namespace
}  // namespace runui::testing
