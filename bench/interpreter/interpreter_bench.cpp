// Executed lines per second of whole runs, driven as kvarelon-run drives them,
// and the peak memory of the kvarelon-run process itself.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/interpreter/silent_run.h"
#include "bench/interpreter/workloads.h"
#include "bench/stored_text.h"
#include "cli/run_host.h"

// Heap allocations since the start, counted by the replaced operator new: a run
// should allocate nothing per executed line.
static std::uint64_t allocations = 0;

// malloc(0) may return null, so an empty request asks for one byte; null then means only that
// memory ran out, which operator new must report by throwing.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

void RunLines(benchmark::State& state, const char* program) {
  const std::string text = StoredText(program);
  NoInput input;
  NullSink sink;
  std::uint64_t lines = 0;
  // Read after the text and the sink exist, so the difference leaves their allocations out;
  // whatever each RunProgram call allocates to set itself up still counts.
  const std::uint64_t allocationsBefore = allocations;
  for (auto _ : state) {
    const cli::RunResult result = cli::RunProgram(text, {"bench.alg"}, input, sink);
    if (result.end != cli::RunEnd::Finished) state.SkipWithError("the program did not finish");
    lines += result.steps;
  }
  // The total goes in undivided: kIsRate makes the library divide it by the measured time.
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  state.counters["allocations_per_line"] =
      static_cast<double>(allocations - allocationsBefore) / static_cast<double>(lines);
}

BENCHMARK_CAPTURE(RunLines, CountingLoop, kCountingLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunLines, TableLoops, kTableLoops)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunLines, StringBuilding, kStringBuilding)->Unit(benchmark::kMillisecond);

// Runs kvarelon-run on the counting loop and reports the largest resident set
// the process reached.
void KvarelonRunPeakMemory(benchmark::State& state) {
  // mkstemp writes the chosen name over the X's, so this must be a writable array; the child opens
  // the file by that name.
  char path[] = "/tmp/kvarelon-bench-XXXXXX";
  const int fd = mkstemp(path);
  const std::string utf8(kCountingLoop);
  if (fd < 0 || write(fd, utf8.data(), utf8.size()) != static_cast<ssize_t>(utf8.size())) {
    state.SkipWithError("cannot write the program file");
    return;
  }
  close(fd);
  long peakKb = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      // Standard error stays connected, so anything the child reports there remains visible.
      dup2(null, 0), dup2(null, 1);
      execl(KVARELON_RUN, KVARELON_RUN, path, static_cast<char*>(nullptr));
      // Reached only when execl fails: _exit keeps the child from flushing stdio buffers copied
      // from the parent, and 127 makes the parent's status test fail.
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, because it also fills in the resource usage of this one child.
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("kvarelon-run failed");
      break;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  unlink(path);
  state.counters["peak_rss_kB"] = static_cast<double>(peakKb);
}

// Memory is the result here, not time, so the count is fixed at three instead of being chosen by
// the library.
BENCHMARK(KvarelonRunPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
