// Each workload run by kvarelon's runner and, in the same process run, the same
// work by CPython: the two are timed in turn, one run each per iteration, and the
// best time of each is compared. A python3 child runs the Python side and times
// each of its runs itself, so neither side pays for the other's start-up.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "bench/interpreter/silent_run.h"
#include "bench/interpreter/workloads.h"
#include "bench/stored_text.h"
#include "cli/run_host.h"

namespace {

// The Python side: one function per workload; each line read names a workload,
// and the child answers with the seconds one run of it took.
std::string PythonScript() {
  std::string script =
      "import os, sys, time\n"
      "sink = open(os.devnull, 'w')\n";
  for (const Workload& workload : kWorkloads)
    script += std::string("def w_") + workload.name + "():" + workload.python;
  script +=
      "for line in sys.stdin:\n"
      "    run = globals()['w_' + line.strip()]\n"
      "    start = time.perf_counter()\n"
      "    run()\n"
      "    print(time.perf_counter() - start, flush=True)\n";
  return script;
}

class PythonChild {
 public:
  PythonChild() {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    const std::string script = PythonScript();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execlp("python3", "python3", "-c", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    to_ = fdopen(toChild[1], "w");
    from_ = fdopen(fromChild[0], "r");
  }
  ~PythonChild() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  PythonChild(const PythonChild&) = delete;
  PythonChild& operator=(const PythonChild&) = delete;

  // Seconds of one run of the workload; a negative number when Python failed.
  double Time(const char* workload) {
    double seconds = -1;
    if (!to_ || !from_ || std::fprintf(to_, "%s\n", workload) < 0 || std::fflush(to_) != 0 ||
        std::fscanf(from_, "%lf", &seconds) != 1)
      return -1;
    return seconds;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

PythonChild& Python() {
  static PythonChild child;
  return child;
}

void VersusPython(benchmark::State& state, const Workload& workload, bool reference) {
  const std::string text = StoredText(workload.program);
  NoInput input;
  NullSink sink;
  double best = std::numeric_limits<double>::max();
  double bestPython = best;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const cli::RunResult result =
        cli::RunProgram(text, {"bench.alg", false, 0, {}, reference}, input, sink);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.end != cli::RunEnd::Finished) state.SkipWithError("the program did not finish");
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
    steps = result.steps;
    const double python = Python().Time(workload.name);
    if (python < 0) state.SkipWithError("python3 did not run the workload");
    bestPython = std::min(bestPython, python);
  }
  state.counters["lines_per_second"] = static_cast<double>(steps) / best;
  state.counters["best_ms"] = best * 1e3;
  state.counters["python_ms"] = bestPython * 1e3;
  state.counters["ratio_to_python"] = best / bestPython;
}

// Each workload on the compiled engine, then on the literal reference engine.
void RegisterWorkloads() {
  for (const bool reference : {false, true}) {
    for (const Workload& workload : kWorkloads) {
      const std::string name = std::string(workload.name) + (reference ? "/Reference" : "");
      benchmark::RegisterBenchmark(name.c_str(), VersusPython, workload, reference)
          ->UseManualTime()
          ->Iterations(reference ? 10 : 30)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterWorkloads();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
