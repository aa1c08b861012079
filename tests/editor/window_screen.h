// The edit window on a headless 80 x 25 screen: the desktop fills the screen and
// holds one SourceWindow over its first 23 rows. Tests feed keys, run the event
// loop, and answer the message boxes the editor shows, keeping what they said.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.h"
#include "editor/source_window.h"
#include "editor/standard_editor_dialog.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/terminal/headless_terminal.h"
#include "tests/editor/buffer_fixture.h"

namespace ed::test {

// A text with all spaces taken out: message boxes break their text at spaces.
inline std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

struct WindowScreen {
  static inline const fw::Rect kWindow{0, 0, 80, 23};

  // hooked: whether the editors ask the standard dialogs for every request (else
  // the state's host stays CancelAllDialogs).
  explicit WindowScreen(bool hooked = true) {
    if (hooked) state.editorDialogHook = &StandardDialogs();
  }
  // Builds the window on the file at path (untitled when empty) and puts it on
  // the desktop.
  void Open(std::string_view path = {}) {
    window = app.GetDesktop()->Insert(std::make_unique<SourceWindow>(kWindow, path, 0, "", state));
    editor = window->editor;
  }

  void Run() { app.Run(); }
  // Feeds a command event, as a menu item or the status line sends it.
  void Command(std::uint16_t command) {
    fw::Event event;
    event.what = fw::evCommand;
    event.message.command = command;
    term.Feed(event);
  }
  std::string Text() const { return TextOf(*editor); }

  // The next time the program waits (a message box being shown), keeps the
  // box's text and presses key.
  void Answer(std::uint16_t key) {
    term.Then([this, key] {
      said.push_back(BoxText());
      term.Key(key);
    });
  }
  // The text of the message box centred on the screen, without its spaces.
  std::string BoxText() const {
    std::string text;
    for (int y = 10; y < 14; ++y) text += term.Text(23, y, 35);
    return WithoutSpaces(text);
  }
  // The window's top line.
  std::string TitleRow() const { return term.RowText(0); }

  EditorState state;  // before the application, which destroys the window
  fw::HeadlessTerminal term{80, 25};
  fw::Application app{term};
  SourceWindow* window = nullptr;
  FileEditor* editor = nullptr;
  std::vector<std::string> said;  // what the answered boxes said
};

}  // namespace ed::test
