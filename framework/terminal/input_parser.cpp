#include "framework/terminal/input_parser.h"

#include <algorithm>
#include <array>

#include "charset/cp866_table.h"
#include "charset/utf8.h"
#include "framework/commands.h"
#include "framework/keys.h"

namespace fw {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBell = '\x07';
constexpr std::string_view kPasteEnd = "\x1b[201~";
// ESC \ (the string terminator) ends a string reply, and so does BEL after OSC.
constexpr char kStringEnd = '\\';
constexpr std::string_view kStringStops = "\x07\x1b";  // BEL, and ESC of ESC \ or of a key
// What follows ESC to start a string: OSC, DCS, APC, PM.
constexpr std::string_view kStringStarts = "]P_^";
// No key sequence is longer; a longer run of parameter bytes is noise.
constexpr std::size_t kMaxSequence = 32;

// Keys named by the final byte of CSI and SS3 sequences (ESC [ A, ESC O P, ESC [ 1;5C).
struct FinalKey {
  char final;
  NamedKey key;
};
constexpr FinalKey kFinalKeys[] = {
    {'A', NamedKey::Up},   {'B', NamedKey::Down}, {'C', NamedKey::Right}, {'D', NamedKey::Left},
    {'H', NamedKey::Home}, {'F', NamedKey::End},  {'P', NamedKey::F1},    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},   {'S', NamedKey::F4},
};

// Keys named by the number of a CSI n ~ sequence (ESC [ 5 ~, ESC [ 3;2 ~).
struct TildeKey {
  int number;
  NamedKey key;
};
constexpr TildeKey kTildeKeys[] = {
    {1, NamedKey::Home}, {2, NamedKey::Ins},  {3, NamedKey::Del},  {4, NamedKey::End},
    {5, NamedKey::PgUp}, {6, NamedKey::PgDn}, {7, NamedKey::Home}, {8, NamedKey::End},
    {11, NamedKey::F1},  {12, NamedKey::F2},  {13, NamedKey::F3},  {14, NamedKey::F4},
    {15, NamedKey::F5},  {17, NamedKey::F6},  {18, NamedKey::F7},  {19, NamedKey::F8},
    {20, NamedKey::F9},  {21, NamedKey::F10}, {23, NamedKey::F11}, {24, NamedKey::F12},
};

// Arrows with Shift (CSI a..d) and with Ctrl (SS3 a..d) as rxvt sends them.
constexpr NamedKey kRxvtArrows[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right, NamedKey::Left};

// F1-F5 on the Linux console: ESC [ [ A .. ESC [ [ E.
constexpr NamedKey kConsoleFunctionKeys[] = {NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F4,
                                             NamedKey::F5};

// What the keypad types in application mode: SS3 j .. SS3 y.
constexpr std::string_view kKeypadChars = "*+,-./0123456789";

bool FindFinalKey(char final, NamedKey& key) {
  for (const FinalKey& entry : kFinalKeys)
    if (entry.final == final) return key = entry.key, true;
  return false;
}

// Up to four numeric parameters separated by ';'; empty ones are 0.
struct Params {
  std::array<int, 4> value{};
  int count = 0;
};

Params ParseParams(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  params.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (params.count == static_cast<int>(params.value.size())) break;
      ++params.count;
    } else if (c >= '0' && c <= '9') {
      int& v = params.value[params.count - 1];
      v = std::min(v * 10 + (c - '0'), 99999);
    }
  }
  return params;
}

// The xterm modifier parameter (1 + Shift 1, Alt 2, Ctrl 4, Meta 8) as Shift state.
std::uint8_t ModifierShiftState(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  std::uint8_t state = 0;
  if (bits & 1) state |= kbShift;
  if (bits & (2 | 8)) state |= kbAltShift;
  if (bits & 4) state |= kbCtrlShift;
  return state;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The keys one typed character makes: usually one; the three dots of an
// ellipsis; none for bytes that make no key.
struct TypedKeys {
  std::array<KeyDownEvent, 3> keys;
  std::size_t count = 0;
  bool dropped = false;  // a character without a CP866 form or a plain one

  void Add(std::uint8_t byte) {
    if (count < keys.size() && ByteKey(byte, keys[count])) ++count;
  }
};

// Decodes one typed character at the start of `in`: an ASCII byte or a UTF-8
// sequence. Returns the bytes used (0: incomplete). Malformed UTF-8 and the
// pictures of the control codes (which would otherwise act as control keys) make
// no key; a typographic character without a CP866 form makes the keys of its
// plain form; any other such character makes none and is marked dropped.
std::size_t DecodeChar(std::string_view in, bool force, TypedKeys& typed) {
  const auto lead = static_cast<unsigned char>(in[0]);
  if (lead < 0x80) {
    typed.Add(lead);
    return 1;
  }
  const std::size_t length = Utf8Length(lead);
  if (length == 0) return 1;
  if (in.size() < length) {
    const bool wellFormedSoFar = std::all_of(in.begin() + 1, in.end(), [](char c) {
      return IsContinuation(static_cast<unsigned char>(c));
    });
    return wellFormedSoFar && !force ? 0 : 1;
  }
  std::size_t pos = 0;
  char32_t u;
  if (!charset::DecodeUtf8(in, pos, u)) return pos;
  const int code = charset::FindCp866(u);
  if (code >= 0x80) {
    typed.Add(static_cast<std::uint8_t>(code));
  } else if (code < 0) {
    const std::string_view plain = charset::PlainFormOf(u);
    for (char c : plain) typed.Add(static_cast<std::uint8_t>(c));
    typed.dropped = plain.empty();
  }
  return pos;
}

// Pasted UTF-8 text as CP866 with every line end (CR LF, CR or LF) as CR LF. Tabs
// stay; typographic characters become their plain forms; other control codes and
// their pictures go, and so do other characters without a CP866 form, which set
// `dropped`.
std::string PasteText(std::string_view utf8, bool& dropped) {
  std::string out;
  out.reserve(utf8.size());
  char32_t u;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!charset::DecodeUtf8(utf8, pos, u)) continue;
    if (u == '\r' || u == '\n') {
      if (u == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
      out += "\r\n";
    } else if (u == '\t') {
      out += '\t';
    } else if (const int code = charset::FindCp866(u); code >= 0x20 && code != 0x7F) {
      out += static_cast<char>(code);
    } else if (code < 0) {
      const std::string_view plain = charset::PlainFormOf(u);
      out += plain;
      dropped = dropped || plain.empty();
    }
  }
  return out;
}

}  // namespace

void InputParser::Feed(std::string_view bytes, std::uint64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastInputMs_ = nowMs;
  Parse(false);
}

void InputParser::Advance(std::uint64_t nowMs) {
  const int wait = mode_ == Mode::Keys ? kEscapeDelayMs : kPasteQuietMs;
  if ((!pending_.empty() || mode_ != Mode::Keys) &&
      nowMs - lastInputMs_ >= static_cast<std::uint64_t>(wait)) {
    Parse(true);
    if (mode_ == Mode::Paste) FinishPaste();
    mode_ = Mode::Keys;
  }
  mouse_.Advance(nowMs, events_);
}

bool InputParser::Take(Event& event) {
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  return true;
}

int InputParser::MsUntilDeadline(std::uint64_t nowMs) const {
  int best = mouse_.MsUntilDeadline(nowMs);
  if (!pending_.empty() || mode_ != Mode::Keys) {
    const std::uint64_t due = lastInputMs_ + (mode_ == Mode::Keys ? kEscapeDelayMs : kPasteQuietMs);
    const int ms = nowMs >= due ? 0 : static_cast<int>(due - nowMs);
    best = best < 0 ? ms : std::min(best, ms);
  }
  return best;
}

void InputParser::Parse(bool force) {
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(pos);
    std::size_t used;
    switch (mode_) {
      case Mode::Paste: used = CollectPaste(rest, force); break;
      case Mode::String: used = SkipString(rest, force); break;
      case Mode::SequenceTail: used = SkipSequenceTail(rest, force); break;
      default: used = DecodeUnit(rest, force); break;
    }
    if (used == 0) break;
    pos += used;
  }
  pending_.erase(0, pos);
}

std::size_t InputParser::DecodeUnit(std::string_view in, bool force) {
  if (in[0] == kEsc) return DecodeEscape(in, force);
  TypedKeys typed;
  const std::size_t used = DecodeChar(in, force, typed);
  for (std::size_t k = 0; k < typed.count; ++k) PushKey(typed.keys[k]);
  if (typed.dropped) PushDropped();
  return used;
}

std::size_t InputParser::DecodeEscape(std::string_view in, bool force) {
  if (in.size() == 1) {
    if (force) PushKey({kbEsc, 0});
    return force ? 1 : 0;
  }
  if (in.size() > 2 || !force) {
    if (in[1] == '[') return DecodeCsi(in, force);
    if (in[1] == 'O') return DecodeSs3(in, force);
    // A string reply comes in one piece; ESC ] or ESC P alone is Alt with the key.
    if (kStringStarts.find(in[1]) != std::string_view::npos) {
      if (in.size() == 2) return 0;
      mode_ = Mode::String;
      return 2;
    }
  }
  if (in[1] == kEsc) {  // Esc pressed twice: the second one starts afresh
    PushKey({kbEsc, 0});
    return 1;
  }
  // Alt with a key; also a bare ESC [ or ESC O that nothing followed.
  TypedKeys typed;
  const std::size_t used = DecodeChar(in.substr(1), force, typed);
  if (used == 0) return 0;
  if (typed.count > 0) PushKey(WithAlt(typed.keys[0]));
  return used + 1;
}

std::size_t InputParser::DecodeCsi(std::string_view in, bool force) {
  if (in.size() >= 3 && in[2] == 'M') return DecodeX10Mouse(in, force);
  if (in.size() >= 3 && in[2] == '[') {
    if (in.size() < 4) return force ? in.size() : 0;
    if (in[3] >= 'A' && in[3] <= 'E') PushKey(NamedKeyEvent(kConsoleFunctionKeys[in[3] - 'A'], 0));
    return 4;
  }
  std::size_t i = 2;
  while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3F) ++i;  // parameters
  const std::size_t paramsEnd = i;
  while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) ++i;  // intermediates
  if (i >= in.size()) {
    if (force) return i;
    if (i < kMaxSequence) return 0;
    mode_ = Mode::SequenceTail;  // a long reply: its rest is dropped as it comes
    return i;
  }
  const char final = in[i];
  if (final < 0x40 || final > 0x7E) return i;  // broken off: drop what came so far
  HandleCsi(in.substr(2, paramsEnd - 2), final);
  return i + 1;
}

void InputParser::HandleCsi(std::string_view params, char final) {
  if (!params.empty() && params[0] == '<') return HandleSgrMouse(params.substr(1), final);
  const Params p = ParseParams(params);
  const std::uint8_t shiftState = ModifierShiftState(p.value[1]);
  NamedKey key;
  if (final == 'u') return PushModifiedChar(static_cast<char32_t>(p.value[0]), shiftState);
  if (final == '~' && p.value[0] == 27 && p.count == 3) {
    return PushModifiedChar(static_cast<char32_t>(p.value[2]), shiftState);
  }
  if (final == '~') {
    if (p.value[0] == 200) {
      mode_ = Mode::Paste;
      return;
    }
    for (const TildeKey& entry : kTildeKeys)
      if (entry.number == p.value[0]) return PushKey(NamedKeyEvent(entry.key, shiftState));
  } else if (final == 'Z') {
    PushKey({kbShiftTab, static_cast<std::uint8_t>(shiftState | kbShift)});
  } else if (final >= 'a' && final <= 'd') {
    PushKey(NamedKeyEvent(kRxvtArrows[final - 'a'], kbShift));
  } else if (FindFinalKey(final, key)) {
    PushKey(NamedKeyEvent(key, shiftState));
  }
}

std::size_t InputParser::DecodeSs3(std::string_view in, bool force) {
  std::size_t i = 2;
  while (i < in.size() && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) ++i;
  if (i >= in.size()) return force || i >= kMaxSequence ? i : 0;
  const char final = in[i];
  // Old xterms put the modifier straight after ESC O (ESC O 5 P); newer ones as the
  // second parameter (ESC O 1;5 P).
  const Params p = ParseParams(in.substr(2, i - 2));
  const std::uint8_t shiftState = ModifierShiftState(p.value[p.count > 1 ? 1 : 0]);
  NamedKey key;
  KeyDownEvent typed;
  if (FindFinalKey(final, key)) {
    PushKey(NamedKeyEvent(key, shiftState));
  } else if (final >= 'a' && final <= 'd') {
    PushKey(NamedKeyEvent(kRxvtArrows[final - 'a'], kbCtrlShift));
  } else if (final == 'M') {
    PushKey({kbEnter, shiftState});
  } else if ((final >= 'j' && final <= 'y' && ByteKey(kKeypadChars[final - 'j'], typed)) ||
             (final == 'X' && ByteKey('=', typed))) {
    PushKey(typed);
  }
  return i + 1;
}

// ESC [ M b x y: the button and the cell, each as one byte offset by 32.
std::size_t InputParser::DecodeX10Mouse(std::string_view in, bool force) {
  if (in.size() < 6) return force ? in.size() : 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]) - 32; };
  const int code = byte(3);
  PushMouse(code, byte(4) - 1, byte(5) - 1, (code & 3) == 3);
  return 6;
}

// ESC [ < b ; x ; y M (press, motion) or m (release), cells counted from 1.
void InputParser::HandleSgrMouse(std::string_view params, char final) {
  if (final != 'M' && final != 'm') return;
  const Params p = ParseParams(params);
  PushMouse(p.value[0], p.value[1] - 1, p.value[2] - 1, final == 'm');
}

// A mouse report from its button code: bits 0-1 the button (3: none), 2 Shift,
// 3 Meta, 4 Ctrl, 5 motion, 6 the wheel (button 0 up, 1 down, 2 and 3 sideways).
void InputParser::PushMouse(int code, int x, int y, bool release) {
  if (code & 64) {
    if ((code & 2) == 0 && !release) PushWheel(code & 1 ? 1 : -1, x, y);
    return;
  }
  static constexpr std::uint8_t kButtons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
  MouseReport report;
  report.button = kButtons[code & 3];
  report.where = {std::max(x, 0), std::max(y, 0)};
  if (code & 4) report.shiftState |= kbShift;
  if (code & 8) report.shiftState |= kbAltShift;
  if (code & 16) report.shiftState |= kbCtrlShift;
  if (code & 32)
    report.kind = MouseReport::Motion;
  else if (release)
    report.kind = MouseReport::Release;
  else if (report.button == 0)
    return;  // a press of no button
  else
    report.kind = MouseReport::Press;
  mouse_.Report(report, lastInputMs_, events_);
}

// Pasted text holds no escape sequences: an ESC is the end marker, or the paste
// has lost its end marker and the ESC starts a key or a mouse report, which ends
// the paste and is read as what it is.
std::size_t InputParser::CollectPaste(std::string_view in, bool force) {
  const std::size_t esc = std::min(in.find(kEsc), in.size());
  const std::size_t room = kMaxPasteBytes - pasteBytes_.size();
  pasteBytes_.append(in.substr(0, std::min(esc, room)));
  if (esc == in.size()) {
    if (force) FinishPaste();
    return esc;
  }
  const std::string_view rest = in.substr(esc);
  if (rest.starts_with(kPasteEnd)) {
    FinishPaste();
    return esc + kPasteEnd.size();
  }
  if (kPasteEnd.starts_with(rest) && !force) return esc;  // the marker may be on its way
  FinishPaste();
  return esc + DecodeEscape(rest, force);
}

// The body of a string reply goes unread up to BEL or ESC \. Any other ESC means
// the terminator was lost, and starts a key.
std::size_t InputParser::SkipString(std::string_view in, bool force) {
  const std::size_t end = std::min(in.find_first_of(kStringStops), in.size());
  if (end == in.size()) {
    if (force) mode_ = Mode::Keys;
    return end;
  }
  if (in[end] == kBell) {
    mode_ = Mode::Keys;
    return end + 1;
  }
  if (end + 1 == in.size() && !force) return end;  // ESC: the terminator may follow
  mode_ = Mode::Keys;
  if (end + 1 < in.size() && in[end + 1] == kStringEnd) return end + 2;
  return end + DecodeEscape(in.substr(end), force);
}

// The rest of a control sequence too long to keep: parameters up to the final byte.
std::size_t InputParser::SkipSequenceTail(std::string_view in, bool force) {
  std::size_t i = 0;
  while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x3F) ++i;
  if (i == in.size()) {
    if (force) mode_ = Mode::Keys;
    return i;
  }
  mode_ = Mode::Keys;
  return in[i] >= 0x40 && in[i] <= 0x7E ? i + 1 : i;
}

void InputParser::FinishPaste() {
  mode_ = Mode::Keys;
  Event event;
  event.what = evPaste;
  bool dropped = false;
  event.paste = PasteText(pasteBytes_, dropped);
  pasteBytes_.clear();
  if (!event.paste.empty()) events_.push_back(std::move(event));
  if (dropped) PushDropped();
}

// A character with modifiers, as terminals report it when asked to tell every
// modifier (CSI code ; mod u, or CSI 27 ; mod ; code ~). With Ctrl a letter is
// the control code of the Latin letter on its key, so Ctrl works in the Russian
// layout too; with Alt it is the Alt key.
void InputParser::PushModifiedChar(char32_t u, std::uint8_t shiftState) {
  const int code = charset::FindCp866(u);
  if (code <= 0) return;
  const auto byte = static_cast<std::uint8_t>(code);
  KeyDownEvent key;
  const std::uint8_t latin = LatinLetterOfKey(byte);
  if ((shiftState & kbCtrlShift) && latin != 0) {
    if (!ByteKey(static_cast<std::uint8_t>(latin - '@'), key)) return;
  } else if (!ByteKey(byte, key)) {
    return;
  }
  if (shiftState & kbAltShift) key = WithAlt(key);
  PushKey(key);
}

void InputParser::PushDropped() {
  Event event;
  event.what = evBroadcast;
  event.message.command = cmCharacterDropped;
  events_.push_back(event);
}

void InputParser::PushWheel(int direction, int x, int y) {
  Event event;
  event.what = evMouseWheel;
  event.mouse.where = {std::max(x, 0), std::max(y, 0)};
  event.mouse.wheel = static_cast<std::int8_t>(direction);
  events_.push_back(event);
}

void InputParser::PushKey(KeyDownEvent key) {
  Event event;
  event.what = evKeyDown;
  event.keyDown = key;
  events_.push_back(event);
}

}  // namespace fw
