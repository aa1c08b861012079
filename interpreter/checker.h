// The line checker and the declaration lines. CheckLine enforces the shape of an
// algorithm (header, declaration part, body) and the token pattern of the
// statement a line's first token announces, so that execution meets only lines of
// a known shape. The header and the type-word lines declare variables.
#pragma once

#include <span>

#include "interpreter/lexer.h"

namespace interp {

class RunState;

// Tests one tokenised line; reports the first failing test (one error) and may
// advance Section and shrink AllowedFirst.
void CheckLine(RunState& run, std::span<const Token> line);

// Executes the parameter groups of a checked АЛГ line as declarations.
void ExecuteHeader(RunState& run, std::span<const Token> line);

// Executes a declaration line: a type word, optionally ТАБ, then names (with
// bounds for a table). Goes on after a report, but creates no table element once
// an error has been reported.
void ExecuteDeclaration(RunState& run, std::span<const Token> line);

}  // namespace interp
