// Every sample program in examples/ runs through kvarelon-run and writes exactly
// the output stored beside it; the samples are kept as the environment stores them.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "charset/utf8.h"
#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ExamplePrograms() {
  std::vector<fs::path> programs;
  for (const auto& entry : fs::directory_iterator(fs::absolute("examples")))
    if (entry.path().extension() == ".alg") programs.push_back(entry.path());
  std::sort(programs.begin(), programs.end());
  return programs;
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
    fs::path stem = program;
    stem.replace_extension();
    const std::string expected = ReadFile(stem.string() + ".out");
    ASSERT_FALSE(expected.empty()) << "no expected output for " << program;
    const ProcessResult run = RunRunner({program.filename().string()},
                                        ReadFile(stem.string() + ".in"),
                                        program.parent_path().string());
    EXPECT_EQ(run.out, expected) << program;
    EXPECT_EQ(run.err, "") << program;
    EXPECT_EQ(run.status, 0) << program;
  }
}

}  // namespace
}  // namespace cli_test
