// The terminal input parser: a pure object fed the bytes read from the terminal and
// the time they arrived, producing framework events. It knows the xterm, tmux and
// Linux console key sequences, SGR and X10 mouse reports, bracketed paste and UTF-8
// text (mapped to CP866: typographic quotes, dashes and the ellipsis become their
// plain forms; other characters without a CP866 form are dropped, and a
// cmCharacterDropped broadcast says so). Terminal replies that are strings (OSC,
// DCS, APC, PM) are read up to their terminator and dropped, and so is a control
// sequence too long to be a key, up to its end: no part of a sequence is ever
// typed as text.
//
// A lone Escape is ambiguous: it may be the Esc key or the start of a sequence or of
// an Alt combination. It becomes the Esc key only when no further byte has come for
// kEscapeDelayMs; Escape followed by a key is that key with Alt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "framework/event.h"
#include "framework/terminal/input_keys.h"
#include "framework/terminal/input_mouse.h"

namespace fw {

class InputParser {
 public:
  static constexpr int kEscapeDelayMs = 40;
  // A paste or a terminal reply whose end never comes ends after this long without
  // input, or at once when a key's escape sequence or a mouse report arrives.
  static constexpr int kPasteQuietMs = 200;
  // A longer paste keeps its first bytes; no editor holds more.
  static constexpr std::size_t kMaxPasteBytes = 1 << 20;

  // Takes bytes read from the terminal at nowMs and decodes what is complete.
  void Feed(std::string_view bytes, std::uint64_t nowMs);

  // Lets time pass: settles an incomplete sequence that has waited long enough and
  // adds the mouse auto-repeat that is due.
  void Advance(std::uint64_t nowMs);

  // The oldest decoded event.
  bool Take(Event& event);
  bool HasEvent() const { return !events_.empty(); }

  // Milliseconds from nowMs until Advance() may add an event; -1 when nothing
  // waits for time.
  int MsUntilDeadline(std::uint64_t nowMs) const;

 private:
  // Each Decode function looks at the start of `in`, adds the events of one complete
  // unit and returns how many bytes it used. 0 means the unit is incomplete and
  // needs more bytes; with `force` (the wait is over) it is never 0.
  void Parse(bool force);
  std::size_t DecodeUnit(std::string_view in, bool force);
  std::size_t DecodeEscape(std::string_view in, bool force);
  std::size_t DecodeCsi(std::string_view in, bool force);
  std::size_t DecodeSs3(std::string_view in, bool force);
  std::size_t DecodeX10Mouse(std::string_view in, bool force);
  std::size_t CollectPaste(std::string_view in, bool force);
  std::size_t SkipString(std::string_view in, bool force);
  std::size_t SkipSequenceTail(std::string_view in, bool force);

  void HandleCsi(std::string_view params, char final);
  void HandleSgrMouse(std::string_view params, char final);
  void PushKey(KeyDownEvent key);
  void PushMouse(int code, int x, int y, bool release);
  void PushWheel(int direction, int x, int y);
  void PushModifiedChar(char32_t u, std::uint8_t shiftState);
  // Tells that typed or pasted characters without a CP866 form were dropped.
  void PushDropped();
  void FinishPaste();

  // What the bytes being read belong to.
  enum class Mode : std::uint8_t { keys, paste, string, sequenceTail };

  std::string pending_;            // bytes of an incomplete unit
  std::uint64_t lastInputMs_ = 0;  // when the latest bytes came
  Mode mode_ = Mode::keys;
  std::string pasteBytes_;  // the paste so far, as the terminal sent it (UTF-8)
  MouseTracker mouse_;
  std::deque<Event> events_;
};

}  // namespace fw
