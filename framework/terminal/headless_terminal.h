// A terminal without a screen, for tests. The test feeds key, mouse, paste and
// resize input; the program takes it as from a real terminal. When the program
// is about to wait and nothing is fed, the next scripted step runs (it may look
// at the screen and feed more); when no step is left, the terminal reports
// Closed(), so every modal loop ends with cmCancel and
// Application::Run returns (feeding input again lets the program go on).
// The clock moves only when the test or the program says so: Delay advances it,
// and so does waiting while steps are left (by the wait's timeout).
//
// The screen a test reads is the one last shown (Show is what a real terminal
// would display).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "framework/terminal/terminal.h"

namespace fw {

class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(int width = 80, int height = 25,
                            ColorDepth colors = ColorDepth::Sixteen);

  // ---- Feeding input ---------------------------------------------------------
  void Feed(const Event& event);
  void Key(std::uint16_t keyCode, std::uint8_t shiftState = 0);
  // Types UTF-8 text as character keys (CP866 codes; '\r' or '\n' as Enter), as
  // the terminal back end does: typographic characters in their plain forms,
  // others without a CP866 form dropped and reported (cmCharacterDropped).
  void Type(std::string_view utf8);
  // Alt with a letter: a letter key's Alt scan code (Alt+X and Alt+Ч alike), any
  // other letter with kbAltShift and its CP866 code, as the terminal back end
  // sends them.
  void AltKey(std::string_view utf8Letter);
  void MouseDown(int x, int y, std::uint8_t buttons = mbLeftButton);
  void MouseMove(int x, int y, std::uint8_t buttons = mbLeftButton);
  void MouseUp(int x, int y);
  void Click(int x, int y);              // down and up at one place
  void Paste(std::string_view utf8);     // converted as Type converts
  void ResizeTo(int width, int height);  // reported at the next look at the input

  // A step to run when the program waits with nothing fed. Steps run in order.
  void Then(std::function<void()> step);
  bool StepsLeft() const { return !steps_.empty(); }
  // Input fed and not yet taken.
  std::size_t Pending() const { return input_.size(); }

  // ---- Reading the screen last shown -------------------------------------------
  const ScreenBuffer& Shown() const { return shown_; }
  std::string RowText(int y) const;  // UTF-8, the whole row
  std::string Text(int x, int y, int length) const;
  std::uint8_t CharAt(int x, int y) const;
  std::uint8_t AttrAt(int x, int y) const;
  // Top-left cell of the first place (row by row) showing the UTF-8 text, or {-1,-1}.
  Point Find(std::string_view utf8) const;
  int ShowCount() const { return showCount_; }
  // Every row, numbered, for failure messages.
  std::string Dump() const;

  // ---- Clock --------------------------------------------------------------------
  void Advance(std::uint64_t ms) { now_ += ms; }
  std::uint8_t shiftState = 0;  // what ShiftState() reports
  std::string clipboard;        // the text last offered to the terminal's clipboard
  ColorDepth colors;            // what Colors() reports

  // ---- Terminal ---------------------------------------------------------------
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool GetEvent(Event& event, int timeoutMs) override;
  bool Resized() override;
  bool InputPending() override;
  void Show(const ScreenBuffer& screen) override;
  std::uint64_t NowMs() override { return now_; }
  void Delay(int ms) override { now_ += ms > 0 ? static_cast<std::uint64_t>(ms) : 0; }
  std::uint8_t ShiftState() override { return shiftState; }
  void SetClipboard(std::string_view cp866) override { clipboard = cp866; }
  ColorDepth Colors() const override { return colors; }
  bool Closed() override { return input_.empty() && steps_.empty(); }

 private:
  void FeedDropped();
  struct Input {
    bool resize = false;
    int width = 0;
    int height = 0;
    Event event;
  };

  bool TakeResize();
  void Mouse(std::uint16_t what, int x, int y, std::uint8_t buttons);

  int width_;
  int height_;
  std::deque<Input> input_;
  std::deque<std::function<void()>> steps_;
  ScreenBuffer shown_;
  int showCount_ = 0;
  std::uint64_t now_ = 1000000;
};

}  // namespace fw
