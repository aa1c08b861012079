// Executed lines per second of an algorithm run in the run dialog and run to a
// breakpoint in the step dialog, through the headless back end: the panels are
// drawn at most every 30 ms (the headless clock stands still while the program
// runs, so they are drawn when it starts and when it stops, and each batch of
// the run dialog is bounded by its line count alone) and the terminal is shown
// the screen only when the program waits; and the time of one step with the
// values panel open on 128 variables. The lines per second compare with the
// headless runner's on the same loops (versus_python_bench).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/counting_loop.h"
#include "bench/stored_text.h"
#include "charset/literal.h"
#include "framework/application.h"
#include "framework/terminal/headless_terminal.h"
#include "runui/run_commands.h"
#include "runui/run_dialogs.h"

namespace {

// 127 table elements and a counter: 128 variables in the values panel, all
// on the screen at once on a 200-row terminal.
constexpr const char* kManyVariables = R"P(АЛГ Много()
НАЧ
ЦЕЛ ТАБ t[1:127]
ЦЕЛ i
ПОКА 1 = 1
НЦ
i := i + 1
t[1] := i
КЦ
КОН
)P";

// The time of a run in the run dialog runs from "Старт", once the dialog is
// open and shown, to the end of the run with the completion message shown.
void RunInDialog(benchmark::State& state, const char* program) {
  const std::string text = StoredText(program);
  long lines = 0;
  double seconds = 0;
  for (auto _ : state) {
    fw::HeadlessTerminal term;
    fw::Application app(term);
    runui::RunDialog dialog(runui::kRunDialogBounds, "Выполнение"_cp, text);
    std::chrono::steady_clock::time_point start;
    term.Then([&] {
      start = std::chrono::steady_clock::now();
      term.Key(fw::kbEnter);  // "Старт"; the script ends at the completion message
    });
    app.ExecView(dialog);
    const double run =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(run);
    seconds += run;
    if (!dialog.Runner->Run().Finished) state.SkipWithError("the program did not finish");
    lines += static_cast<long>(dialog.Runner->StepsTaken());
    state.counters["terminal_shows"] = term.ShowCount();
  }
  state.counters["lines_per_second"] = static_cast<double>(lines) / seconds;
}

// The step dialog running (F9) to a breakpoint on the last line, КОН: the
// whole loop runs without waiting, drawn at most every 30 ms.
void RunToBreakpoint(benchmark::State& state, const char* program) {
  const std::string text = StoredText(program);
  long lines = 0;
  for (auto _ : state) {
    fw::HeadlessTerminal term;
    fw::Application app(term);
    runui::StepDialog dialog(runui::kRunDialogBounds, "Пошаговое выполнение"_cp, text);
    const interp::RunState& run = dialog.Runner->Run();
    dialog.SetStops({static_cast<std::uint16_t>(run.SourceLength - 5)}, std::nullopt);  // КОН
    term.Then([&] {
      fw::Event event;
      event.what = fw::evCommand;
      event.message.command = runui::cmRunToBreakpoint;
      app.PutEvent(event);
    });
    term.Then([&] { term.Key(fw::kbEsc); });  // stopped at КОН
    app.ExecView(dialog);
    if (run.ErrorCode != 0 || dialog.Runner->RunningToStop())
      state.SkipWithError("the run did not reach the breakpoint");
    lines += static_cast<long>(dialog.Runner->StepsTaken());
    state.counters["terminal_shows"] = term.ShowCount();
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(RunInDialog, CountingLoop, kCountingLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunInDialog, PrintingLoop, kPrintingLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunToBreakpoint, CountingLoop, kCountingLoop)->Unit(benchmark::kMillisecond);

// One step of the step dialog with the values panel open on 128 variables.
void StepWithValuesPanel(benchmark::State& state) {
  const std::string text = StoredText(kManyVariables);
  fw::HeadlessTerminal term(120, 200);
  fw::Application app(term);
  runui::StepDialog dialog(runui::RunDialogBoundsFor({120, 198}), "Пошаговое выполнение"_cp, text);
  runui::RunView& view = *dialog.Runner;
  term.Then([&] {
    for (int k = 0; k < 4; ++k) view.Step();  // up to the declarations
    view.ToggleValues();
    for (auto _ : state) view.Step();
    term.Key(fw::kbEsc);
  });
  app.ExecView(dialog);
  if (view.Run().VariableCount != 128 || view.Values().Rows().size() != 128)
    state.SkipWithError("the values panel does not list 128 variables");
}

BENCHMARK(StepWithValuesPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
