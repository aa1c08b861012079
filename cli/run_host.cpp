#include "cli/run_host.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cli/text_encoding.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/run_screen.h"
#include "interpreter/run_state.h"

namespace cli {

namespace {

// The screen of a headless run: it holds the one posted command and the open
// input field, writes error reports and passes finished output lines on.
class HeadlessScreen final : public interp::RunScreen {
 public:
  HeadlessScreen(const HostSettings& settings, RunSink& sink) : settings_(settings), sink_(sink) {}

  void Attach(const interp::RunState& run) { run_ = &run; }

  void Redraw() override {}
  void PostCommand(std::uint16_t command) override {
    posted_ = command;
    if (command == interp::cmRunFinished) finishPosted_ = true;
  }
  void ShowInfo(std::string_view) override {}
  void ShowError(interp::ErrorNumber code, std::string_view extra) override {
    sink_.ErrorLine(
        ErrorReport(settings_.fileName, run_->LineNumber(run_->CurrentLinePos), code, extra));
  }
  void OpenInputLine(std::uint8_t, std::uint8_t) override {
    inputOpen_ = true;
    typed_.clear();
  }
  std::string InputText() override { return typed_; }
  void CloseInputLine() override { inputOpen_ = false; }
  void ShowHelpNotice() override {}
  void OutputLineDone(std::string_view line, bool echo) override {
    if (!echo || settings_.echo) sink_.OutputLine(line);
  }

  // Takes the posted command, if any.
  std::uint16_t TakePosted() { return std::exchange(posted_, 0); }
  bool FinishPosted() const { return finishPosted_; }
  bool InputOpen() const { return inputOpen_; }
  // Types `text` into the open input field.
  void Type(std::string text) { typed_ = std::move(text); }

  // "FILE:LINE: " of the line being executed, the start of every report.
  std::string Location() const {
    return std::string(settings_.fileName) + ':' +
           std::to_string(run_->LineNumber(run_->CurrentLinePos)) + ": ";
  }

 private:
  const HostSettings& settings_;
  RunSink& sink_;
  const interp::RunState* run_ = nullptr;
  std::uint16_t posted_ = 0;
  bool finishPosted_ = false;
  bool inputOpen_ = false;
  std::string typed_;
};

// Takes steps as the event loop would: one per posted cmNextStep, and one per
// typed line while an input field is open (Enter becomes cmNextStep).
RunEnd Drive(interp::RunState& run, HeadlessScreen& screen, const HostSettings& settings,
             TypedLines& input, RunSink& sink, std::uint64_t& steps) {
  // Every step the run would post to itself is taken in one batch, up to the limit.
  const auto step = [&] {
    const std::uint64_t left = settings.maxSteps == 0 ? UINT32_MAX : settings.maxSteps - steps;
    steps += run.Steps(static_cast<std::uint32_t>(std::min<std::uint64_t>(left, UINT32_MAX)));
  };
  step();  // "Старт"
  while (!screen.FinishPosted()) {
    const bool next = screen.TakePosted() == interp::cmNextStep;
    if (!next && !screen.InputOpen()) break;  // nothing more is scheduled
    if (settings.maxSteps != 0 && steps >= settings.maxSteps) {
      sink.ErrorLine(screen.Location() + "превышено число шагов " +
                     std::to_string(settings.maxSteps));
      return RunEnd::StepLimit;
    }
    if (!next) {
      std::string line;
      if (!input.NextLine(line)) {
        sink.ErrorLine(screen.Location() + "нет входных данных");
        return RunEnd::NoInput;
      }
      screen.Type(std::move(line));
    }
    step();
  }
  return run.ErrorCode != interp::errNone ? RunEnd::Failed : RunEnd::Finished;
}

}  // namespace

std::string ErrorReport(std::string_view fileName, std::uint32_t line, std::uint8_t code,
                        std::string_view extra) {
  std::string report = std::string(fileName) + ':' + std::to_string(line) + ": ошибка " +
                       std::to_string(code) + ": ";
  AppendScreenText(report, interp::ErrorDialogText(code, extra), false);
  return report;
}

RunResult RunProgram(std::string_view text, const HostSettings& settings, TypedLines& input,
                     RunSink& sink) {
  HeadlessScreen screen(settings, sink);
  interp::RunState run(text, screen, false);
  if (settings.seed) run.Random.Seed(*settings.seed);
  if (settings.reference) run.UseEngine(interp::Engine::Reference);
  screen.Attach(run);
  RunResult result;
  result.end = Drive(run, screen, settings, input, sink, result.steps);
  // A line the run has not moved past yet (a ВЫВОД cut short by an error).
  const interp::OutputLine& current = interp::CurrentOutputLine(run);
  if (!current.Empty()) sink.OutputLine(current.View());
  return result;
}

}  // namespace cli
