// The back end for real terminals (xterm and its kin, tmux, the Linux console),
// built on ncursesw for output and the terminal's modes. Input is read as raw bytes
// and decoded by InputParser, so keys, mouse and paste come through one path.
//
// While it lives the terminal is in raw mode (Ctrl+C, Ctrl+S, Ctrl+Q reach the
// program), on the alternate screen, reports the mouse with motion while a button
// is held (SGR encoding) and brackets pasted text. Cells are written as UTF-8
// glyphs of their CP866 codes whatever the locale says. The terminal is put back
// when the object is destroyed, on exit(), on a crash and on a repeated
// SIGINT/SIGTERM/SIGHUP; the first one only sets Closed().
#pragma once

#include <termios.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/terminal/input_parser.h"
#include "framework/terminal/ncurses_colors.h"
#include "framework/terminal/ncurses_signals.h"
#include "framework/terminal/terminal.h"

struct screen;  // ncurses' SCREEN

namespace fw {

class NcursesTerminal final : public Terminal {
 public:
  // Takes over the controlling terminal (stdin and stdout, or /dev/tty when they are
  // redirected). On failure returns null and puts a CP866 message into `error`.
  static std::unique_ptr<NcursesTerminal> Open(std::string& error);
  ~NcursesTerminal() override;

  int Width() const override;
  int Height() const override;
  bool GetEvent(Event& event, int timeoutMs) override;
  bool Resized() override;
  bool InputPending() override;
  void Show(const ScreenBuffer& screen) override;
  std::uint64_t NowMs() override;
  void Delay(int ms) override;
  std::uint8_t ShiftState() override;
  void SetClipboard(std::string_view cp866) override;
  ColorDepth Colors() const override { return depth_; }
  bool Closed() override;

 private:
  NcursesTerminal() = default;
  bool Start(std::string& error);
  void SetUpColors();
  void SetUpGlyphs(bool utf8);
  std::string RestoreBytes() const;
  // Waits at most timeoutMs (negative: without limit) for input or a signal and
  // feeds what came to the parser.
  void WaitForInput(int timeoutMs);
  // Notices signals that came; true when GetEvent must return to its caller.
  bool CheckSignals();
  void Suspend();
  void PutCell(int x, int y, Cell cell);
  void ShowCursor(const ScreenBuffer& screen);
  // A block cursor (overwriting) or the terminal's usual one, where it can say.
  void SetCursorShape(bool block);

  FILE* tty_ = nullptr;  // /dev/tty when stdin or stdout is not the terminal
  int inFd_ = 0;
  int outFd_ = 1;
  termios shellModes_{};
  ::screen* screen_ = nullptr;
  std::unique_ptr<TerminalSignals> signals_;
  bool inputClosed_ = false;
  std::uint64_t lastPollMs_ = 0;  // when InputPending last looked at the terminal

  InputParser parser_;
  bool resized_ = false;
  std::uint8_t shiftState_ = 0;  // of the last event taken

  ColorDepth depth_ = ColorDepth::None;
  std::array<wchar_t, 256> glyphs_{};  // what each CP866 code shows as
  ScreenBuffer shown_{0, 0};           // what the terminal shows now
  bool redrawAll_ = true;
  int cursorMode_ = -1;            // curs_set() level last set
  bool cursorShapeKnown_ = false;  // the terminal takes the cursor-shape sequence
  bool blockCursor_ = false;       // the block shape is set
};

}  // namespace fw
