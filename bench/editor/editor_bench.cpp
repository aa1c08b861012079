// Editing costs in a text that fills the editor's block: typing in the middle and
// moving the cursor from the first character to the last.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "charset/literal.h"
#include "editor/edit_buffer.h"
#include "editor/edit_commands.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/source_editor.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/terminal/headless_terminal.h"
#include "framework/window.h"

namespace {

// A program-like text of the given size: lines of about 40 characters.
std::string ProgramText(std::size_t size) {
  constexpr std::string_view kLine = "    x := x + 1; ВЫВОД x, \"строка\"\r\n"_cp;
  std::string text;
  while (text.size() < size)
    text.append(kLine.substr(0, std::min(kLine.size(), size - text.size())));
  return text;
}

void Load(ed::EditBuffer& b, const std::string& text) {
  b.ResizeBuffer(static_cast<std::uint16_t>(text.size()));
  std::memcpy(b.textBlock.get(), text.data(), text.size());
  b.ResetText(static_cast<std::uint16_t>(text.size()));
}

// 1,000 characters typed at one place in the middle; the text ends full.
void TypeThousandInTheMiddle(benchmark::State& state) {
  const std::string text = ProgramText(ed::kBlockSize - 1000);
  ed::EditorState editorState;
  ed::EditBuffer b(editorState);
  for (auto _ : state) {
    state.PauseTiming();
    Load(b, text);
    b.SetSelection(b.textLength / 2, b.textLength / 2, false);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) b.TypeCharacter(static_cast<std::uint8_t>('a' + i % 26));
    benchmark::DoNotOptimize(b.textLength);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TypeThousandInTheMiddle)->Unit(benchmark::kMicrosecond);

// An editor filling a window that covers the whole 80 x 25 screen.
struct ScreenEditor {
  fw::HeadlessTerminal terminal{80, 25};
  fw::Application app{terminal};
  ed::EditorState editorState;
  ed::SourceEditor* editor = nullptr;

  ScreenEditor() {
    auto window = std::make_unique<fw::Window>(fw::Rect{0, 0, 80, 25}, "", fw::wnNoNumber);
    editor = window->Insert(std::make_unique<ed::SourceEditor>(fw::Rect{1, 1, 79, 24}, nullptr,
                                                               nullptr, nullptr, editorState));
    app.GetDesktop()->Insert(std::move(window));
  }
};

// The same through the editor view in a window on a screen: key events translated,
// typed, the cursor kept in view, the line redrawn, the indicator and command
// states brought up to date once per key. The argument turns syntax colours on.
void TypeThousandThroughTheView(benchmark::State& state) {
  const std::string text = ProgramText(ed::kBlockSize - 1000);
  ScreenEditor screen;
  screen.editorState.settings.highlighting = state.range(0) != 0;
  ed::SourceEditor* editor = screen.editor;
  for (auto _ : state) {
    state.PauseTiming();
    Load(*editor, text);
    editor->SetSelection(editor->textLength / 2, editor->textLength / 2, false);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      fw::Event key;
      key.what = fw::evKeyDown;
      key.keyDown.keyCode = static_cast<std::uint16_t>('a' + i % 26);
      editor->HandleEvent(key);
    }
    benchmark::DoNotOptimize(editor->textLength);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TypeThousandThroughTheView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Drawing every line of a full screen of program text in syntax colours.
void DrawHighlightedScreen(benchmark::State& state) {
  ScreenEditor screen;
  Load(*screen.editor, ProgramText(ed::kBlockSize));
  for (auto _ : state) {
    screen.editor->DrawView();
    benchmark::DoNotOptimize(screen.app.Screen().At(40, 12));
  }
  // The ":=" of the first line, in the colour of symbols: the text was coloured.
  if (screen.app.Screen().At(7, 1).attr != 0x1B) state.SkipWithError("no syntax colours drawn");
}
BENCHMARK(DrawHighlightedScreen)->Unit(benchmark::kMicrosecond);

// Repeats a cursor command from start until atEnd says the cursor has arrived.
void MoveThroughTheText(benchmark::State& state, std::uint16_t command, std::uint16_t start,
                        bool (*atEnd)(const ed::EditBuffer&)) {
  ed::EditorState editorState;
  ed::EditBuffer b(editorState);
  Load(b, ProgramText(ed::kBlockSize));
  std::int64_t moves = 0;
  for (auto _ : state) {
    b.SetSelection(start, start, false);
    for (; !atEnd(b); ++moves) ed::PerformEditCommand(b, command, 0, 20);
  }
  state.SetItemsProcessed(moves);
}

// Right arrow from the first character to the last.
void CursorRightThroughTheText(benchmark::State& state) {
  MoveThroughTheText(state, ed::cmCursorRight, 0,
                     [](const ed::EditBuffer& b) { return b.cursorOffset == b.textLength; });
}
BENCHMARK(CursorRightThroughTheText)->Unit(benchmark::kMicrosecond);

// Down arrow from the first line to the last.
void CursorDownThroughTheText(benchmark::State& state) {
  MoveThroughTheText(state, ed::cmCursorDown, 5, [](const ed::EditBuffer& b) {
    return b.cursorLocation.y + 1 == b.LineCount();
  });
}
BENCHMARK(CursorDownThroughTheText)->Unit(benchmark::kMicrosecond);

}  // namespace
