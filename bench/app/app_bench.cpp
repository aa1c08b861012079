// From nothing to the first screen shown: the application with its menu bar
// and status line is built, the edit window opened (empty, or loading a full
// 16,384-byte program from disk), the whole screen drawn and shown once, and
// everything destroyed again, through the headless back end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/alg_app.h"
#include "charset/literal.h"
#include "framework/terminal/headless_terminal.h"

namespace {

constexpr std::size_t kFullText = 16384;

// A program file of exactly kFullText bytes: CP866 lines ended by CR LF.
std::string FullProgram() {
  const std::string line("  ВЫВОД(\"Строка номер \", i, \" из \", n)\r\n"_cp);
  std::string text("АЛГ Большой()\r\nНАЧ\r\nЦЕЛ i, n\r\n"_cp);
  while (text.size() + line.size() <= kFullText) text += line;
  text.append(kFullText - text.size(), ' ');
  return text;
}

// A temporary file holding the full program, removed at the end.
class FullProgramFile {
 public:
  FullProgramFile() {
    char pattern[] = "/tmp/kvarelon-bench-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << FullProgram();
  }
  ~FullProgramFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void FirstScreen(benchmark::State& state, const std::string& fileName) {
  for (auto _ : state) {
    fw::HeadlessTerminal term(80, 25);
    app::AlgApp alg(term);
    alg.Run(fileName);  // no input: the first screen is shown, then the input ends
    if (term.ShowCount() != 1) state.SkipWithError("the screen was not shown exactly once");
  }
}

void BM_FirstScreenUntitled(benchmark::State& state) { FirstScreen(state, {}); }
BENCHMARK(BM_FirstScreenUntitled)->Unit(benchmark::kMicrosecond);

void BM_FirstScreenFullFile(benchmark::State& state) {
  const FullProgramFile file;
  FirstScreen(state, file.Path());
}
BENCHMARK(BM_FirstScreenFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace
