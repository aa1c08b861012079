/*
 * Judges program files against a directory of tests. Judge loads the tests and the programs, lays
 * out one run for each pair of loaded file and test in a single flat list, and has RunIsolated
 * make them all. The records come back in the same order, so a running index deals them out to the
 * files again. Judged turns each record into a verdict, and the finished report is printed as a
 * table or as JSON.
 */
#include "cli/judge.h"

#include <unistd.h>
#include <cstdio>

#include "cli/isolated_runs.h"
#include "cli/judge_report.h"
#include "cli/source_file.h"
#include "cli/test_set.h"

namespace cli {

namespace {

// The first or the last line of a run's standard error.
std::string FirstLine(std::string_view text) {
  // Without a newline, find gives npos and substr takes the whole text.
  return std::string(text.substr(0, text.find('\n')));
}
std::string LastLine(std::string_view text) {
  while (text.ends_with('\n')) text.remove_suffix(1);
  // Without a newline, npos + 1 wraps to 0 and the whole text is the last line.
  return std::string(text.substr(text.rfind('\n') + 1));
}

std::string Seconds(double seconds) {
  // %g drops needless zeros: 10.0 is shown as "10" and 0.5 as "0.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// A stopped run has `exited` false as well, so the time and output limits are tested first;
// otherwise they would be reported as crashes. The verdict starts as OK and stays so when a
// finished run shows no difference.
TestResult Judged(const RunRecord& record, const TestCase& test, const RunOptions& options) {
  TestResult result;
  result.steps = record.steps;
  result.seconds = record.seconds;
  const auto fail = [&](Verdict verdict, std::string problem) {
    result.verdict = verdict;
    result.problem = std::move(problem);
    return result;
  };
  if (record.timedOut)
    return fail(Verdict::TL, "превышено время " + Seconds(options.timeLimit) + " с");
  if (record.outputCut) return fail(Verdict::WA, "вывод больше 1 МБ, выполнение остановлено");
  if (!record.exited) {
    if (record.signal != 0)
      return fail(Verdict::RE,
                  "аварийное завершение (сигнал " + std::to_string(record.signal) + ")");
    return fail(Verdict::RE, record.err.empty() ? "не удалось выполнить" : record.err);
  }
  switch (record.end) {
    case RunEnd::Finished:
      result.difference = FirstDifference(test.expected, record.out, options.ignoreTrailingSpaces);
      if (result.difference) result.verdict = Verdict::WA;
      return result;
    case RunEnd::Failed: return fail(Verdict::RE, FirstLine(record.err));
    case RunEnd::NoInput: return fail(Verdict::NI, LastLine(record.err));
    case RunEnd::StepLimit: return fail(Verdict::TL, LastLine(record.err));
  }
  // The end was cast from a raw exit status, so it can be a value that no case names.
  return fail(Verdict::RE, "неизвестный код завершения");
}

// Never gives 0: with no slot to fill, RunIsolated would start nothing and loop for ever.
unsigned Jobs(const RunOptions& options) {
  if (options.jobs != 0) return options.jobs;
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  return processors > 0 ? static_cast<unsigned>(processors) : 1;
}

}  // namespace

int Judge(const RunOptions& options) {
  std::vector<TestCase> tests;
  std::vector<std::string> warnings;
  std::string error;
  const bool loaded = LoadTests(options.testsDir, tests, warnings, error);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "kvarelon-run: %s\n", warning.c_str());
  if (!loaded) {
    std::fprintf(stderr, "kvarelon-run: %s\n", error.c_str());
    return 2;
  }

  JudgeReport report;
  for (const TestCase& test : tests) report.testNames.push_back(test.name);
  // Sized once, before any request is made: the requests hold views into these strings, and a
  // growing vector would move them.
  std::vector<std::string> programs(options.files.size());
  std::vector<RunRequest> requests;
  for (std::size_t f = 0; f < options.files.size(); ++f) {
    FileResult& file = report.files.emplace_back();
    file.file = options.files[f];
    if (!LoadSourceFile(file.file, programs[f], file.loadError)) {
      // Every test still gets a result, because the report looks results up by test index.
      file.tests.assign(tests.size(), TestResult{Verdict::RE, 0, 0, std::nullopt, file.loadError});
      continue;
    }
    for (const TestCase& test : tests)
      requests.push_back({programs[f], options.files[f], test.inputPath});
  }

  const IsolatedSettings settings{options.maxStepsGiven ? options.maxSteps : kJudgeMaxSteps,
                                  options.timeLimit, options.seed};
  const std::vector<RunRecord> records = RunIsolated(requests, settings, Jobs(options));
  std::size_t next = 0;
  for (FileResult& file : report.files) {
    // Must skip exactly the files that added no requests, or the records shift. With two tests and
    // the second of three files unreadable, records 0 and 1 belong to the first file, 2 and 3 to
    // the third. This depends on a failed load leaving a message in loadError.
    if (!file.loadError.empty()) continue;
    for (const TestCase& test : tests) file.tests.push_back(Judged(records[next++], test, options));
  }

  const std::string text = options.json ? FormatJson(report) : FormatTable(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0) return 2;
  for (const FileResult& file : report.files)
    if (file.Passed() != tests.size()) return 1;
  return 0;
}

}  // namespace cli
