// libFuzzer target: the whole program on the headless screen, its run and step
// dialogs driven by a fuzzed script. The bytes up to the first NUL are the program
// text, pasted into the editor; the bytes after it are the script: F7 or F9, then
// actions one or a few bytes long (keys, typed input, clicks, drags of the split,
// resizes, the clock). A script action is handed to the program when it waits for
// input, and now and then while it runs, so a run takes steps between the keys.
//
// Nothing here chooses a menu, a file command or quits: the clicks keep off the
// menu bar, the window's top frame and the status line. The working directory is
// a fresh temporary one all the same.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/alg_app.h"
#include "framework/event.h"
#include "framework/terminal/headless_terminal.h"

namespace {

constexpr std::size_t kMaxProgram = 4096;  // well inside the editor's block
constexpr int kLooksPerAction = 4;         // a running program's looks between two actions

constexpr std::uint16_t kMoreKeys[] = {
    fw::kbHome, fw::kbEnd, fw::kbLeft, fw::kbRight, fw::kbUp, fw::kbDown,     fw::kbBack,
    fw::kbDel,  fw::kbIns, fw::kbPgUp, fw::kbPgDn,  fw::kbF1, fw::kbShiftTab, fw::kbSpace};
constexpr std::string_view kTyped = "0123456789-+.,:; eE\"";
constexpr std::string_view kNumbers[] = {"1",     "-3",  "12 5", "1.5", "0", "32767",
                                         "99999", "1e3", "2,5",  "abc", "",  "-0.25"};

class ScriptTerminal final : public fw::HeadlessTerminal {
 public:
  ScriptTerminal(std::string_view script, fw::ColorDepth colors)
      : fw::HeadlessTerminal(80, 25, colors), script_(script) {}

  bool GetEvent(fw::Event& event, int timeoutMs) override {
    if (Pending() == 0 && timeoutMs != 0) Release();
    return fw::HeadlessTerminal::GetEvent(event, timeoutMs);
  }
  // A running program looks for input between its batches of steps, each of
  // which takes about a millisecond: the clock moves on by one at every look.
  bool InputPending() override {
    Advance(1);
    if (Pending() == 0 && ++looks_ % kLooksPerAction == 0) Release();
    return fw::HeadlessTerminal::InputPending();
  }
  bool Closed() override { return script_.empty() && fw::HeadlessTerminal::Closed(); }

 private:
  std::uint8_t Next() {
    if (script_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(script_.front());
    script_.remove_prefix(1);
    return byte;
  }
  // A column; with the high bit set, the first or the last one.
  int X() {
    const std::uint8_t b = Next();
    const int width = std::max(Width(), 1);
    if (b & 0x80) return b & 1 ? width - 1 : 0;
    return b % width;
  }
  // Rows clear of the menu bar, the edit window's top frame and the status line.
  int Y() { return 2 + Next() % std::max(Height() - 3, 1); }

  void TypeText(std::string_view text) {
    for (const char c : text) Key(static_cast<std::uint8_t>(c));
  }

  // Feeds the events of the next action of the script.
  void Release() {
    if (script_.empty()) return;
    const std::uint8_t op = Next();
    switch (op & 0x0F) {
      case 0:
      case 1: Key(fw::kbEnter); break;
      case 2: Key(fw::kbEsc); break;
      case 3: Key(fw::kbTab); break;
      case 4: Key(kMoreKeys[Next() % std::size(kMoreKeys)]); break;
      case 5: Key(static_cast<std::uint8_t>(kTyped[Next() % kTyped.size()])); break;
      case 6:
        TypeText(kNumbers[Next() % std::size(kNumbers)]);
        Key(fw::kbEnter);
        break;
      case 7: {  // a drag, in a run dialog the border between the panels
        const int from = X(), to = X(), y = Y();
        MouseDown(from, y);
        MouseMove((from + to) / 2, y);
        MouseMove(to, y);
        if (op & 0x10) MouseUp(to, y);
        break;
      }
      case 8: {
        const int width = Next() % 161;
        ResizeTo(width, Next() % 61);
        break;
      }
      case 9: {
        const int x = X();
        Click(x, Y());
        break;
      }
      case 10: Key(fw::kbF7); break;
      case 11: Key(fw::kbF9); break;
      case 12: {
        const int x = X(), y = Y();
        Click(x, y);
        Click(x, y);
        break;
      }
      case 13: {
        const int x = X();
        MouseUp(x, Y());
        break;
      }
      case 14: Advance(Next() * 10u); break;
      default:
        for (int i = 0; i < 3; ++i) Key(fw::kbEnter);
        break;
    }
  }

  std::string_view script_;
  long looks_ = 0;
};

// The working directory of the whole fuzzing run, removed when it ends.
std::filesystem::path workingDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/kvarelon-ui-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) abort();
  workingDir = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(workingDir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(bytes.find('\0'), bytes.size());
  const std::string_view program = bytes.substr(0, std::min(split, kMaxProgram));
  const std::string_view script =
      split < bytes.size() ? bytes.substr(split + 1) : std::string_view();
  const std::uint8_t first = script.empty() ? 0 : static_cast<std::uint8_t>(script[0]);

  ScriptTerminal term(script.substr(script.empty() ? 0 : 1),
                      first & 2 ? fw::ColorDepth::None : fw::ColorDepth::Sixteen);
  fw::Event paste;
  paste.what = fw::evPaste;
  paste.paste = std::string(program);
  term.Feed(paste);
  term.Key(first & 1 ? fw::kbF7 : fw::kbF9);
  app::AlgApp app(term);
  app.Run();
  return 0;
}
