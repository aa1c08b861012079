// The whole program on a headless screen: a test feeds keys, runs the event loop
// until the input is used up (or the user quits), and reads the screen.
#pragma once

#include <string>
#include <string_view>

#include "app/alg_app.h"
#include "app/file_commands.h"
#include "framework/terminal/headless_terminal.h"
#include "tests/editor/buffer_fixture.h"

namespace app::test {

struct AppScreen {
  explicit AppScreen(int width = 80, int height = 25,
                     fw::ColorDepth colors = fw::ColorDepth::Sixteen)
      : term(width, height, colors), app(term) {}

  // Runs on fileName; true when the user quit (cmQuit accepted) before the
  // fed input and the steps ran out.
  bool Run(std::string_view fileName = {}) {
    app.Run(fileName);
    return !app.InputEnded();
  }
  std::string Row(int y) const { return term.RowText(y); }
  bool Shows(std::string_view utf8) const { return term.Find(utf8).x >= 0; }
  // The text of the edit window's editor, in order.
  std::string Text() const { return ed::test::TextOf(*app.CurrentWindow()->editor); }

  fw::HeadlessTerminal term;
  AlgApp app;
};

// F10, Right to the menu, Down to its item (counted from 0, separators not
// counted), then Enter.
inline void ChooseFromMenu(fw::HeadlessTerminal& term, int rights, int downs) {
  term.Key(fw::kbF10);
  for (int i = 0; i < rights; ++i) term.Key(fw::kbRight);
  for (int i = 0; i <= downs; ++i) term.Key(fw::kbDown);
  term.Key(fw::kbEnter);
}

}  // namespace app::test
