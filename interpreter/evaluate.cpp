#include "interpreter/evaluate.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "interpreter/errors.h"
#include "interpreter/numbers.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

// The operand that a leading sign and a single index stand beside: -x is 0 x -,
// a[i] is i 0 # a.
constexpr Token ZeroToken{TokenKind::Number, "0"};

constexpr KindSet OperandKinds = {TokenKind::Number, TokenKind::Identifier,
                                  TokenKind::StringLiteral};
constexpr KindSet OperatorKinds = {TokenKind::ArithmeticOp, TokenKind::RelationalOp,
                                   TokenKind::I, TokenKind::Ili};

// Priorities by OperatorCode - 1: + - * / ** = > < >= <= <> И ИЛИ.
constexpr std::uint8_t Priorities[] = {3, 3, 4, 4, 5, 2, 2, 2, 2, 2, 2, 1, 1};
static_assert(std::size(Priorities) == std::size(OperatorTable));

// The translation of one run of tokens into postfix order. The operator stack
// holds operators, "(", "[", "," and the names of tables being indexed, above a
// bottom marker (kind None, priority 0) that is never popped.
class Translator {
 public:
  Translator(RunState& run, PostfixTokens& postfix) : run_(run), postfix_(postfix) {
    postfix_.count = 0;
  }

  bool Translate(std::span<const Token> tokens) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const bool beforeBracket = KindAt(tokens, k + 2) == TokenKind::LeftBracket;
      if (!TakeToken(tokens[k], beforeBracket)) return false;
    }
    while (size_ > 1) {
      // A "(" or "[" left open (with its "," or table name) ends nothing.
      if (!OperatorKinds.Contains(Top().kind)) return Fail();
      if (!EmitTop()) return false;
    }
    return true;
  }

 private:
  struct Entry {
    Token token;
    std::uint8_t priority = 0;
  };

  bool TakeToken(const Token& token, bool beforeBracket) {
    const TokenKind kind = token.kind;
    if (OperandKinds.Contains(kind)) {
      if (!expectOperand_) return Fail();
      if (beforeBracket) return Push(token);  // a table name; its index comes first
      expectOperand_ = false;
      return Emit(token);
    }
    if (OperatorKinds.Contains(kind)) return TakeOperator(token);
    switch (kind) {
      case TokenKind::LeftParen:
      case TokenKind::LeftBracket:
        return expectOperand_ ? Push(token) : Fail();
      case TokenKind::RightParen:
        if (expectOperand_) return Fail();
        if (!PopOperatorsUntil({TokenKind::LeftParen})) return false;
        --size_;  // the "("; it is not output
        expectOperand_ = false;
        return true;
      case TokenKind::RightBracket: return CloseIndex();
      case TokenKind::Comma:
        // A second comma in one pair of brackets would be a third index.
        if (!PopOperatorsUntil({TokenKind::LeftBracket})) return false;
        expectOperand_ = true;
        return Push(token);
      default: return true;  // other kinds leave no trace
    }
  }

  bool TakeOperator(const Token& token) {
    if (expectOperand_) {
      // A leading sign: -x becomes 0 x -.
      if (token.text != "+" && token.text != "-") return Fail();
      return Emit(ZeroToken) && Push(token, OperatorPriority(token.text));
    }
    const std::uint8_t priority = OperatorPriority(token.text);
    while (entries_[size_ - 1].priority >= priority)
      if (!EmitTop()) return false;
    expectOperand_ = true;
    return Push(token, priority);
  }

  // "]": the index pair, then the table name below its "[".
  bool CloseIndex() {
    if (!PopOperatorsUntil({TokenKind::LeftBracket, TokenKind::Comma})) return false;
    if (Top().kind == TokenKind::Comma) {
      --size_;  // the "[" is below it: a comma is pushed only onto its "["
      if (!Emit(IndexPairToken)) return false;
    } else if (!Emit(ZeroToken) || !Emit(IndexPairToken)) {
      return false;
    }
    --size_;  // the "["
    if (!OperandKinds.Contains(Top().kind)) return Fail();  // no table name before "["
    expectOperand_ = false;
    return EmitTop();
  }

  // Moves the operators on top of the stack to the output until an entry of
  // `stops` is on top; code 4 when a bracket, comma, name or the bottom marker
  // that is not in `stops` comes first (brackets that do not pair up).
  bool PopOperatorsUntil(KindSet stops) {
    while (OperatorKinds.Contains(Top().kind))
      if (!EmitTop()) return false;
    return (size_ > 1 && stops.Contains(Top().kind)) || Fail();
  }

  const Token& Top() const { return entries_[size_ - 1].token; }

  bool Push(const Token& token, std::uint8_t priority = 0) {
    if (size_ == entries_.size()) return Fail();
    entries_[size_++] = Entry{token, priority};
    return true;
  }

  bool Emit(const Token& token) {
    if (postfix_.count == postfix_.tokens.size()) return Fail();
    postfix_.tokens[postfix_.count++] = token;
    return true;
  }

  bool EmitTop() { return Emit(entries_[--size_].token); }

  bool Fail() {
    run_.ReportError(errExpression);
    return false;
  }

  RunState& run_;
  PostfixTokens& postfix_;
  std::array<Entry, MaxPostfix> entries_;
  std::size_t size_ = 1;  // entries_[0] is the bottom marker
  bool expectOperand_ = true;
};

// The value stack of EvaluatePostfix. A value is made in place when it is
// pushed: making all of them at once would fill a literal buffer per entry.
class ValueStack {
 public:
  std::size_t Size() const { return size_; }
  // A fresh value (type 0) on top; the caller gives it its type and content.
  Value& Push() { return *std::construct_at(&slots_[size_++].value); }
  void Pop() { --size_; }
  // The value `depth` entries below the top (0 is the top).
  Value& FromTop(std::size_t depth) { return slots_[size_ - 1 - depth].value; }
  Value& Bottom() { return slots_[0].value; }

 private:
  union Slot {
    Slot() {}
    Value value;
  };
  std::array<Slot, MaxPostfix> slots_;
  std::size_t size_ = 0;
};

// Pushes the value of the variable `name` at the index pair, or, when it has no
// such element (code 15 reported), a value of its type holding nothing.
void PushVariable(RunState& run, std::string_view name, std::uint8_t index1, std::uint8_t index2,
                  ValueStack& stack) {
  const Variable* record = FindElement(run, name, index1, index2);
  Value& value = stack.Push();
  value.Type = BaseType(record ? record->Type : TypeOf(run, name));
  if (record) AssignValue(value, *record);
}

}  // namespace

std::uint8_t OperatorPriority(std::string_view text) {
  const OperatorCode code = LookupOperator(text);
  return code == OperatorCode::None ? 0 : Priorities[static_cast<std::size_t>(code) - 1];
}

bool Evaluate(RunState& run, std::span<const Token> tokens, Value& result) {
  PostfixTokens postfix;
  ToPostfix(run, tokens, postfix);
  if (run.ErrorCode == errNone) EvaluatePostfix(run, postfix.Tokens(), result);
  return run.ErrorCode == errNone;
}

bool ToPostfix(RunState& run, std::span<const Token> tokens, PostfixTokens& postfix) {
  return Translator(run, postfix).Translate(tokens);
}

void EvaluatePostfix(RunState& run, std::span<const Token> postfix, Value& result) {
  if (postfix.size() > MaxPostfix) {
    run.ReportError(errExpression);
    return;
  }
  ValueStack stack;
  // The index pair of the next table name; set by IndexPair.
  std::uint8_t index1 = 0;
  std::uint8_t index2 = 0;
  for (const Token& token : postfix) {
    if (token.kind == TokenKind::Number || token.kind == TokenKind::StringLiteral) {
      LiteralValue(run, token, stack.Push());
      index1 = index2 = 0;
      continue;
    }
    if (token.kind == TokenKind::Identifier) {
      PushVariable(run, token.text, index1, index2, stack);
      index1 = index2 = 0;
      continue;
    }
    if (stack.Size() < 2) {  // an operator without its two operands
      run.ReportError(errExpression);
      continue;
    }
    index1 = index2 = 0;
    Value& left = stack.FromTop(1);
    const Value& right = stack.FromTop(0);
    if (token.kind == TokenKind::IndexPair) {
      if (left.Type == IntegerType && right.Type == IntegerType) {
        index1 = static_cast<std::uint8_t>(left.Storage.Integer);
        index2 = static_cast<std::uint8_t>(right.Storage.Integer);
      } else {
        run.ReportError(errTypeMismatch);
      }
      stack.Pop();
      stack.Pop();
    } else if (Operate(run, LookupOperator(token.text), left, right, left) !=
               OperatorOutcome::Refused) {
      stack.Pop();  // the result (or its 0 after a failure) has replaced both operands
    }
  }
  if (stack.Size() == 0) {  // nothing to evaluate
    run.ReportError(errExpression);
    return;
  }
  result.Type = stack.Bottom().Type;
  AssignValue(result, stack.Bottom());
}

void LiteralValue(RunState& run, const Token& token, Value& value) {
  if (token.kind == TokenKind::StringLiteral) {
    // One character between the quotes is a character; none or several a literal.
    if (token.text.size() == 1) {
      value.Type = CharacterType;
      value.Storage.Character = static_cast<std::uint8_t>(token.text[0]);
    } else {
      value.Type = LiteralType;
      value.Storage.Literal.Assign(token.text);
    }
    return;
  }
  // A number with a fractional part is a real; any other keeps the low 16 bits
  // of its value, which must fit 32 bits.
  double number = 0.0;
  if (ReadDecimal(token.text, NumberSyntax::Source, number) && FitReal(number)) {
    if (number != std::trunc(number)) {
      value.Type = RealType;
      value.Storage.Real = number;
      return;
    }
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
      value.Type = IntegerType;
      value.Storage.Integer = static_cast<std::int16_t>(static_cast<std::int32_t>(number));
      return;
    }
  }
  run.ReportError(errExpression);
  value.Type = IntegerType;
  value.Storage.Integer = 0;
}

}  // namespace interp
