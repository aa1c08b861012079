// The check of a whole program without running it: a table of programs and the
// problems each must give, line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/utf8.h"
#include "interpreter/program_check.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Program;

struct CheckCase {
  const char* name;
  const char* program;                // UTF-8, LF line ends
  std::vector<std::string> problems;  // "LINE: CODE EXTRA", EXTRA in UTF-8
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Problems(const char* program) {
  std::vector<std::string> out;
  for (const Problem& p : CheckProgram(Program(program))) {
    std::string text = std::to_string(p.line) + ": " + std::to_string(p.code);
    if (!p.extra.empty()) text.append(" ").append(charset::Cp866ToUtf8(p.extra));
    out.push_back(text);
  }
  return out;
}

const CheckCase kCases[] = {
    {"CleanProgram",
     "АЛГ Сумма(ЦЕЛ n)\nДАНО n > 0\nНАЧ\nЦЕЛ i, s\nЦЕЛ ТАБ t[1:3, 0:1]\ns := 0\n"
     "ДЛЯ i ОТ 1 ДО 3 ШАГ 1\nНЦ\nt[i, 0] := i\nКЦ\nЕСЛИ s > 0 И s < 10\nТО\nВЫВОД(s)\nИНАЧЕ\n"
     "ВЫБОР\nПРИ s = 0:\nВЫВОД(\"ноль\")\nИНАЧЕ\nВЫВОД(-s)\nВСЕ\nВСЕ\nПОВТОРИТЬ\ns := s + 1\n"
     "ДО s >= 3\nПОКА s < 5\nНЦ\ns := s + 1\nКЦ\nВВОД(t[1, 1], n)\n| комментарий\n"
     "s := mod(7, 3) + int(sqrt(16))\nЕСЛИ НЕ s = 1\nВСЕ\nКОН\n",
     {}},
    // Every problem of a line and of every later line, not only the first.
    {"UnknownCharacters",
     "АЛГ п()\nНАЧ\nЦЕЛ a\na := 1; a := 2 ? 3\nВЫВОД(a)\nКОН\n",
     {"4: 1 ;", "4: 1 ?"}},
    {"LineThatMayNotBeginThere", "АЛГ п()\nНАЧ\nНАЧ\nЦЕЛ a\nДАНО a\nКОН\n", {"3: 2", "5: 2"}},
    {"DeclarationBeforeBody", "АЛГ п()\nЦЕЛ a\nНАЧ\na := 1\nКОН\n", {"2: 2", "4: 6 a"}},
    // With no header and no НАЧ the lines after them are still checked in the body.
    {"MissingHeaderAndBegin", "ЦЕЛ a\na := 1 +\nКОН\n", {"1: 2", "2: 4"}},
    {"FaultyHeaderIsStillTheHeader", "АЛГ п\nНАЧ\nКОН\n", {"1: 5 ( ИЛИ )"}},
    {"HeaderParameterWithoutType", "АЛГ п(a)\nНАЧ\nКОН\n", {"1: 8"}},
    {"MalformedDeclarations",
     "АЛГ п()\nНАЧ\nЦЕЛ\nЦЕЛ ТАБ t[1 2]\nЦЕЛ a, a\nЛИТ a\nВЕЩ x := 1\nКОН\n",
     {"3: 5 идентификатор", "4: 8", "5: 7 a", "6: 7 a", "7: 5 идентификатор"}},
    {"MalformedStatements",
     "АЛГ п()\nНАЧ\nЦЕЛ a\na = 1\nВЫВОД a\nВВОД(a\nДЛЯ a := 1 ДО 2\nДЛЯ a ОТ 1\n"
     "ДЛЯ a ОТ 1 ДО 2 ШАГ 1 ОТ\nВЫБОР\nПРИ a = 1\nВСЕ\nЕСЛИ a := 1\nВСЕ\nКОН\n",
     {"4: 5 :=", "5: 5 (", "6: 5 )", "7: 12 'От'", "8: 12 'До'", "9: 4", "11: 5 ':'", "13: 4",
      "15: 3"}},
    {"ExpressionsThatCannotBeTranslated",
     "АЛГ п()\nНАЧ\nЦЕЛ a\nЦЕЛ ТАБ t[1:2]\na := (1 + 2\na := 1 +\na := * 2\na := 1E\n"
     "a := t[1, 2, 3]\nВЫВОД(a, 2 3)\nЕСЛИ a >\nВСЕ\na := sqrt()\na ДО := 1\nКОН\n",
     {"5: 4", "6: 4", "7: 4", "8: 4", "9: 4", "10: 4", "11: 4", "13: 4", "14: 4"}},
    {"UnknownNames",
     "АЛГ п()\nНАЧ\nb := 1\nЦЕЛ b\nb := c\nДЛЯ i ОТ 1 ДО b\nКЦ\nКОН\n",
     {"3: 6 b", "5: 6 c", "6: 6 i"}},
    {"UnclosedStructures",
     "АЛГ п()\nНАЧ\nЕСЛИ 1 = 1\nТО\nПОКА 1 = 1\nНЦ\nПОВТОРИТЬ\nВЫБОР\nКОН\n",
     {"9: 3"}},
    // A КОН inside a block is an error, but the text after it is still read.
    {"KonInsideABlock",
     "АЛГ п()\nНАЧ\nЕСЛИ 1 = 2\nТО\nКОН\nВЫВОД(x)\nВСЕ\nКОН\n",
     {"5: 3", "6: 6 x"}},
    {"UnclosedWithoutKon", "АЛГ п()\nНАЧ\nПОКА 1 = 1\nНЦ\n\n", {"4: 3"}},
    {"ClosersWithoutOpeners",
     "АЛГ п()\nНАЧ\nКЦ\nВСЕ\nДО 1 = 1\nТО\nИНАЧЕ\nПРИ 1 = 1:\nЕСЛИ 1 = 1\nКЦ\nВСЕ\n"
     "ПОВТОРИТЬ\nВСЕ\nДО 1 = 1\nКОН\n",
     {"3: 11", "4: 11", "5: 11", "6: 11", "7: 11", "8: 11", "10: 11", "13: 11"}},
    {"BranchesOfChoiceAndIf",
     "АЛГ п()\nНАЧ\nВЫБОР\nПРИ 1 = 1:\nПРИ 1 = 2:\nИНАЧЕ\nИНАЧЕ\nВСЕ\nЕСЛИ 1 = 1\nВСЕ\nКОН\n",
     {"7: 11"}},
    {"TooDeeplyNested",
     "АЛГ п()\nНАЧ\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\n"
     "ПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\nПОКА 1=1\n"
     "ПОКА 1=1\nПОКА 1=1\nКЦ\nКОН\n",
     {"19: 17"}},
    // A run ends at КОН: what follows is never read.
    {"NothingAfterKon", "АЛГ п()\nНАЧ\nКОН\n@@@\n", {}},
    {"EmptyText", "", {}},
};

class ProgramCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ProgramCheckTest, Problems) { EXPECT_EQ(Problems(GetParam().program), GetParam().problems); }

INSTANTIATE_TEST_SUITE_P(Cases, ProgramCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace interp
