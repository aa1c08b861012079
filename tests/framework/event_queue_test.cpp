// The event queue: one posted event per modal level, input served first, and a
// posted event kept for its level while a modal box runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

constexpr std::uint16_t cmFirst = 300, cmSecond = 301, cmStep = 302;

// A group that records the keys and commands it gets; 'q' ends its modal loop.
class Probe : public Group {
 public:
  explicit Probe(std::vector<std::uint16_t>& log) : Group({0, 0, 10, 5}), log_(log) {
    options |= ofSelectable;
  }
  void HandleEvent(Event& event) override {
    if (event.what == evCommand) log_.push_back(event.message.command);
    if (event.what == evKeyDown) log_.push_back(event.keyDown.keyCode);
    if (event.what == evKeyDown && event.keyDown.CharCode() == 'q') EndModal(cmCancel);
    if (onEvent) onEvent(event);
    ClearEvent(event);
  }
  std::function<void(Event&)> onEvent;

 private:
  std::vector<std::uint16_t>& log_;
};

Event Command(std::uint16_t command) {
  Event e;
  e.what = evCommand;
  e.message.command = command;
  return e;
}

TEST(EventQueue, PostingReplacesAndInputComesFirst) {
  HeadlessTerminal term;
  Application app(term);
  std::vector<std::uint16_t> log;
  Probe* probe = app.GetDesktop()->Insert(std::make_unique<Probe>(log));
  probe->onEvent = [&](Event& e) {
    if (e.what == evKeyDown && e.keyDown.CharCode() == 'a') {
      probe->PutEvent(Command(cmFirst));
      probe->PutEvent(Command(cmSecond));  // replaces cmFirst
    }
  };
  term.Type("ab");  // 'b' is waiting when the posted event could be taken
  app.Run();
  EXPECT_EQ(log, (std::vector<std::uint16_t>{'a', 'b', cmSecond}));
}

TEST(EventQueue, PostedEventWaitsForItsModalLevel) {
  HeadlessTerminal term;
  Application app(term);
  std::vector<std::uint16_t> outer, inner;
  Probe* probe = app.GetDesktop()->Insert(std::make_unique<Probe>(outer));
  probe->onEvent = [&](Event& e) {
    if (e.what == evKeyDown && e.keyDown.CharCode() == 's') {
      probe->PutEvent(Command(cmStep));
      Probe box(inner);
      app.ExecView(box);  // the box must not get cmStep
    }
  };
  term.Type("s");
  term.Then([&] { term.Type("xq"); });
  app.Run();
  EXPECT_EQ(inner, (std::vector<std::uint16_t>{'x', 'q'}));
  EXPECT_EQ(outer, (std::vector<std::uint16_t>{'s', cmStep}));
}

TEST(EventQueue, UntakenEventOfAnEndedLevelPassesDown) {
  HeadlessTerminal term;
  Application app(term);
  std::vector<std::uint16_t> outer, inner;
  Probe* probe = app.GetDesktop()->Insert(std::make_unique<Probe>(outer));
  probe->onEvent = [&](Event& e) {
    if (e.what == evKeyDown && e.keyDown.CharCode() == 'm') {
      Probe box(inner);
      box.onEvent = [&](Event& be) {
        if (be.what == evKeyDown && be.keyDown.CharCode() == 'q') box.PutEvent(Command(cmStep));
      };
      app.ExecView(box);
    }
  };
  term.Type("mq");
  app.Run();
  EXPECT_EQ(outer, (std::vector<std::uint16_t>{'m', cmStep}));
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Records mouse presses: 1 a single click, 2 a double click, 3 a triple click.
class MouseProbe : public View {
 public:
  MouseProbe() : View({0, 0, 80, 23}) { eventMask = evMouse; }
  void HandleEvent(Event& event) override {
    if (event.what == evMouseDown) {
      downs.push_back(event.mouse.tripleClick ? 3 : event.mouse.doubleClick ? 2 : 1);
      Event m = event;
      while (NextMouseEvent(m, evMouseAuto)) ++autos;
    }
    ClearEvent(event);
  }
  std::vector<int> downs;
  int autos = 0;
};

TEST(MouseInput, DoubleClicksAndAutoRepeat) {
  HeadlessTerminal term;
  Application app(term);
  auto* probe = app.GetDesktop()->Insert(std::make_unique<MouseProbe>());
  term.Click(5, 5);
  term.Click(5, 5);  // at once: a double click
  term.Click(5, 5);  // a third click: a triple click
  term.Then([&] {
    term.Advance(500);
    term.Click(5, 5);  // too late for a double click
    term.MouseDown(7, 7);
  });
  // Held still: auto-repeat after the first delay, then every 50 ms.
  term.Then([&] { term.Advance(400); });
  term.Then([&] { term.Advance(50); });
  term.Then([&] { term.MouseUp(7, 7); });
  app.Run();
  EXPECT_EQ(probe->downs, (std::vector<int>{1, 2, 3, 1, 1}));
  EXPECT_EQ(probe->autos, 2);
}

}  // namespace
}  // namespace fw
