// kvarelon-run: runs one algorithm file with standard input and output.
#include <cstdio>

#include "cli/options.h"
#include "cli/run_host.h"
#include "cli/source_file.h"
#include "cli/standard_streams.h"

namespace {

constexpr int kUsageStatus = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kvarelon-run: %s\n", message.c_str());
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  cli::RunOptions options;
  std::string error;
  switch (cli::ParseArguments(argc, argv, options, error)) {
    case cli::ArgumentsResult::Help:
      std::fputs(cli::kHelpText, stdout);
      return 0;
    case cli::ArgumentsResult::Invalid:
      return Fail(error + "\nПодробнее: kvarelon-run --help");
    case cli::ArgumentsResult::Run:
      break;
  }
  std::string text;
  if (!cli::LoadSourceFile(options.file, text, error)) return Fail(error);

  cli::StandardStreams streams(options.cp866Output);
  const cli::HostSettings settings{options.file, options.echo, options.maxSteps, options.seed,
                                   options.reference};
  const cli::RunEnd end = cli::RunProgram(text, settings, streams, streams).end;
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Fail("не удалось записать стандартный вывод");
  return static_cast<int>(end);
}
