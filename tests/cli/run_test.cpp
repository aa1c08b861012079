// kvarelon-run end to end: a program file, typed lines and options in; standard
// output, standard error and the exit status out.
#include <gtest/gtest.h>

#include "charset/utf8.h"
#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

// How a case's program (written here in UTF-8 with LF) is stored in its file.
enum class Stored { Cp866CrLf, Cp866Lf, Utf8CrLf, Utf8Lf };

// Recodes first and adds CR afterwards. The order does no harm, since a line feed is the same
// single byte in both encodings and never part of a longer UTF-8 character. With Cp866CrLf, "a\nb"
// becomes "a\r\nb".
std::string StoredBytes(std::string_view utf8Lf, Stored stored) {
  std::string text(utf8Lf);
  if (stored == Stored::Cp866CrLf || stored == Stored::Cp866Lf)
    text = charset::Utf8ToCp866Lossy(utf8Lf);
  if (stored == Stored::Cp866CrLf || stored == Stored::Utf8CrLf) {
    std::string crlf;
    // Each LF gets a CR, even one that already has it, so a program with its own CR must be stored
    // with one of the Lf forms, as LoneLfStaysInLine does.
    for (const char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
    text = crlf;
  }
  return text;
}

// One run of the binary and all that it must give back. The texts are compared whole, so an
// expected output includes its last line end.
struct RunCase {
  const char* name;
  // A bare pointer that is not copied: text built at run time, such as kHelloWithByteOrderMark,
  // has to live in a constant that outlasts the tests. The text ends at the first NUL.
  const char* program;  // UTF-8, LF line ends; stored in prog.alg as `stored` says
  std::vector<std::string> options;
  std::string input;  // standard input
  std::string out;    // expected standard output
  std::string err;    // expected standard error
  int status;         // expected exit status
  // Last and with a default, so a case that does not care about storage can leave it out.
  Stored stored = Stored::Cp866CrLf;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kHello = R"P(АЛГ Привет()
НАЧ
ВЫВОД("Привет, мир")
КОН
)P";

constexpr const char* kTwoInputs = R"P(АЛГ Сумма()
НАЧ
ЦЕЛ a, b
ВВОД(a)
ВВОД(b)
ВЫВОД(a + b)
КОН
)P";

constexpr const char* kInputPair = R"P(АЛГ Пара()
НАЧ
ЦЕЛ ТАБ t[1:3]
ЦЕЛ x
ВВОД(t[2], x)
ВЫВОД(t[2], " ", x)
КОН
)P";

constexpr const char* kEchoWord = R"P(АЛГ Слово()
НАЧ
ЛИТ s
ВВОД(s)
ВЫВОД(s)
КОН
)P";

constexpr const char* kDivision = R"P(АЛГ Деление()
НАЧ
ЦЕЛ a
a := 0

ВЫВОД("Итог: ", 1 / a)
КОН
)P";

constexpr const char* kEndless = R"P(АЛГ Вечно()
НАЧ
ЦЕЛ i
i := 0
ПОКА i = 0
НЦ
i := 0
КЦ
КОН
)P";

constexpr const char* kElseBranch = R"P(АЛГ Ветви()
НАЧ
ЕСЛИ 1 = 1
ТО
ВЫВОД("да")
ИНАЧЕ
ВЫВОД("нет")
ВСЕ
КОН
)P";

constexpr const char* kManyLines = R"P(АЛГ Строки()
НАЧ
ЦЕЛ i
ДЛЯ i ОТ 1 ДО 25
НЦ
ВЫВОД("строка ", i)
КЦ
КОН
)P";

// int(rnd(6)) is 0 to 5, so a throw is 1 to 6. The cases expect exact throws for a seed, so a
// change in how random numbers are made or used breaks them.
constexpr const char* kDice = R"P(АЛГ Кубик()
НАЧ
ЦЕЛ i
ДЛЯ i ОТ 1 ДО 5
ВЫВОД(1 + int(rnd(6)))   | от 1 до 6
КЦ
КОН
)P";

// Both ends are included; a `from` above `to` gives an empty string.
std::string Lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "строка " + std::to_string(i) + "\n";
  return out;
}
const std::string kManyLinesOut = Lines(1, 25);
constexpr const char* kTwoWords = R"P(АЛГ Слова()
НАЧ
ЛИТ s, t
ВВОД(s)
ВЫВОД(s)
ВВОД(t)
ВЫВОД(t)
КОН
)P";
// Ends in CR LF, so the cases using it also show that the CR is dropped from a CP866 line.
const std::string kCp866Input = charset::Utf8ToCp866Lossy("ёлка\r\n");
const std::string kLongWord(80, 'x');
const std::string kLongWordInput = kLongWord + "\n";
// Of the 80 characters typed the input field keeps 76. With --echo the line appears twice, once as
// the echo and once from ВЫВОД.
const std::string kFieldWordOut = std::string(76, 'x') + "\n";
const std::string kHelloWithByteOrderMark = "\xEF\xBB\xBF" + std::string(kHello);
const std::string kCp866Out = charset::Utf8ToCp866Lossy("Привет, мир\n");
const std::string kCp866DivisionOut = charset::Utf8ToCp866Lossy("Итог: \n");

// Uses the strings above, which must be defined earlier in this file to be filled in by then. In
// LineKeepsEightyCharacters the values add up to 40 + 40 + 3 = 83 characters and the last three
// are cut. InputTrailingCrDropped echoes the whole line "ab cd", but ВВОД takes just "ab", up to
// the space.
const RunCase kRunCases[] = {
    // The four ways a program file may be stored.
    {"Cp866CrLf", kHello, {}, "", "Привет, мир\n", "", 0, Stored::Cp866CrLf},
    {"Cp866Lf", kHello, {}, "", "Привет, мир\n", "", 0, Stored::Cp866Lf},
    {"Utf8CrLf", kHello, {}, "", "Привет, мир\n", "", 0, Stored::Utf8CrLf},
    {"Utf8Lf", kHello, {}, "", "Привет, мир\n", "", 0, Stored::Utf8Lf},
    {"Utf8ByteOrderMarkDropped",
     kHelloWithByteOrderMark.c_str(),
     {},
     "",
     "Привет, мир\n",
     "",
     0,
     Stored::Utf8Lf},
    {"Cp866Output", kHello, {"--cp866-output"}, "", kCp866Out, "", 0},
    // A file with CR somewhere keeps its bytes: the lone LF stays inside line 2.
    {"LoneLfStaysInLine",
     "АЛГ п()\r\nНАЧ\nВЫВОД(1)\r\nКОН\r\n",
     {},
     "",
     "",
     "prog.alg:2: ошибка 1: Неизвестный символ ◙\n",
     1,
     Stored::Utf8Lf},
    {"ControlCodesAsGlyphs", "АЛГ п()\nНАЧ\nВЫВОД(\"a\tb\")\nКОН\n", {}, "", "a○b\n", "", 0},
    {"ControlCodesRawInCp866",
     "АЛГ п()\nНАЧ\nВЫВОД(\"a\tb\")\nКОН\n",
     {"--cp866-output"},
     "",
     "a\tb\n",
     "",
     0},
    {"NoLineLostToThePanel", kManyLines, {}, "", kManyLinesOut, "", 0},
    {"LineKeepsEightyCharacters",
     "АЛГ п()\nНАЧ\nВЫВОД(\"0123456789012345678901234567890123456789\", "
     "\"0123456789012345678901234567890123456789\", \"abc\")\nКОН\n",
     {},
     "",
     "01234567890123456789012345678901234567890123456789012345678901234567890123456789\n",
     "",
     0},
    // Typed input.
    {"TypedAhead", kTwoInputs, {}, "3 4\n", "7\n", "", 0},
    {"TypedAheadEcho", kTwoInputs, {"--echo"}, "3 4\n", "3 4\n7\n", "", 0},
    {"OneLinePerInput", kTwoInputs, {"--echo"}, "3\n4\n", "3\n4\n7\n", "", 0},
    {"MultiTargetTypedAhead", kInputPair, {}, "5 6\n", "5 6\n", "", 0},
    {"MultiTargetLineEach", kInputPair, {"--echo"}, "5\n6\n", "5\n6\n5 6\n", "", 0},
    {"InputCutToTheField",
     kEchoWord,
     {"--echo"},
     kLongWordInput,
     kFieldWordOut + kFieldWordOut,
     "",
     0},
    {"InputTrailingCrDropped", kEchoWord, {"--echo"}, "ab cd\r\n", "ab cd\nab\n", "", 0},
    {"InputDecodedFromUtf8", kEchoWord, {}, "Ё€лка\n", "Ёлка\n", "", 0},
    {"LastInputLineWithoutLf", kEchoWord, {}, "слово", "слово\n", "", 0},
    // Input that is not UTF-8 is CP866, from its first such line on.
    {"InputInCp866", kTwoWords, {}, "a\n" + kCp866Input, "a\nёлка\n", "", 0},
    {"InputUtf8ThenCp866", kTwoWords, {}, "ёж\n" + kCp866Input, "ёж\nёлка\n", "", 0},
    // Errors and the other exit statuses.
    {"ErrorCutsOutputShort",
     kDivision,
     {},
     "",
     "Итог: \n",
     "prog.alg:6: ошибка 14: Деление на нуль\n",
     1},
    {"ErrorReportedInUtf8WithCp866Output",
     kDivision,
     {"--cp866-output"},
     "",
     kCp866DivisionOut,
     "prog.alg:6: ошибка 14: Деление на нуль\n",
     1,
     Stored::Utf8Lf},
    // The ВЫВОД still moves past its (empty) row, as in the run panel.
    {"EveryErrorOfALine",
     "АЛГ п()\nНАЧ\nВЫВОД(x, y)\nКОН\n",
     {},
     "",
     "\n",
     "prog.alg:3: ошибка 6: Неизвестный идентификатор x\n"
     "prog.alg:3: ошибка 6: Неизвестный идентификатор y\n",
     1},
    {"ErrorWithExtraText",
     "АЛГ п()\nНАЧ\nВЫВОД 1\nКОН\n",
     {},
     "",
     "",
     "prog.alg:3: ошибка 5: Ожидается (\n",
     1},
    {"ErrorOnFirstLine",
     "НАЧ\nКОН\n",
     {},
     "",
     "",
     "prog.alg:1: ошибка 2: Синтаксическая ошибка\n",
     1},
    {"NoInputLeft", kTwoInputs, {}, "3\n", "", "prog.alg:5: нет входных данных\n", 3},
    {"NoInputAtAll", kTwoInputs, {}, "", "", "prog.alg:4: нет входных данных\n", 3},
    {"StepLimit",
     kEndless,
     {"--max-steps=100"},
     "",
     "",
     "prog.alg:8: превышено число шагов 100\n",
     4},
    {"StepLimitAfterSpace",
     kEndless,
     {"--max-steps", "100"},
     "",
     "",
     "prog.alg:8: превышено число шагов 100\n",
     4},
    {"NestedStepIsNoStep", kElseBranch, {"--max-steps=7"}, "", "да\n", "", 0},
    {"StepLimitAfterNestedStep",
     kElseBranch,
     {"--max-steps=6"},
     "",
     "да\n",
     "prog.alg:8: превышено число шагов 6\n",
     4},
    {"TextWithoutKonFinishes", "АЛГ п()\nНАЧ\nВЫВОД(1)\n", {}, "", "1\n", "", 0},
    // A seed fixes the random numbers, the same on every machine.
    {"SeedFixesRnd", kDice, {"--seed=7"}, "", "3\n1\n6\n4\n3\n", "", 0},
    {"AnotherSeed", kDice, {"--seed=8"}, "", "4\n4\n5\n4\n1\n", "", 0},
    {"FunctionErrorNamesTheFunction",
     "АЛГ п()\nНАЧ\nВЫВОД(sqrt(0 - 4))\nКОН\n",
     {},
     "",
     "\n",
     "prog.alg:3: ошибка 13: Ошибка при выполнении операции  'sqrt'\n",
     1},
};

class RunnerTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunnerTest, Run) {
  const RunCase& c = GetParam();
  ScratchDir dir;
  // Written once for both runs, so the two engines read the same bytes and are held to the same
  // expected result.
  dir.Write("prog.alg", StoredBytes(c.program, c.stored));
  // The same on the compiled engine and on the reference one.
  for (const bool reference : {false, true}) {
    std::vector<std::string> args = c.options;
    // Goes after the case's options, because a pair such as "--max-steps", "100" must stay
    // together.
    if (reference) args.push_back("--reference");
    args.push_back("prog.alg");
    const ProcessResult run = RunRunner(args, c.input, dir.Path());
    // EXPECT rather than ASSERT, so a mismatch on the first engine still lets the second one run;
    // the added text tells which of them failed.
    EXPECT_EQ(run.out, c.out) << (reference ? "reference engine" : "");
    EXPECT_EQ(run.err, c.err) << (reference ? "reference engine" : "");
    EXPECT_EQ(run.status, c.status) << (reference ? "reference engine" : "");
  }
}

// Names look like Cases/RunnerTest.Run/TypedAhead, so they must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Cases, RunnerTest, testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli_test
