// kvarelon-run refusing files and arguments: nothing runs, exit status 2.
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

// Files and arguments that never start a run: exit status 2 and one message.
struct RefusedCase {
  const char* name;
  std::optional<std::string> file;  // the bytes of prog.alg; none: no such file
  std::vector<std::string> args;
  const char* err;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const std::string kLfs8193(8193, '\n');
const std::string kOverLimit(16385, 'a');

const RefusedCase kRefusedCases[] = {
    {"Missing", std::nullopt, {"prog.alg"}, "kvarelon-run: prog.alg: файл не найден\n"},
    {"Directory", std::nullopt, {"."}, "kvarelon-run: .: это каталог, а не файл\n"},
    {"ReadFails", std::nullopt, {"/proc/self/mem"},
     "kvarelon-run: /proc/self/mem: не удалось прочитать файл (Input/output error)\n"},
    {"Empty", "", {"prog.alg"}, "kvarelon-run: prog.alg: файл пуст\n"},
    {"Binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), {"./prog.alg"},
     "kvarelon-run: ./prog.alg: это двоичный файл, а не текст алгоритма\n"},
    {"OverTheLimit", kOverLimit, {"prog.alg"},
     "kvarelon-run: prog.alg: текст длиннее 16384 байт\n"},
    {"OverTheLimitWithCrLf", kLfs8193, {"prog.alg"},
     "kvarelon-run: prog.alg: текст длиннее 16384 байт\n"},
    {"NoCp866Form", "АЛГ п()\nНАЧ\nВЫВОД(\"€\")\nКОН\n", {"prog.alg"},
     "kvarelon-run: prog.alg:3: символ «€» (U+20AC) нельзя записать в кодировке CP866\n"},
    {"NoFileArgument", std::nullopt, {"--echo"},
     "kvarelon-run: не указан файл алгоритма\nПодробнее: kvarelon-run --help\n"},
    {"TwoFiles", std::nullopt, {"a.alg", "b.alg"},
     "kvarelon-run: указано больше одного файла\nПодробнее: kvarelon-run --help\n"},
    {"UnknownOption", std::nullopt, {"--fast", "prog.alg"},
     "kvarelon-run: неизвестный параметр «--fast»\nПодробнее: kvarelon-run --help\n"},
    {"BadStepCount", std::nullopt, {"--max-steps=10x", "prog.alg"},
     "kvarelon-run: число шагов в «--max-steps=10x» должно быть целым больше 0\n"
     "Подробнее: kvarelon-run --help\n"},
    {"BadSeed", std::nullopt, {"--seed=-1", "prog.alg"},
     "kvarelon-run: начало случайных чисел в «--seed=-1» должно быть целым от 0\n"
     "Подробнее: kvarelon-run --help\n"},
};

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, ExitsWithStatusTwo) {
  const RefusedCase& c = GetParam();
  ScratchDir dir;
  if (c.file) dir.Write("prog.alg", *c.file);
  const ProcessResult run = RunRunner(c.args, "", dir.Path());
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Runner, LimitIsCountedAfterLineEndsAreAdded) {
  ScratchDir dir;
  dir.Write("prog.alg", std::string(8192, '\n'));  // 16384 bytes with CR LF: empty lines
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Runner, UnreadableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDir dir;
  dir.Write("prog.alg", "АЛГ п()\n");
  chmod((dir.Path() + "/prog.alg").c_str(), 0);
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "kvarelon-run: prog.alg: нет прав на чтение файла\n");
  EXPECT_EQ(run.status, 2);
}

TEST(Runner, HelpInRussian) {
  ScratchDir dir;
  const ProcessResult run = RunRunner({"--help"}, "", dir.Path());
  EXPECT_TRUE(run.out.starts_with("Использование: kvarelon-run [--echo] [--max-steps=N]"));
  EXPECT_NE(run.out.find("Код завершения"), std::string::npos);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace cli_test
