// kvarelon-run refusing files and arguments: nothing runs, exit status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

// Files and arguments that never start a run: exit status 2 and one message.
struct RefusedCase {
  const char* name;
  // An empty string and no value differ: "" makes an empty prog.alg, which is refused as empty,
  // while no value leaves the name absent. The cases about options use no value, so an option
  // accepted by mistake would show up as a different message about a missing file.
  std::optional<std::string> file;  // the bytes of prog.alg; none: no such file
  std::vector<std::string> args;
  // Compared as a whole with standard error, so a second message or a missing line end fails the
  // case too.
  const char* err;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// 8193 bytes on disk, well under the limit, but each lone LF counts as CR LF: 8193 * 2 = 16386,
// which is over 16384.
const std::string kLfs8193(8193, '\n');
// One byte more than the 16384 allowed, with no line ends to change the count.
const std::string kOverLimit(16385, 'a');

// The table copies kLfs8193 and kOverLimit, so both must stay defined above it. In the Binary case
// the explicit length 10 keeps the three trailing NULs, which a plain C string would lose, and the
// split after \x7f stops the hex escape from swallowing the E. Each name becomes part of a test
// name, so it must be unique and made of letters and digits.
const RefusedCase kRefusedCases[] = {
    {"Missing", std::nullopt, {"prog.alg"}, "kvarelon-run: prog.alg: файл не найден\n"},
    {"Directory", std::nullopt, {"."}, "kvarelon-run: .: это каталог, а не файл\n"},
    {"ReadFails",
     std::nullopt,
     {"/proc/self/mem"},
     "kvarelon-run: /proc/self/mem: не удалось прочитать файл (Input/output error)\n"},
    {"Empty", "", {"prog.alg"}, "kvarelon-run: prog.alg: файл пуст\n"},
    {"Binary",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0",
                 10),
     {"./prog.alg"},
     "kvarelon-run: ./prog.alg: это двоичный файл, а не текст алгоритма\n"},
    {"OverTheLimit",
     kOverLimit,
     {"prog.alg"},
     "kvarelon-run: prog.alg: текст длиннее 16384 байт\n"},
    {"OverTheLimitWithCrLf",
     kLfs8193,
     {"prog.alg"},
     "kvarelon-run: prog.alg: текст длиннее 16384 байт\n"},
    {"NoCp866Form",
     "АЛГ п()\nНАЧ\nВЫВОД(\"€\")\nКОН\n",
     {"prog.alg"},
     "kvarelon-run: prog.alg:3: символ «€» (U+20AC) нельзя записать в кодировке CP866\n"},
    {"NoFileArgument",
     std::nullopt,
     {"--echo"},
     "kvarelon-run: не указан файл алгоритма\nПодробнее: kvarelon-run --help\n"},
    {"TwoFiles",
     std::nullopt,
     {"a.alg", "b.alg"},
     "kvarelon-run: указано больше одного файла\nПодробнее: kvarelon-run --help\n"},
    {"UnknownOption",
     std::nullopt,
     {"--fast", "prog.alg"},
     "kvarelon-run: неизвестный параметр «--fast»\nПодробнее: kvarelon-run --help\n"},
    {"BadStepCount",
     std::nullopt,
     {"--max-steps=10x", "prog.alg"},
     "kvarelon-run: число шагов в «--max-steps=10x» должно быть целым больше 0\n"
     "Подробнее: kvarelon-run --help\n"},
    {"BadStepCountAfterSpace",
     std::nullopt,
     {"--max-steps", "0", "prog.alg"},
     "kvarelon-run: число шагов в «--max-steps 0» должно быть целым больше 0\n"
     "Подробнее: kvarelon-run --help\n"},
    {"StepCountMissing",
     std::nullopt,
     {"prog.alg", "--max-steps"},
     "kvarelon-run: у параметра «--max-steps» нет значения N\nПодробнее: kvarelon-run --help\n"},
    {"ValueForAFlag",
     std::nullopt,
     {"--echo=1", "prog.alg"},
     "kvarelon-run: неизвестный параметр «--echo=1»\nПодробнее: kvarelon-run --help\n"},
    {"JudgeOptionWithoutTests",
     std::nullopt,
     {"--json", "prog.alg"},
     "kvarelon-run: параметр «--json» действует только вместе с --tests\n"
     "Подробнее: kvarelon-run --help\n"},
    {"CheckWithTests",
     std::nullopt,
     {"--check", "--tests", "t", "prog.alg"},
     "kvarelon-run: --check и --tests нельзя указать вместе\nПодробнее: kvarelon-run --help\n"},
    // Windows-1251: АЛГ in upper case and in lower case.
    {"Windows1251",
     "\xC0\xCB\xC3 \xCF()\r\n\xCD\xC0\xD7\r\n\xCA\xCE\xCD\r\n",
     {"prog.alg"},
     "kvarelon-run: prog.alg: текст в кодировке Windows-1251, а нужна CP866 или UTF-8; "
     "перекодируйте его, например: iconv -f CP1251 -t UTF-8 старый.alg > новый.alg\n"},
    {"Windows1251LowerCase",
     "  \xE0\xEB\xE3(\xEF)\n",
     {"prog.alg"},
     "kvarelon-run: prog.alg: текст в кодировке Windows-1251, а нужна CP866 или UTF-8; "
     "перекодируйте его, например: iconv -f CP1251 -t UTF-8 старый.alg > новый.alg\n"},
    {"DeviceIsNoProgram",
     std::nullopt,
     {"/dev/null"},
     "kvarelon-run: /dev/null: это не обычный файл (канал, устройство или сокет)\n"},
    {"BadSeed",
     std::nullopt,
     {"--seed=-1", "prog.alg"},
     "kvarelon-run: начало случайных чисел в «--seed=-1» должно быть целым от 0\n"
     "Подробнее: kvarelon-run --help\n"},
};

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, ExitsWithStatusTwo) {
  const RefusedCase& c = GetParam();
  ScratchDir dir;
  // The file is written before the run and in the directory the runner starts in, so the relative
  // name prog.alg in the arguments finds it.
  if (c.file) dir.Write("prog.alg", *c.file);
  const ProcessResult run = RunRunner(c.args, "", dir.Path());
  // Empty output shows that the refusal came before the program printed anything.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, 2);
}

// The case name replaces the default index, giving for example
// Cases/RefusedTest.ExitsWithStatusTwo/Missing, which can be used in a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepting side of the limit: 8192 * 2 = 16384 is exactly allowed, while the 8193 line ends
// of OverTheLimitWithCrLf are refused.
TEST(Runner, LimitIsCountedAfterLineEndsAreAdded) {
  ScratchDir dir;
  dir.Write("prog.alg", std::string(8192, '\n'));  // 16384 bytes with CR LF: empty lines
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Runner, UnreadableFile) {
  // The superuser bypasses permission bits, so chmod 0 would not make the file unreadable and the
  // expected message would not come.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDir dir;
  dir.Write("prog.alg", "АЛГ п()\n");
  // Mode 0 does not hinder the cleanup: deleting a file needs write permission on its directory,
  // not on the file.
  chmod((dir.Path() + "/prog.alg").c_str(), 0);
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "kvarelon-run: prog.alg: нет прав на чтение файла\n");
  EXPECT_EQ(run.status, 2);
}

// A named pipe that nobody writes to is refused at once instead of waiting.
TEST(Runner, NamedPipeRefusedWithoutBlocking) {
  ScratchDir dir;
  // Opening a pipe for reading normally blocks until a writer comes. RunRunner waits for its child
  // without a time limit, so a runner that opened the pipe that way would hang this test rather
  // than fail it.
  ASSERT_EQ(mkfifo((dir.Path() + "/prog.alg").c_str(), 0600), 0);
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.err, "kvarelon-run: prog.alg: это не обычный файл (канал, устройство или сокет)\n");
  EXPECT_EQ(run.status, 2);
}

// A CP866 header that only looks like Windows-1251 box drawing still runs.
TEST(Runner, Cp866WithBoxDrawingRuns) {
  ScratchDir dir;
  // The bytes C0 CB C3 in the string literal are the same ones that spell АЛГ in the Windows1251
  // case, but in CP866 they are └╦├. The header is 80 8B 83, АЛГ in CP866, so the file must be
  // taken as CP866.
  dir.Write("prog.alg",
            "\x80\x8B\x83 \x8F()\r\n\x8D\x80\x97\r\n"
            "\x82\x9B\x82\x8E\x84(\"\xC0\xCB\xC3\")\r\n\x8A\x8E\x8D\r\n");
  const ProcessResult run = RunRunner({"prog.alg"}, "", dir.Path());
  EXPECT_EQ(run.out, "└╦├\n");
  EXPECT_EQ(run.status, 0);
}

TEST(Runner, Version) {
  ScratchDir dir;
  const ProcessResult run = RunRunner({"--version"}, "", dir.Path());
  // Just the name and the major number are compared, so a change of the later numbers does not
  // break the test.
  EXPECT_TRUE(run.out.starts_with("kvarelon-run (Кварелон) 1.")) << run.out;
  EXPECT_EQ(run.status, 0);
}

TEST(Runner, HelpInRussian) {
  ScratchDir dir;
  const ProcessResult run = RunRunner({"--help"}, "", dir.Path());
  EXPECT_TRUE(run.out.starts_with("Использование: kvarelon-run [--echo] [--max-steps=N]"));
  EXPECT_NE(run.out.find("Код завершения"), std::string::npos);
  // The line break and two spaces before the name, and the space after it, demand an entry of its
  // own in the option list; a mention inside the usage line, such as [--echo], does not count.
  for (const char* option :
       {"--echo", "--max-steps", "--cp866-output", "--check", "--tests", "--time-limit", "--jobs",
        "--ignore-trailing-spaces", "--json", "--version"})
    EXPECT_NE(run.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  EXPECT_NE(run.out.find("  kvarelon-run --tests "), std::string::npos) << "a judge example";
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace cli_test
