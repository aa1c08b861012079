#include "cli/isolated_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cli/standard_streams.h"

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

// The descriptor the child writes its step count to.
constexpr int kResultFd = 3;

// One channel from a child: its standard output, its standard error or its result.
struct Channel {
  int fd = -1;
  std::string* bytes = nullptr;
  std::size_t limit = 0;
};

struct Child {
  std::size_t request = 0;
  pid_t pid = -1;
  Clock::time_point start;
  Channel channels[3];
};

// Puts `fd` at `target` in the child (closing what was there); only
// async-signal-safe calls.
void PutAt(int fd, int target) {
  if (fd != target && dup2(fd, target) < 0) _exit(127);
}

// The child: runs the program with its input and exits with the run's status.
[[noreturn]] void RunChild(const RunRequest& request, const IsolatedSettings& settings, int out,
                           int err, int result) {
  // The pipes are all above 2, so standard output and error take theirs first;
  // then every other descriptor goes (the other runs' pipes must close with
  // them), which also leaves room for the input file.
  PutAt(out, STDOUT_FILENO);
  PutAt(err, STDERR_FILENO);
  PutAt(result, kResultFd);
  close_range(kResultFd + 1, ~0U, 0);
  const int input = open(request.inputPath.empty() ? "/dev/null" : request.inputPath.c_str(),
                         O_RDONLY | O_NONBLOCK);
  if (input < 0) _exit(127);
  fcntl(input, F_SETFL, 0);  // the file is regular; read it normally
  PutAt(input, STDIN_FILENO);
  if (input != STDIN_FILENO) close(input);
  signal(SIGPIPE, SIG_DFL);  // a run whose output is no longer read ends at once
  // A backstop should the judge itself be gone: the run cannot go on for ever.
  const rlim_t cpu = static_cast<rlim_t>(settings.seconds) + 2;
  const rlimit cpuLimit{cpu, cpu};
  setrlimit(RLIMIT_CPU, &cpuLimit);

  StandardStreams streams(false);
  const HostSettings host{request.fileName, false, settings.maxSteps, settings.seed};
  const RunResult run = RunProgram(request.program, host, streams, streams);
  std::fflush(stdout);
  const std::string steps = std::to_string(run.steps);
  if (write(kResultFd, steps.data(), steps.size()) < 0) _exit(127);
  _exit(static_cast<int>(run.end));
}

bool Start(Child& child, const RunRequest& request, const IsolatedSettings& settings,
           RunRecord& record, std::string& result) {
  int pipes[3][2];
  for (int k = 0; k < 3; ++k)
    if (pipe2(pipes[k], O_CLOEXEC) != 0) {
      for (int j = 0; j < k; ++j) close(pipes[j][0]), close(pipes[j][1]);
      return false;
    }
  std::fflush(nullptr);  // nothing buffered is written twice
  child.start = Clock::now();
  child.pid = fork();
  if (child.pid == 0) RunChild(request, settings, pipes[0][1], pipes[1][1], pipes[2][1]);
  for (auto& p : pipes) close(p[1]);
  if (child.pid < 0) {
    for (auto& p : pipes) close(p[0]);
    return false;
  }
  // One byte more than is kept shows that a run wrote too much.
  child.channels[0] = {pipes[0][0], &record.out, kMaxRunOutput + 1};
  child.channels[1] = {pipes[1][0], &record.err, kMaxRunOutput + 1};
  child.channels[2] = {pipes[2][0], &result, 64};
  return true;
}

// Reads what a channel has; false when it reached its end or its limit.
bool Drain(Channel& channel) {
  char buffer[65536];
  const ssize_t got = read(channel.fd, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) return false;
  const std::size_t room = channel.limit - channel.bytes->size();
  channel.bytes->append(buffer, std::min(room, static_cast<std::size_t>(got)));
  return static_cast<std::size_t>(got) <= room;
}

bool Open(const Child& child) {
  for (const Channel& c : child.channels)
    if (c.fd >= 0) return true;
  return false;
}

void CloseChannels(Child& child) {
  for (Channel& c : child.channels)
    if (c.fd >= 0) close(c.fd), c.fd = -1;
}

// Waits for the ended child and fills in how it ended.
void Finish(Child& child, RunRecord& record, const std::string& result) {
  CloseChannels(child);
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
  record.seconds = std::chrono::duration<double>(Clock::now() - child.start).count();
  if (record.timedOut || record.outputCut) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 127) {
    record.exited = true;
    record.end = static_cast<RunEnd>(WEXITSTATUS(status));
    record.steps = std::strtoull(result.c_str(), nullptr, 10);
  } else {
    record.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
}

void Stop(Child& child) {
  kill(child.pid, SIGKILL);
  CloseChannels(child);
}

}  // namespace

std::vector<RunRecord> RunIsolated(const std::vector<RunRequest>& requests,
                                   const IsolatedSettings& settings, unsigned jobs) {
  std::vector<RunRecord> records(requests.size());
  std::vector<std::string> results(requests.size());  // each child's step count, as text
  std::vector<Child> running;
  std::size_t next = 0;
  const auto limit =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  while (next < requests.size() || !running.empty()) {
    while (next < requests.size() && running.size() < jobs) {
      Child child;
      child.request = next;
      if (Start(child, requests[next], settings, records[next], results[next])) {
        running.push_back(child);
      } else if (running.empty()) {  // nothing to wait for: this run cannot be made
        records[next].err = "не удалось запустить процесс";
      } else {
        break;  // out of processes or descriptors: start it once another run ends
      }
      ++next;
    }
    if (running.empty()) continue;
    // Wait for output or for the nearest time limit.
    std::vector<pollfd> fds;
    std::vector<Channel*> owners;
    Clock::time_point deadline = Clock::time_point::max();
    for (Child& child : running) {
      deadline = std::min(deadline, child.start + limit);
      for (Channel& c : child.channels)
        if (c.fd >= 0) {
          fds.push_back({c.fd, POLLIN, 0});
          owners.push_back(&c);
        }
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int timeout = static_cast<int>(std::clamp<long long>(wait.count(), 0, 1000));
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      for (Child& child : running) Stop(child);  // cannot wait for them: end them all
    }
    for (std::size_t k = 0; k < fds.size(); ++k)
      if (fds[k].revents != 0 && !Drain(*owners[k])) {  // its end, or its limit
        close(owners[k]->fd);
        owners[k]->fd = -1;
      }
    const Clock::time_point now = Clock::now();
    for (std::size_t k = 0; k < running.size();) {
      Child& child = running[k];
      RunRecord& record = records[child.request];
      if (record.out.size() > kMaxRunOutput || record.err.size() > kMaxRunOutput) {
        record.outputCut = true;
        record.out.resize(std::min(record.out.size(), kMaxRunOutput));
        record.err.resize(std::min(record.err.size(), kMaxRunOutput));
        Stop(child);
      } else if (now >= child.start + limit && Open(child)) {
        record.timedOut = true;
        Stop(child);
      }
      if (Open(child)) {
        ++k;
        continue;
      }
      Finish(child, record, results[child.request]);
      running[k] = running.back();
      running.pop_back();
    }
  }
  return records;
}

}  // namespace cli
