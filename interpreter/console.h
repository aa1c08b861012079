// The console of a run: output lines written by ВЫВОД and typed input read by
// ВВОД. Output goes to OutputLines on the row OutputRow; input is typed into a
// one-line field opened at that row, and the words of a typed line that one ВВОД
// does not use wait in PendingInput for the next.
#pragma once

#include <cstdint>

#include "interpreter/run_state.h"
#include "interpreter/values.h"

namespace interp {

// The output line on the current output row (the last line when the row lies
// past all of them).
OutputLine& CurrentOutputLine(RunState& run);

// Appends the text of `value` to `line`, as ВЫВОД writes it (see below).
void AppendValue(OutputLine& line, const Value& value);

// Appends the text of `value` to the current output line (which keeps at most
// MaxOutputLineLength characters) and redraws. A real is written in fixed point
// with 5 decimals in a field of at least 10, an integer plainly, a logical as
// Истина or Ложь, a literal or character as itself.
void AppendOutput(RunState& run, const Value& value);

// Run mode: makes room for a new line on OutputRow (the top line scrolls away
// when OutputRow has left the panel), whatever `rows` is. Step mode: moves the
// output lines up (`rows` > 0) or down (`rows` < 0) by `rows` lines.
void ScrollOutput(RunState& run, std::int16_t rows);

// Run mode: the current output line is complete; the screen is told
// (RunScreen::OutputLineDone) and OutputRow moves to the next row. `typedInput`
// tells that the line holds accepted typed input. Nothing happens in step mode.
void AdvanceOutputRow(RunState& run, bool typedInput = false);

// Makes `target` receive the next typed value: at once from PendingInput when
// words are waiting there, otherwise by opening an input field on OutputRow
// (in run mode after making room for it).
void StartInput(RunState& run, Variable& target);

// Consumes the next word of the typed text (PendingInput, or the input field's
// text when nothing is pending) into InputTarget, converted by its type: a word
// that is no number of the target's type stores 0, an empty word gives a
// character variable a space. The rest of the text stays in PendingInput.
void AcceptInput(RunState& run);

// Ends the input awaited by the open input field, once Enter has been pressed:
// accepts the next word, copies the typed text to the current output line,
// advances OutputRow in run mode and closes the field.
void FinishInput(RunState& run);

}  // namespace interp
