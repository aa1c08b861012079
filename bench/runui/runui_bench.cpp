// Executed lines per second of an algorithm run in the run dialog, through the
// headless back end: every step is drawn into the in-memory screen, and the
// terminal is shown the screen only when the program waits or every 30 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/counting_loop.h"
#include "bench/stored_text.h"
#include "charset/literal.h"
#include "framework/application.h"
#include "framework/terminal/headless_terminal.h"
#include "runui/run_commands.h"
#include "runui/run_dialogs.h"

namespace {

// The same loop printing every value: the panel scrolls at every pass.
constexpr const char* kPrintingLoop = R"P(АЛГ Печать()
НАЧ
ЦЕЛ i
i := 0
ПОКА i < 10000
НЦ
i := i + 1
ВЫВОД("i = ", i)
КЦ
КОН
)P";

// The run dialog, counting the steps that reach its run view.
class CountingRunDialog : public runui::RunDialog {
 public:
  using RunDialog::RunDialog;
  void HandleEvent(fw::Event& event) override {
    if (event.what == fw::evCommand && event.message.command == runui::cmNextStep) ++steps;
    RunDialog::HandleEvent(event);
  }
  long steps = 1;  // the first step comes from "Старт"
};

void RunInDialog(benchmark::State& state, const char* program) {
  const std::string text = StoredText(program);
  long lines = 0;
  for (auto _ : state) {
    fw::HeadlessTerminal term;
    fw::Application app(term);
    CountingRunDialog dialog(runui::RunDialogBounds, "Выполнение"_cp, text);
    term.Key(fw::kbEnter);  // "Старт"; the script ends at the completion message
    app.ExecView(dialog);
    if (!dialog.Runner->Run().Finished) state.SkipWithError("the program did not finish");
    lines += dialog.steps;
    state.counters["terminal_shows"] = term.ShowCount();
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(RunInDialog, CountingLoop, kCountingLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunInDialog, PrintingLoop, kPrintingLoop)->Unit(benchmark::kMillisecond);

}  // namespace
