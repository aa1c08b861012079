// Expressions. A run of tokens becomes a value in two passes: ToPostfix reorders
// it by operator priority with a stack of operators, and EvaluatePostfix walks
// the postfix tokens with a stack of values. Table elements are read through the
// pseudo-operator IndexPair ("#"), which sets the index pair of the table name
// that follows it. Errors are reported through the run; evaluation goes on after
// one, so a single expression can report several.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "interpreter/fixed_stack.h"
#include "interpreter/lexer.h"
#include "interpreter/values.h"

namespace interp {

class RunState;

// The most tokens a postfix sequence holds, and the most entries of either stack.
inline constexpr std::size_t MaxPostfix = 80;

// The pseudo-operator that reads a table element: i j # a reads a[i, j].
inline constexpr Token IndexPairToken{TokenKind::IndexPair, "#"};

// Tokens in postfix order, as ToPostfix produces them.
using PostfixTokens = FixedStack<Token, MaxPostfix>;

// The priority of an operator text (И and ИЛИ in any letter case): 1 И ИЛИ,
// 2 the relations, 3 + -, 4 * /, 5 **; 0 for any other text (brackets, comma,
// the bottom of the operator stack).
std::uint8_t OperatorPriority(std::string_view text);

// Where an expression stands. НЕ is an operator only in the condition of ЕСЛИ,
// ПОКА, ДО or ПРИ; elsewhere (a ДЛЯ limit, the index of a target) it is passed
// over, as every other word that is no operator.
enum class ExpressionPlace : std::uint8_t { Value, Condition };

// The value of the expression `tokens`. False when an error was reported while
// translating or evaluating it (`result` then means nothing).
bool Evaluate(RunState& run, std::span<const Token> tokens, Value& result,
              ExpressionPlace place = ExpressionPlace::Value);

// Translates `tokens` into postfix order. False after reporting code 4 (or 9 for
// a call with the wrong number of arguments); the translation stops at the first
// error.
bool ToPostfix(RunState& run, std::span<const Token> tokens, PostfixTokens& postfix,
               ExpressionPlace place = ExpressionPlace::Value);

// Walks a postfix sequence and gives the value at the bottom of the value stack.
// Every error is reported and the walk goes on.
void EvaluatePostfix(RunState& run, std::span<const Token> postfix, Value& result);

// The value of a Number or StringLiteral token. A number that is not complete or
// lies outside the range it may have is reported with code 4 and gives the
// integer 0.
void LiteralValue(RunState& run, const Token& token, Value& value);

}  // namespace interp
