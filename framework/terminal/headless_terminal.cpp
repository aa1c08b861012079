/*
 * Plays a terminal in memory: the feeding calls put events and size changes into one deque, and
 * the program draws them out through GetEvent and Resized. Sharing the deque keeps their order, so
 * an event behind a size change waits until Resized has taken that change, and the other way
 * round. Scripted steps run inside GetEvent when it may wait and the deque is empty. Show stores
 * the screen that the reading methods look at, in CP866 cells.
 */
#include "framework/terminal/headless_terminal.h"

#include "charset/utf8.h"
#include "framework/commands.h"
#include "framework/keys.h"

namespace fw {

HeadlessTerminal::HeadlessTerminal(int width, int height, ColorDepth colors_)
    : colors(colors_), width_(width), height_(height), shown_(width, height) {}

void HeadlessTerminal::Feed(const Event& event) { input_.push_back({false, 0, 0, event}); }

void HeadlessTerminal::Key(std::uint16_t keyCode, std::uint8_t shift) {
  Event e;
  e.what = evKeyDown;
  e.keyDown = {keyCode, shift};
  Feed(e);
}

void HeadlessTerminal::Type(std::string_view utf8) {
  bool dropped = false;
  // The conversion runs once, before the first key, so dropped is already settled here; one notice
  // follows all the keys, however many characters were lost.
  for (char c : charset::Utf8ToCp866Typed(utf8, dropped)) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == '\r' || ch == '\n') {
      Key(kbEnter);
    } else {
      Key(ch);
    }
  }
  if (dropped) FeedDropped();
}

void HeadlessTerminal::FeedDropped() {
  Event e;
  e.what = evBroadcast;
  e.message.command = cmCharacterDropped;
  Feed(e);
}

void HeadlessTerminal::AltKey(std::string_view utf8Letter) {
  const std::string cp = charset::Utf8ToCp866Lossy(utf8Letter);
  if (cp.empty()) return;
  const auto ch = static_cast<std::uint8_t>(cp[0]);
  const std::uint16_t code = AltKeyOf(ch);
  if (code != 0) {
    Key(code, kbAltShift);
  } else {
    Key(ch, kbAltShift);
  }
}

void HeadlessTerminal::Mouse(std::uint16_t what, int x, int y, std::uint8_t buttons) {
  Event e;
  e.what = what;
  e.mouse.where = {x, y};
  e.mouse.buttons = buttons;
  Feed(e);
}

void HeadlessTerminal::MouseDown(int x, int y, std::uint8_t buttons) {
  Mouse(evMouseDown, x, y, buttons);
}
void HeadlessTerminal::MouseMove(int x, int y, std::uint8_t buttons) {
  Mouse(evMouseMove, x, y, buttons);
}
void HeadlessTerminal::MouseUp(int x, int y) { Mouse(evMouseUp, x, y, 0); }

void HeadlessTerminal::Click(int x, int y) {
  MouseDown(x, y);
  MouseUp(x, y);
}

void HeadlessTerminal::Paste(std::string_view utf8) {
  Event e;
  e.what = evPaste;
  bool dropped = false;
  e.paste = charset::Utf8ToCp866Typed(utf8, dropped);
  Feed(e);
  if (dropped) FeedDropped();
}

// Width() and Height() keep their old values until Resized takes this entry, and the shown screen
// keeps its size until the next Show.
void HeadlessTerminal::ResizeTo(int width, int height) {
  input_.push_back({true, width, height, Event{}});
}

void HeadlessTerminal::Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

bool HeadlessTerminal::TakeResize() {
  if (input_.empty() || !input_.front().resize) return false;
  width_ = input_.front().width;
  height_ = input_.front().height;
  input_.pop_front();
  return true;
}

bool HeadlessTerminal::GetEvent(Event& event, int timeoutMs) {
  if (input_.empty() && timeoutMs != 0 && !steps_.empty()) {
    // The step leaves the queue before it runs, so it may itself call Then, and StepsLeft and
    // Closed no longer count it.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    // A 50 ms wait whose step fed nothing moves the clock by 50; a step that fed input ends the
    // wait at once, and a negative timeout adds no time.
    if (input_.empty() && timeoutMs > 0) now_ += static_cast<std::uint64_t>(timeoutMs);
  }
  if (input_.empty() || input_.front().resize) return false;
  event = std::move(input_.front().event);
  input_.pop_front();
  return true;
}

bool HeadlessTerminal::Resized() { return TakeResize(); }

bool HeadlessTerminal::InputPending() { return !input_.empty() && !input_.front().resize; }

void HeadlessTerminal::Show(const ScreenBuffer& screen) {
  shown_ = screen;
  ++showCount_;
}

// ---- Reading ------------------------------------------------------------------

std::string HeadlessTerminal::Text(int x, int y, int length) const {
  std::string cp;
  // Cells off the screen are skipped, so Text(78, 0, 5) on an 80-column screen gives two
  // characters.
  for (int i = x; i < x + length; ++i)
    if (shown_.Inside(i, y)) cp.push_back(static_cast<char>(shown_.At(i, y).ch));
  return charset::Cp866ToUtf8(cp);
}

std::string HeadlessTerminal::RowText(int y) const { return Text(0, y, shown_.Width()); }

std::uint8_t HeadlessTerminal::CharAt(int x, int y) const {
  return shown_.Inside(x, y) ? shown_.At(x, y).ch : 0;
}

std::uint8_t HeadlessTerminal::AttrAt(int x, int y) const {
  return shown_.Inside(x, y) ? shown_.At(x, y).attr : 0;
}

std::string HeadlessTerminal::Dump() const {
  std::string out;
  for (int y = 0; y < shown_.Height(); ++y) {
    if (y < 10) out += ' ';
    out += std::to_string(y);
    out += '|';
    out += RowText(y);
    out += "|\n";
  }
  return out;
}

Point HeadlessTerminal::Find(std::string_view utf8) const {
  const std::string needle = charset::Utf8ToCp866Lossy(utf8);
  if (needle.empty()) return {-1, -1};
  for (int y = 0; y < shown_.Height(); ++y) {
    // Both sides are compared in CP866, one byte per cell, so the byte position found is the
    // column; text that runs over a row's end is not found.
    std::string row;
    for (int x = 0; x < shown_.Width(); ++x) row.push_back(static_cast<char>(shown_.At(x, y).ch));
    const auto pos = row.find(needle);
    if (pos != std::string::npos) return {static_cast<int>(pos), y};
  }
  return {-1, -1};
}

}  // namespace fw
