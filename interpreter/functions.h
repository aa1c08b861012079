// The standard functions, one row each in kFunctionTable: the name, the number of
// arguments and the function. A call is a name of the table followed by its
// arguments in parentheses, written in any letter case; a declared variable of the
// same name keeps its meaning, so the name is a call only where no variable has it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "charset/literal.h"
#include "interpreter/lexer.h"
#include "interpreter/values.h"

namespace interp {

class RunState;

// A function body. `arguments` hold the argument values in order; the body gives
// its result in `result`, or reports code 9 (an argument of a type it does not
// take), 13 (a value outside its domain or range) or 14 and returns false.
using FunctionBody = bool (*)(RunState& run, std::span<const Value> arguments, Value& result);

struct FunctionRow {
  std::string_view name;  // as the error detail shows it; matched in any letter case
  std::uint8_t arity;
  FunctionBody body;
};

bool Abs(RunState& run, std::span<const Value> arguments, Value& result);
bool Sqrt(RunState& run, std::span<const Value> arguments, Value& result);
bool Sin(RunState& run, std::span<const Value> arguments, Value& result);
bool Cos(RunState& run, std::span<const Value> arguments, Value& result);
bool Ln(RunState& run, std::span<const Value> arguments, Value& result);
bool Exp(RunState& run, std::span<const Value> arguments, Value& result);
bool Int(RunState& run, std::span<const Value> arguments, Value& result);
bool Rnd(RunState& run, std::span<const Value> arguments, Value& result);
bool Div(RunState& run, std::span<const Value> arguments, Value& result);
bool Mod(RunState& run, std::span<const Value> arguments, Value& result);
bool Length(RunState& run, std::span<const Value> arguments, Value& result);
bool CharacterOfCode(RunState& run, std::span<const Value> arguments, Value& result);
bool CodeOfCharacter(RunState& run, std::span<const Value> arguments, Value& result);

inline constexpr FunctionRow kFunctionTable[] = {
    {"abs", 1, Abs},
    {"sqrt", 1, Sqrt},
    {"sin", 1, Sin},
    {"cos", 1, Cos},
    {"ln", 1, Ln},
    {"exp", 1, Exp},
    {"int", 1, Int},                  // the greatest integer not above x, as ЦЕЛ
    {"rnd", 1, Rnd},                  // a real in [0, x)
    {"div", 2, Div},                  // integer quotient, rounded so that mod is never negative
    {"mod", 2, Mod},                  // 0 <= mod(a, b) < |b|
    {"длин"_cp, 1, Length},           // the length of a ЛИТ
    {"симв"_cp, 1, CharacterOfCode},  // the СИМ of a CP866 code 0..255
    {"код"_cp, 1, CodeOfCharacter},   // the CP866 code of a СИМ
};

// The row of the function named `name` (any letter case), or nullptr.
const FunctionRow* FindFunction(std::string_view name);

// The function that the token at `position` (counted from 1) of `tokens` calls:
// a function's name, followed by "(", that no variable of the run has. Nullptr
// when the token is no call.
const FunctionRow* CallAt(const RunState& run, std::span<const Token> tokens, std::size_t position);

}  // namespace interp
