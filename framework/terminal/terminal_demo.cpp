// A small program to try the terminal back end by hand: it shows Cyrillic letters,
// box-drawing and the screen-font pictures, the 16 colours, and describes every
// event it receives. Alt+X ends it.
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "framework/terminal/ncurses_terminal.h"

namespace {

// Draw lists these lines from row 12 down, so ten of them end at row 21 and leave the bottom row
// of a 24-row screen free for the size.
constexpr std::size_t kLogLines = 10;

// The text holds one byte per character, so each byte fills one cell. A cell outside the screen is
// skipped while x still advances, so the visible part of a clipped text keeps its place.
void PutText(fw::ScreenBuffer& screen, int x, int y, std::string_view text, std::uint8_t attr) {
  for (const char c : text) {
    if (screen.Inside(x, y)) screen.At(x, y) = {static_cast<std::uint8_t>(c), attr};
    ++x;
  }
}

// The right and bottom edges of r are exclusive, hence the - 1: {1, 2, 61, 8} draws columns 1 to
// 60 and rows 2 to 7. The last argument of put indexes glyphs: 0 to 3 are the corners, 4 the
// horizontal and 5 the vertical line.
void DrawFrame(fw::ScreenBuffer& screen, fw::Rect r, std::uint8_t attr) {
  const std::string_view glyphs = "╔╗╚╝═║"_cp;
  const auto put = [&](int x, int y, int k) {
    if (screen.Inside(x, y)) screen.At(x, y) = {static_cast<std::uint8_t>(glyphs[k]), attr};
  };
  for (int x = r.a.x + 1; x < r.b.x - 1; ++x) put(x, r.a.y, 4), put(x, r.b.y - 1, 4);
  for (int y = r.a.y + 1; y < r.b.y - 1; ++y) put(r.a.x, y, 5), put(r.b.x - 1, y, 5);
  put(r.a.x, r.a.y, 0);
  put(r.b.x - 1, r.a.y, 1);
  put(r.a.x, r.b.y - 1, 2);
  put(r.b.x - 1, r.b.y - 1, 3);
}

// digits is a minimum width filled with zeros, so Hex(0x1F, 4) gives 001F, while a larger value
// keeps all its digits.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string Number(int value) { return std::to_string(value); }

std::string DescribeMouse(const fw::Event& event) {
  // This is the fallback for an event that matches none of the three tests below.
  std::string_view kind = "повтор"_cp;
  if (event.what == fw::evMouseDown) kind = "нажатие"_cp;
  if (event.what == fw::evMouseUp) kind = "отпускание"_cp;
  if (event.what == fw::evMouseMove) kind = "движение"_cp;
  std::string text("мышь "_cp);
  text += kind;
  text += ' ' + Number(event.mouse.where.x) + ',' + Number(event.mouse.where.y);
  text += std::string(" кнопки "_cp) + Hex(event.mouse.buttons, 1);
  text += std::string(" сдвиг "_cp) + Hex(event.mouse.shiftState, 2);
  if (event.mouse.doubleClick) text += " двойной"_cp;
  return text;
}

std::string Describe(const fw::Event& event) {
  if (event.what == fw::evKeyDown) {
    std::string text = std::string("клавиша "_cp) + Hex(event.keyDown.keyCode, 4) +
                       std::string(" сдвиг "_cp) + Hex(event.keyDown.shiftState, 2);
    // Codes below 0x20 are control codes, so the line leaves out the character for them.
    if (event.keyDown.CharCode() >= 0x20)
      text += std::string(" символ "_cp) + static_cast<char>(event.keyDown.CharCode());
    return text;
  }
  if (event.what == fw::evPaste)
    return std::string("вставка "_cp) + Number(static_cast<int>(event.paste.size())) +
           std::string(" байт: "_cp) + event.paste;
  return DescribeMouse(event);
}

// Repaints every cell on each call, so nothing remains of log lines that have moved or dropped
// out. Rows that do not fit on a small screen are skipped by PutText.
void Draw(fw::ScreenBuffer& screen, const std::deque<std::string>& log) {
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = {' ', 0x17};
  for (int x = 0; x < screen.Width(); ++x) screen.At(x, 0) = {' ', 0x70};
  PutText(screen, 1, 0, "Кварелон: проверка терминала     Alt+X - выход"_cp, 0x70);
  DrawFrame(screen, {1, 2, 61, 8}, 0x1F);
  PutText(screen, 3, 3, "Кириллица: АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp, 0x1F);
  PutText(screen, 3, 4, "           абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp, 0x1F);
  PutText(screen, 3, 5, "Рамки: ┌─┬─┐ ╔═╦═╗ ╒═╤═╕ ╓─╥─╖ ░▒▓█▄▌▐▀■"_cp, 0x1F);
  PutText(screen, 3, 6, "Значки: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"_cp, 0x1F);
  // Each sample takes four columns. The high half of the attribute is the background and the low
  // half its complement, so the digit always differs in colour from its background: colour 1 gives
  // 0x1E at column 5.
  for (int color = 0; color < 16; ++color)
    PutText(screen, 1 + color * 4, 9, ' ' + Hex(color, 1) + "  ",
            static_cast<std::uint8_t>(color << 4 | (color ^ 0x0F)));
  PutText(screen, 1, 11, "События:"_cp, 0x1E);
  int y = 12;
  for (const std::string& line : log) PutText(screen, 3, y++, line, 0x1F);
  const std::string size =
      std::string("Размер "_cp) + Number(screen.Width()) + 'x' + Number(screen.Height());
  PutText(screen, 1, screen.Height() - 1, size, 0x1B);
  // The heading fills columns 1 to 8 of row 11, so the cursor stands one blank after it.
  screen.cursor = {10, 11};
  screen.cursorVisible = true;
}

}  // namespace

int main() {
  std::string error;
  auto terminal = fw::NcursesTerminal::Open(error);
  if (!terminal) {
    // The message arrives in CP866 and is converted because stderr is written directly, without
    // the terminal back end.
    std::fprintf(stderr, "%s\n", charset::Cp866ToUtf8(error).c_str());
    return 1;
  }
  fw::ScreenBuffer screen(terminal->Width(), terminal->Height());
  std::deque<std::string> log;
  for (;;) {
    Draw(screen, log);
    terminal->Show(screen);
    fw::Event event;
    // With no time limit, false means closed or resized. Closed must end the loop, since GetEvent
    // would then return false at once each time. Resized reports a change once, so the buffer is
    // resized here before the next Draw.
    if (!terminal->GetEvent(event, -1)) {
      if (terminal->Closed()) break;
      if (terminal->Resized()) screen.Resize(terminal->Width(), terminal->Height());
      continue;
    }
    if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbAltX) break;
    log.push_back(Describe(event));
    if (log.size() > kLogLines) log.pop_front();
  }
  return 0;
}
