// The ncurses back end on a real terminal: the demo program runs in a detached tmux
// pane; keys are sent with send-keys and the screen is read with capture-pane.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string RunShell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, got);
  pclose(pipe);
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process whose parent is `parent`, or 0.
pid_t ChildOf(pid_t parent) {
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  pid_t found = 0;
  while (const dirent* entry = readdir(proc)) {
    const std::string stat = ReadFile(std::string("/proc/") + entry->d_name + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state;
    int ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) {
      found = std::atoi(entry->d_name);
      break;
    }
  }
  closedir(proc);
  return found;
}

// One detached tmux server of our own with one 80 x 25 pane. The pane's shell saves
// the tty settings, runs the demo, saves its exit status and the settings again.
class DemoPane : public testing::Test {
 protected:
  void SetUp() override {
    if (RunShell("command -v tmux >/dev/null 2>&1 && echo yes") != "yes\n")
      GTEST_SKIP() << "tmux is not installed";
    char dir[] = "/tmp/kvterm-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    static int serial = 0;
    socket_ = "kvterm-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    unsetenv("TMUX");
    const std::string script = "ulimit -c 0; cd " + Quote(dir_) + " && stty -a > before; " +
                               TerminalType() + Quote(TERMINAL_DEMO) + "; echo $? > status.tmp; " +
                               "stty -a > after; mv status.tmp status; exec sleep 600";
    Tmux("new-session -d -x 80 -y 25 " + Quote("sh -c " + Quote(script)));
    Tmux("set -g escape-time 0");
    started_ = true;
    ASSERT_TRUE(WaitForScreen("События:")) << Capture();
  }

  void TearDown() override {
    if (started_) Tmux("kill-server");
    if (!dir_.empty()) RunShell("rm -rf " + Quote(dir_));
  }

  // A TERM=... assignment for the demo, or nothing for the pane's own type.
  virtual std::string TerminalType() const { return ""; }

  std::string Tmux(const std::string& args) {
    return RunShell("timeout 10 tmux -u -L " + socket_ + " -f /dev/null " + args +
                    " 2>&1 </dev/null");
  }
  std::string Capture() { return Tmux("capture-pane -p"); }
  // The screen with its colours, one SGR sequence per change: ESC [ 93;44m.
  std::string CaptureColours() {
    std::string screen = Tmux("capture-pane -p -e");
    for (std::size_t at; (at = screen.find("m\x1b[")) != std::string::npos;) {
      screen[at] = ';';
      screen.erase(at + 1, 2);
    }
    return screen;
  }
  std::string Flags() {
    return Tmux("display -p '#{alternate_on}#{mouse_button_flag}#{mouse_sgr_flag}#{cursor_flag}'");
  }

  static bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return true;
  }
  bool WaitForScreen(const std::string& text) {
    return WaitUntil([&] { return Capture().find(text) != std::string::npos; });
  }
  // The demo's exit status once the shell has noted it.
  std::string WaitForExit() {
    WaitUntil([&] { return access((dir_ + "/status").c_str(), F_OK) == 0; });
    return ReadFile(dir_ + "/status");
  }
  pid_t DemoPid() { return ChildOf(std::atoi(Tmux("display -p '#{pane_pid}'").c_str())); }
  // Sends `sig` to the demo; its exit status.
  std::string SignalDemo(int sig) {
    const pid_t demo = DemoPid();
    if (demo <= 0 || kill(demo, sig) != 0) return "no demo process";
    return WaitForExit();
  }

  void ExpectTerminalRestored() {
    EXPECT_EQ(ReadFile(dir_ + "/after"), ReadFile(dir_ + "/before"));
    EXPECT_NE(ReadFile(dir_ + "/after").find(" icanon"), std::string::npos);
    EXPECT_EQ(Flags(), "0001\n");  // normal screen, no mouse reports, cursor shown
  }

  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

TEST_F(DemoPane, ShowsCyrillicBoxDrawingAndPictures) {
  const std::string screen = Capture();
  EXPECT_NE(screen.find("Кириллица: АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"), std::string::npos);
  EXPECT_NE(screen.find(" ╔════"), std::string::npos);
  EXPECT_NE(screen.find("┌─┬─┐ ╔═╦═╗ ╒═╤═╕ ╓─╥─╖ ░▒▓█▄▌▐▀■"), std::string::npos);
  EXPECT_NE(screen.find("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"), std::string::npos);
  // The frame's right edge stands in one column on every row: every glyph is one cell.
  std::istringstream rows(screen);
  std::string row;
  int edges = 0;
  while (std::getline(rows, row))
    if (row.size() > 3 && (row.rfind("║") == row.size() - 3 || row.rfind("╗") == row.size() - 3))
      ++edges;
  EXPECT_EQ(edges, 5);
  EXPECT_EQ(Flags(), "1111\n");  // alternate screen, button-motion mouse in SGR, cursor
  // 16 text colours on 8 backgrounds: yellow on blue; black on colour F, whose
  // background shows light grey (the attribute's high bit brightens nothing).
  const std::string colours = CaptureColours();
  EXPECT_NE(colours.find("\x1b[93;44m 1 "), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[30;47m F "), std::string::npos) << colours;
}

class EightColourPane : public DemoPane {
  std::string TerminalType() const override { return "TERM=screen "; }
};

TEST_F(EightColourPane, ShowsBrightTextAsBoldAndBrightBackgroundsDark) {
  // White on black in bold; grey on dark grey as grey on black; black on white.
  const std::string colours = CaptureColours();
  EXPECT_NE(colours.find("\x1b[1;40m 0 "), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[0;37;40m 8 "), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[30;47m F "), std::string::npos) << colours;
}

TEST_F(DemoPane, FollowsTheTerminalSize) {
  Tmux("resize-window -x 100 -y 30");
  EXPECT_TRUE(WaitForScreen("Размер 100x30")) << Capture();
}

TEST_F(DemoPane, DeliversKeysMouseAndPaste) {
  const struct {
    const char* keys;
    const char* line;
  } cases[] = {
      {"Escape", "клавиша 011B сдвиг 00"},
      {"F1", "клавиша 3B00 сдвиг 00"},
      {"F9", "клавиша 4300 сдвиг 00"},
      {"S-Right", "клавиша 4D00 сдвиг 03"},
      {"C-Left", "клавиша 7300 сдвиг 04"},
      {"C-PPage", "клавиша 8400 сдвиг 04"},
      {"S-IC", "клавиша 0500 сдвиг 03"},
      {"C-q", "клавиша 1011 сдвиг 04"},
      {"M-ж", "клавиша 00A6 сдвиг 08 символ ж"},
      {"-l Ё", "клавиша 00F0 сдвиг 00 символ Ё"},
      {"-l '\x1b[<0;11;6M\x1b[<0;11;6m'", "мышь отпускание 10,5 кнопки 0"},
  };
  for (const auto& c : cases) {
    Tmux(std::string("send-keys ") + c.keys);
    EXPECT_TRUE(WaitForScreen(c.line)) << c.keys << "\n" << Capture();
  }
  EXPECT_NE(Capture().find("мышь нажатие 10,5 кнопки 1"), std::string::npos);
  Tmux("set-buffer " + Quote("ab\nвг"));
  Tmux("paste-buffer -p -r");
  EXPECT_TRUE(WaitForScreen("вставка 6 байт: ab♪◙вг")) << Capture();
  Tmux("send-keys M-x");
  EXPECT_EQ(WaitForExit(), "0\n");
  ExpectTerminalRestored();
}

class SignalPane : public DemoPane, public ::testing::WithParamInterface<int> {};

TEST_P(SignalPane, EndsWithTheTerminalRestored) {
  EXPECT_EQ(SignalDemo(GetParam()), "0\n");
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Termination, SignalPane, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST_F(DemoPane, RestoresTheTerminalOnACrash) {
  EXPECT_NE(SignalDemo(SIGSEGV), "0\n");
  ExpectTerminalRestored();
}

TEST_F(DemoPane, GivesTheTerminalBackWhileSuspended) {
  const pid_t demo = DemoPid();
  ASSERT_GT(demo, 0);
  ASSERT_EQ(kill(demo, SIGTSTP), 0);
  EXPECT_TRUE(WaitUntil([&] { return Flags() == "0001\n"; })) << Flags();
  ASSERT_EQ(kill(demo, SIGCONT), 0);
  EXPECT_TRUE(WaitUntil([&] { return Flags() == "1111\n"; })) << Flags();
  EXPECT_TRUE(WaitForScreen("Кириллица")) << Capture();
  Tmux("send-keys F2");
  EXPECT_TRUE(WaitForScreen("клавиша 3C00")) << Capture();
}

}  // namespace
