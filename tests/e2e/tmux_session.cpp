/*
 * Drives a terminal program through the tmux command line and observes it from outside, through
 * pane captures and small files in the test's directory. Each operation builds an argument list,
 * Tmux puts the private socket and configuration in front, and RunProgram spawns the process and
 * gathers its output. The constructor writes the configuration and launcher before it starts the
 * session that uses them. The waits repeat a fresh capture or file read until a condition holds,
 * so nothing is cached between calls.
 */
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

constexpr std::string_view kToolTimeout = "5";  // seconds for any one tmux call
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Puts a text in single quotes for sh.
std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
      // added and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The environment without the variables of a tmux the tests may run inside.
std::vector<char*> CleanEnvironment() {
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "TMUX=", 5) == 0 || std::strncmp(*e, "TMUX_PANE=", 10) == 0) continue;
    // The pointers are borrowed from environ, so the list is good only while the environment stays
    // unchanged.
    env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

// Runs a program with stdin and stderr on /dev/null; its exit status (-1 when it
// could not be started). Its stdout goes to `out` when given.
int RunProgram(const std::vector<std::string>& argv, std::string* out) {
  int pipeFds[2] = {-1, -1};
  // Close-on-exec leaves the child only its copy on stdout; a stray write end in a longer-lived
  // process would hold back end of file.
  if (out && ::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (out) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env = CleanEnvironment();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must close first, or the read loop would never see end of file. Reading
  // comes before waitpid because a child that fills the pipe blocks until someone drains it.
  if (out) {
    ::close(pipeFds[1]);
    if (spawned == 0) {
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out->append(buffer, n);
    }
    ::close(pipeFds[0]);
  }
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  // A call cut off by `timeout` shows up as its non-zero status; death by a signal gives -1, like
  // a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Asks `done` every few milliseconds until it answers true or the time is up.
template <class Condition>
bool PollUntil(std::chrono::milliseconds limit, Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so it runs at least once even with a limit of zero,
  // and once more after the last sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

std::string UniqueSocketName() {
  // The pid separates test processes running side by side, the counter the sessions within one
  // process.
  static std::atomic<int> counter{0};
  return "kvarelon-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

int BackgroundAt(std::string_view row, std::string_view text) {
  const std::size_t end = row.find(text);
  if (end == std::string_view::npos) return -1;
  // 49 is the default background. For a row ESC[1;44mabESC[0mcd, "ab" gives 44 (the 1 is ignored)
  // and "cd" gives 49 again after the reset.
  int background = 49;
  for (std::size_t i = 0; i < end; ++i) {
    if (row[i] != '\x1b' || i + 1 >= end || row[i + 1] != '[') continue;
    const std::size_t stop = row.find('m', i);
    if (stop == std::string_view::npos || stop > end) break;
    std::istringstream params(std::string(row.substr(i + 2, stop - i - 2)));
    for (std::string p; std::getline(params, p, ';');) {
      const int code = p.empty() ? 0 : std::atoi(p.c_str());
      // Without this stop, the palette index in 48;5;44 would be taken for background 44.
      if (code == 38 || code == 48) break;  // an extended colour: the rest are its numbers
      if (code == 0 || code == 49 || (code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
        background = code == 0 ? 49 : code;
      }
    }
    i = stop;
  }
  return background;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool ProcessAlive(int pid) {
  const std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
  // The state letter follows the parenthesised command name, which may itself contain ") ", so the
  // last match counts: "42 (a) b) Z 1" yields Z. A vanished process has no stat file and reads as
  // empty.
  const std::size_t at = stat.rfind(") ");
  return !stat.empty() && !(at != std::string::npos && stat[at + 2] == 'Z');
}

bool TmuxSession::Available() {
  return RunProgram({"timeout", std::string(kToolTimeout), "tmux", "-V"}, nullptr) == 0;
}

TmuxSession::TmuxSession(const std::string& dir, std::vector<std::string> arguments, int width,
                         int height)
    : dir_(dir), socket_(UniqueSocketName()) {
  // No escape delay lets a lone Escape through at once, no status line leaves the pane its full
  // height, and set-clipboard lets OSC 52 text reach Buffer().
  std::ofstream(File("tmux.conf")) << "set -g escape-time 0\n"
                                      "set -g status off\n"
                                      "set -g set-clipboard on\n"
                                      "set -g default-terminal tmux-256color\n";
  // The quoted words become "$@" of an inner sh, which records its own pid and then execs the
  // program, so the pid stays valid. "pid" and "exit" are renamed into place, so a reader never
  // sees them half written. "exit" comes after "stty", so the modes are complete once WaitForExit
  // succeeds.
  std::string command = ShellQuoted(KVARELON_BINARY);
  for (const std::string& a : arguments) command.append(" ").append(ShellQuoted(a));
  // The program's settings live in the test's directory, not the user's.
  std::ofstream(File("launch.sh"))
      << "cd " << ShellQuoted(dir) << "\n"
      << "export XDG_CONFIG_HOME=" << ShellQuoted(File("config")) << "\n"
      << "printf 'BEFORE\\n'\n"
      << "sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec \"$@\"' sh " << command << "\n"
      << "status=$?\n"
      << "stty -a > stty 2>&1\n"
      << "echo $status > exit.tmp && mv exit.tmp exit\n"
      << "printf 'AFTER\\n'\n"
      << "exec sleep 600\n";
  started_ = Tmux({"new-session", "-d", "-s", "kv", "-x", std::to_string(width), "-y",
                   std::to_string(height), "sh " + ShellQuoted(File("launch.sh"))}) == 0;
}

TmuxSession::~TmuxSession() {
  // 0 means no pid was recorded; it must not reach kill, where 0 addresses the test's own process
  // group.
  const int pid = Pid();
  Tmux({"kill-server"});
  // A program that failed to end on the hang-up must not outlive its test.
  if (pid > 0 && ProcessAlive(pid)) ::kill(pid, SIGKILL);
}

int TmuxSession::Tmux(std::vector<std::string> arguments, std::string* out) {
  // These options must precede the tmux command. The configuration is read only by the call that
  // starts the server.
  std::vector<std::string> argv{"timeout", std::string(kToolTimeout), "tmux", "-u", "-L", socket_,
                                "-f",      File("tmux.conf")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, out);
}

std::string TmuxSession::File(std::string_view name) const {
  return dir_ + "/" + std::string(name);
}

void TmuxSession::Keys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "kv"};
  for (const std::string_view k : keys) arguments.emplace_back(k);
  Tmux(arguments);
}

void TmuxSession::Type(std::string_view utf8) {
  // With -l, "Enter" is typed as five letters, where Keys would press the key.
  Tmux({"send-keys", "-t", "kv", "-l", std::string(utf8)});
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", "kv", "-x", std::to_string(width), "-y", std::to_string(height)});
}

void TmuxSession::ClosePane() { Tmux({"kill-pane", "-t", "kv"}); }

std::string TmuxSession::Buffer() {
  std::string text;
  Tmux({"show-buffer"}, &text);
  return text;
}

std::vector<std::string> TmuxSession::Rows() { return Capture(false); }

std::vector<std::string> TmuxSession::RowsWithColours() { return Capture(true); }

std::vector<std::string> TmuxSession::Capture(bool colours) {
  std::string text;
  std::vector<std::string> arguments{"capture-pane", "-p", "-t", "kv"};
  if (colours) arguments.emplace_back("-e");
  Tmux(arguments, &text);
  std::vector<std::string> rows;
  std::istringstream in(text);
  // Blank rows stay as empty strings, so an index is the pane row counted from 0: "a\n\nb\n" gives
  // three rows.
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

std::string TmuxSession::Screen() {
  std::string all;
  for (const std::string& row : Rows()) all += row + "\n";
  return all;
}

bool TmuxSession::WaitFor(std::string_view utf8, std::chrono::milliseconds limit) {
  // Rows are joined with '\n', so text wrapped across two rows does not match.
  return PollUntil(limit, [&] { return Screen().find(utf8) != std::string::npos; });
}

bool TmuxSession::WaitGone(std::string_view utf8, std::chrono::milliseconds limit) {
  // An empty capture satisfies this at once, as after ClosePane.
  return PollUntil(limit, [&] { return Screen().find(utf8) == std::string::npos; });
}

bool TmuxSession::WaitForRow(int row, std::string_view utf8, std::chrono::milliseconds limit) {
  return PollUntil(limit, [&] {
    const std::vector<std::string> rows = Rows();
    return row < static_cast<int>(rows.size()) && rows[row].find(utf8) != std::string::npos;
  });
}

int TmuxSession::Pid() {
  const std::string text = ReadFileBytes(File("pid"));
  return text.empty() ? 0 : std::atoi(text.c_str());
}

int TmuxSession::WaitForExit(std::chrono::milliseconds limit) {
  std::string text;
  // The lambda keeps its last read in `text`, which is parsed below. Shell statuses are never
  // negative, so -1 is unambiguous.
  if (!PollUntil(limit, [&] { return !(text = ReadFileBytes(File("exit"))).empty(); })) return -1;
  return std::atoi(text.c_str());
}

std::string TmuxSession::ModesAfterExit() const { return ReadFileBytes(File("stty")); }

}  // namespace e2e
