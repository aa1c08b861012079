#include "interpreter/evaluate.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "interpreter/compiled_expression.h"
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

constexpr std::uint8_t PriorityOf(OperatorCode code) {
  return code == OperatorCode::None ? 0 : Priorities[static_cast<std::size_t>(code) - 1];
}


// A number of at most nine digits and nothing else: an integer that needs none
// of the general reading. Most numbers of a program are such.
bool IsShortDigitRun(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The translation of one run of tokens into postfix order. The operator stack
// holds operators, "(", "[", "," and the names of tables being indexed, above a
// bottom marker (kind None, priority 0) that is never popped.
class Translator {
 public:
  Translator(RunState& run, PostfixTokens& postfix) : run_(run), postfix_(postfix) {
    postfix_.Clear();
    stack_.Push(Entry{});
  }

  bool Translate(std::span<const Token> tokens) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const bool beforeBracket = KindAt(tokens, k + 2) == TokenKind::LeftBracket;
      if (!TakeToken(tokens[k], beforeBracket)) return false;
    }
    while (stack_.Size() > 1) {
      // A "(" or "[" left open (with its "," or table name) ends nothing.
      if (!OperatorKinds.Contains(Top().kind)) return Fail();
      if (!EmitTop()) return false;
    }
    return true;
  }

 private:
  struct Entry {
    Token token;
    std::uint8_t priority;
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
        stack_.Pop();  // the "("; it is not output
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
      return Emit(ZeroToken) && Push(token, PriorityOf(OperatorOf(token)));
    }
    const std::uint8_t priority = PriorityOf(OperatorOf(token));
    while (stack_.Top().priority >= priority)
      if (!EmitTop()) return false;
    expectOperand_ = true;
    return Push(token, priority);
  }

  // "]": the index pair, then the table name below its "[".
  bool CloseIndex() {
    if (!PopOperatorsUntil({TokenKind::LeftBracket, TokenKind::Comma})) return false;
    if (Top().kind == TokenKind::Comma) {
      stack_.Pop();  // the "[" is below it: a comma is pushed only onto its "["
      if (!Emit(IndexPairToken)) return false;
    } else if (!Emit(ZeroToken) || !Emit(IndexPairToken)) {
      return false;
    }
    stack_.Pop();  // the "["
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
    return (stack_.Size() > 1 && stops.Contains(Top().kind)) || Fail();
  }

  const Token& Top() const { return stack_.Top().token; }

  bool Push(const Token& token, std::uint8_t priority = 0) {
    if (stack_.Full()) return Fail();
    stack_.Push(Entry{token, priority});
    return true;
  }

  bool Emit(const Token& token) {
    if (postfix_.Full()) return Fail();
    postfix_.Push(token);
    return true;
  }

  bool EmitTop() {
    const Token token = Top();
    stack_.Pop();
    return Emit(token);
  }

  bool Fail() {
    run_.ReportError(errExpression);
    return false;
  }

  RunState& run_;
  PostfixTokens& postfix_;
  FixedStack<Entry, MaxPostfix> stack_;  // the bottom marker first
  bool expectOperand_ = true;
};

using ValueStack = FixedStack<Value, MaxPostfix>;

// Pushes a value of `type` holding 0 (or the empty literal).
Value& PushZero(ValueStack& stack, ValueType type) {
  Value& value = stack.PushDefault();
  value.Type = type;
  return value;
}

// Pushes the value of the variable `name` at the index pair, or, when it has no
// such element (code 15 reported), a value of its type holding 0.
void PushVariable(RunState& run, std::string_view name, std::uint8_t index1, std::uint8_t index2,
                  ValueStack& stack) {
  const Variable* record = FindElement(run, name, index1, index2);
  Value& value = PushZero(stack, BaseType(record ? record->Type : TypeOf(run, name)));
  if (record) AssignValue(value, *record);
}


}  // namespace

OperatorCode OperatorOf(const Token& token) {
  if (token.kind == TokenKind::I) return OperatorCode::And;
  if (token.kind == TokenKind::Ili) return OperatorCode::Or;
  const std::string_view text = token.text;
  for (std::size_t k = 0; k < std::size(OperatorTable); ++k) {
    const std::string_view op = OperatorTable[k];
    if (!text.empty() && text[0] == op[0] && text == op) return static_cast<OperatorCode>(k + 1);
  }
  return OperatorCode::None;
}

std::uint8_t OperatorPriority(std::string_view text) { return PriorityOf(LookupOperator(text)); }

bool Evaluate(RunState& run, std::span<const Token> tokens, Value& result) {
  if (EvaluateCompiled(run, tokens, result)) return true;
  PostfixTokens postfix;
  ToPostfix(run, tokens, postfix);
  if (run.ErrorCode == errNone) EvaluatePostfix(run, postfix.Items(), result);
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
      LiteralValue(run, token, PushZero(stack, IntegerType));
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
    Value& left = stack.Top(1);
    const Value& right = stack.Top();
    if (token.kind == TokenKind::IndexPair) {
      if (left.Type == IntegerType && right.Type == IntegerType) {
        index1 = static_cast<std::uint8_t>(left.Storage.Integer);
        index2 = static_cast<std::uint8_t>(right.Storage.Integer);
      } else {
        run.ReportError(errTypeMismatch);
      }
      stack.Pop();
      stack.Pop();
    } else if (Operate(run, OperatorOf(token), left, right, left) !=
               OperatorOutcome::Refused) {
      stack.Pop();  // the result (or its 0 after a failure) has replaced both operands
    }
  }
  if (stack.Empty()) {  // nothing to evaluate
    run.ReportError(errExpression);
    return;
  }
  result.Type = stack[0].Type;
  AssignValue(result, stack[0]);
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
  if (IsShortDigitRun(token.text)) {
    std::int32_t number = 0;
    for (const char c : token.text) number = number * 10 + (c - '0');
    value.Type = IntegerType;
    value.Storage.Integer = static_cast<std::int16_t>(number);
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
