// The whole program under random input: from fixed seeds, thousands of keys,
// mouse actions, pastes and terminal resizes of the kinds pupils produce, with
// the clock moved by the test. After each sequence the program must still
// answer (the mouse let go, Esc a bounded number of times, Alt+X and "No" to
// the save question end it), and the editor's text must keep its layout and
// stay within its block. A loop that stops taking input shows as a failure
// after a bounded number of looks at the terminal, not as a stuck test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "app/alg_app.h"
#include "app/file_commands.h"
#include "charset/literal.h"
#include "editor/editor_state.h"
#include "framework/application.h"
#include "framework/file_dialog.h"
#include "framework/terminal/headless_terminal.h"
#include "framework/terminal/input_keys.h"
#include "tests/app/sandbox.h"
#include "tests/editor/buffer_fixture.h"

namespace app::test {
namespace {

// A small valid program that reads two numbers (a run waits for the pupil's
// input), as a terminal pastes it: CP866 with CR LF.
std::string GcdProgram() {
  return std::string(
      "алг нод(арг цел a, b)\r\n"
      "нач\r\n"
      "  вывод(\"Введите два натуральных числа:\")\r\n"
      "  ввод(a, b)\r\n"
      "  нц пока a <> b\r\n"
      "    если a > b\r\n"
      "    то a := a - b\r\n"
      "    иначе b := b - a\r\n"
      "    все\r\n"
      "  кц\r\n"
      "  вывод(\"НОД = \", a)\r\n"
      "кон\r\n"_cp);
}

// Terminal sizes tried besides random ones.
constexpr fw::Point kSizes[] = {{1, 1}, {20, 5}, {80, 25}, {132, 50}, {220, 80}, {2, 30}, {79, 3}};

constexpr fw::NamedKey kMoveKeys[] = {
    fw::NamedKey::Up,   fw::NamedKey::Down, fw::NamedKey::Left, fw::NamedKey::Right,
    fw::NamedKey::Home, fw::NamedKey::End,  fw::NamedKey::PgUp, fw::NamedKey::PgDn,
};
constexpr fw::NamedKey kCommandKeys[] = {fw::NamedKey::F2, fw::NamedKey::F3, fw::NamedKey::F7,
                                         fw::NamedKey::F9, fw::NamedKey::F10};
constexpr fw::NamedKey kOtherKeys[] = {fw::NamedKey::F1, fw::NamedKey::F4, fw::NamedKey::F5,
                                       fw::NamedKey::F6, fw::NamedKey::F8, fw::NamedKey::Ins};

// Letters typed after the Ctrl+Q and Ctrl+K prefixes.
constexpr std::string_view kPrefixLetters = "abcdefhklrsvyqx";
// Printable ASCII a pupil types, without the characters that would make file
// names absolute or lead them into other directories.
constexpr std::string_view kTyped =
    " !\"#$%&'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}";

// A terminal whose pupil types whenever the program looks for input: while it
// waits, and now and then while it runs without waiting. Each look is counted.
// File dialogs that list a directory outside the sandbox get Esc for any input.
class MonkeyTerminal : public RandomInputTerminal {
 public:
  MonkeyTerminal(unsigned seed, int actions, long lookLimit, std::filesystem::path sandbox)
      : RandomInputTerminal(lookLimit, std::move(sandbox), "last actions:"),
        rng_(seed),
        actionsLeft_(actions) {}

  // Every random action fed and the closing keys after them.
  bool Finished() const { return actionsLeft_ == 0 && closingFed_; }

  bool GetEvent(fw::Event& event, int timeoutMs) override {
    if (Look()) return false;
    if (Pending() == 0 && timeoutMs != 0) {
      if (timeoutMs > 0 && !Finished() && Chance(4)) {  // the pupil pauses
        Advance(static_cast<std::uint64_t>(timeoutMs));
        return false;
      }
      Generate();
      Advance(Pick({0, 5, 30, 120, 450, 2000}));
    }
    if (!fw::HeadlessTerminal::GetEvent(event, 0)) return false;
    if (KeepInSandbox(event)) Note("Esc instead, in a file dialog outside the sandbox");
    return true;
  }
  // Once hung it reports input, as a closed real terminal does, so every loop
  // that looks finds the terminal closed.
  bool InputPending() override {
    if (Look()) return true;
    if (Pending() == 0 && !Finished()) {
      Advance(1);
      if (++busyLooks_ % 64 == 0) Generate();
    }
    return fw::HeadlessTerminal::InputPending();
  }
  bool Closed() override { return hung_ || (Finished() && Pending() == 0); }

 private:
  bool Chance(int n) { return Below(n) == 0; }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  template <class T, std::size_t N>
  const T& Of(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }
  std::uint64_t Pick(std::initializer_list<std::uint64_t> items) {
    return items.begin()[Below(static_cast<int>(items.size()))];
  }

  void Press(fw::KeyDownEvent key) {
    fw::Event e;
    e.what = fw::evKeyDown;
    e.keyDown = key;
    Feed(e);
    char text[48];
    snprintf(text, sizeof text, "key %04X shift %02X", key.keyCode, key.shiftState);
    Note(text);
  }
  void PressByte(std::uint8_t byte) {
    fw::KeyDownEvent key;
    if (fw::ByteKey(byte, key)) Press(key);
  }
  std::uint8_t Letter() {
    if (Chance(2)) return static_cast<std::uint8_t>('a' + Below(26) - (Chance(4) ? 32 : 0));
    // CP866 letters: А..п, р..я, Ё ё
    const int i = Below(66);
    if (i < 48) return static_cast<std::uint8_t>(0x80 + i);
    if (i < 64) return static_cast<std::uint8_t>(0xE0 + i - 48);
    return static_cast<std::uint8_t>(0xF0 + i - 64);
  }

  fw::Point Cell() {
    // Now and then a cell of the size before the last resize, as input sent
    // before the terminal told of the change.
    const fw::Point size = Chance(20) ? previousSize_ : size_;
    return {Below(std::max(size.x, 1)), Below(std::max(size.y, 1))};
  }
  void Mouse(std::uint16_t what, fw::Point at, std::uint8_t buttons) {
    fw::Event e;
    e.what = what;
    e.mouse.where = at;
    e.mouse.buttons = buttons;
    e.mouse.shiftState = shiftState;
    Feed(e);
    char text[48];
    snprintf(text, sizeof text, "mouse %X at %d,%d buttons %X", what, at.x, at.y, buttons);
    Note(text);
  }

  void PasteBytes(std::string bytes, std::string_view what) {
    fw::Event e;
    e.what = fw::evPaste;
    Note("paste " + std::string(what) + " of " + std::to_string(bytes.size()));
    e.paste = std::move(bytes);
    Feed(e);
  }
  std::string RandomText(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
      const int kind = Below(10);
      if (kind == 0) {
        text += "\r\n";
      } else if (kind < 5) {
        text.push_back(static_cast<char>(Letter()));
      } else {
        text.push_back(kTyped[Below(static_cast<int>(kTyped.size()))]);
      }
    }
    return text;
  }
  void Paste() {
    switch (Below(6)) {
      case 0:
      case 1:
      case 2: PasteBytes(GcdProgram(), "program"); break;
      case 3: PasteBytes(RandomText(1 + Below(60)), "text"); break;
      case 4: {  // any bytes, tabs and bare line ends included
        std::string bytes;
        for (int n = 1 + Below(40); n > 0; --n) {
          char c = static_cast<char>(Below(256));
          if (c == '/' || c == '\\' || c == '~') c = '\t';
          bytes.push_back(c);
        }
        PasteBytes(bytes, "bytes");
        break;
      }
      default: PasteBytes(RandomText(4000 + Below(14000)), "long text"); break;
    }
  }

  void Resize() {
    const fw::Point size = Chance(2) ? Of(kSizes) : fw::Point{1 + Below(230), 1 + Below(90)};
    previousSize_ = size_;
    size_ = size;
    ResizeTo(size.x, size.y);
    Note("resize " + std::to_string(size.x) + "x" + std::to_string(size.y));
  }

  void Act() {
    shiftState = 0;
    const int roll = Below(100);
    if (roll < 28) {
      PressByte(Letter());
    } else if (roll < 34) {
      PressByte(static_cast<std::uint8_t>(kTyped[Below(static_cast<int>(kTyped.size()))]));
    } else if (roll < 48) {
      constexpr std::uint8_t kEditBytes[] = {0x0D, 0x0D, 0x0D, 0x08, 0x08, 0x1B, 0x09};
      PressByte(Of(kEditBytes));
    } else if (roll < 50) {
      Press(fw::NamedKeyEvent(fw::NamedKey::Del, 0));
    } else if (roll < 60) {
      Press(fw::NamedKeyEvent(Of(kMoveKeys), 0));
    } else if (roll < 63) {
      shiftState = fw::kbLeftShift;
      Press(fw::NamedKeyEvent(Of(kMoveKeys), shiftState));
    } else if (roll < 69) {
      Press(fw::NamedKeyEvent(Of(kCommandKeys), 0));
    } else if (roll < 70) {
      Press(fw::NamedKeyEvent(Of(kOtherKeys), Chance(3) ? fw::kbCtrlShift : 0));
    } else if (roll < 74) {
      fw::KeyDownEvent key;
      fw::ByteKey(Chance(5) ? static_cast<std::uint8_t>('0' + Below(10)) : Letter(), key);
      Press(fw::WithAlt(key));
    } else if (roll < 77) {
      PressByte(static_cast<std::uint8_t>(1 + Below(26)));
    } else if (roll < 80) {
      PressByte(Chance(2) ? 0x11 : 0x0B);  // Ctrl+Q, Ctrl+K
      const char next = kPrefixLetters[Below(static_cast<int>(kPrefixLetters.size()))];
      PressByte(static_cast<std::uint8_t>(Chance(2) ? next : next - 'a' + 1));
    } else if (roll < 87) {
      const fw::Point at = Cell();
      Mouse(fw::evMouseDown, at, fw::mbLeftButton);
      Mouse(fw::evMouseUp, at, 0);
    } else if (roll < 89) {
      const fw::Point at = Cell();
      for (int i = 0; i < 2; ++i) {
        Mouse(fw::evMouseDown, at, fw::mbLeftButton);
        Mouse(fw::evMouseUp, at, 0);
      }
    } else if (roll < 92) {  // a drag, the button held or let go on the way
      const std::uint8_t button = Chance(5) ? fw::mbRightButton : fw::mbLeftButton;
      Mouse(fw::evMouseDown, Cell(), button);
      for (int n = Below(6); n > 0; --n) Mouse(fw::evMouseMove, Cell(), button);
      if (!Chance(4)) Mouse(fw::evMouseUp, Cell(), 0);
    } else if (roll < 94) {
      Mouse(Chance(2) ? fw::evMouseMove : fw::evMouseUp, Cell(), 0);
    } else if (roll < 96) {
      Paste();
    } else if (roll < 98) {
      RunWithNumbers();
    } else {
      Resize();
    }
  }

  // A run or a step run started, two numbers typed for its input and Enter
  // pressed a few times (the next steps, or the end of the run).
  void RunWithNumbers() {
    if (Chance(2)) PasteBytes(GcdProgram(), "program");
    Press(fw::NamedKeyEvent(Chance(2) ? fw::NamedKey::F9 : fw::NamedKey::F7, 0));
    PressByte(0x0D);
    for (const char c : std::to_string(Below(100)) + " " + std::to_string(Below(100))) PressByte(c);
    for (int n = 1 + Below(12); n > 0; --n) PressByte(0x0D);
  }

  void Generate() {
    CheckText();
    if (actionsLeft_ > 0) {
      for (int n = 1 + Below(3); n > 0 && actionsLeft_ > 0; --n, --actionsLeft_) Act();
    } else if (!closingFed_) {
      Close();
    }
  }

  // The mouse button let go (a drag may be going on), then one Esc per look
  // while a modal view is open (a run reports every unknown character of a
  // line in a dialog of its own), then Alt+X and No.
  void Close() {
    shiftState = 0;
    if (!released_) {
      released_ = true;
      Mouse(fw::evMouseUp, Cell(), 0);
      return;
    }
    if (fw::Application::Instance()->ModalDepth() > 0 && escapes_ < kMostEscapes) {
      ++escapes_;
      PressByte(0x1B);
      return;
    }
    if (escapes_ == kMostEscapes) {
      ADD_FAILURE() << kMostEscapes << " times Esc left a modal view open\n"
                    << Trace() << "\n"
                    << Dump();
    }
    Note("closing keys");
    Press({fw::kbAltX, fw::kbAltShift});
    PressByte('n');
    closingFed_ = true;
  }

  void CheckText() {
    const auto* app = dynamic_cast<const AlgApp*>(fw::Application::Instance());
    ed::SourceWindow* window = app ? app->CurrentWindow() : nullptr;
    if (!window || !window->editor || hung_) return;
    SCOPED_TRACE(Trace());
    EXPECT_LE(window->editor->textLength, ed::kBlockSize);
    ed::test::ExpectInvariants(*window->editor);
  }

  std::mt19937 rng_;
  int actionsLeft_;
  static constexpr int kMostEscapes = 300;  // more than the characters a line can hold
  bool released_ = false;
  int escapes_ = 0;
  bool closingFed_ = false;
  fw::Point size_{80, 25};
  fw::Point previousSize_{80, 25};
};

// Runs the program (started again whenever the random keys quit it) until the
// pupil's input is used up; the closing keys must end it.
void RunMonkey(unsigned seed, int actions) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  WorkingDirectory dir;
  MonkeyTerminal term(seed, actions, 600L * actions + 100000, dir.Sandbox());
  RunUntilFinished(term, dir);
}

TEST(Monkey, RandomInputNeverCrashesHangsOrBreaksTheText) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) RunMonkey(seed, 5000);
}

}  // namespace
}  // namespace app::test
