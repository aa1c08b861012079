// The recorded corpus (tests/corpus): generated programs of every statement kind,
// valid and faulty, with what kvarelon-run gave for each when they were recorded.
// A program that ended without an error must give the same bytes today; one that
// ended with an error may give the same or, where the language has since given the
// failing line a meaning, run on, but everything it wrote before that line stays.
#include <gtest/gtest.h>
#include <algorithm>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/run_process.h"

namespace cli_test {
namespace {

constexpr const char* kMaxSteps = "--max-steps=4000";  // as recorded
constexpr int kFailedStatus = 1;

struct Record {
  std::string name;                // "#program 17"
  std::vector<std::string> parts;  // the byte blocks that follow the header
  std::vector<int> numbers;        // the header's numbers after the sizes
};

// Records of a corpus file: a header line "#KIND NUMBER SIZE... [STATUS]" and then
// SIZE bytes per block, `blocks` blocks.
std::vector<Record> ReadRecords(const std::string& path, std::size_t blocks) {
  const std::string data = ReadFile(path);
  std::vector<Record> records;
  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::size_t end = data.find('\n', pos);
    if (end == std::string::npos) break;
    Record record;
    std::vector<std::string> fields;
    std::string_view header(data.data() + pos, end - pos);
    record.name = header;
    while (!header.empty()) {
      const std::size_t space = std::min(header.find(' '), header.size());
      fields.emplace_back(header.substr(0, space));
      header.remove_prefix(std::min(space + 1, header.size()));
    }
    pos = end + 1;
    if (fields.size() < 2 + blocks) break;
    for (std::size_t b = 0; b < blocks; ++b) {
      const std::size_t size = std::stoul(fields[2 + b]);
      record.parts.push_back(data.substr(pos, size));
      pos += size;
    }
    for (std::size_t f = 2 + blocks; f < fields.size(); ++f)
      record.numbers.push_back(std::stoi(fields[f]));
    records.push_back(std::move(record));
  }
  return records;
}

// The output without its last line: what a run that failed had certainly finished.
std::string_view CompletedLines(std::string_view out) {
  if (out.ends_with('\n')) out.remove_suffix(1);
  const std::size_t lastEnd = out.rfind('\n');
  return lastEnd == std::string_view::npos ? std::string_view() : out.substr(0, lastEnd + 1);
}

// What differs between a recording and today's run; empty when they agree.
std::string Difference(const Record& program, const Record& recorded, const ProcessResult& run) {
  const std::string& out = recorded.parts[0];
  const std::string& err = recorded.parts[1];
  const int status = recorded.numbers.at(0);
  if (run.out == out && run.err == err && run.status == status) return {};
  const std::string what = program.name + "\n" + program.parts[0] + "--- recorded " +
                           std::to_string(status) + ":\n" + out + err + "--- now " +
                           std::to_string(run.status) + ":\n" + run.out + run.err;
  if (status != kFailedStatus) return what;
  // A failing line that has come to mean something: the run goes on from it.
  const bool ended =
      run.status == 0 || run.status == kFailedStatus || run.status == 3 || run.status == 4;
  if (!ended || !std::string_view(run.out).starts_with(CompletedLines(out))) return what;
  return {};
}

TEST(Corpus, EveryRecordedProgramRunsAsRecordedOrNewlyLegal) {
  const std::vector<Record> programs = ReadRecords("tests/corpus/programs.txt", 2);
  const std::vector<Record> recorded = ReadRecords("tests/corpus/recorded.txt", 2);
  ASSERT_GE(programs.size(), 2000u);
  ASSERT_EQ(programs.size(), recorded.size());
  const std::size_t clean = std::count_if(recorded.begin(), recorded.end(), [](const Record& r) {
    return r.numbers.at(0) != kFailedStatus;
  });
  EXPECT_GT(clean, programs.size() / 3);
  EXPECT_GT(programs.size() - clean, programs.size() / 3);

  // A few runner processes at a time, each program in its own directory.
  constexpr std::size_t kWorkers = 4;
  std::vector<std::future<std::vector<std::string>>> workers;
  for (std::size_t w = 0; w < kWorkers; ++w) {
    workers.push_back(std::async(std::launch::async, [&, w] {
      std::vector<std::string> differences;
      ScratchDir dir;
      for (std::size_t k = w; k < programs.size(); k += kWorkers) {
        dir.Write("p.alg", programs[k].parts[0]);
        // Both engines: the compiled one and the literal reference.
        for (const bool reference : {false, true}) {
          std::vector<std::string> args = {kMaxSteps, "p.alg"};
          if (reference) args.insert(args.begin(), "--reference");
          const ProcessResult run = RunRunner(args, programs[k].parts[1], dir.Path());
          std::string difference = Difference(programs[k], recorded[k], run);
          if (!difference.empty())
            differences.push_back((reference ? "reference engine: " : "") + difference);
        }
      }
      return differences;
    }));
  }
  std::size_t failures = 0;
  for (auto& worker : workers) {
    for (const std::string& difference : worker.get()) {
      if (++failures <= 5) ADD_FAILURE() << difference;
    }
  }
  EXPECT_EQ(failures, 0u) << "programs that run otherwise than recorded";
}

}  // namespace
}  // namespace cli_test
