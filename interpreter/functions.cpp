/*
 * Computes the language's standard functions and decides whether a token in a line is a call to
 * one. CallAt recognises a name before "(" and yields its table row through FindFunction; the body
 * in that row then turns argument values into a result. The bodies index their arguments without
 * checking how many there are, so the caller must pass as many as the row's arity. Types are
 * checked first, then the domain, then the range of the result; a failure is reported to the run
 * and comes back as false. Apart from errors, the run changes only when Rnd draws from its random
 * generator.
 */
#include "interpreter/functions.h"

#include <cmath>
#include <cstdint>

#include "interpreter/errors.h"
#include "interpreter/numbers.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

// BaseType is taken first, so the test looks at the underlying type rather than at the exact type
// code.
constexpr bool IsInteger(const Value& v) { return BaseType(v.Type) == IntegerType; }

// Reads the real field for everything that is not an integer, so the caller must have ruled out
// non-numeric types.
double RealOf(const Value& v) { return IsInteger(v) ? v.Storage.Integer : v.Storage.Real; }

// Returns false so that a body can report and leave in one statement.
bool Mismatch(RunState& run) {
  run.ReportError(errTypeMismatch);
  return false;
}

// Code 13 with the function's name as its detail.
bool OutOfDomain(RunState& run, std::string_view name) {
  run.ReportError(errOperation, OperationDetail(name));
  return false;
}

// Abs and Div can exceed 16 bits by one: 32768, from abs(-32768) or div(-32768, -1), is stored as
// -32768.
void SetInteger(Value& result, std::int32_t x) {
  result.Type = IntegerType;
  result.Storage.Integer = static_cast<std::int16_t>(x);  // the low 16 bits
}

// A real result; beyond the range of reals (or not a number) it is code 13.
bool SetReal(RunState& run, std::string_view name, double x, Value& result) {
  // Both tests come before any write, so a failed call leaves the result as it was.
  if (std::isnan(x) || !FitReal(x)) return OutOfDomain(run, name);
  result.Type = RealType;
  result.Storage.Real = x;
  return true;
}

// A function of one number giving a real; `defined` tells the arguments it has a
// value for.
template <class Defined, class Compute>
bool RealFunction(RunState& run, std::string_view name, const Value& x, Value& result,
                  Defined defined, Compute compute) {
  // Must precede RealOf, which would read the real field of a text value.
  if (!IsNumericType(x.Type)) return Mismatch(run);
  const double argument = RealOf(x);
  // Tested before computing, so compute never sees an argument outside the domain.
  if (!defined(argument)) return OutOfDomain(run, name);
  return SetReal(run, name, compute(argument), result);
}

// For functions that accept every number; their result can still fail the range check in SetReal.
constexpr auto Everywhere = [](double) { return true; };

// The Euclidean quotient and remainder of two integers: a = b * q + r, 0 <= r < |b|.
bool Euclid(RunState& run, std::span<const Value> arguments, std::int32_t& q, std::int32_t& r) {
  if (!IsInteger(arguments[0]) || !IsInteger(arguments[1])) return Mismatch(run);
  // Widened to 32 bits, so that -32768 / -1 gives 32768 without overflow.
  const std::int32_t a = arguments[0].Storage.Integer;
  const std::int32_t b = arguments[1].Storage.Integer;
  if (b == 0) {
    run.ReportError(errDivisionByZero);
    return false;
  }
  q = a / b;
  r = a % b;
  // For a = -7, b = 2 the division gives q = -3, r = -1, corrected to q = -4, r = 1. For b = -2 it
  // gives q = 3, r = -1, corrected to q = 4, r = 1.
  if (r < 0) {  // C++ rounds towards zero; move the remainder into [0, |b|)
    r += b > 0 ? b : -b;
    q += b > 0 ? -1 : 1;
  }
  return true;
}

}  // namespace

bool Abs(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& x = arguments[0];
  // An integer stays an integer; reals, and types that are refused, go on to RealFunction.
  if (IsInteger(x)) {
    SetInteger(result, x.Storage.Integer < 0 ? -x.Storage.Integer : x.Storage.Integer);
    return true;
  }
  return RealFunction(run, "abs", x, result, Everywhere, [](double a) { return std::fabs(a); });
}

// Zero is in the domain, and an integer argument still gives a real: sqrt(4) is the real 2.
bool Sqrt(RunState& run, std::span<const Value> arguments, Value& result) {
  return RealFunction(
      run, "sqrt", arguments[0], result, [](double a) { return a >= 0.0; },
      [](double a) { return std::sqrt(a); });
}

bool Sin(RunState& run, std::span<const Value> arguments, Value& result) {
  return RealFunction(run, "sin", arguments[0], result, Everywhere,
                      [](double a) { return std::sin(a); });
}

bool Cos(RunState& run, std::span<const Value> arguments, Value& result) {
  return RealFunction(run, "cos", arguments[0], result, Everywhere,
                      [](double a) { return std::cos(a); });
}

// Unlike Sqrt, refuses zero, where the logarithm has no finite value.
bool Ln(RunState& run, std::span<const Value> arguments, Value& result) {
  return RealFunction(
      run, "ln", arguments[0], result, [](double a) { return a > 0.0; },
      [](double a) { return std::log(a); });
}

bool Exp(RunState& run, std::span<const Value> arguments, Value& result) {
  return RealFunction(run, "exp", arguments[0], result, Everywhere,
                      [](double a) { return std::exp(a); });
}

bool Int(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& x = arguments[0];
  if (!IsNumericType(x.Type)) return Mismatch(run);
  // Rounds downwards, not towards zero: int(-2.5) is -3.
  const double whole = std::floor(RealOf(x));
  // Checked while still a double, because converting a double that does not fit the integer type
  // is undefined.
  if (whole < INT16_MIN || whole > INT16_MAX) return OutOfDomain(run, "int");
  SetInteger(result, static_cast<std::int32_t>(whole));
  return true;
}

bool Rnd(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& x = arguments[0];
  if (!IsNumericType(x.Type)) return Mismatch(run);
  const double limit = RealOf(x);
  // A refused limit returns before Next is called, so it does not advance the random sequence.
  if (limit <= 0.0) return OutOfDomain(run, "rnd");
  // The product may round up to the limit itself, which [0, x) leaves out.
  const double r = run.Random.Next() * limit;
  // nextafter gives the largest double below the limit.
  return SetReal(run, "rnd", r < limit ? r : std::nextafter(limit, 0.0), result);
}

bool Div(RunState& run, std::span<const Value> arguments, Value& result) {
  std::int32_t q = 0, r = 0;
  if (!Euclid(run, arguments, q, r)) return false;
  SetInteger(result, q);
  return true;
}

bool Mod(RunState& run, std::span<const Value> arguments, Value& result) {
  std::int32_t q = 0, r = 0;
  if (!Euclid(run, arguments, q, r)) return false;
  SetInteger(result, r);
  return true;
}

bool Length(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& s = arguments[0];
  if (!IsTextualType(s.Type)) return Mismatch(run);
  const ValueType type = BaseType(s.Type);
  // Textual values other than literals count as one character.
  SetInteger(result, type == LiteralType ? static_cast<std::int32_t>(s.Storage.Literal.Size()) : 1);
  return true;
}

bool CharacterOfCode(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& code = arguments[0];
  if (!IsInteger(code)) return Mismatch(run);
  // Checked before the narrowing below, which would turn 256 into 0.
  if (code.Storage.Integer < 0 || code.Storage.Integer > 255) return OutOfDomain(run, "симв"_cp);
  result.Type = CharacterType;
  result.Storage.Character = static_cast<std::uint8_t>(code.Storage.Integer);
  return true;
}

bool CodeOfCharacter(RunState& run, std::span<const Value> arguments, Value& result) {
  const Value& c = arguments[0];
  if (BaseType(c.Type) == CharacterType) {
    SetInteger(result, c.Storage.Character);
    return true;
  }
  // A ЛИТ of one character, as a variable of type ЛИТ holds it.
  if (BaseType(c.Type) != LiteralType) return Mismatch(run);
  // An empty literal is refused here too, so the index below always finds a character.
  if (c.Storage.Literal.Size() != 1) return OutOfDomain(run, "код"_cp);
  // Through an unsigned byte, since char may be signed and codes from 128 up would come out
  // negative.
  SetInteger(result, static_cast<std::uint8_t>(c.Storage.Literal.View()[0]));
  return true;
}

const FunctionRow* FindFunction(std::string_view name) {
  // UpperCase cuts its text to NameLength, so the loop also compares the uncut sizes; a longer
  // name cannot match by its beginning.
  const FixedText<NameLength> upper = UpperCase(name);
  for (const FunctionRow& row : FunctionTable)
    if (row.name.size() == name.size() && UpperCase(row.name).View() == upper.View()) return &row;
  return nullptr;
}

const FunctionRow* CallAt(const RunState& run, std::span<const Token> tokens,
                          std::size_t position) {
  if (KindAt(tokens, position) != TokenKind::Identifier ||
      KindAt(tokens, position + 1) != TokenKind::LeftParen)
    return nullptr;
  // Positions count from 1, the span from 0.
  const std::string_view name = tokens[position - 1].text;
  const FunctionRow* row = FindFunction(name);
  // A declared variable wins even when "(" follows its name.
  return row && !IsDeclared(run, name) ? row : nullptr;
}

}  // namespace interp
