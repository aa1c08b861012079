// Every sample program in examples/ runs through kvarelon-run and writes exactly
// the output stored beside it; the samples are kept as the environment stores them.
// The programs in tests/errors/ each end in one error code (the number their name
// starts with) with exactly the output and the error report stored beside them.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <set>

#include "charset/utf8.h"
#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ProgramsIn(const char* folder) {
  std::vector<fs::path> programs;
  for (const auto& entry : fs::directory_iterator(fs::absolute(folder)))
    if (entry.path().extension() == ".alg") programs.push_back(entry.path());
  std::sort(programs.begin(), programs.end());
  return programs;
}

std::vector<fs::path> ExamplePrograms() { return ProgramsIn("examples"); }

// The file beside `program` with the extension `extension` ("" when there is none).
std::string Beside(const fs::path& program, const char* extension) {
  fs::path path = program;
  return ReadFile(path.replace_extension(extension).string());
}

// Runs `program` in its own folder with the typed lines stored beside it.
ProcessResult RunSample(const fs::path& program) {
  return RunRunner({program.filename().string()}, Beside(program, ".in"),
                   program.parent_path().string());
}

bool HasCrLfLinesOnly(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool crThenLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    const bool lfAfterCr = bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
    if ((bytes[i] == '\r' && !crThenLf) || (bytes[i] == '\n' && !lfAfterCr)) return false;
  }
  return bytes.ends_with("\r\n");
}

TEST(Examples, AtLeastEightSamples) { EXPECT_GE(ExamplePrograms().size(), 8u); }

TEST(Examples, StoredAsCp866WithCrLf) {
  for (const fs::path& program : ExamplePrograms()) {
    const std::string bytes = ReadFile(program);
    EXPECT_TRUE(HasCrLfLinesOnly(bytes)) << program;
    EXPECT_FALSE(charset::IsValidUtf8(bytes)) << program << " is UTF-8, not CP866";
  }
}

TEST(Examples, RunToTheExpectedOutput) {
  for (const fs::path& program : ExamplePrograms()) {
    const std::string expected = Beside(program, ".out");
    ASSERT_FALSE(expected.empty()) << "no expected output for " << program;
    const ProcessResult run = RunSample(program);
    EXPECT_EQ(run.out, expected) << program;
    EXPECT_EQ(run.err, "") << program;
    EXPECT_EQ(run.status, 0) << program;
  }
}

TEST(ErrorPrograms, OneForEveryErrorCode) {
  std::set<int> codes;
  for (const fs::path& program : ProgramsIn("tests/errors"))
    codes.insert(std::stoi(program.filename().string()));
  EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST(ErrorPrograms, EndInTheirErrorWithTheStoredStreams) {
  for (const fs::path& program : ProgramsIn("tests/errors")) {
    const std::string expectedErr = Beside(program, ".err");
    const int code = std::stoi(program.filename().string());
    EXPECT_NE(expectedErr.find(": ошибка " + std::to_string(code) + ": "), std::string::npos)
        << program;
    const ProcessResult run = RunSample(program);
    EXPECT_EQ(run.out, Beside(program, ".out")) << program;
    EXPECT_EQ(run.err, expectedErr) << program;
    EXPECT_EQ(run.status, 1) << program;
  }
}

}  // namespace
}  // namespace cli_test
