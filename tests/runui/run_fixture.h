// A headless application for the run dialogs: programs written as UTF-8 lines,
// screens recorded while a dialog waits for the user, and the screen places of
// the dialogs' parts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "charset/utf8.h"
#include "framework/application.h"
#include "framework/terminal/headless_terminal.h"
#include "tests/interpreter/recording_screen.h"

namespace runui::testing {

using interp::testing::Program;

// The run view's cell (col, row) on the screen: the dialog stands at 0,2 and
// the run view at 1,1 inside it.
inline constexpr int ViewX = 1;
inline constexpr int ViewY = 3;
// Step mode: the output panel begins at column 39 of the run view.
inline constexpr int StepOutputX = ViewX + 39;
// The button row on the screen and the buttons' columns.
inline constexpr int ButtonY = 24;
inline constexpr int HelpButtonX = 70;
inline constexpr int ExitButtonX = 58;
inline constexpr int StartButtonX = 46;

// What the terminal showed when the program waited for the user.
struct Snapshot {
  fw::ScreenBuffer screen;
  std::uint64_t nowMs = 0;
  int shows = 0;

  std::string Text(int x, int y, int length) const {
    std::string cp;
    for (int i = x; i < x + length && screen.Inside(i, y); ++i)
      cp.push_back(static_cast<char>(screen.At(i, y).ch));
    return charset::Cp866ToUtf8(cp);
  }
  std::uint8_t Attr(int x, int y) const { return screen.At(x, y).attr; }
  // Whether the UTF-8 text appears anywhere on the screen.
  bool Shows(std::string_view utf8) const {
    for (int y = 0; y < screen.Height(); ++y)
      if (Text(0, y, screen.Width()).find(utf8) != std::string::npos) return true;
    return false;
  }
};

class RunUiTest : public ::testing::Test {
 protected:
  Snapshot Take() { return {term.Shown(), term.NowMs(), term.ShowCount()}; }
  // At each wait for the user: records the screen, then feeds the next input.
  void Script(const std::vector<std::function<void()>>& inputs) {
    for (const auto& input : inputs)
      term.Then([this, input] {
        snapshots.push_back(Take());
        input();
      });
    term.Then([this] { snapshots.push_back(Take()); });
  }
  std::function<void()> Key(std::uint16_t key) {
    return [this, key] { term.Key(key); };
  }
  std::function<void()> Type(std::string utf8) {
    return [this, utf8] { term.Type(utf8); };
  }
  std::function<void()> Click(int x, int y) {
    return [this, x, y] { term.Click(x, y); };
  }
  // One turn of the mouse wheel at (x, y): -1 up, 1 down.
  std::function<void()> Wheel(int x, int y, int turn) {
    return [this, x, y, turn] {
      fw::Event event;
      event.what = fw::evMouseWheel;
      event.mouse.where = {x, y};
      event.mouse.wheel = static_cast<std::int8_t>(turn);
      term.Feed(event);
    };
  }

  fw::HeadlessTerminal term;
  fw::Application app{term};
  std::vector<Snapshot> snapshots;
};

}  // namespace runui::testing
