// The structured statements: conditional, choice and the three loops. They link
// their separate lines at run time through the block stack: a block's opening line
// is remembered by its offset and the kind of its first token (the literal engine
// finds the kind again by re-reading the line), and left by skipping
// lines forward or by jumping back to a remembered offset.
#pragma once

#include <span>

#include "interpreter/lexer.h"

namespace interp {

class RunState;
struct CachedLine;

// The kind of the first token of the line that opened the innermost open block;
// None when no block is open.
TokenKind BlockHeader(RunState& run);

// The lines of the structured statements, by their first token. ВЫБОР and
// ПОВТОРИТЬ only open their block (OpenBlock).
void ExecuteIf(RunState& run, std::span<const Token> line);     // ЕСЛИ condition
void ExecuteThen(RunState& run);                                // ТО
void ExecuteElse(RunState& run);                                // ИНАЧЕ
void ExecuteEndOfBranches(RunState& run);                       // ВСЕ
void ExecuteWhen(RunState& run, std::span<const Token> line);   // ПРИ condition:
void ExecuteWhile(RunState& run, std::span<const Token> line);  // ПОКА condition
void ExecuteLoopEnd(RunState& run);                             // КЦ
void ExecuteFor(RunState& run, std::span<const Token> line);    // ДЛЯ ... ОТ ... ДО ...
// Work out whether a kept line has a fast form (FastForm) and set it up: a ДЛЯ
// over a simple integer variable with typed integer start, limit and step; an
// ЕСЛИ or ПОКА with a typed logical condition. They stay NotYet while a name has
// no record or a part of the line has not been evaluated once.
void PrepareFastFor(RunState& run, CachedLine& kept, std::span<const Token> line);
void PrepareFastCondition(RunState& run, CachedLine& kept, std::span<const Token> line);
void ExecuteUntil(RunState& run, std::span<const Token> line);  // ДО condition

}  // namespace interp
