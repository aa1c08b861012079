// What the framework needs from a terminal: its size, the next input event, a
// clock, and a way to show the in-memory screen. The ncurses back end serves real
// terminals; the headless back end serves tests (fed events, controlled clock).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/event.h"
#include "framework/screen_buffer.h"

namespace fw {

// The colours a terminal can show; the application chooses its palette by them.
enum class ColorDepth : std::uint8_t {
  None,     // monochrome: reverse video, bold and underline only
  Eight,    // 8 colours: bright text as bold, bright backgrounds as their dark colour
  Sixteen,  // 16 colours for text and background
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Current size in cells; the application follows changes at once.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Takes the next keyboard, mouse or paste event, waiting at most timeoutMs
  // (0: do not wait; negative: wait until there is one). Returns false when none
  // arrived. A terminal resize is reported by returning false with Resized() true.
  virtual bool GetEvent(Event& event, int timeoutMs) = 0;

  // True once after the terminal changed size.
  virtual bool Resized() = 0;

  // True when an input event is waiting, without taking it.
  virtual bool InputPending() = 0;

  // Sends the cells that changed since the last call, and the cursor.
  virtual void Show(const ScreenBuffer& screen) = 0;

  // Milliseconds on a monotonic clock, and a pause (the headless back end only
  // advances its clock).
  virtual std::uint64_t NowMs() = 0;
  virtual void Delay(int ms) = 0;

  // The keyboard's Shift state at this moment, as far as it is known.
  virtual std::uint8_t ShiftState() = 0;

  // Offers a CP866 text to the terminal's own clipboard, where it has one.
  virtual void SetClipboard(std::string_view /*cp866*/) {}
  virtual ColorDepth Colors() const { return ColorDepth::Sixteen; }

  // True once no more input will come and the program should end: the program was
  // asked to end (SIGINT, SIGTERM, SIGHUP), the terminal has gone away, or a test
  // script is done. GetEvent then returns false at once; the application ends
  // every modal loop with cmCancel and then its own loop.
  virtual bool Closed() { return false; }
};

}  // namespace fw
