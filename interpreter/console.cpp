#include "interpreter/console.h"

#include <algorithm>
#include <charconv>

#include "charset/literal.h"
#include "interpreter/numbers.h"

namespace interp {
namespace {

constexpr std::size_t kRealFieldWidth = 10;
constexpr int kRealDecimals = 5;

// Room for the fixed-point text of any double, sign and decimals included.
constexpr std::size_t kRealTextCapacity = 330;

// The fixed-point text of a real, right-aligned in a field of kRealFieldWidth.
std::string_view RealText(double x, char (&buffer)[kRealTextCapacity]) {
  char* const digits = buffer + kRealFieldWidth;
  const std::to_chars_result written =
      std::to_chars(digits, buffer + kRealTextCapacity, x, std::chars_format::fixed, kRealDecimals);
  const std::size_t length = static_cast<std::size_t>(written.ptr - digits);
  const std::size_t padding = length < kRealFieldWidth ? kRealFieldWidth - length : 0;
  std::fill(digits - padding, digits, ' ');
  return {digits - padding, length + padding};
}

// Stores a typed word in a variable by its type.
void StoreWord(Variable& target, std::string_view word) {
  ValueStorage& storage = target.Storage;
  switch (BaseType(target.Type)) {
    case RealType: {
      double x = 0.0;
      const bool read = ReadDecimal(word, NumberSyntax::Typed, x) && FitReal(x);
      storage.Real = read ? x : 0.0;
      break;
    }
    case IntegerType: {
      std::int32_t x = 0;
      storage.Integer = ReadTypedInteger(word, x) ? static_cast<std::int16_t>(x) : std::int16_t{0};
      break;
    }
    case CharacterType:
      // An empty word (Enter on an empty field) gives a space.
      storage.Character = static_cast<std::uint8_t>(word.empty() ? ' ' : word[0]);
      break;
    case LiteralType: storage.Literal.Assign(word); break;
    default: break;  // logicals are not typed in
  }
}

}  // namespace

OutputLine& CurrentOutputLine(RunState& run) {
  return run.OutputLines[std::min<std::size_t>(run.OutputRow, kMaxOutputLines - 1)];
}

void AppendValue(OutputLine& line, const Value& value) {
  char buffer[kRealTextCapacity];
  const ValueStorage& storage = value.Storage;
  switch (BaseType(value.Type)) {
    case RealType: line.Append(RealText(storage.Real, buffer)); break;
    case IntegerType: {
      const std::to_chars_result written =
          std::to_chars(buffer, buffer + kRealTextCapacity, storage.Integer);
      line.Append(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
      break;
    }
    case LogicalType: line.Append(storage.Logical != 0 ? "Истина"_cp : "Ложь"_cp); break;
    case LiteralType: line.Append(storage.Literal.View()); break;
    case CharacterType: line.Append(static_cast<char>(storage.Character)); break;
    default: break;
  }
}

void AppendOutput(RunState& run, const Value& value) {
  AppendValue(CurrentOutputLine(run), value);
  run.Screen.Redraw();
}

void ScrollOutput(RunState& run, std::int16_t rows) {
  const std::uint8_t height = run.ViewHeight;
  if (height == 0) return;
  if (!run.StepMode) {
    // The row about to be written has left the panel: the top line goes.
    if (run.OutputRow >= height) {
      run.OutputLines.ScrollUp(1);
      run.OutputRow = static_cast<std::uint8_t>(height - 1);
    }
    return;
  }
  if (rows > 0)
    run.OutputLines.ScrollUp(static_cast<std::size_t>(rows));
  else if (rows < 0)
    run.OutputLines.ScrollDown(static_cast<std::size_t>(-rows));
}

void AdvanceOutputRow(RunState& run, bool typedInput) {
  if (run.StepMode) return;
  run.Screen.OutputLineDone(CurrentOutputLine(run).View(), typedInput);
  if (run.OutputRow < kMaxOutputLines) ++run.OutputRow;
}

void StartInput(RunState& run, Variable& target) {
  run.InputTarget = &target;
  if (!run.PendingInput.Empty()) {
    AcceptInput(run);
    return;
  }
  // A ВВОД that goes on after Enter may find the row below the panel.
  ScrollOutput(run, 0);
  const std::uint8_t maxLength = run.ViewWidth > 2 ? run.ViewWidth - 2 : 0;  // inside the frame
  run.Screen.OpenInputLine(run.OutputRow, maxLength);
  run.InputLine = true;
  run.Screen.Redraw();
}

void AcceptInput(RunState& run) {
  if (run.PendingInput.Empty()) run.PendingInput.Assign(run.Screen.InputText());
  const std::string_view text = run.PendingInput.View();
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  const std::size_t end = std::min(text.find(' ', start), text.size());
  const std::string_view word = text.substr(start, end - start);
  if (run.InputTarget) StoreWord(*run.InputTarget, word);
  run.InputTarget = nullptr;
  // The rest waits for the next ВВОД, from the space after the word on.
  const FixedText<kMaxPendingInput> rest(text.substr(end));
  if (rest.View().find_first_not_of(' ') == std::string_view::npos)
    run.PendingInput.Clear();
  else
    run.PendingInput = rest;
}

void FinishInput(RunState& run) {
  AcceptInput(run);
  CurrentOutputLine(run).Assign(run.Screen.InputText());
  AdvanceOutputRow(run, true);
  run.Screen.CloseInputLine();
  run.InputLine = false;
}

}  // namespace interp
