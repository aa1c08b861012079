#include "framework/terminal/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "charset/cp866_table.h"
#include "charset/literal.h"
#include "charset/utf8.h"
#include "framework/terminal/clipboard_sequence.h"

// After our own headers: curses.h defines names such as OK and ERR.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace fw {
namespace {

constexpr std::string_view kNoTerminal = "Программе нужен терминал"_cp;

// Mouse reports with motion while a button is held, in SGR encoding; bracketed
// paste; Alt (Meta) sending ESC before the key, where xterm would set the eighth bit.
constexpr std::string_view kModesOn = "\x1b[?1002h\x1b[?1006h\x1b[?2004h\x1b[?1036h\x1b[?1039h";
constexpr std::string_view kModesOff = "\x1b[?1039l\x1b[?1036l\x1b[?2004l\x1b[?1006l\x1b[?1002l";

// The cursor-shape sequences (DECSCUSR) of terminals whose terminfo names one
// (Ss): a steady block, and the shape the terminal was set up with.
constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kUsualCursor = "\x1b[0 q";

// Terminal output is UTF-8 whatever the locale says; ncursesw writes in the
// encoding of LC_CTYPE, so that is set to a UTF-8 locale. True when one was found.
bool UseUtf8Locale() {
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", ""})
    if (std::setlocale(LC_CTYPE, name) && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
      return true;
  return false;
}

// A terminfo string without its padding marks ($<5>), fit to be written raw.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// Writes straight to the terminal, past ncurses (whose output is flushed by then).
void WriteRaw(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  // terminfo marks a name that is not a string capability with (char*)-1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::uint8_t ShiftStateOf(const Event& event) {
  if (event.what == evKeyDown) return event.keyDown.shiftState;
  if (event.what & evMouse) return event.mouse.shiftState;
  return 0;
}

}  // namespace

std::unique_ptr<NcursesTerminal> NcursesTerminal::Open(std::string& error) {
  std::unique_ptr<NcursesTerminal> terminal(new NcursesTerminal);
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool NcursesTerminal::Start(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    tty_ = std::fopen("/dev/tty", "r+e");
    if (!tty_) {
      error = kNoTerminal;
      return false;
    }
    inFd_ = outFd_ = fileno(tty_);
  }
  if (tcgetattr(inFd_, &shellModes_) != 0) {
    error = kNoTerminal;
    return false;
  }
  const bool utf8 = UseUtf8Locale();
  // Before ncurses starts, so that it leaves these signals to us.
  signals_ = std::make_unique<TerminalSignals>(outFd_, shellModes_);
  use_tioctl(TRUE);  // the size is the terminal's, even where LINES and COLUMNS are set
  screen_ = newterm(nullptr, tty_ ? tty_ : stdout, tty_ ? tty_ : stdin);
  if (!screen_) {
    const char* type = std::getenv("TERM");
    error =
        std::string("Неизвестный тип терминала: "_cp) + charset::Utf8ToCp866Lossy(type ? type : "");
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  typeahead(-1);  // we read the input ourselves; never hold output back for it
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  SetUpColors();
  SetUpGlyphs(utf8);
  cursorShapeKnown_ = Capability("Ss") != nullptr;
  signals_->SetRestoreBytes(RestoreBytes());
  shown_.Resize(Width(), Height());
  wrefresh(stdscr);
  WriteRaw(outFd_, kModesOn);
  return true;
}

NcursesTerminal::~NcursesTerminal() {
  if (screen_) {
    WriteRaw(outFd_, kModesOff);
    SetCursorShape(false);
    curs_set(1);
    endwin();
    delscreen(screen_);
  }
  signals_.reset();
  if (tty_) std::fclose(tty_);
}

void NcursesTerminal::SetUpColors() {
  depth_ = ColorDepth::None;
  if (!has_colors() || start_color() == ERR) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0: light grey on black
  if (COLORS >= 16 && COLOR_PAIRS >= PairCount(ColorDepth::Sixteen))
    depth_ = ColorDepth::Sixteen;
  else if (COLOR_PAIRS >= PairCount(ColorDepth::Eight))
    depth_ = ColorDepth::Eight;
  const auto pairs = static_cast<short>(PairCount(depth_));
  for (short pair = 1; pair < pairs; ++pair) {
    short foreground, background;
    PairColors(pair, depth_, foreground, background);
    init_pair(pair, foreground, background);
  }
}

// A glyph the terminal cannot show in one cell would shift the rest of its row;
// such glyphs, and everything beyond ASCII without a UTF-8 locale, show as '?'.
void NcursesTerminal::SetUpGlyphs(bool utf8) {
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    const auto glyph = static_cast<wchar_t>(charset::kCp866ToUnicode[code]);
    const bool fits = utf8 ? wcwidth(glyph) == 1 : glyph >= 0x20 && glyph < 0x7F;
    glyphs_[code] = fits ? glyph : L'?';
  }
}

// What puts the terminal back when the program cannot end normally: the modes we
// set off, plain colours, the cursor visible on the bottom row, the normal screen.
std::string NcursesTerminal::RestoreBytes() const {
  std::string bytes(kModesOff);
  if (cursorShapeKnown_) bytes += kUsualCursor;
  if (const char* sgr0 = Capability("sgr0")) bytes += WithoutPadding(sgr0);
  if (const char* cup = Capability("cup")) bytes += WithoutPadding(tiparm(cup, Height() - 1, 0));
  for (const char* name : {"cnorm", "rmkx", "rmcup"})
    if (const char* value = Capability(name)) bytes += WithoutPadding(value);
  return bytes;
}

int NcursesTerminal::Width() const { return COLS; }
int NcursesTerminal::Height() const { return LINES; }

bool NcursesTerminal::GetEvent(Event& event, int timeoutMs) {
  const std::uint64_t start = NowMs();
  for (bool first = true;; first = false) {
    if (CheckSignals()) return false;
    const std::uint64_t now = NowMs();
    parser_.Advance(now);
    if (parser_.Take(event)) {
      shiftState_ = ShiftStateOf(event);
      return true;
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      const std::uint64_t elapsed = now - start;
      if (elapsed >= static_cast<std::uint64_t>(timeoutMs) && !first) return false;
      wait = timeoutMs - static_cast<int>(std::min<std::uint64_t>(elapsed, timeoutMs));
    }
    const int deadline = parser_.MsUntilDeadline(now);
    if (deadline >= 0 && (wait < 0 || deadline < wait)) wait = deadline;
    WaitForInput(wait);
  }
}

bool NcursesTerminal::CheckSignals() {
  if (signals_->Closed()) return true;
  const bool suspended = signals_->TakeSuspend();
  if (suspended) Suspend();
  // After a suspension the size may have changed, and the screen must be redrawn.
  if (!signals_->TakeResize() && !suspended) return false;
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  redrawAll_ = true;
  resized_ = true;
  return true;
}

// The terminal goes back to the shell until the program is continued.
void NcursesTerminal::Suspend() {
  WriteRaw(outFd_, kModesOff);
  SetCursorShape(false);
  endwin();
  raise(SIGSTOP);
  wrefresh(stdscr);  // takes the terminal again
  WriteRaw(outFd_, kModesOn);
  cursorMode_ = -1;
}

void NcursesTerminal::WaitForInput(int timeoutMs) {
  pollfd fds[2] = {{signals_->WakeFd(), POLLIN, 0}, {inFd_, POLLIN, 0}};
  const nfds_t count = inputClosed_ ? 1 : 2;
  if (poll(fds, count, timeoutMs) <= 0) return;
  if (fds[0].revents) signals_->DrainWakeFd();  // the flags tell what came
  if (inputClosed_ || fds[1].revents == 0) return;
  char buffer[4096];
  const ssize_t got = read(inFd_, buffer, sizeof buffer);
  if (got > 0) {
    parser_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), NowMs());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputClosed_ = true;  // the terminal has gone away
    signals_->RequestTermination();
  }
}

bool NcursesTerminal::Resized() {
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

bool NcursesTerminal::InputPending() {
  // A request to end, to suspend or a resize counts as waiting input: the next
  // GetEvent acts on it, so a running algorithm that never waits still ends on
  // SIGTERM or SIGHUP, stops on SIGTSTP and is redrawn at the new size.
  if (parser_.HasEvent() || signals_->Closed() || signals_->RequestWaiting()) return true;
  // A running algorithm asks before every line; looking at the terminal at most
  // once a millisecond keeps that question from costing a system call per line.
  const std::uint64_t now = NowMs();
  if (now == lastPollMs_) return false;
  lastPollMs_ = now;
  WaitForInput(0);
  parser_.Advance(now);
  return parser_.HasEvent();
}

void NcursesTerminal::Show(const ScreenBuffer& screen) {
  if (shown_.Width() != Width() || shown_.Height() != Height()) {
    shown_.Resize(Width(), Height());
    redrawAll_ = true;
  }
  if (redrawAll_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const int width = std::min(screen.Width(), Width());
  const int height = std::min(screen.Height(), Height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell cell = screen.At(x, y);
      if (!redrawAll_ && cell == shown_.At(x, y)) continue;
      PutCell(x, y, cell);
      shown_.At(x, y) = cell;
    }
  }
  redrawAll_ = false;
  ShowCursor(screen);
  wrefresh(stdscr);
}

void NcursesTerminal::PutCell(int x, int y, Cell cell) {
  const CursesStyle style = StyleOf(cell.attr, depth_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  if (style.underline) attrs |= A_UNDERLINE;
  const wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, attrs, style.pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it) but is written.
  mvwadd_wch(stdscr, y, x, &glyph);
}

void NcursesTerminal::ShowCursor(const ScreenBuffer& screen) {
  const Point at = screen.cursor;
  const bool visible =
      screen.cursorVisible && screen.Inside(at.x, at.y) && at.x < Width() && at.y < Height();
  const int mode = !visible ? 0 : screen.cursorInsertShape ? 2 : 1;
  if (mode != cursorMode_) {
    curs_set(mode);
    cursorMode_ = mode;
  }
  if (visible) SetCursorShape(screen.cursorInsertShape);
  if (visible) wmove(stdscr, at.y, at.x);
}

void NcursesTerminal::SetCursorShape(bool block) {
  if (!cursorShapeKnown_ || block == blockCursor_) return;
  WriteRaw(outFd_, block ? kBlockCursor : kUsualCursor);
  blockCursor_ = block;
}

std::uint64_t NcursesTerminal::NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void NcursesTerminal::Delay(int ms) {
  if (ms <= 0) return;
  timespec rest{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {}
}

std::uint8_t NcursesTerminal::ShiftState() { return shiftState_; }

void NcursesTerminal::SetClipboard(std::string_view cp866) {
  WriteRaw(outFd_, ClipboardSequence(cp866));
}

bool NcursesTerminal::Closed() { return signals_->Closed(); }

}  // namespace fw
