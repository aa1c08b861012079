// An editor on a headless screen: an application whose desktop holds one plain
// window with the editor, its two scroll bars and an indicator probe. Tests feed keys and mouse to
// the terminal, run the event loop until the input is used up, and read the editor and the screen.
#pragma once

#include <memory>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/source_editor.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/headless_terminal.h"
#include "framework/window.h"
#include "tests/editor/buffer_fixture.h"

namespace ed::test {

// Records what the editor last reported to its indicator.
class IndicatorProbe : public PositionDisplay {
 public:
  using PositionDisplay::PositionDisplay;
  void SetValue(fw::Point location, bool modified) override {
    this->location = location;
    this->modified = modified;
  }
  fw::Point location{-1, -1};
  bool modified = false;
};

struct EditorScreen {
  // The window covers the screen's top-left 40 x 12 cells (the desktop starts at
  // row 0 without a menu bar); the editor fills its interior, 38 x 10 from (1, 1).
  static inline const fw::Rect kWindow{0, 0, 40, 12};

  explicit EditorScreen(std::string_view text = {}, const EditorSettings& settings = {}) {
    state.settings = settings;
    auto frame = std::make_unique<fw::Window>(kWindow, "", fw::wnNoNumber);
    hBar = frame->Insert(std::make_unique<fw::ScrollBar>(fw::Rect{18, 11, 38, 12}));
    vBar = frame->Insert(std::make_unique<fw::ScrollBar>(fw::Rect{39, 1, 40, 11}));
    indicator = frame->Insert(std::make_unique<IndicatorProbe>(fw::Rect{2, 11, 16, 12}));
    for (fw::View* part : {static_cast<fw::View*>(hBar), static_cast<fw::View*>(vBar),
                           static_cast<fw::View*>(indicator)}) {
      part->Hide();  // shown while the editor is active
    }
    editor = frame->Insert(
        std::make_unique<SourceEditor>(fw::Rect{1, 1, 39, 11}, hBar, vBar, indicator, state));
    Load(*editor, text);
    editor->autoIndentMode = true;
    window = app.GetDesktop()->Insert(std::move(frame));
  }

  void Run() { app.Run(); }
  // Screen cell of the editor's view cell (x, y).
  static fw::Point Cell(int x, int y) { return {x + 1, y + 1}; }
  std::string Text() const { return TextOf(*editor); }

  EditorState state;  // before the application, which destroys the editor
  fw::HeadlessTerminal term{80, 25};
  fw::Application app{term};
  fw::Window* window = nullptr;
  fw::ScrollBar* hBar = nullptr;
  fw::ScrollBar* vBar = nullptr;
  IndicatorProbe* indicator = nullptr;
  SourceEditor* editor = nullptr;
};

}  // namespace ed::test
