// The compiled engine's expressions: a run of tokens of a kept line is translated
// to postfix once, its literals converted, and evaluated from that form each time
// it runs. Integer arithmetic and comparisons are done in place; every other
// operator goes through the operator functions.
#pragma once

#include <span>

#include "interpreter/evaluate.h"
#include "interpreter/lexer.h"
#include "interpreter/values.h"

namespace interp {

class RunState;

// Evaluates `tokens` from their compiled form, compiling them first when they
// have none. False, with nothing reported and `result` meaning nothing, when the
// tokens cannot be kept or evaluating them would report an error: the caller
// then evaluates them through the literal engine, which reports it.
bool EvaluateCompiled(RunState& run, std::span<const Token> tokens, Value& result,
                      ExpressionPlace place);

}  // namespace interp
