// Judge mode and the check end to end: a class's solutions run on a folder of tests, the table
// and the JSON report compared exactly, and the inputs a teacher may get wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <regex>

#include "charset/utf8.h"
#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

// The fixture class: one solution of each kind, on three tests of a + b.
const std::string kClassDir = "tests/cli/judge_class";
// The order here is the order of the rows and of the details in both reports. The step limit is
// what ends endless_loop.alg, at the same count on every machine. The last name holds a space and
// Cyrillic letters, so it tests both the passing of arguments and the column widths.
const std::vector<std::string> kClassArgs = {"--tests",
                                             "tests",
                                             "--max-steps=100000",
                                             "solutions/correct.alg",
                                             "solutions/wrong_answer.alg",
                                             "solutions/error.alg",
                                             "solutions/endless_loop.alg",
                                             "solutions/missing_input.alg",
                                             "solutions/huge_output.alg",
                                             "solutions/Пётр Сидоров.alg"};

// Paths are relative to the fixture folder and appear in the report just as they were typed.
// Columns are padded by characters, not bytes: the longest name has 27 and two blanks after it,
// while the Cyrillic one has 26 and gets three. After the blank line comes one entry for each run
// that was not OK, grouped by solution and then by test.
TEST(Judge, ClassTable) {
  const ProcessResult run = RunRunner(kClassArgs, "", kClassDir);
  EXPECT_EQ(
      run.out,
      "Решение                      01  02  03  Итог\n"
      "solutions/correct.alg        OK  OK  OK  3 из 3\n"
      "solutions/wrong_answer.alg   OK  OK  WA  2 из 3\n"
      "solutions/error.alg          RE  RE  RE  0 из 3\n"
      "solutions/endless_loop.alg   TL  TL  TL  0 из 3\n"
      "solutions/missing_input.alg  NI  NI  NI  0 из 3\n"
      "solutions/huge_output.alg    WA  WA  WA  0 из 3\n"
      "solutions/Пётр Сидоров.alg   OK  OK  OK  3 из 3\n"
      "\n"
      "solutions/wrong_answer.alg, тест 03, строка 1:\n"
      "  ожидалось: 300\n"
      "  получено:  100\n"
      "solutions/error.alg, тест 01: solutions/error.alg:5: ошибка 14: Деление на нуль\n"
      "solutions/error.alg, тест 02: solutions/error.alg:5: ошибка 14: Деление на нуль\n"
      "solutions/error.alg, тест 03: solutions/error.alg:5: ошибка 14: Деление на нуль\n"
      "solutions/endless_loop.alg, тест 01: solutions/endless_loop.alg:8: превышено число шагов "
      "100000\n"
      "solutions/endless_loop.alg, тест 02: solutions/endless_loop.alg:8: превышено число шагов "
      "100000\n"
      "solutions/endless_loop.alg, тест 03: solutions/endless_loop.alg:8: превышено число шагов "
      "100000\n"
      "solutions/missing_input.alg, тест 01: solutions/missing_input.alg:4: нет входных данных\n"
      "solutions/missing_input.alg, тест 02: solutions/missing_input.alg:4: нет входных данных\n"
      "solutions/missing_input.alg, тест 03: solutions/missing_input.alg:4: нет входных данных\n"
      "solutions/huge_output.alg, тест 01: вывод больше 1 МБ, выполнение остановлено\n"
      "solutions/huge_output.alg, тест 02: вывод больше 1 МБ, выполнение остановлено\n"
      "solutions/huge_output.alg, тест 03: вывод больше 1 МБ, выполнение остановлено\n");
  // What goes wrong inside a solution belongs to the report on standard output; the error stream
  // stays empty even though five solutions fail.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 1);
}

// Builds the expected JSON from small helpers, innermost first: an error or difference object goes
// into a test result, and three results go into a file entry. The step counts are compared
// exactly, so a change in how the engine counts steps shows up here.
TEST(Judge, ClassJson) {
  std::vector<std::string> args = kClassArgs;
  args.insert(args.begin(), "--json");
  const ProcessResult run = RunRunner(args, "", kClassDir);
  // Times vary from run to run; everything else is exact.
  const std::string out =
      std::regex_replace(run.out, std::regex(R"("time": \d+\.\d{3})"), R"("time": T)");
  // `text` carries on straight after the file name, so it has to begin with the colon and line
  // number, as in ":5: ошибка 14".
  const auto error = [](const std::string& file, const std::string& text) {
    return "{\"error\": \"solutions/" + file + text + "\"}";
  };
  // `difference` is pasted in unquoted, so it must already be valid JSON: an object, or the bare
  // word null for a test that passed.
  const auto result = [](const char* test, const char* status, int steps,
                         const std::string& difference) {
    return std::string("      {\"test\": \"") + test + "\", \"status\": \"" + status +
           "\", \"steps\": " + std::to_string(steps) +
           ", \"time\": T, \"difference\": " + difference + "}";
  };
  // `passed` is given by hand rather than counted from the results, so it has to be kept in step
  // with them; the total is fixed at the fixture's three tests.
  const auto file = [](const char* name, int passed, const std::string& a, const std::string& b,
                       const std::string& c) {
    return std::string("    {\"file\": \"solutions/") + name +
           "\", \"passed\": " + std::to_string(passed) + ", \"total\": 3, \"results\": [\n" + a +
           ",\n" + b + ",\n" + c + "\n    ]}";
  };
  const std::string ok = "null";
  const std::string divide = error("error.alg", ":5: ошибка 14: Деление на нуль");
  const std::string loop = error("endless_loop.alg", ":8: превышено число шагов 100000");
  const std::string input = error("missing_input.alg", ":4: нет входных данных");
  // Written out without error(), which would put a file name in front: this message names neither
  // file nor line.
  const std::string flood = "{\"error\": \"вывод больше 1 МБ, выполнение остановлено\"}";
  // Kept in a variable because it serves twice. The entry for the last solution is this one with
  // the name replaced, which works because a file entry whose results are all null holds the name
  // just once.
  const std::string correct = file("correct.alg", 3, result("01", "OK", 6, ok),
                                   result("02", "OK", 7, ok), result("03", "OK", 6, ok));
  EXPECT_EQ(out,
            "{\n  \"tests\": [\"01\", \"02\", \"03\"],\n  \"files\": [\n" + correct + ",\n" +
                file("wrong_answer.alg", 2, result("01", "OK", 9, ok), result("02", "OK", 10, ok),
                     result("03", "WA", 9,
                            "{\"line\": 1, \"expected\": \"300\", \"received\": \"100\"}")) +
                ",\n" +
                file("error.alg", 0, result("01", "RE", 5, divide), result("02", "RE", 6, divide),
                     result("03", "RE", 5, divide)) +
                ",\n" +
                file("endless_loop.alg", 0, result("01", "TL", 100000, loop),
                     result("02", "TL", 100000, loop), result("03", "TL", 100000, loop)) +
                ",\n" +
                file("missing_input.alg", 0, result("01", "NI", 5, input),
                     result("02", "NI", 6, input), result("03", "NI", 5, input)) +
                ",\n" +
                file("huge_output.alg", 0, result("01", "WA", 0, flood),
                     result("02", "WA", 0, flood), result("03", "WA", 0, flood)) +
                ",\n" +
                std::regex_replace(correct, std::regex("correct\\.alg"), "Пётр Сидоров.alg") +
                "\n  ]\n}\n");
  EXPECT_EQ(run.status, 1);
}

constexpr const char* kSum = "АЛГ С()\nНАЧ\nЦЕЛ a, b\nВВОД(a, b)\nВЫВОД(a + b)\nКОН\n";
// The blank after the word matters: the cases on trailing spaces and on the missing line expect
// "Привет " with it in the output.
constexpr const char* kHello = "АЛГ П()\nНАЧ\nВЫВОД(\"Привет \")\nКОН\n";
constexpr const char* kEcho = "АЛГ Э()\nНАЧ\nЛИТ s\nВВОД(s)\nВЫВОД(s)\nКОН\n";
// The condition stays true and the body is empty, so nothing but a limit can end this program.
constexpr const char* kSlow = "АЛГ В()\nНАЧ\nПОКА 1 = 1\nНЦ\nКЦ\nКОН\n";

// A folder of tests and solutions written by the case, and the judge's answer.
struct JudgeCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes; "d/" makes a folder
  std::vector<std::string> args;
  std::string out;
  std::string err;
  // In these cases 0 means every solution passed, 1 that some solution did not, and 2 that the
  // judge could not start because of its options or its tests.
  int status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JudgeCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

// Must stay above kJudgeCases, which copies it: both are initialized at run time, in the order
// they are defined. The bytes are not valid UTF-8: E1 AB AE would pass for one character, but the
// A2 after them cannot start another.
const std::string kCp866Word = charset::Utf8ToCp866Lossy("слово\r\n");

// The cases with status 2 expect no table at all, only a message on the error stream. The three
// with a bad option value write no p.alg, so the option has to be rejected before the missing
// solution is noticed. An input without its .out file only earns a warning: the table has a column
// for test 2 alone and the status stays 0. TimeLimit raises the step limit to 4000000000 so that
// the 0.2 seconds run out first.
const JudgeCase kJudgeCases[] = {
    {"NoTests",
     {{"t/", ""}, {"p.alg", kSum}},
     {"--tests", "t", "p.alg"},
     "",
     "kvarelon-run: t: в каталоге нет тестов (файлов ИМЯ.out)\n",
     2},
    {"NoTestDirectory",
     {{"p.alg", kSum}},
     {"--tests", "нет", "p.alg"},
     "",
     "kvarelon-run: нет: каталог тестов не найден\n",
     2},
    {"TestsNotADirectory",
     {{"p.alg", kSum}},
     {"--tests", "p.alg", "p.alg"},
     "",
     "kvarelon-run: p.alg: это не каталог\n",
     2},
    {"NoSolution",
     {{"t/", ""}, {"t/1.out", "5\n"}},
     {"--tests", "t"},
     "",
     "kvarelon-run: не указан файл алгоритма\nПодробнее: kvarelon-run --help\n",
     2},
    {"InputWithoutOutputSkipped",
     {{"t/1.in", "1 2\n"}, {"t/2.in", "2 2\n"}, {"t/2.out", "4\n"}, {"p.alg", kSum}},
     {"--tests", "t", "p.alg"},
     "Решение  2   Итог\np.alg    OK  1 из 1\n",
     "kvarelon-run: тест «1» пропущен: нет файла 1.out\n",
     0},
    {"TestWithoutInput",
     {{"t/a.out", "Привет \n"}, {"p.alg", kHello}},
     {"--tests", "t", "p.alg"},
     "Решение  a   Итог\np.alg    OK  1 из 1\n",
     "",
     0},
    {"TrailingSpacesCount",
     {{"t/a.out", "Привет\n"}, {"p.alg", kHello}},
     {"--tests", "t", "p.alg"},
     "Решение  a   Итог\np.alg    WA  0 из 1\n\np.alg, тест a, строка 1:\n"
     "  ожидалось: Привет\n  получено:  Привет \n",
     "",
     1},
    {"TrailingSpacesIgnored",
     {{"t/a.out", "Привет\r\n"}, {"p.alg", kHello}},
     {"--tests", "t", "--ignore-trailing-spaces", "p.alg"},
     "Решение  a   Итог\np.alg    OK  1 из 1\n",
     "",
     0},
    {"MissingLine",
     {{"t/a.out", "Привет \nмир\n"}, {"p.alg", kHello}},
     {"--tests", "t", "p.alg"},
     "Решение  a   Итог\np.alg    WA  0 из 1\n\np.alg, тест a, строка 2:\n"
     "  ожидалось: мир\n  получено:  (конец вывода)\n",
     "",
     1},
    // A teacher's files in CP866: the input is typed as CP866, the output compared as such.
    {"Cp866TestFiles",
     {{"t/a.in", kCp866Word}, {"t/a.out", kCp866Word}, {"p.alg", kEcho}},
     {"--tests", "t", "p.alg"},
     "Решение  a   Итог\np.alg    OK  1 из 1\n",
     "",
     0},
    {"SolutionIsADirectory",
     {{"t/a.out", "1\n"}, {"d/", ""}},
     {"--tests", "t", "d"},
     "Решение  a   Итог\nd        RE  0 из 1\n\nd: это каталог, а не файл\n",
     "",
     1},
    {"TimeLimit",
     {{"t/a.out", "1\n"}, {"p.alg", kSlow}},
     {"--tests", "t", "--time-limit", "0.2", "--max-steps=4000000000", "p.alg"},
     "Решение  a   Итог\np.alg    TL  0 из 1\n\np.alg, тест a: превышено время 0.2 с\n",
     "",
     1},
    {"BadTimeLimit",
     {{"t/a.out", "1\n"}},
     {"--tests", "t", "--time-limit=0", "p.alg"},
     "",
     "kvarelon-run: время в «--time-limit=0» должно быть числом секунд больше 0\n"
     "Подробнее: kvarelon-run --help\n",
     2},
    {"TimeLimitOverADay",
     {{"t/a.out", "1\n"}},
     {"--tests", "t", "--time-limit=1e12", "p.alg"},
     "",
     "kvarelon-run: время в «--time-limit=1e12» больше суток (86400 секунд)\n"
     "Подробнее: kvarelon-run --help\n",
     2},
    {"BadJobs",
     {{"t/a.out", "1\n"}},
     {"--tests", "t", "--jobs", "x", "p.alg"},
     "",
     "kvarelon-run: число запусков в «--jobs x» должно быть целым от 1 до 1024\n"
     "Подробнее: kvarelon-run --help\n",
     2},
};

class JudgeTest : public testing::TestWithParam<JudgeCase> {};

// Lays out the case's files in a fresh directory, runs the judge there so that the relative paths
// in `args` resolve, and compares both streams and the status exactly. The runner's own input is
// empty, because solutions get theirs from the .in files.
TEST_P(JudgeTest, Report) {
  const JudgeCase& c = GetParam();
  ScratchDir dir;
  for (const auto& [name, bytes] : c.files) {
    const std::filesystem::path path = dir.Path() + "/" + name;
    // For "t/1.in" the parent is t, and for "t/" it is t as well, because the path ends in an
    // empty file name; so a folder entry creates the folder itself. For "p.alg" it is the scratch
    // directory, which already exists, and nothing happens.
    std::filesystem::create_directories(path.parent_path());
    if (!name.ends_with('/')) dir.Write(name, bytes);
  }
  const ProcessResult run = RunRunner(c.args, "", dir.Path());
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

// Without the name function the cases would be numbered, and a failure would show only an index.
INSTANTIATE_TEST_SUITE_P(Cases, JudgeTest, testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An unreadable test is named with the reason in the words a solution gets.
TEST(Judge, UnreadableTest) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path() + "/t");
  dir.Write("t/1.out", "1\n");
  dir.Write("p.alg", kSum);
  // Comes after the writes, since with mode 0 the file could no longer be opened for writing
  // either.
  chmod((dir.Path() + "/t/1.out").c_str(), 0);
  const ProcessResult run = RunRunner({"--tests", "t", "p.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "kvarelon-run: t/1.out: нет прав на чтение файла\n");
  EXPECT_EQ(run.status, 2);
}

// Passes one correct solution 2000 times on a single command line, which gives as many rows
// without writing as many files.
TEST(Judge, ThousandsOfFiles) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path() + "/t");
  dir.Write("t/1.in", "1 2\n");
  dir.Write("t/1.out", "3\n");
  dir.Write("p.alg", kSum);
  std::vector<std::string> args = {"--tests", "t"};
  args.insert(args.end(), 2000, "p.alg");
  const ProcessResult run = RunRunner(args, "", dir.Path());
  // The heading and 2000 rows. A failed run would add a blank line and its details, so the count
  // also shows that there were none.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2001);
  EXPECT_EQ(run.out.find("WA"), std::string::npos);
  EXPECT_EQ(run.status, 0);
}

// --check reports every problem of every file as a run reports errors, and
// runs nothing: the clean file's output never appears.
TEST(Check, EveryProblemOfEveryFile) {
  ScratchDir dir;
  dir.Write("good.alg", kHello);
  dir.Write("bad.alg", "АЛГ п()\nНАЧ\nЦЕЛ a\na := 1 +\nВЫВОД(b)\nКЦ\nКОН\n");
  const ProcessResult run = RunRunner({"--check", "good.alg", "bad.alg"}, "", dir.Path());
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "bad.alg:4: ошибка 4: Ошибка в выражении\n"
            "bad.alg:5: ошибка 6: Неизвестный идентификатор b\n"
            "bad.alg:6: ошибка 11: Ошибка в утверждении\n");
  EXPECT_EQ(run.status, 1);
}

TEST(Check, CleanFilesAndUnreadableOnes) {
  ScratchDir dir;
  dir.Write("good.alg", kHello);
  // The status of a check with nothing to report, as a baseline for the next run, where the same
  // good file is joined by a missing one.
  EXPECT_EQ(RunRunner({"--check", "good.alg"}, "", dir.Path()).status, 0);
  const ProcessResult run = RunRunner({"--check", "good.alg", "none.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "kvarelon-run: none.alg: файл не найден\n");
  // A file that cannot be read gives 2, unlike the 1 for a file that was read and has errors in
  // it.
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace cli_test
