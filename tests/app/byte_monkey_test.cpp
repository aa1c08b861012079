// The whole program under random terminal bytes: from fixed seeds, key sequences
// whole and split across reads, broken-off sequences, broken UTF-8, mouse reports
// in both encodings, bracketed pastes with and without their end, terminal replies
// (OSC, DCS) and resizes go through the real input parser, its Esc delay and paste
// framing, into the program on the headless screen, the clock moved by the test.
//
// The pupil types and pastes only Cyrillic letters, spaces, tabs and line ends,
// and every other byte belongs to a sequence: so the editor's text must never hold
// anything else (a Latin letter, a digit or a bracket in it is the remains of a
// sequence typed as text). After each sequence of actions Esc, Alt+X and "No"
// must end the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "app/alg_app.h"
#include "app/file_commands.h"
#include "charset/utf8.h"
#include "framework/application.h"
#include "framework/terminal/headless_terminal.h"
#include "framework/terminal/input_parser.h"
#include "tests/app/sandbox.h"
#include "tests/editor/buffer_fixture.h"

namespace app::test {
namespace {

// Whole key sequences of xterm, rxvt and the Linux console, none of which types a
// character. F2, F3, F7, F9 and F10 reach the file dialogs, the runs and the menu.
constexpr std::string_view kKeySequences[] = {
    "\x1b[A",    "\x1b[B",    "\x1b[C",    "\x1b[D",  "\x1bOA",   "\x1bOD",    "\x1b[1;2C",
    "\x1b[1;5D", "\x1b[H",    "\x1b[F",    "\x1b[5~", "\x1b[6~",  "\x1b[3~",   "\x1b[2~",
    "\x1b[1;5H", "\x1b[6;5~", "\x1bOQ",    "\x1bOR",  "\x1b[18~", "\x1b[20~",  "\x1b[21~",
    "\x1b[[A",   "\x1b[Z",    "\x1b[3;2~", "\x1bOP",  "\x1b[15~", "\x1b[1;2P", "\r",
    "\x7f",      "\t",        "\x1b",      "\x19",    "\x15",     "\x0b\x02",  "\x11\x06",
};

// Terminal replies whose text must never be typed.
constexpr std::string_view kReplies[] = {
    "\x1b]11;rgb:0000/0000/0000\x07",
    "\x1b]52;c;aGVsbG8=\x1b\\",
    "\x1bP1$r0m\x1b\\",
    "\x1b]10;rgb:ffff/ffff/ffff",
    "\x1bP>|xterm(379)",
    "\x1b[?1;2c",
    "\x1b[12;40R",
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c",
};

// Cyrillic letters as UTF-8: А..я, Ё, ё.
std::string CyrillicLetter(unsigned pick) {
  const unsigned i = pick % 66;
  std::string utf8;
  charset::AppendUtf8(utf8, i < 64 ? 0x410 + i : (i == 64 ? 0x401 : 0x451));
  return utf8;
}

bool AllowedInText(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c >= 0x80 && c <= 0xAF) ||
         (c >= 0xE0 && c <= 0xF1);
}

class ByteMonkey : public RandomInputTerminal {
 public:
  ByteMonkey(unsigned seed, int actions, long lookLimit, std::filesystem::path sandbox)
      : RandomInputTerminal(lookLimit, std::move(sandbox), "last bytes:"),
        rng_(seed),
        actionsLeft_(actions) {}

  bool Finished() const { return actionsLeft_ == 0 && closingSent_; }

  bool GetEvent(fw::Event& event, int timeoutMs) override {
    if (Look()) return false;
    if (Pending() == 0 && timeoutMs != 0) {
      // A real wait: the parser's delay runs out, or the pupil acts.
      const int due = parser_.MsUntilDeadline(NowMs());
      if (due >= 0 && (timeoutMs < 0 || due <= timeoutMs)) {
        Pass(static_cast<std::uint64_t>(due));
      } else {
        Generate();
      }
    }
    if (!fw::HeadlessTerminal::GetEvent(event, 0)) return false;
    KeepInSandbox(event);
    return true;
  }
  bool InputPending() override {
    if (Look()) return true;
    if (Pending() == 0 && !Finished()) {
      Pass(1);
      if (++busyLooks_ % 64 == 0) Generate();
    }
    return fw::HeadlessTerminal::InputPending();
  }
  bool Closed() override { return hung_ || (Finished() && Pending() == 0 && !parser_.HasEvent()); }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }
  bool Chance(unsigned n) { return Below(n) == 0; }

  // Time passes: the parser settles what waited long enough.
  void Pass(std::uint64_t ms) {
    Advance(ms);
    parser_.Advance(NowMs());
    Drain();
  }
  void Drain() {
    fw::Event event;
    while (parser_.Take(event)) Feed(event);
  }
  // Bytes as one read of the terminal, or now and then as two reads close together.
  void Send(const std::string& bytes) {
    std::string shown;
    for (const unsigned char c : bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    Note(shown.substr(0, 80));
    if (bytes.size() > 1 && Chance(4)) {
      const std::size_t cut = 1 + Below(static_cast<unsigned>(bytes.size() - 1));
      parser_.Feed(std::string_view(bytes).substr(0, cut), NowMs());
      Pass(Below(3));
      parser_.Feed(std::string_view(bytes).substr(cut), NowMs());
    } else {
      parser_.Feed(bytes, NowMs());
    }
    Drain();
  }

  std::string Letters(unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) {
      const unsigned kind = Below(12);
      text += kind == 0   ? std::string(" ")
              : kind == 1 ? std::string("\r")
                          : CyrillicLetter(Below(66));
    }
    return text;
  }
  // A press, a motion with the button held or a release, at a cell counted from 1.
  std::string MouseReport() {
    const unsigned x = 1 + Below(columns_), y = 1 + Below(rows_);
    const unsigned button = Chance(5) ? 2 : 0;
    const unsigned kind = Below(4);  // 0, 1 press, 2 motion, 3 release
    const unsigned code = kind == 2 ? 32 + button : button;
    if (Chance(3)) {  // X10: each value one byte offset by 32; a release is button 3
      std::string report = "\x1b[M";
      for (const unsigned v : {kind == 3 ? 3u : code, x, y})
        report += static_cast<char>(32 + std::min(v, 223u));
      return report;
    }
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(x) + ";" + std::to_string(y) +
           (kind == 3 ? "m" : "M");
  }

  void Act() {
    const unsigned roll = Below(100);
    if (roll < 30) {
      Send(Letters(1 + Below(3)));
    } else if (roll < 50) {
      Send(std::string(kKeySequences[Below(std::size(kKeySequences))]));
    } else if (roll < 55) {  // Alt with a letter, Alt+X among them
      Send(std::string("\x1b").append(Chance(3) ? std::string("x") : CyrillicLetter(Below(66))));
    } else if (roll < 68) {
      Send(MouseReport());
    } else if (roll < 74) {  // a paste, its end marker now and then lost
      std::string paste = "\x1b[200~" + Letters(1 + Below(40));
      if (!Chance(3)) paste += "\x1b[201~";
      Send(paste);
    } else if (roll < 80) {  // a sequence broken off, then quiet
      const std::string_view whole = kKeySequences[Below(std::size(kKeySequences))];
      Send(std::string(whole.substr(0, 1 + Below(static_cast<unsigned>(whole.size())))));
      Pass(Chance(2) ? 45 : 250);
    } else if (roll < 85) {  // broken UTF-8: a lone continuation or a lead cut short
      const std::string letter = CyrillicLetter(Below(66));
      Send(Chance(2) ? letter.substr(1) : letter.substr(0, 1));
      Pass(45);
    } else if (roll < 91) {
      Send(std::string(kReplies[Below(std::size(kReplies))]));
    } else if (roll < 95) {
      Pass(Chance(2) ? 45 : 250);
    } else if (roll < 98) {
      Send("\x1b[21~" + Letters(2));  // F10 and letters for the menu
    } else {
      columns_ = 1 + Below(160);
      rows_ = 1 + Below(60);
      ResizeTo(static_cast<int>(columns_), static_cast<int>(rows_));
    }
  }

  void Generate() {
    CheckText();
    if (actionsLeft_ > 0) {
      for (unsigned n = 1 + Below(3); n > 0 && actionsLeft_ > 0; --n, --actionsLeft_) Act();
    } else if (!closingSent_) {
      Close();
    }
  }

  // Quiet enough to end any paste or reply, the mouse let go, one Esc per look
  // while a modal view is open, then Alt+X and No.
  void Close() {
    if (!released_) {
      released_ = true;
      Pass(250);
      Send("\x1b[<0;1;1m");
      return;
    }
    if (fw::Application::Instance()->ModalDepth() > 0 && escapes_ < kMostEscapes) {
      ++escapes_;
      Send("\x1b");
      Pass(45);
      return;
    }
    if (escapes_ == kMostEscapes)
      ADD_FAILURE() << kMostEscapes << " times Esc left a modal view open\n" << Trace();
    Send("\x1bx");
    Send("n");
    closingSent_ = true;
  }

  void CheckText() {
    const auto* app = dynamic_cast<const AlgApp*>(fw::Application::Instance());
    ed::SourceWindow* window = app ? app->CurrentWindow() : nullptr;
    if (!window || !window->editor || hung_) return;
    const std::string text = ed::test::TextOf(*window->editor);
    for (const char c : text) {
      if (!AllowedInText(static_cast<unsigned char>(c))) {
        ADD_FAILURE() << "the text holds byte " << (static_cast<unsigned char>(c) + 0)
                      << ", not typed\n"
                      << Trace();
        hung_ = true;  // one report is enough; end the run
        return;
      }
    }
  }

  fw::InputParser parser_;
  std::mt19937 rng_;
  int actionsLeft_;
  static constexpr int kMostEscapes = 300;
  bool released_ = false;
  int escapes_ = 0;
  bool closingSent_ = false;
  unsigned columns_ = 80, rows_ = 25;  // the terminal's size as last resized
};

void RunByteMonkey(unsigned seed, int actions) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  WorkingDirectory dir;
  ByteMonkey term(seed, actions, 600L * actions + 100000, dir.Sandbox());
  RunUntilFinished(term, dir);
}

TEST(ByteMonkey, TerminalBytesNeverTypeSequencesIntoTheTextAndAltXAlwaysQuits) {
  for (const unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) RunByteMonkey(seed, 3000);
}

}  // namespace
}  // namespace app::test
