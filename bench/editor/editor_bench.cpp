// Editing costs in a text that fills the editor's block: typing in the middle and
// moving the cursor from the first character to the last.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "charset/literal.h"
#include "editor/edit_buffer.h"
#include "editor/edit_commands.h"
#include "editor/editor_commands.h"

namespace {

// A program-like text of the given size: lines of about 40 characters.
std::string ProgramText(std::size_t size) {
  constexpr std::string_view kLine = "    x := x + 1; ВЫВОД x, \"строка\"\r\n"_cp;
  std::string text;
  while (text.size() < size) text.append(kLine.substr(0, std::min(kLine.size(), size - text.size())));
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
  ed::EditBuffer b;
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

// Right arrow from the start of a full text to its end.
void CursorRightThroughTheText(benchmark::State& state) {
  ed::EditBuffer b;
  Load(b, ProgramText(ed::kBlockSize));
  std::int64_t moves = 0;
  for (auto _ : state) {
    b.SetSelection(0, 0, false);
    while (b.cursorOffset < b.textLength) {
      ed::PerformEditCommand(b, ed::cmCursorRight, 0, 20);
      ++moves;
    }
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(CursorRightThroughTheText)->Unit(benchmark::kMicrosecond);

// Down arrow from the first line to the last.
void CursorDownThroughTheText(benchmark::State& state) {
  ed::EditBuffer b;
  Load(b, ProgramText(ed::kBlockSize));
  std::int64_t moves = 0;
  for (auto _ : state) {
    b.SetSelection(5, 5, false);
    while (b.cursorLocation.y + 1 < b.LineCount()) {
      ed::PerformEditCommand(b, ed::cmCursorDown, 0, 20);
      ++moves;
    }
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(CursorDownThroughTheText)->Unit(benchmark::kMicrosecond);

}  // namespace
