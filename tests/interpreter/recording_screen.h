// A RunScreen without a screen: it records what a run asks of the screen, so tests
// can check redraws, posted commands, message boxes and input fields, and it
// answers InputText with texts the test typed ahead.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "charset/utf8.h"
#include "interpreter/errors.h"
#include "interpreter/run_screen.h"
#include "interpreter/run_state.h"
#include "interpreter/source_rows.h"

namespace interp::testing {

struct ErrorBox {
  std::uint8_t code;
  std::string extra;
  std::string text;  // as the dialog shows it (CP866)
};

struct InputOpening {
  std::uint8_t row;
  std::uint8_t maxLength;
};

class RecordingScreen : public RunScreen {
 public:
  // In step mode a redraw follows the current line as the run view's does, on
  // the rows of the run's view height.
  void Redraw() override {
    ++redraws;
    if (run && run->StepMode) rows.Follow(*run, run->ViewHeight);
  }
  void PostCommand(std::uint16_t command) override {
    commands.push_back(command);
    pending = command;
  }
  void ShowInfo(std::string_view text) override { infos.emplace_back(text); }
  void ShowError(ErrorNumber code, std::string_view extra) override {
    errors.push_back({code, std::string(extra), ErrorDialogText(code, extra)});
  }
  void OpenInputLine(std::uint8_t row, std::uint8_t maxLength) override {
    inputs.push_back({row, maxLength});
    inputOpen = true;
  }
  std::string InputText() override {
    if (typed.empty()) return {};
    return typed.front();
  }
  void CloseInputLine() override {
    if (!typed.empty()) typed.pop_front();
    inputOpen = false;
  }
  void ShowHelpNotice() override { ++helpNotices; }

  // The error codes reported so far, in order.
  std::vector<int> ErrorCodes() const {
    std::vector<int> codes;
    for (const ErrorBox& box : errors) codes.push_back(box.code);
    return codes;
  }

  RunState* run = nullptr;  // the run being shown (RunSteps sets it)
  SourceRows rows;
  int redraws = 0;
  std::vector<std::uint16_t> commands;
  std::uint16_t pending = 0;  // the one posted command not yet taken
  std::vector<std::string> infos;
  std::vector<ErrorBox> errors;
  std::vector<InputOpening> inputs;
  std::deque<std::string> typed;  // CP866 texts, one per input field opened
  bool inputOpen = false;
  int helpNotices = 0;
};

// Takes steps as the event loop of a run would: the first step, then more for
// every cmNextStep left pending, up to `limit` steps, in batches as the run
// takes them. Returns the steps taken.
inline int RunSteps(RunState& run, RecordingScreen& screen, int limit = 100000) {
  int steps = 0;
  screen.run = &run;
  do {
    screen.pending = 0;
    steps += static_cast<int>(run.Steps(static_cast<std::uint32_t>(limit - steps)));
  } while (screen.pending == cmNextStep && steps < limit);
  return steps;
}

// CP866 bytes of a UTF-8 text.
inline std::string Cp(std::string_view utf8) { return charset::Utf8ToCp866Lossy(utf8); }

// A program text in CP866 from UTF-8 lines separated by '\n'; lines end in CR LF.
inline std::string Program(std::string_view utf8Lines) {
  std::string text;
  for (const char c : Cp(utf8Lines)) {
    if (c == '\n')
      text += "\r\n";
    else
      text += c;
  }
  return text;
}

}  // namespace interp::testing
