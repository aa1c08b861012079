#include "framework/terminal/ncurses_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fw {
namespace {

// SIGQUIT ends the program as the others do, so that unsaved work is kept.
constexpr std::array<int, 4> kTerminationSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers need. Handlers run at any moment, so this is plain static data
// set before they are installed; they touch only it, write() and tcsetattr().
struct HandlerState {
  volatile sig_atomic_t active = 0;
  int ttyFd = -1;
  termios shellModes{};
  char restore[512] = {};
  std::size_t restoreLength = 0;
  int wakePipe[2] = {-1, -1};
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t suspend = 0;
  volatile sig_atomic_t terminate = 0;
  struct sigaction previous[NSIG] = {};
};

HandlerState handlerState;
bool exitHookRegistered = false;
alignas(16) char alternateStack[64 * 1024];

void RestoreTerminal() {
  if (!handlerState.active) return;
  handlerState.active = 0;
  ssize_t ignored = write(handlerState.ttyFd, handlerState.restore, handlerState.restoreLength);
  (void)ignored;
  tcsetattr(handlerState.ttyFd, TCSANOW, &handlerState.shellModes);
}

void Wake() {
  const int interruptedErrno = errno;  // the interrupted code may be about to read it
  const char byte = 0;
  ssize_t ignored = write(handlerState.wakePipe[1], &byte, 1);
  (void)ignored;
  errno = interruptedErrno;
}

// The signal goes on as if we had not been there.
void PassOn(int sig) {
  sigaction(sig, &handlerState.previous[sig], nullptr);
  raise(sig);  // delivered when the handler returns, the signal being blocked until then
}

void OnResize(int) {
  handlerState.resized = 1;
  Wake();
}

void OnSuspend(int) {
  handlerState.suspend = 1;
  Wake();
}

void OnTermination(int sig) {
  // Asked once already: the program did not stop in time. A hang-up comes more
  // than once when the terminal closes (to the pane's process and to the
  // foreground group), and nobody is left to be impatient: it never forces the
  // end, so that the unsaved text can still be written.
  if (handlerState.terminate && sig != SIGHUP) {
    RestoreTerminal();
    PassOn(sig);
    return;
  }
  handlerState.terminate = 1;
  Wake();
}

void OnCrash(int sig) {
  RestoreTerminal();
  PassOn(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, &handlerState.previous[sig]);
}

// A signal the program was started to ignore (nohup, a job without job control)
// stays ignored.
void InstallUnlessIgnored(int sig, void (*handler)(int), int flags) {
  Install(sig, handler, flags);
  if (handlerState.previous[sig].sa_handler == SIG_IGN)
    sigaction(sig, &handlerState.previous[sig], nullptr);
}

void UseAlternateStack() {
  // A stack overflow must still be able to restore the terminal. Keep a stack that
  // is already there (a sanitizer's, say).
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
}

bool TakeFlag(volatile sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

}  // namespace

TerminalSignals::TerminalSignals(int ttyFd, const termios& shellModes) {
  handlerState.ttyFd = ttyFd;
  handlerState.shellModes = shellModes;
  handlerState.restoreLength = 0;
  handlerState.resized = 0;
  handlerState.suspend = 0;
  handlerState.terminate = 0;
  if (pipe2(handlerState.wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    handlerState.wakePipe[0] = handlerState.wakePipe[1] = -1;
  handlerState.active = 1;
  if (!exitHookRegistered) {
    std::atexit(RestoreTerminal);
    exitHookRegistered = true;
  }
  UseAlternateStack();
  Install(SIGWINCH, OnResize, SA_RESTART);
  InstallUnlessIgnored(SIGTSTP, OnSuspend, SA_RESTART);
  for (const int sig : kTerminationSignals) InstallUnlessIgnored(sig, OnTermination, 0);
  for (const int sig : kCrashSignals) Install(sig, OnCrash, SA_ONSTACK);
}

TerminalSignals::~TerminalSignals() {
  handlerState.active = 0;  // the owner has restored the terminal itself
  for (const int sig : {SIGWINCH, SIGTSTP}) sigaction(sig, &handlerState.previous[sig], nullptr);
  for (const int sig : kTerminationSignals) sigaction(sig, &handlerState.previous[sig], nullptr);
  for (const int sig : kCrashSignals) sigaction(sig, &handlerState.previous[sig], nullptr);
  for (int& fd : handlerState.wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void TerminalSignals::SetRestoreBytes(std::string_view bytes) {
  // Blocked signals cannot see the bytes half written.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  handlerState.restoreLength = std::min(bytes.size(), sizeof handlerState.restore);
  std::memcpy(handlerState.restore, bytes.data(), handlerState.restoreLength);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

int TerminalSignals::WakeFd() const { return handlerState.wakePipe[0]; }

void TerminalSignals::DrainWakeFd() const {
  char buffer[64];
  const int fd = handlerState.wakePipe[0];
  while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {}
}

bool TerminalSignals::TakeResize() { return TakeFlag(handlerState.resized); }
bool TerminalSignals::TakeSuspend() { return TakeFlag(handlerState.suspend); }
bool TerminalSignals::RequestWaiting() const {
  return handlerState.resized || handlerState.suspend;
}

bool TerminalSignals::Closed() const { return handlerState.terminate != 0; }

void TerminalSignals::RequestTermination() { handlerState.terminate = 1; }

}  // namespace fw
