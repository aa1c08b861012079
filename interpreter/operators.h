// The operators of expressions, one row each in OperatorTable: the text, the token
// kind the lexer gives it, the priority, the operands it takes and its function.
// The lexer, the line checker and expression evaluation all read the table.
// Integers wrap at 16 bits, "/" and "**" always give reals, a real result beyond
// the range of reals is an error (13), comparisons compare numbers, texts or
// characters, И, ИЛИ and НЕ take logicals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "charset/literal.h"
#include "interpreter/byte_set.h"
#include "interpreter/lexer.h"
#include "interpreter/values.h"

namespace interp {

class RunState;

// Operators as expression evaluation numbers them: the position in OperatorTable
// plus 1. None means "no operator".
enum class OperatorCode : std::uint8_t {
  Plus = 1,
  Minus = 2,
  Times = 3,
  Divide = 4,
  Power = 5,
  Equal = 6,
  Greater = 7,
  Less = 8,
  GreaterEqual = 9,
  LessEqual = 10,
  NotEqual = 11,
  And = 12,
  Or = 13,
  Not = 14,
  None = 15,
};

// What an operator did with its operands.
enum class OperatorOutcome : std::uint8_t {
  Done,     // `result` holds the value
  Refused,  // no such operand pair (code 9 reported); `result` is untouched
  Failed,   // code 13 or 14 reported; `result` is 0 of the operator's result type
};

// An operator function. `result` may be `left` itself, never `right`; it gets
// the result's type, so it is a Value and never a variable's own record. The
// function sees only operands its row admits. A prefix operator gets its operand
// as both `left` and `right`.
using OperatorFunction = OperatorOutcome (*)(RunState& run, const Value& left, const Value& right,
                                             Value& result);

// The operand pairs an operator takes; any other pair is code 9.
enum class OperandRule : std::uint8_t {
  Numbers,         // two numbers (ЦЕЛ or ВЕЩ, in any mix)
  NumbersOrTexts,  // two numbers, or two texts (ЛИТ or СИМ, in any mix)
  Logicals,        // two logicals
};

struct OperatorRow {
  OperatorCode code;
  std::string_view text;  // as written; the words upper case CP866
  TokenKind kind;         // what the lexer makes of the text
  std::uint8_t priority;  // higher binds tighter; all binary operators are left-associative
  bool prefix;            // takes one operand, written after it (НЕ)
  OperandRule operands;
  OperatorFunction function;
};

OperatorOutcome Add(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Subtract(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Multiply(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Divide(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Power(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Equal(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Greater(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Less(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome GreaterEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome LessEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome NotEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome And(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Or(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Not(RunState& run, const Value& left, const Value& right, Value& result);

// In the order of OperatorCode. A symbol that begins a longer one ("*" and "**")
// comes first; the lexer takes the longest that matches.
inline constexpr OperatorRow OperatorTable[] = {
    {OperatorCode::Plus, "+", TokenKind::ArithmeticOp, 3, false, OperandRule::NumbersOrTexts, Add},
    {OperatorCode::Minus, "-", TokenKind::ArithmeticOp, 3, false, OperandRule::Numbers, Subtract},
    {OperatorCode::Times, "*", TokenKind::ArithmeticOp, 4, false, OperandRule::Numbers, Multiply},
    {OperatorCode::Divide, "/", TokenKind::ArithmeticOp, 4, false, OperandRule::Numbers, Divide},
    {OperatorCode::Power, "**", TokenKind::ArithmeticOp, 5, false, OperandRule::Numbers, Power},
    {OperatorCode::Equal, "=", TokenKind::RelationalOp, 2, false, OperandRule::NumbersOrTexts,
     Equal},
    {OperatorCode::Greater, ">", TokenKind::RelationalOp, 2, false, OperandRule::NumbersOrTexts,
     Greater},
    {OperatorCode::Less, "<", TokenKind::RelationalOp, 2, false, OperandRule::NumbersOrTexts, Less},
    {OperatorCode::GreaterEqual, ">=", TokenKind::RelationalOp, 2, false,
     OperandRule::NumbersOrTexts, GreaterEqual},
    {OperatorCode::LessEqual, "<=", TokenKind::RelationalOp, 2, false, OperandRule::NumbersOrTexts,
     LessEqual},
    {OperatorCode::NotEqual, "<>", TokenKind::RelationalOp, 2, false, OperandRule::NumbersOrTexts,
     NotEqual},
    {OperatorCode::And, "И"_cp, TokenKind::I, 1, false, OperandRule::Logicals, And},
    {OperatorCode::Or, "ИЛИ"_cp, TokenKind::Ili, 1, false, OperandRule::Logicals, Or},
    // A prefix НЕ of priority 1 takes the whole relation after it and yields to
    // a И or ИЛИ that follows: НЕ a > b И c is (НЕ (a > b)) И c.
    {OperatorCode::Not, "НЕ"_cp, TokenKind::Ne, 1, true, OperandRule::Logicals, Not},
};

// The row of `code`; `code` must not be None.
constexpr const OperatorRow& RowOf(OperatorCode code) {
  return OperatorTable[static_cast<std::size_t>(code) - 1];
}

// The token kinds of the operators written as words (И, ИЛИ, НЕ), and of all operators.
inline constexpr KindSet kWordOperatorKinds = [] {
  KindSet kinds;
  for (const OperatorRow& row : OperatorTable)
    if (row.kind != TokenKind::ArithmeticOp && row.kind != TokenKind::RelationalOp)
      kinds.Add(row.kind);
  return kinds;
}();
inline constexpr KindSet kOperatorKinds =
    kWordOperatorKinds | KindSet{TokenKind::ArithmeticOp, TokenKind::RelationalOp};

// The rows of the operators written as symbols, by their first character: the
// longest first, so the first whose text matches is the one written.
struct SymbolRows {
  std::uint8_t count = 0;
  std::uint8_t rows[3] = {};  // positions in OperatorTable
};
inline constexpr std::array<SymbolRows, 256> kSymbolRowsByFirst = [] {
  std::array<SymbolRows, 256> byFirst{};
  for (std::size_t length = 3; length >= 1; --length) {
    for (std::size_t k = 0; k < std::size(OperatorTable); ++k) {
      const OperatorRow& row = OperatorTable[k];
      if (kWordOperatorKinds.Contains(row.kind) || row.text.size() != length) continue;
      SymbolRows& rows = byFirst[static_cast<unsigned char>(row.text[0])];
      rows.rows[rows.count++] = static_cast<std::uint8_t>(k);
    }
  }
  return byFirst;
}();

// Whether `text` begins with the operator symbol `symbol`, compared byte by byte
// (symbols are one to three characters: a call of memcmp would cost more).
constexpr bool BeginsWithSymbol(std::string_view text, std::string_view symbol) {
  if (text.size() < symbol.size()) return false;
  for (std::size_t k = 0; k < symbol.size(); ++k)
    if (text[k] != symbol[k]) return false;
  return true;
}

// The operator code of `text` (cut to 3 characters, any letter case), or None.
OperatorCode LookupOperator(std::string_view text);

// The operator that an operator token stands for: symbols by their text, words
// by their kind; None for any other token.
constexpr OperatorCode OperatorOf(const Token& token) {
  if (token.kind == TokenKind::ArithmeticOp || token.kind == TokenKind::RelationalOp) {
    const SymbolRows& rows = kSymbolRowsByFirst[static_cast<unsigned char>(token.text[0])];
    for (std::uint8_t k = 0; k < rows.count; ++k) {
      const OperatorRow& row = OperatorTable[rows.rows[k]];
      if (row.text.size() == token.text.size() && BeginsWithSymbol(token.text, row.text))
        return row.code;
    }
    return OperatorCode::None;
  }
  if (kWordOperatorKinds.Contains(token.kind))
    for (const OperatorRow& row : OperatorTable)
      if (row.kind == token.kind) return row.code;
  return OperatorCode::None;
}

// The operator of `code` applied to two operands: operands that may not meet
// (OperandsCompatible) or that its row does not admit are refused with code 9
// before the operator sees them. `code` None is refused with code 9 as well.
OperatorOutcome Operate(RunState& run, OperatorCode code, const Value& left, const Value& right,
                        Value& result);

// Operate for the statements: true when `result` holds the value.
bool ApplyOperator(RunState& run, OperatorCode code, const Value& left, const Value& right,
                   Value& result);

// The detail of code 13 for the operation or function named `name`: " 'name'".
std::string OperationDetail(std::string_view name);

}  // namespace interp
