// Framework costs: drawing a whole 80 x 25 screen into memory, and one pass of
// the event loop with nothing to draw and no input (the terminal poll itself is
// a stub here), and one pass that delivers a posted command to a focused view.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/window.h"

namespace fw {
namespace {

// A terminal that never has input and shows nothing.
class NullTerminal : public Terminal {
 public:
  int Width() const override { return 80; }
  int Height() const override { return 25; }
  bool GetEvent(Event&, int) override { return false; }
  bool Resized() override { return false; }
  bool InputPending() override { return false; }
  void Show(const ScreenBuffer&) override {}
  std::uint64_t NowMs() override { return 0; }
  void Delay(int) override {}
  std::uint8_t ShiftState() override { return 0; }
};

// A text area that writes every cell of every row, as an editor does.
class TextArea : public View {
 public:
  explicit TextArea(const Rect& r) : View(r) { options |= ofSelectable; }
  void Draw() override {
    DrawBuffer b(Size().x);
    for (int y = 0; y < Size().y; ++y) {
      b.MoveChar(0, ' ', MapColor(wpTextNormal), Size().x);
      b.MoveStr(0, "      ВЫВОД 'Привет', i, x * 2 + 1", MapColor(wpTextNormal));
      WriteBuf(0, y, Size().x, 1, b);
    }
  }
  void HandleEvent(Event& event) override {
    if (event.what == evCommand && event.message.command == 400) {
      ++handled;
      ClearEvent(event);
      PutEvent(next);
    }
  }
  Event next;
  long handled = 0;
};

struct Screen {
  NullTerminal term;
  Application app{term};
  TextArea* area = nullptr;
  Screen() {
    app.InsertMenuBar(std::make_unique<MenuBar>(
        app.MenuBarBounds(),
        std::vector<MenuItem>{SubMenu("~F~ile", 1, {Item("~N~ew", 30)}),
                              SubMenu("~R~un", 2, {Item("~R~un", 201, kbF9, "F9")})}));
    app.InsertStatusLine(std::make_unique<StatusLine>(
        app.StatusLineBounds(),
        std::vector<StatusDef>{
            {0, 10, {{"~Alt+X~ Exit", kbAltX, cmQuit}, {"~F9~ Run", kbF9, 201}}}}));
    auto* window =
        app.GetDesktop()->Insert(std::make_unique<Window>(Rect{0, 0, 80, 23}, "Text", 1));
    area = window->Insert(std::make_unique<TextArea>(Rect{1, 1, 79, 22}));
    area->next.what = evCommand;
    area->next.message.command = 400;
    app.Flush();
  }
};

void BM_DrawFullScreen(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.app.DrawView();
    benchmark::DoNotOptimize(s.app.Screen().At(40, 12));
  }
}
BENCHMARK(BM_DrawFullScreen);

void BM_IdleLoopPass(benchmark::State& state) {
  Screen s;
  Event event;
  for (auto _ : state) {
    s.app.GetEvent(event);
    if (event.what != evNothing) s.app.HandleEvent(event);
  }
}
BENCHMARK(BM_IdleLoopPass);

void BM_PostedCommandPass(benchmark::State& state) {
  Screen s;
  s.app.PutEvent(s.area->next);
  Event event;
  for (auto _ : state) {
    s.app.GetEvent(event);
    if (event.what != evNothing) s.app.HandleEvent(event);
  }
  state.counters["handled"] = static_cast<double>(s.area->handled);
}
BENCHMARK(BM_PostedCommandPass);

}  // namespace
}  // namespace fw
