// What a run keeps about its program text so that a line is read, tokenised,
// checked and translated once rather than every time control reaches it. The text
// cannot change while a run goes on, so everything here depends only on the bytes
// of the text (and, for a skip, on the depths it starts from); what depends on the
// variables is kept only once it can no longer change: the first record of a name
// is fixed once that record exists. Every entry is keyed by a byte offset into the
// text (tokens point into the text, so a token's text gives its offset).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "interpreter/evaluate.h"
#include "interpreter/lexer.h"
#include "interpreter/loop_body.h"
#include "interpreter/operators.h"
#include "interpreter/values.h"

namespace interp {

struct CompiledExpression;
struct FunctionRow;
struct NameRecords;

inline constexpr std::uint32_t kNoEntry = 0;

// The fast form of a line: a statement of the simplest shape whose names all have
// records and whose expressions are typed, run without the general statement code.
enum class FastForm : std::uint8_t {
  NotYet,             // not known yet: some name has no record or some part has not run
  None,               // the line has no fast form
  Assignment,         // simple variable := value
  ElementAssignment,  // table[index] := value, table[index, index] := value
  Append,             // literal := literal + text, the same literal on both sides
  Output,             // ВЫВОД of typed values and texts
  CountingLoop,       // ДЛЯ integer variable ОТ start ДО limit [ШАГ step], all integers
  Condition,          // ЕСЛИ with a typed logical condition
  LoopCondition,      // ПОКА with a typed logical condition
  // Lines that only move through the block structure, or do nothing.
  Then,           // ТО
  Else,           // ИНАЧЕ
  EndOfBranches,  // ВСЕ
  LoopEnd,        // КЦ
  Nothing,        // НЦ, ДАНО, НАДО, ЗНАЧ, an empty line
};

// Where an operand of a typed expression is held: a record's own field, a
// constant the cache keeps, or a slot of the cache's scratch space. Which field
// is meant follows from the operand's type, fixed when the expression is typed.
union Operand {
  std::int16_t* integer;
  double* real;
  std::uint8_t* logical;  // 0 is Ложь, anything else Истина
};

// A slot of scratch space or a kept constant of a typed expression.
union TypedSlot {
  std::int16_t integer;
  double real;
  std::uint8_t logical;
};

// One step of a typed expression: an expression of numbers and logicals whose
// names all denote records, so that the type of every operand is known and each
// step does one thing to operands found where the step says: `to` := `a` op `b`.
// Names and constants are operands themselves and take no step. The operators
// come in the order of their OperatorCode.
enum class TypedOp : std::uint8_t {
  IntegerPlus,  // + - * kept to the low 16 bits
  IntegerMinus,
  IntegerTimes,
  IntegerEqual,  // the relations of two integers
  IntegerGreater,
  IntegerLess,
  IntegerGreaterEqual,
  IntegerLessEqual,
  IntegerNotEqual,
  RealPlus,
  RealMinus,
  RealTimes,
  RealDivide,
  RealEqual,
  RealGreater,
  RealLess,
  RealGreaterEqual,
  RealLessEqual,
  RealNotEqual,
  And,
  Or,
  RealOfInteger,   // `to` := `a` as a real
  ElementInteger,  // `to` := the element of `names` at the indices `a` and `b`
  ElementReal,
  ElementLogical,
  RowInteger,  // the same in a table of one index (its only column is 0): `b` unused
  RowReal,
  RowLogical,
};

struct TypedStep {
  TypedOp op = TypedOp::IntegerPlus;
  // For the element steps: added to the indices `a` and `b` before their low 8
  // bits are taken, so that an index such as j + 1 takes no step of its own.
  std::uint8_t shiftA = 0, shiftB = 0;
  Operand a{}, b{}, to{};
  const NameRecords* names = nullptr;  // for the element steps
};

// An argument of a ВЫВОД with its fast form: a typed expression, or a text
// (a text constant, a ЛИТ or СИМ variable) shown as it is.
struct PrintedItem {
  const CompiledExpression* typed = nullptr;
  const Value* text = nullptr;
};

// The result of a skip, for the depths it started from.
struct CachedScan {
  KindSet stopSet;
  std::uint32_t depthIn = 0;
  std::uint8_t blockDepth = 0;
  std::uint32_t depthOut = 0;
  std::uint16_t posOut = 0;
  TokenKind found = TokenKind::None;
  std::uint32_t next = kNoEntry;  // the next entry for the same start
};

// The stop sets of the skips the fast lines take, КОН included as ScanForward
// adds it: past a loop, from an ЕСЛИ to its branch, from a branch to its ВСЕ.
inline constexpr KindSet kToLoopEnd = {TokenKind::Kts, TokenKind::Kon};
inline constexpr KindSet kToBranch = {TokenKind::Inache, TokenKind::Vse, TokenKind::Kon};
inline constexpr KindSet kToEndOfBranches = {TokenKind::Vse, TokenKind::Kon};

// A line read and tokenised without an error.
struct CachedLine {
  std::unique_ptr<Token[]> tokens;  // stable while the run goes on
  std::uint8_t count = 0;
  std::uint16_t next = 0;  // the offset ReadLine moves to
  bool checked = false;    // passed the line checker in the body of the algorithm
  // Every identifier from this position on names a record or calls a function
  // (names stay declared once they are); past the line while that is not known.
  std::uint8_t declaredFrom = UINT8_MAX;
  FastForm fast = FastForm::NotYet;           // set only once the line is checked
  Variable* target = nullptr;                 // the assigned or the loop variable
  const CompiledExpression* value = nullptr;  // the assigned value, the loop's start or
                                              // the condition
  const CompiledExpression* limit = nullptr;
  const CompiledExpression* step = nullptr;    // nullptr: the loop steps by 1
  const NameRecords* table = nullptr;          // the assigned element's table
  const CompiledExpression* index1 = nullptr;  // the assigned element's indices
  const CompiledExpression* index2 = nullptr;  // nullptr: one index
  const Value* appended = nullptr;             // the text an Append adds
  const CachedScan* skip = nullptr;            // the skip the line took last
  // The value's steps storing straight into the target, when an Assignment's
  // value takes steps and has the target's own type.
  std::unique_ptr<TypedStep[]> storing;
  // The value is an integer of terms and the target (or table) holds integers.
  bool integerTerms = false;
  // What a ВЫВОД shows, argument by argument.
  std::unique_ptr<PrintedItem[]> printed;
  std::uint8_t printedCount = 0;
  // A loop header's body, once a pass has gone back to the header.
  std::unique_ptr<LoopBody> body;

  std::span<const Token> Tokens() const { return {tokens.get(), count}; }
};

// The records of a name: the first one, and when the name is a table the shape of
// its elements, which a declaration creates together, row after row. A shape is
// kept only when the records from the first to the last are exactly the rows and
// columns between their indices (no index wrapped past 255), so the element at a
// pair of indices is found by counting.
struct NameRecords {
  Variable* first = nullptr;
  std::uint8_t length = 0;  // the length of the token text this entry was made for
  std::uint16_t rows = 0;   // elements per first index, 0 when the shape is unknown
  std::uint16_t columns = 0;
  // The indices of the first element, kept here so that finding an element
  // reads no record but the element.
  std::uint8_t first1 = 0, first2 = 0;
};

// The element (index1, index2) of the name whose records are `kept`, found by
// their shape; nullptr when the shape does not give it.
inline Variable* ElementByShape(const NameRecords& kept, std::uint8_t index1, std::uint8_t index2) {
  // Below the first index the difference wraps past the last.
  const unsigned row = static_cast<unsigned>(index1 - kept.first1);
  const unsigned column = static_cast<unsigned>(index2 - kept.first2);
  if (row >= kept.rows || column >= kept.columns) return nullptr;
  return kept.first + (row * kept.columns + column);
}

// The element of a table of one index, whose only column is 0, at `index`.
inline Variable* RowByShape(const NameRecords& kept, std::uint8_t index) {
  const unsigned row = static_cast<unsigned>(index - kept.first1);
  return row < kept.rows ? kept.first + row : nullptr;
}

// An integer read without running steps: a name's or a constant's own field
// `at`, or the element of the table of one index `row` at the low 8 bits of
// that field plus `shift`.
struct IntegerTerm {
  const std::int16_t* at = nullptr;  // nullptr: no such term
  const NameRecords* row = nullptr;
  std::uint8_t shift = 0;
};

// An integer of one or two integer terms: `left`, or, when `two`, `left` op
// `right` for op IntegerPlus, IntegerMinus or IntegerTimes, kept to the low 16
// bits. left.at is nullptr when the expression is no such integer.
struct TermValue {
  IntegerTerm left, right;
  TypedOp op = TypedOp::IntegerPlus;
  bool two = false;
};

// A relation of two integer terms. It holds where `holdsWhen` has bit 0 set
// and left < right, bit 1 and left = right, or bit 2 and left > right; 0 when
// the expression is no such relation.
struct TermRelation {
  IntegerTerm left, right;
  std::uint8_t holdsWhen = 0;
};

// How a postfix token is evaluated.
enum class PostfixStep : std::uint8_t {
  Constant,   // a converted literal
  Name,       // a variable or table element
  IndexPair,  // the indices of the table name that follows
  Operator,   // a binary or a prefix operator
  Call,       // a standard function without side effects
};

struct CompiledToken {
  PostfixStep step;
  OperatorCode code = OperatorCode::None;  // for Operator
  const FunctionRow* function = nullptr;   // for Call
  std::uint16_t constant = 0;              // index into the constants, for Constant
  Token token;
};

// Whether an expression has been given its typed form.
enum class Typing : std::uint8_t {
  NotYet,  // some name has no record yet
  Typed,
  Untyped,  // texts, powers, or an operand pair no typed step takes
};

// An expression translated to postfix with its literals converted. One that cannot
// be translated or holds a literal that cannot be read is `evaluable` false: it
// always goes through the literal engine, which reports its errors.
struct CompiledExpression {
  static constexpr std::uint16_t kNoCalls = UINT16_MAX;

  const char* lastText = nullptr;  // identifies the run of tokens with its first
  std::uint8_t count = 0;
  ExpressionPlace place = ExpressionPlace::Value;  // НЕ is an operator in conditions only
  // The number of variables when the names of its calls were last found to be no
  // variable's; kNoCalls when it calls nothing.
  std::uint16_t callsCheckedAt = kNoCalls;
  bool evaluable = false;
  Typing typing = Typing::NotYet;
  // Once Typed: the type and place of the value, whether a step can fail (an
  // element, a real operation), and the steps.
  ValueType typedResult = 0;
  bool mayFail = false;
  Operand result{};
  // The expression as an integer of one or two terms, or as a relation of two,
  // when it is.
  TermValue terms;
  TermRelation relation;
  std::uint32_t first = 0;  // into the compiled tokens
  std::uint32_t size = 0;
  std::unique_ptr<TypedStep[]> typedSteps;
  std::uint32_t typedSize = 0;
  CompiledExpression* next = nullptr;  // the next entry for the same first token
};

class RunCache {
 public:
  explicit RunCache(std::string_view text);
  RunCache(const RunCache&) = delete;
  RunCache& operator=(const RunCache&) = delete;

  // The line starting at `pos`, or nullptr when it has not been kept.
  CachedLine* LineAt(std::uint16_t pos) const {
    return pos < lineAt_.size() ? lineAt_[pos] : nullptr;
  }
  // The same for a position a kept line gives: its start, the start of the line
  // after it (at most two bytes past the text) or the end of a skip.
  CachedLine* KeptAt(std::uint16_t pos) { return lineAt_[pos]; }
  // Keeps the line at `pos`, which must lie inside the text.
  CachedLine& AddLine(std::uint16_t pos, std::span<const Token> tokens, std::uint16_t next);

  // The entry of a name whose text lies in the program text; nullptr otherwise.
  NameRecords* NamesAt(std::string_view name) {
    const std::size_t k = OffsetOf(name);
    return k < names_.size() ? &names_[k] : nullptr;
  }

  // The kept skip from `pos` with these depths and stop set, or nullptr.
  const CachedScan* FindScan(std::uint16_t pos, const KindSet& stopSet, std::uint32_t depth,
                             std::uint8_t blockDepth) const;
  void AddScan(std::uint16_t pos, const CachedScan& scan);

  // Moves on whenever what a loop body is worked out from grows: a line or a
  // skip is kept, a line is given its fast form.
  std::uint32_t Generation() const { return generation_; }
  void Grown() { ++generation_; }

  // The compiled form of `tokens` (tokens of a kept line), or nullptr when they do
  // not lie in the text or have not been compiled.
  CompiledExpression* FindExpression(std::span<const Token> tokens, ExpressionPlace place);
  // Keeps a compiled form for `tokens`, whose compiled tokens were appended to
  // CompiledTokens() from `first` on; `evaluable` as CompiledExpression has it.
  CompiledExpression& AddExpression(std::span<const Token> tokens, std::uint32_t first,
                                    bool evaluable, ExpressionPlace place);
  // Whether `tokens` can be kept at all: they point into the program text.
  bool InText(std::span<const Token> tokens) const {
    return !tokens.empty() && OffsetOf(tokens.front().text) < exprAt_.size();
  }

  std::vector<CompiledToken>& CompiledTokens() { return compiled_; }
  std::deque<Value>& Constants() { return constants_; }
  // The constants of typed expressions, and the slot of scratch space for the
  // operand at `depth` of a typed expression's stack: no typed expression is
  // evaluated inside another, so they all share one.
  TypedSlot& AddTypedConstant() { return typedConstants_.emplace_back(); }
  TypedSlot& Scratch(std::size_t depth) { return scratch_[depth]; }
  bool IsScratch(const void* at) const {
    const auto k = reinterpret_cast<std::uintptr_t>(at);
    return k >= reinterpret_cast<std::uintptr_t>(scratch_.data()) &&
           k < reinterpret_cast<std::uintptr_t>(scratch_.data() + scratch_.size());
  }

 private:
  std::size_t OffsetOf(std::string_view text) const {
    const auto offset = reinterpret_cast<std::uintptr_t>(text.data()) -
                        reinterpret_cast<std::uintptr_t>(text_.data());
    return text.data() < text_.data() ? SIZE_MAX : static_cast<std::size_t>(offset);
  }

  std::string_view text_;
  std::vector<CachedLine*> lineAt_;             // by offset, two past the text's end included
  std::deque<CachedLine> lines_;                // a deque: kept lines never move
  std::vector<NameRecords> names_;              // by offset of the name's first character
  std::vector<std::uint32_t> scanAt_;           // by offset: 1 + index into scans_
  std::deque<CachedScan> scans_;                // kept skips never move
  std::vector<CompiledExpression*> exprAt_;     // by offset of the first token's text
  std::deque<CompiledExpression> expressions_;  // kept expressions never move
  std::vector<CompiledToken> compiled_;
  std::deque<Value> constants_;  // kept constants never move
  std::deque<TypedSlot> typedConstants_;
  std::array<TypedSlot, kMaxPostfix> scratch_{};
  std::uint32_t generation_ = 0;
};

}  // namespace interp
