#include "interpreter/evaluate.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "interpreter/compiled_expression.h"
#include "interpreter/errors.h"
#include "interpreter/functions.h"
#include "interpreter/numbers.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

// The operand that a leading sign and a single index stand beside: -x is 0 x -,
// a[i] is i 0 # a.
constexpr Token kZeroToken{TokenKind::Number, "0"};

constexpr KindSet kOperandKinds = {TokenKind::Number, TokenKind::Identifier,
                                   TokenKind::StringLiteral};
constexpr std::uint8_t PriorityOf(OperatorCode code) {
  return code == OperatorCode::None ? 0 : RowOf(code).priority;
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
// holds operators, "(", "[", ",", the names of tables being indexed and the calls
// whose arguments are being read, above a bottom marker (kind None, priority 0)
// that is never popped. A call's arguments come before it in the output: sqrt(x)
// is x sqrt.
class Translator {
 public:
  Translator(RunState& run, PostfixTokens& postfix, ExpressionPlace place)
      : run_(run), postfix_(postfix), place_(place) {
    postfix_.Clear();
    stack_.Push(Entry{});
  }

  bool Translate(std::span<const Token> tokens) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const TokenKind next = KindAt(tokens, k + 2);
      const FunctionRow* call =
          next == TokenKind::LeftParen ? CallAt(run_, tokens, k + 1) : nullptr;
      if (!TakeToken(tokens[k], next == TokenKind::LeftBracket, call)) return false;
    }
    while (stack_.Size() > 1) {
      // A "(" or "[" left open (with its "," or table name) ends nothing.
      if (!kOperatorKinds.Contains(Top().kind)) return Fail();
      if (!EmitTop()) return false;
    }
    return true;
  }

 private:
  struct Entry {
    Token token;
    std::uint8_t priority;
    std::uint8_t arguments = 0;  // a call: the commas met so far
  };

  bool TakeToken(const Token& token, bool beforeBracket, const FunctionRow* call) {
    const TokenKind kind = token.kind;
    if (kOperandKinds.Contains(kind)) {
      if (!expectOperand_) return Fail();
      if (beforeBracket) return Push(token);                 // a table name; its index comes first
      if (call) return Push({TokenKind::Call, token.text});  // its arguments come first
      expectOperand_ = false;
      return Emit(token);
    }
    if (kind == TokenKind::Ne && place_ != ExpressionPlace::Condition) return true;
    if (kOperatorKinds.Contains(kind)) return TakeOperator(token);
    switch (kind) {
      case TokenKind::LeftParen:
      case TokenKind::LeftBracket: return expectOperand_ ? Push(token) : Fail();
      case TokenKind::RightParen:
        if (expectOperand_) return Fail();
        if (!PopOperatorsUntil({TokenKind::LeftParen})) return false;
        stack_.Pop();  // the "("; it is not output
        expectOperand_ = false;
        return Top().kind == TokenKind::Call ? CloseCall() : true;
      case TokenKind::RightBracket: return CloseIndex();
      case TokenKind::Comma:
        // Between a call's arguments, or between the two indices of a table; a
        // second comma in one pair of brackets would be a third index.
        if (!PopOperatorsUntil({TokenKind::LeftBracket, TokenKind::LeftParen})) return false;
        expectOperand_ = true;
        if (Top().kind == TokenKind::LeftBracket) return Push(token);
        if (stack_.Top(1).token.kind != TokenKind::Call) return Fail();
        ++stack_.Top(1).arguments;
        return true;
      default: return true;  // other kinds leave no trace
    }
  }

  bool TakeOperator(const Token& token) {
    const OperatorRow& row = RowOf(OperatorOf(token));
    if (row.prefix) return expectOperand_ ? Push(token, row.priority) : Fail();
    if (expectOperand_) {
      // A leading sign: -x becomes 0 x -.
      if (row.code != OperatorCode::Plus && row.code != OperatorCode::Minus) return Fail();
      return Emit(kZeroToken) && Push(token, row.priority);
    }
    const std::uint8_t priority = row.priority;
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
      if (!Emit(kIndexPairToken)) return false;
    } else if (!Emit(kZeroToken) || !Emit(kIndexPairToken)) {
      return false;
    }
    stack_.Pop();                                            // the "["
    if (!kOperandKinds.Contains(Top().kind)) return Fail();  // no table name before "["
    expectOperand_ = false;
    return EmitTop();
  }

  // ")" of a call: the call follows its arguments, which must be as many as
  // the function takes (code 9 when they are not).
  bool CloseCall() {
    const Entry& call = stack_.Top();
    if (call.arguments + 1 != FindFunction(call.token.text)->arity) {
      run_.ReportError(errTypeMismatch);
      return false;
    }
    return EmitTop();
  }

  // Moves the operators on top of the stack to the output until an entry of
  // `stops` is on top; code 4 when a bracket, comma, name or the bottom marker
  // that is not in `stops` comes first (brackets that do not pair up).
  bool PopOperatorsUntil(KindSet stops) {
    while (kOperatorKinds.Contains(Top().kind))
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
  const ExpressionPlace place_;
  FixedStack<Entry, kMaxPostfix> stack_;  // the bottom marker first
  bool expectOperand_ = true;
};

using ValueStack = FixedStack<Value, kMaxPostfix>;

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

// Replaces the arguments on top of the stack by the value of the function that
// `call` names, or, when it has none (the error reported), by the integer 0.
void CallFunction(RunState& run, const Token& call, ValueStack& stack) {
  const FunctionRow& row = *FindFunction(call.text);
  if (stack.Size() < row.arity) {
    run.ReportError(errExpression);
    return;
  }
  Value result;
  const bool done = row.body(run, stack.Items().last(row.arity), result);
  stack.Pop(row.arity);
  Value& pushed = PushZero(stack, IntegerType);
  if (done) {
    pushed.Type = result.Type;
    AssignValue(pushed, result);
  }
}

}  // namespace

std::uint8_t OperatorPriority(std::string_view text) { return PriorityOf(LookupOperator(text)); }

bool Evaluate(RunState& run, std::span<const Token> tokens, Value& result, ExpressionPlace place) {
  if (EvaluateCompiled(run, tokens, result, place)) return true;
  PostfixTokens postfix;
  ToPostfix(run, tokens, postfix, place);
  if (run.ErrorCode == errNone) EvaluatePostfix(run, postfix.Items(), result);
  return run.ErrorCode == errNone;
}

bool ToPostfix(RunState& run, std::span<const Token> tokens, PostfixTokens& postfix,
               ExpressionPlace place) {
  return Translator(run, postfix, place).Translate(tokens);
}

void EvaluatePostfix(RunState& run, std::span<const Token> postfix, Value& result) {
  if (postfix.size() > kMaxPostfix) {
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
    if (token.kind == TokenKind::Call) {
      CallFunction(run, token, stack);
      index1 = index2 = 0;
      continue;
    }
    const OperatorCode code =
        token.kind == TokenKind::IndexPair ? OperatorCode::None : OperatorOf(token);
    if (code != OperatorCode::None && RowOf(code).prefix) {
      if (stack.Empty()) {
        run.ReportError(errExpression);
        continue;
      }
      index1 = index2 = 0;
      const Value operand = stack.Top();
      Operate(run, code, operand, operand, stack.Top());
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
    } else if (Operate(run, code, left, right, left) != OperatorOutcome::Refused) {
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
