// Execution of one checked line, dispatched on the kind of its first token.
#pragma once

#include <span>

#include "interpreter/lexer.h"

namespace interp {

class RunState;

// Executes the line that starts at CurrentLinePos and is followed by NextLinePos.
void ExecuteLine(RunState& run, std::span<const Token> line);

}  // namespace interp
