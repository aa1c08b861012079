// The signals the terminal back end handles while it owns the terminal. Handlers
// only set flags, wake the input wait through a pipe, or put the terminal back:
//   SIGWINCH                  resize flag;
//   SIGTSTP                   suspend flag: the main loop puts the terminal back,
//                             stops the program and takes the terminal again;
//   SIGINT, SIGTERM, SIGHUP,  termination flag for the main loop; the same signal
//   SIGQUIT                   again (but SIGHUP) restores the terminal and ends the
//                             program;
//   SIGSEGV, SIGBUS, SIGFPE,  restore the terminal, then the signal goes on to the
//   SIGILL, SIGABRT           handler that was there before (or the default action).
// The terminal is also restored when the program calls exit() while it is owned.
#pragma once

#include <termios.h>

#include <string_view>

namespace fw {

class TerminalSignals {
 public:
  // Installs the handlers; `shellModes` are the tty settings to restore on `ttyFd`.
  // Only one object may exist at a time.
  TerminalSignals(int ttyFd, const termios& shellModes);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The bytes that put the terminal's screen modes back, written before the tty
  // settings are restored.
  void SetRestoreBytes(std::string_view bytes);

  // Readable when a signal has arrived; DrainWakeFd() empties it.
  int WakeFd() const;
  void DrainWakeFd() const;

  // True once after each resize, and after each request to suspend.
  bool TakeResize();
  bool TakeSuspend();
  // A resize or a request to suspend waits to be taken.
  bool RequestWaiting() const;
  bool Closed() const;
  // The terminal has gone away (its input ended): as good as SIGHUP.
  void RequestTermination();
};

}  // namespace fw
