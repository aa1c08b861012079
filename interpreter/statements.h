// Execution of one checked line, dispatched on the kind of its first token, and
// the simple statements: assignment, ВВОД, ВЫВОД and КОН. The structured
// statements are in control_flow.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "interpreter/lexer.h"

namespace interp {

class RunState;

struct CachedLine;

// Executes the line that starts at CurrentLinePos and is followed by NextLinePos.
void ExecuteLine(RunState& run, std::span<const Token> line);
// Works out whether a kept assignment line has a fast form: a simple variable or
// a table element at typed integer indices, and a typed value it can hold, or a
// text appended to a ЛИТ variable. Stays NotYet while a name has no record or a
// part has not been evaluated once.
void PrepareFastAssignment(RunState& run, CachedLine& kept, std::span<const Token> line);
// The same for a ВЫВОД line.
void PrepareFastOutput(RunState& run, CachedLine& kept, std::span<const Token> line);

// Goes on with the ВВОД at CurrentLinePos that waited for input, from its target
// at InputResume.
void ResumeInput(RunState& run);

// Reports code 6 for every identifier from position `first` (counted from 1) on
// that names no variable.
void CheckIdentifiers(RunState& run, std::span<const Token> line, std::size_t first);

// The index pair of a target from the tokens between its name and its end: empty,
// or beginning with '['. False after a report (a failed or non-integer index).
bool TargetIndices(RunState& run, std::span<const Token> tokens, std::uint8_t& index1,
                   std::uint8_t& index2);

// The first position from `from` on, before `limit`, of a comma outside nested
// brackets (counted from a bracket depth of 1), or `limit` when there is none.
std::size_t ArgumentEnd(std::span<const Token> line, std::size_t from, std::size_t limit);

// Positions `first` to `last` (counted from 1, inclusive) of a line; empty when
// `first` is past `last`.
std::span<const Token> TokensBetween(std::span<const Token> line, std::size_t first,
                                     std::size_t last);

}  // namespace interp
