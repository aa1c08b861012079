// Runs the kvarelon-run binary as a child process, as a teacher's script would.
#pragma once

#include <string>
#include <vector>

namespace cli_test {

struct ProcessResult {
  int status = -1;  // exit status; -1 when the child did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs kvarelon-run with `args` in the directory `dir`, `input` as its standard input.
ProcessResult RunRunner(const std::vector<std::string>& args, const std::string& input,
                        const std::string& dir);

// A fresh empty directory for one test; removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  // Writes `bytes` to the file `name` inside the directory.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace cli_test
