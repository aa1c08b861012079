// kvarelon-run: runs one algorithm file with standard input and output, checks
// files without running them, or judges files on a directory of tests.
#include <cstdio>

#include "cli/judge.h"
#include "cli/options.h"
#include "cli/run_host.h"
#include "cli/source_file.h"
#include "cli/standard_streams.h"
#include "interpreter/program_check.h"

namespace {

// Also the status for a file that cannot be read and for output that cannot be written.
constexpr int kUsageStatus = 2;

// Gives the exit status back, so that a caller can report and return in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kvarelon-run: %s\n", message.c_str());
  return kUsageStatus;
}

// Needs at least one file in the options. The exit status is the numeric value of the RunEnd,
// unless loading or writing fails.
int RunOne(const cli::RunOptions& options) {
  const std::string& file = options.files.front();
  std::string text, error;
  if (!cli::LoadSourceFile(file, text, error)) return Fail(error);
  cli::StandardStreams streams(options.cp866Output);
  const cli::HostSettings settings{file, options.echo, options.maxSteps, options.seed,
                                   options.reference};
  const cli::RunEnd end = cli::RunProgram(text, settings, streams, streams).end;
  // Buffered text may reach its destination only at this flush, so a full disk can show up here
  // first; ferror also catches a write that failed earlier in the run.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Fail("не удалось записать стандартный вывод");
  return static_cast<int>(end);
}

// --check: every problem of every file on standard error; 1 when any was found,
// 2 when a file could not be read.
int CheckFiles(const cli::RunOptions& options) {
  int status = 0;
  for (const std::string& file : options.files) {
    std::string text, error;
    if (!cli::LoadSourceFile(file, text, error)) {
      std::fprintf(stderr, "kvarelon-run: %s\n", error.c_str());
      // Overrides a 1 from an earlier file, and the remaining files are still checked.
      status = kUsageStatus;
      continue;
    }
    for (const interp::Problem& problem : interp::CheckProgram(text)) {
      const std::string report = cli::ErrorReport(file, problem.line, problem.code, problem.extra);
      std::fprintf(stderr, "%s\n", report.c_str());
      // Raises 0 alone, so a 2 from an unreadable file survives problems found later.
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  cli::RunOptions options;
  std::string error;
  switch (cli::ParseArguments(argc, argv, options, error)) {
    case cli::ArgumentsResult::Help: std::fputs(cli::HelpText().c_str(), stdout); return 0;
    case cli::ArgumentsResult::Version: std::fputs(cli::VersionText().c_str(), stdout); return 0;
    case cli::ArgumentsResult::Invalid: return Fail(error + "\nПодробнее: kvarelon-run --help");
    case cli::ArgumentsResult::Run: break;
  }
  switch (options.mode) {
    case cli::Mode::Run: return RunOne(options);
    case cli::Mode::Check: return CheckFiles(options);
    case cli::Mode::Judge: return cli::Judge(options);
  }
  // Reached only when the mode holds none of the three values above.
  return kUsageStatus;
}
