// The real kvarelon binary in a detached tmux session of its own (a private
// server socket), driven by keys and read back as the pane's text. Every tmux
// call runs under `timeout`, every wait has a deadline, and the server is
// killed with the session, so a test never hangs.
//
// The pane runs a small launcher in the test's directory: it prints BEFORE,
// runs kvarelon (its pid goes to the file "pid"), writes the exit status to
// "exit" and the terminal modes afterwards to "stty", prints AFTER, and waits.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class TmuxSession {
 public:
  // True when tmux can be run.
  static bool Available();

  // Starts kvarelon with `arguments` in a width x height pane whose current
  // directory is `dir`.
  TmuxSession(const std::string& dir, std::vector<std::string> arguments, int width = 80,
              int height = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }

  // tmux key names ("F2", "M-x", "Enter", "Escape", "Down").
  void Keys(std::initializer_list<std::string_view> keys);
  // Literal UTF-8 text, typed as it stands.
  void Type(std::string_view utf8);
  void Resize(int width, int height);
  // Closes the pane, as when the terminal window is closed.
  void ClosePane();
  // The newest tmux paste buffer: what a program put on the clipboard (OSC 52).
  std::string Buffer();

  // The pane's rows as UTF-8 (trailing spaces trimmed by tmux).
  std::vector<std::string> Rows();
  std::string Screen();  // all rows joined with '\n'
  // The rows with the terminal's colour sequences (SGR) kept in them.
  std::vector<std::string> RowsWithColours();
  // Waits until the pane shows `utf8` somewhere (or no longer shows it).
  bool WaitFor(std::string_view utf8, std::chrono::milliseconds limit = std::chrono::seconds(5));
  bool WaitGone(std::string_view utf8, std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Waits until the row shows `utf8`.
  bool WaitForRow(int row, std::string_view utf8,
                  std::chrono::milliseconds limit = std::chrono::seconds(5));

  // kvarelon's pid (0 until the launcher wrote it).
  int Pid();
  // Waits for kvarelon to end; its exit status, or -1 when it did not end in time.
  int WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The terminal modes after kvarelon ended ("stty -a").
  std::string ModesAfterExit() const;

 private:
  std::vector<std::string> Capture(bool colours);
  // Runs tmux on the private socket; returns its exit status (stdout in `out`).
  int Tmux(std::vector<std::string> arguments, std::string* out = nullptr);
  std::string File(std::string_view name) const;

  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

// The background colour (SGR 40-47, 100-107, or 49) in force where `text`
// first appears in a row with colour sequences; -1 when the text is not there.
int BackgroundAt(std::string_view row, std::string_view text);

// True while the process runs (a zombie waiting to be reaped counts as ended).
bool ProcessAlive(int pid);

// Reads a whole file as bytes ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);

}  // namespace e2e
