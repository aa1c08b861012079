// The structured statements: conditional, choice and the three loops. They link
// their separate lines at run time through the block stack: a block's opening line
// is remembered by its offset, found again by re-reading it, and left by skipping
// lines forward or by jumping back to a remembered offset.
#pragma once

#include <span>

#include "interpreter/lexer.h"

namespace interp {

class RunState;

// The kind of the first token of the line that opened the innermost open block;
// None when no block is open.
TokenKind BlockHeader(RunState& run);

// Executes a line whose first token is ЕСЛИ, ТО, ИНАЧЕ, ВСЕ, ВЫБОР, ПРИ, ПОКА,
// КЦ, ДЛЯ, ПОВТОРИТЬ or ДО.
void ExecuteControl(RunState& run, std::span<const Token> line);

}  // namespace interp
