#include "interpreter/checker.h"

#include <cstdint>
#include <initializer_list>

#include "charset/literal.h"
#include "interpreter/errors.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"
#include "interpreter/values.h"

namespace interp {
namespace {

using K = TokenKind;

// Kind sets of the line tests.
constexpr KindSet kOperands =  // operators, brackets, comma, colon, numbers, names, literals
    KindSet::Range(K::ArithmeticOp, K::Colon) | KindSet::Range(K::Number, K::StringLiteral);
// The conditions of ЕСЛИ, ПОКА, ДО and ПРИ also take И, ИЛИ and НЕ.
constexpr KindSet kConditions = kOperands | kWordOperatorKinds;
constexpr KindSet kInputTargets = KindSet{K::ArithmeticOp} |
                                  KindSet::Range(K::LeftParen, K::Comma) |
                                  KindSet{K::Number, K::Identifier};
// What may follow a type word: names, bounds, brackets, commas and colons.
constexpr KindSet kDeclarations =
    KindSet::Range(K::LeftBracket, K::Colon) | KindSet{K::Number, K::Identifier};
constexpr KindSet kHeaderParameters = kDeclarations | KindSet::Range(K::Veshch, K::Tab);
// What a ДЛЯ line passes over between its keywords.
constexpr KindSet kForOperands =
    KindSet::Range(K::ArithmeticOp, K::Comma) | KindSet{K::Number, K::Identifier};

// Whether every token from position `first` to `last` (counted from 1) is in `set`.
bool AllIn(std::span<const Token> line, std::size_t first, std::size_t last, const KindSet& set) {
  for (std::size_t p = first; p <= last; ++p)
    if (!set.Contains(KindAt(line, p))) return false;
  return true;
}

// The first position from `from` on whose token is not in `set`.
std::size_t PassOver(std::span<const Token> line, std::size_t from, const KindSet& set) {
  while (set.Contains(KindAt(line, from))) ++from;
  return from;
}

// The kinds that may begin a line in the part of the algorithm the run is in.
KindSet& AllowedNow(RunState& run) { return run.AllowedFirst[PartIndex(run.Section)]; }

bool IsTypeWord(TokenKind kind) { return TypeOfWord(kind) != 0; }

// The test of the line's first token; reports the first failure.
void CheckShape(RunState& run, std::span<const Token> line) {
  const std::size_t count = line.size();
  const auto fail = [&](ErrorNumber code, std::string_view extra = {}) {
    run.ReportError(code, extra);
  };
  switch (line[0].kind) {
    case K::Identifier: {
      std::size_t assign = 2;
      while (assign <= count && KindAt(line, assign) != K::Assign) ++assign;
      if (assign > count) return fail(errExpected, ":=");
      if (!AllIn(line, assign + 1, count, kOperands)) return fail(errExpression);
      return;
    }
    case K::Alg:
      if (KindAt(line, 2) != K::Identifier) return fail(errExpected, "идентификатор"_cp);
      if (KindAt(line, 3) != K::LeftParen || KindAt(line, count) != K::RightParen)
        return fail(errExpected, "( ИЛИ )"_cp);
      if (!AllIn(line, 4, count - 1, kHeaderParameters)) return fail(errSyntax);
      run.Section = AlgorithmPart::Declarations;
      return;
    case K::Dano: AllowedNow(run).Remove(K::Dano); return;
    case K::Nado:
      AllowedNow(run).Remove(K::Dano);
      AllowedNow(run).Remove(K::Nado);
      return;
    case K::Nach: run.Section = AlgorithmPart::Body; return;
    case K::Veshch:
    case K::Tsel:
    case K::Log:
    case K::Lit:
    case K::Sim: {
      const std::size_t names = KindAt(line, 2) == K::Tab ? 3 : 2;
      if (count < 2 || !AllIn(line, names, count, kDeclarations))
        return fail(errExpected, "идентификатор"_cp);
      return;
    }
    case K::Vvod:
      if (KindAt(line, 2) != K::LeftParen) return fail(errExpected, "(");
      if (!AllIn(line, 3, count, kInputTargets) || KindAt(line, count) != K::RightParen)
        return fail(errExpected, ")");
      return;
    case K::Vyvod:
      if (KindAt(line, 2) != K::LeftParen) return fail(errExpected, "(");
      if (!AllIn(line, 3, count - 1, kOperands) || KindAt(line, count) != K::RightParen)
        return fail(errExpected, ")");
      return;
    case K::Esli:
    case K::Poka:
    case K::Do:
      if (!AllIn(line, 2, count, kConditions)) return fail(errExpression);
      return;
    case K::Pri:
      if (!AllIn(line, 2, count, kConditions) || KindAt(line, count) != K::Colon)
        return fail(errExpected, "':'");
      return;
    case K::Dlya: {
      if (KindAt(line, 2) != K::Identifier) return fail(errExpected, " идентификатор"_cp);
      std::size_t p = PassOver(line, 2, kForOperands);
      if (KindAt(line, p) != K::Ot) return fail(errMissing, "'От'"_cp);
      p = PassOver(line, p + 1, kForOperands);
      if (KindAt(line, p) != K::Do) return fail(errMissing, "'До'"_cp);
      p = PassOver(line, p + 1, kForOperands);
      if (KindAt(line, p) == K::Shag && PassOver(line, p + 1, kForOperands) <= count)
        return fail(errExpression);
      return;
    }
    default:  // КОН, ТО, ИНАЧЕ, ВСЕ, НЦ, КЦ, ВЫБОР, ЗНАЧ, ПОВТОРИТЬ: no test
      return;
  }
}

// A table bound: the number token read as a whole number (anything else is 0),
// cut to its low 8 bits.
std::uint8_t Bound(const Token& number) {
  std::uint32_t value = 0;
  for (const char c : number.text) {
    if (c < '0' || c > '9' || value > (UINT32_MAX - 9) / 10) return 0;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<std::uint8_t>(value);
}

// Whether the tokens from position `from` on have exactly the kinds `pattern`.
bool Matches(std::span<const Token> line, std::size_t from,
             std::initializer_list<TokenKind> pattern) {
  for (const TokenKind kind : pattern)
    if (KindAt(line, from++) != kind) return false;
  return true;
}

// Declares the table named at `name` with the bounds that follow it; returns the
// position of its closing bracket (or `name` itself after a code-8 report).
std::size_t DeclareTable(RunState& run, std::span<const Token> line, std::size_t name,
                         TokenKind typeWord) {
  if (!Matches(line, name + 1, {K::LeftBracket, K::Number, K::Colon, K::Number})) {
    run.ReportError(errType);
    return name;
  }
  const std::uint8_t low1 = Bound(line[name + 1]), high1 = Bound(line[name + 3]);
  std::uint8_t low2 = 0, high2 = 0;
  std::size_t close = name + 5;
  if (Matches(line, name + 5, {K::Comma, K::Number, K::Colon, K::Number})) {
    low2 = Bound(line[name + 5]);
    high2 = Bound(line[name + 7]);
    close = name + 9;  // the token there is not tested
  } else if (!Matches(line, name + 5, {K::RightBracket})) {
    run.ReportError(errType);
    return name;
  }
  if (run.ErrorCode != errNone) return close;
  const std::string_view text = line[name - 1].text;
  for (unsigned a = low1; a <= high1; ++a)
    for (unsigned b = low2; b <= high2; ++b)
      if (!CreateVariable(run, text, typeWord, true, static_cast<std::uint8_t>(a),
                          static_cast<std::uint8_t>(b)))
        return close;
  return close;
}

}  // namespace

void CheckLine(RunState& run, std::span<const Token> line) {
  if (line.empty()) return;
  if (!AllowedNow(run).Contains(line[0].kind)) {
    run.ReportError(errSyntax);
    return;
  }
  CheckShape(run, line);
}

void ExecuteHeader(RunState& run, std::span<const Token> line) {
  std::size_t i = 4;
  while (i < line.size() && run.ErrorCode == errNone) {
    if (!IsTypeWord(KindAt(line, i))) {
      run.ReportError(errType);
      return;
    }
    // The group: the type word, ТАБ if it follows, then names and bounds.
    std::size_t end = i + 1;
    if (KindAt(line, end) == K::Tab) ++end;
    end = PassOver(line, end, kDeclarations);
    ExecuteDeclaration(run, line.subspan(i - 1, end - i));
    i = end;
  }
}

void ExecuteDeclaration(RunState& run, std::span<const Token> line) {
  const TokenKind typeWord = KindAt(line, 1);
  const bool table = KindAt(line, 2) == K::Tab;
  for (std::size_t i = table ? 3 : 2; i <= line.size(); ++i) {
    const Token& token = line[i - 1];
    if (token.kind != K::Identifier) continue;  // commas, brackets, bounds
    if (IsDeclared(run, token.text))
      run.ReportError(errDeclaredTwice, token.text);
    else if (!table)
      CreateVariable(run, token.text, typeWord, false, 0, 0);
    else
      i = DeclareTable(run, line, i, typeWord);
  }
}

}  // namespace interp
