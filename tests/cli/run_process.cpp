/*
 * Starts the runner in a child process and collects what it printed and how it ended. RunRunner
 * puts the input into a file of a private ScratchDir, points the child's three standard streams at
 * files there and reads them back after the wait, so a large output cannot block the child as a
 * full pipe would. That directory is apart from the one the program runs in, so the stream files
 * do not appear among the test's files.
 */
#include "tests/cli/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cli_test {

namespace {

// Redirects `fd` of the child to `path`; only async-signal-safe calls.
void Redirect(int fd, const char* path, int flags) {
  const int file = open(path, flags, 0600);
  // 127 also stands for a failed chdir or execv, so a setup failure in the child shows as a wrong
  // status.
  if (file < 0 || dup2(file, fd) < 0) _exit(127);
  close(file);
}

}  // namespace

ProcessResult RunRunner(const std::vector<std::string>& args, const std::string& input,
                        const std::string& dir) {
  ScratchDir streams;
  const std::string in = streams.Path() + "/stdin";
  const std::string out = streams.Path() + "/stdout";
  const std::string err = streams.Path() + "/stderr";
  streams.Write("stdin", input);

  std::vector<std::string> argvText{KVARELON_RUN};
  argvText.insert(argvText.end(), args.begin(), args.end());
  // These pointers lead into argvText, which must not change from here on. Both vectors are built
  // before the fork because allocating in the child is not async-signal-safe.
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProcessResult result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    Redirect(0, in.c_str(), O_RDONLY);
    Redirect(1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    Redirect(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvarelon-cli-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty and the destructor deletes
  // nothing.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace cli_test
