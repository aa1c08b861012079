/*
 * Exercises the syntax check of single program lines and the creation of variables from
 * declarations. Two routes are used: one line is tokenized and given to CheckLine in a section set
 * by hand, or a whole program is run step by step. In both, a RecordingScreen collects the errors
 * that would be shown, and the tests compare their codes and extra texts. The declaration tests
 * also read the variable store of the finished run, where a table takes one record per element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/checker.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// What one check left behind: all codes in the order reported, the extra text of the last error
// alone, and the section the run is in afterwards.
struct Checked {
  std::vector<int> codes;
  std::string extra;
  int section;
};

// Checks one line (UTF-8) in `section` of a fresh run.
Checked Check(int section, const char* line) {
  RecordingScreen screen;
  RunState run("", screen, false);
  // Setting the section directly lets a line be checked without the lines that would lead there. 1
  // waits for the АЛГ header, 2 takes what stands between the header and НАЧ, and 3 is the body.
  run.Section = static_cast<AlgorithmPart>(section);
  const std::string text = Cp(line);
  TokenLine tokens;
  Tokenize(run, text, tokens);
  // The check runs even if Tokenize has reported an error, so the lexer's code, if there is one,
  // comes first in the list.
  CheckLine(run, tokens.Tokens());
  return {screen.ErrorCodes(), screen.errors.empty() ? "" : screen.errors.back().extra,
          static_cast<int>(run.Section)};
}

TEST(CheckLine, EachFirstTokenHasItsTest) {
  const struct {
    int section;
    const char* line;
    int code;           // 0: passes
    // Compared exactly, including the leading space in the ДЛЯ rows and the quotes around a colon;
    // rows with code 0 do not use it.
    const char* extra;  // UTF-8
  } cases[] = {
      {1, "", 0, ""},
      {1, "НАЧ", 2, ""},
      {1, "x := 1", 2, ""},
      {1, "АЛГ т()", 0, ""},
      {1, "АЛГ т(ЦЕЛ a, b, ВЕЩ ТАБ m[1:2])", 0, ""},
      {1, "АЛГ т", 5, "( ИЛИ )"},
      {1, "АЛГ т(", 5, "( ИЛИ )"},
      {1, "АЛГ (ЦЕЛ a)", 5, "идентификатор"},
      {1, "АЛГ т(ЦЕЛ a := 1)", 2, ""},
      {2, "ЦЕЛ a", 2, ""},
      {2, "АЛГ т()", 2, ""},
      {3, "x := y + 1", 0, ""},
      {3, "x[1, 2] := \"a\" + b", 0, ""},
      {3, "x = 1", 5, ":="},
      {3, "x := a И b", 4, ""},
      {3, "x := НЕ b", 4, ""},
      {3, "x := ТО", 4, ""},
      {3, "ЦЕЛ", 5, "идентификатор"},
      {3, "ЦЕЛ ТАБ", 0, ""},
      {3, "ЛИТ ТАБ s[1:3], t[0:1, 0:2]", 0, ""},
      {3, "ЦЕЛ a, \"b\"", 5, "идентификатор"},
      {3, "ВВОД (a, b[1])", 0, ""},
      {3, "ВВОД a", 5, "("},
      {3, "ВВОД (a", 5, ")"},
      {3, "ВВОД (a = 1)", 5, ")"},
      {3, "ВВОД (\"a\")", 5, ")"},
      {3, "ВЫВОД (\"x=\", x, 1 + 2)", 0, ""},
      {3, "ВЫВОД", 5, "("},
      {3, "ВЫВОД (x", 5, ")"},
      {3, "ВЫВОД (x И y)", 5, ")"},
      {3, "ЕСЛИ x > 0 И y < 1 ИЛИ z = \"a\"", 0, ""},
      {3, "ЕСЛИ НЕ x", 0, ""},
      {3, "ПОКА x < 10", 0, ""},
      {3, "ПОКА x > 0 И y > 0", 0, ""},
      {3, "ПОКА НЕ (x > 0 ИЛИ y)", 0, ""},
      {3, "ПОКА x > 0 ТО", 4, ""},
      {3, "ДО x > 0 ИЛИ y", 0, ""},
      {3, "ДО s = \"a\"", 0, ""},
      {3, "ДО НЕ s = \"a\" И x > 0", 0, ""},
      {3, "ДО x ОТ", 4, ""},
      {3, "ПРИ x = 1:", 0, ""},
      {3, "ПРИ x = 1", 5, "':'"},
      {3, "ПРИ s = \"a\":", 0, ""},
      {3, "ПРИ x > 0 И НЕ y:", 0, ""},
      {3, "ПРИ x > 0 ТО:", 5, "':'"},
      {3, "ДЛЯ i ОТ 1 ДО n", 0, ""},
      {3, "ДЛЯ m[1, j] ОТ -1 ДО n * 2 ШАГ -2", 0, ""},
      {3, "ДЛЯ", 5, " идентификатор"},
      {3, "ДЛЯ 1 ОТ 1 ДО 2", 5, " идентификатор"},
      {3, "ДЛЯ i := 1 ДО 3", 12, "'От'"},
      {3, "ДЛЯ i ОТ 1 ДО", 0, ""},
      {3, "ДЛЯ i ОТ 1 ШАГ 3", 12, "'До'"},
      {3, "ДЛЯ i ОТ 1 ДО 3 ШАГ 1 ТО", 4, ""},
      {3, "ДЛЯ i ОТ 1 ДО 3 ТО", 0, ""},
      {3, "КОН лишнее", 0, ""},
      {3, "ЗНАЧ что угодно := ;", 0, ""},  // ';' is reported by the lexer
      {3, "АЛГ т()", 2, ""},
      {3, "ДАНО", 2, ""},
      {3, "И", 2, ""},
  };
  for (const auto& c : cases) {
    const Checked checked = Check(c.section, c.line);
    // Code 1 in front is the lexer's own report. Such a line counts as passing here, because the
    // table describes the checker; the ЗНАЧ row with ';' relies on this.
    const bool lexError = !checked.codes.empty() && checked.codes.front() == 1;
    const std::vector<int> codes = lexError ? std::vector<int>{} : checked.codes;
    // The whole list is compared, so a refused line must give exactly one error, not a chain of
    // them.
    EXPECT_EQ(codes, c.code ? std::vector<int>{c.code} : std::vector<int>{}) << c.line;
    if (c.code) { EXPECT_EQ(checked.extra, Cp(c.extra)) << c.line; }
  }
}

TEST(CheckLine, SectionsAdvanceOnlyOnPassingLines) {
  EXPECT_EQ(Check(1, "АЛГ т()").section, 2);
  // Without its parentheses the header gets error 5, so the run stays in section 1, still waiting
  // for a header.
  EXPECT_EQ(Check(1, "АЛГ т").section, 1);
  EXPECT_EQ(Check(2, "НАЧ").section, 3);
  EXPECT_EQ(Check(3, "НАЧ").section, 3);  // refused: not allowed in the body
}

// Runs a program and gives the error codes it reported.
std::vector<int> RunErrors(const char* program) {
  const std::string text = Program(program);
  RecordingScreen screen;
  RunState run(text, screen, false);
  RunSteps(run, screen);
  return screen.ErrorCodes();
}

// Both parts are optional and НАДО may stand alone, but once it has been read ДАНО is refused. In
// the last program the blank lines pass before the header, while КОН in its place does not.
TEST(CheckLine, DeclarationPartTakesDanoThenNadoOnce) {
  const struct {
    const char* program;
    std::vector<int> codes;
  } cases[] = {
      {"АЛГ т()\nДАНО x\nНАДО y\nНАЧ\nКОН", {}},
      {"АЛГ т()\nНАДО y\nНАЧ\nКОН", {}},
      {"АЛГ т()\nНАДО y\nДАНО x\nНАЧ\nКОН", {2}},
      {"АЛГ т()\nДАНО x\nДАНО x\nНАЧ\nКОН", {2}},
      {"АЛГ т()\nНАДО x\nНАДО x\nНАЧ\nКОН", {2}},
      {"АЛГ т()\nЦЕЛ a\nНАЧ\nКОН", {2}},
      {"АЛГ т()\nНАЧ\nНАЧ\nКОН", {2}},
      {"\n\nКОН", {2}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunErrors(c.program), c.codes) << c.program;
}

// One record of the variable store. The type of a table element has TableElementFlag added to the
// element type, and an index that is not used is 0.
struct Declared {
  std::string name;  // UTF-8 upper case
  ValueType type;
  int index1, index2;
};

// Copies the records in the order they were created. Entries from VariableCount on are not in use,
// and the names are copied into strings because the run is gone by the time a test compares them.
std::vector<Declared> Declarations(const RunState& run) {
  std::vector<Declared> out;
  for (std::size_t k = 0; k < run.VariableCount; ++k) {
    const Variable& v = run.Variables[k];
    out.push_back({std::string(v.Name.View()), v.Type, v.Index1, v.Index2});
  }
  return out;
}

// EXPECT_EQ on vectors of Declared needs this operator; it is found through the namespace that
// Declared belongs to.
bool operator==(const Declared& a, const Declared& b) {
  return a.name == b.name && a.type == b.type && a.index1 == b.index1 && a.index2 == b.index2;
}

// The state after a complete run: the variables created and, in the order they were reported, the
// error codes with their extra texts.
struct Outcome {
  std::vector<Declared> declared;
  std::vector<int> codes;
  std::vector<std::string> extras;
};

// Runs the header `header` and body lines `body` (UTF-8).
Outcome Declare(const char* header, const char* body) {
  // An empty body leaves a blank line between НАЧ and КОН, which passes, so a test of the header
  // alone sees errors from the header only.
  const std::string text = Program((std::string(header) + "\nНАЧ\n" + body + "\nКОН").c_str());
  RecordingScreen screen;
  RunState run(text, screen, false);
  RunSteps(run, screen);
  Outcome out{Declarations(run), screen.ErrorCodes(), {}};
  for (const auto& box : screen.errors) out.extras.push_back(box.extra);
  return out;
}

// Header parameters come before the body's variables, names are stored in upper case, and in a
// table the second index runs fastest. The bounds are inclusive: c[254:255] gives two records and
// stops at the highest eight-bit index, while z[5:2] has its lower bound above the upper and
// creates nothing, without an error.
TEST(Declarations, SimpleNamesAndTablesCreateRecordsInOrder) {
  const Outcome out = Declare("АЛГ т(ЦЕЛ n, ВЕЩ ТАБ v[1:2])",
                              "лит s, Сумма\nЦЕЛ ТАБ m[1:3, 1:2]\nсим ТАБ c[254:255], z[5:2]");
  EXPECT_TRUE(out.codes.empty());
  const std::vector<Declared> expected = {
      {"N", IntegerType, 0, 0},
      {"V", RealType | TableElementFlag, 1, 0},
      {"V", RealType | TableElementFlag, 2, 0},
      {"S", LiteralType, 0, 0},
      {Cp("СУММА"), LiteralType, 0, 0},
      {"M", IntegerType | TableElementFlag, 1, 1},
      {"M", IntegerType | TableElementFlag, 1, 2},
      {"M", IntegerType | TableElementFlag, 2, 1},
      {"M", IntegerType | TableElementFlag, 2, 2},
      {"M", IntegerType | TableElementFlag, 3, 1},
      {"M", IntegerType | TableElementFlag, 3, 2},
      {"C", CharacterType | TableElementFlag, 254, 0},
      {"C", CharacterType | TableElementFlag, 255, 0},
  };
  EXPECT_EQ(out.declared, expected);
}

// Only the low eight bits of a bound are kept: 300 - 256 = 44 and 301 - 256 = 45. A bound that is
// no integer becomes 0, so b and c both run from 0 to 0 and get one element each.
TEST(Declarations, BoundsAreCutToEightBits) {
  const Outcome out = Declare("АЛГ т()", "ЦЕЛ ТАБ a[300:301], b[1.5:0], c[1E:0]");
  const std::vector<Declared> expected = {
      {"A", IntegerType | TableElementFlag, 44, 0},
      {"A", IntegerType | TableElementFlag, 45, 0},
      {"B", IntegerType | TableElementFlag, 0, 0},  // no integer: 0
      {"C", IntegerType | TableElementFlag, 0, 0},
  };
  EXPECT_EQ(out.declared, expected);
}

// Without ТАБ the brackets have no effect: a gets a single record with index 0, not three, and the
// names after it are still read.
TEST(Declarations, ABracketedSimpleNameIsSimple) {
  const Outcome out = Declare("АЛГ т()", "ЦЕЛ a[1:3], b");
  const std::vector<Declared> expected = {{"A", IntegerType, 0, 0}, {"B", IntegerType, 0, 0}};
  EXPECT_EQ(out.declared, expected);
}

TEST(Declarations, DuplicatesAreReportedEachAndStopOnlyTables) {
  const Outcome sameLine = Declare("АЛГ т()", "ЦЕЛ a, b, A, c, b");
  EXPECT_EQ(sameLine.codes, (std::vector<int>{7, 7}));
  // Names are compared without regard to case, but the report quotes them as written in the line:
  // "A" clashes with a. The c between the two duplicates is still created.
  EXPECT_EQ(sameLine.extras, (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(sameLine.declared.size(), 3u);  // a, b and c

  // Parameters and body variables share one set of names, so x clashes with the header even though
  // its type differs.
  const Outcome twoLines = Declare("АЛГ т(ЦЕЛ x)", "ВЕЩ y\nЛОГ x");
  EXPECT_EQ(twoLines.codes, (std::vector<int>{7}));

  // After a report, simple names are still created but table elements are not.
  const Outcome table = Declare("АЛГ т()", "ЦЕЛ a\nЦЕЛ ТАБ a[1:2], t[1:2]");
  EXPECT_EQ(table.codes, (std::vector<int>{7}));
  // The one record is the simple a. The name t is new, but its table is dropped too because the
  // report on a came earlier in the same line.
  EXPECT_EQ(table.declared.size(), 1u);
}

TEST(Declarations, MalformedBoundsAreTypeErrors) {
  const struct {
    const char* line;
    std::vector<int> codes;
    // Records created in spite of the errors. A malformed table leaves none, even where its first
    // pair of bounds was good, as in a[1:2, 3]; the 4 in the last row are the 2 x 2 elements of a,
    // so b adds nothing.
    size_t created;
  } cases[] = {
      {"ЦЕЛ ТАБ a", {8}, 0},
      {"ЦЕЛ ТАБ a[1]", {8}, 0},
      {"ЦЕЛ ТАБ a[1:2, 3]", {8}, 0},
      {"ЦЕЛ ТАБ a[1:2 3]", {8}, 0},
      {"ЦЕЛ ТАБ a[1:n]", {8, 8}, 0},         // n is then taken as a table name too
      {"ЦЕЛ ТАБ a[1:2, 1:2)", {5}, 0},       // the checker refuses ')'
      {"ЦЕЛ ТАБ a[1:2, 1:2 b[1:1]", {}, 4},  // the token closing the bounds is not tested
  };
  for (const auto& c : cases) {
    const Outcome out = Declare("АЛГ т()", c.line);
    EXPECT_EQ(out.codes, c.codes) << c.line;
    EXPECT_EQ(out.declared.size(), c.created) << c.line;
  }
}

TEST(Declarations, HeaderGroupsNeedTypeWords) {
  const struct {
    const char* header;
    std::vector<int> codes;
    // Groups read before an error keep their variables: in "ЦЕЛ a, ТАБ b" the a stays and the
    // group without a type word is refused. A type word with no name after it passes and creates
    // nothing.
    size_t created;
  } cases[] = {
      {"АЛГ т(a)", {8}, 0},
      {"АЛГ т(ЦЕЛ)", {}, 0},
      {"АЛГ т(ЦЕЛ a, ТАБ b)", {8}, 1},
      {"АЛГ т(ЦЕЛ a, a, ВЕЩ b)", {7}, 1},  // no further group after a report
      {"АЛГ т(ЦЕЛ ЛИТ s)", {}, 1},
  };
  for (const auto& c : cases) {
    const Outcome out = Declare(c.header, "");
    EXPECT_EQ(out.codes, c.codes) << c.header;
    EXPECT_EQ(out.declared.size(), c.created) << c.header;
  }
}

TEST(Declarations, TheStoreHoldsOneHundredTwentyEightRecords) {
  // 8 x 16 = 128 elements fill the store exactly, which is not yet an error.
  const Outcome full = Declare("АЛГ т()", "ЦЕЛ ТАБ a[1:8, 1:16]");
  EXPECT_TRUE(full.codes.empty());
  EXPECT_EQ(full.declared.size(), 128u);

  // The bounds ask for 256 x 256 elements. Creation stops at the 128th with a single error 16, and
  // the b on the next line brings no second report.
  const Outcome tooMany = Declare("АЛГ т()", "ЦЕЛ ТАБ a[0:255, 0:255]\nЦЕЛ b");
  EXPECT_EQ(tooMany.codes, (std::vector<int>{16}));
  EXPECT_EQ(tooMany.declared.size(), 128u);

  // Simple names meet the same limit: 127 elements and b make 128, c is one too many, and d adds
  // no further error.
  const Outcome names = Declare("АЛГ т()", "ЦЕЛ ТАБ a[1:127]\nЦЕЛ b, c, d");
  EXPECT_EQ(names.codes, (std::vector<int>{16}));
  EXPECT_EQ(names.declared.size(), 128u);
}

}  // namespace
}  // namespace interp
