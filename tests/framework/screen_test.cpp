// Drawing: clipping by views in front and by the owner, palettes, the status
// line, terminal sizes, and when the terminal is shown the screen.
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/window.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

// A view that fills itself with one character in colour 1 of its owner.
struct Filler : View {
  Filler(const Rect& r, std::uint8_t ch) : View(r), ch(ch) {}
  void Draw() override {
    for (int y = 0; y < Size().y; ++y) WriteChar(0, y, ch, 1, Size().x);
  }
  std::uint8_t ch;
};

struct ScreenTest : ::testing::Test {
  HeadlessTerminal term;
  TestApp app{term};
};

TEST_F(ScreenTest, ViewsNeverPaintOverViewsInFrontOrOutsideTheirOwner) {
  auto* back = app.GetDesktop()->Insert(std::make_unique<Window>(Rect{0, 0, 30, 10}, "A", 1));
  auto* front = app.GetDesktop()->Insert(std::make_unique<Window>(Rect{10, 4, 40, 14}, "B", 2));
  // A subview wider than its window: cut at the window's edge.
  auto* inBack = back->Insert(std::make_unique<Filler>(Rect{1, 1, 60, 9}, 'a'));
  app.Run();
  // Redrawing the back window's view leaves the front window intact.
  inBack->DrawView();
  app.Run();
  const int desktopTop = 1;
  EXPECT_EQ(term.CharAt(5, desktopTop + 5), 'a');
  EXPECT_EQ(term.CharAt(28, desktopTop + 2), 'a');
  EXPECT_EQ(term.CharAt(29, desktopTop + 2), 'a');   // over its own frame, a view behind it
  EXPECT_EQ(term.CharAt(30, desktopTop + 2), 0xB0);  // desktop: outside the owner
  EXPECT_EQ(term.CharAt(15, desktopTop + 6), ' ');   // inside the front window
  EXPECT_EQ(term.CharAt(10, desktopTop + 4), 0xC9);  // its corner, active frame
  // Bringing the back window forward shows it over the other.
  back->Select();
  app.Run();
  EXPECT_EQ(term.CharAt(15, desktopTop + 6), 'a');
  EXPECT_EQ(term.CharAt(39, desktopTop + 4), 0xBF);  // B is passive now
  // Closing it redraws what lay below.
  app.GetDesktop()->Destroy(back);
  app.Run();
  EXPECT_EQ(term.CharAt(5, desktopTop + 2), 0xB0);
  (void)front;
}

TEST_F(ScreenTest, PalettesMapThroughTheOwnersToTheStatedAttributes) {
  auto* dialog = app.GetDesktop()->Insert(std::make_unique<Dialog>(Rect{0, 0, 40, 10}, "D"));
  auto* inDialog = dialog->Insert(std::make_unique<View>(Rect{1, 1, 5, 2}));
  auto* window = app.GetDesktop()->Insert(std::make_unique<Window>(Rect{0, 0, 40, 10}, "W", 0));
  auto* inWindow = window->Insert(std::make_unique<View>(Rect{1, 1, 5, 2}));
  struct Case {
    AppPalette palette;
    std::uint8_t passive, active, cluster, windowText;
  };
  const Case cases[] = {{AppPalette::Color, 0x70, 0x7F, 0x30, 0x1E},
                        {AppPalette::BlackWhite, 0x70, 0x7F, 0x07, 0x07},
                        {AppPalette::Monochrome, 0x70, 0x70, 0x07, 0x07}};
  for (const Case& c : cases) {
    app.SetPaletteKind(c.palette);
    EXPECT_EQ(inDialog->MapColor(dpFramePassive), c.passive);
    EXPECT_EQ(inDialog->MapColor(dpFrameActive), c.active);
    EXPECT_EQ(inDialog->MapColor(dpClusterNormal), c.cluster);
    EXPECT_EQ(inWindow->MapColor(wpTextNormal), c.windowText);
    EXPECT_EQ(inWindow->MapColor(9), 0xCF);  // beyond the window palette: white on red
  }
}

TEST_F(ScreenTest, StatusLineFollowsTheHelpContextOfTheTopView) {
  Dialog dialog({10, 5, 50, 15}, "D");
  dialog.helpCtx = 100;
  app.Run();
  EXPECT_EQ(term.Text(0, 24, 13), " Alt+X-Выход ");
  term.Then([&] {
    EXPECT_EQ(term.RowText(24), std::string(80, ' '));
    term.Key(kbF9);  // the key still becomes its command, for the dialog
    term.Key(kbEsc);
  });
  app.ExecView(dialog);
  term.Key(kbF9);
  app.Run();
  EXPECT_EQ(term.Text(0, 24, 13), " Alt+X-Выход ");
  EXPECT_EQ(app.commands, std::vector<std::uint16_t>{cmRunIt});
  // A click on an item gives its command.
  term.Click(16, 24);  // "F2-Сохранить"
  app.Run();
  EXPECT_EQ(app.commands.back(), cmSaveIt);
}

TEST_F(ScreenTest, FollowsTerminalSizeLargerAndSmaller) {
  Dialog* dialog = app.Insert(std::make_unique<Dialog>(Rect{0, 2, 80, 27}, "Run"));
  term.ResizeTo(100, 30);
  app.Run();
  EXPECT_EQ(term.Shown().Width(), 100);
  EXPECT_EQ(app.GetDesktop()->GetBounds(), (Rect{0, 1, 100, 29}));
  EXPECT_EQ(term.Find("Alt+X").y, 29);
  EXPECT_EQ(dialog->GetBounds(), (Rect{0, 2, 80, 27}));  // dialogs keep their bounds
  app.Destroy(dialog);
  // A window that does not follow the desktop's size is clipped, not reshaped.
  auto* window = app.GetDesktop()->Insert(std::make_unique<Window>(Rect{2, 1, 42, 13}, "W", 1));
  for (auto [w, h] : {std::pair{20, 3}, {1, 1}, {0, 0}, {80, 25}}) {
    term.ResizeTo(w, h);
    term.Key(kbF10);
    term.Key(kbDown);
    term.Key(kbEsc);
    term.Key(kbEsc);
    app.Run();
  }
  EXPECT_EQ(term.Find("Alt+X").y, 24);
  EXPECT_EQ(app.GetDesktop()->GetBounds(), (Rect{0, 1, 80, 24}));
  EXPECT_EQ(window->GetBounds(), (Rect{2, 1, 42, 13}));
}

TEST_F(ScreenTest, TerminalIsShownWhenWaitingOrEvery30MsWhileRunning) {
  struct Stepper : View {
    explicit Stepper(HeadlessTerminal& t) : View({0, 0, 5, 1}), term(t) { options |= ofSelectable; }
    void HandleEvent(Event& e) override {
      if (e.what != evCommand || e.message.command != 400) return;
      ClearEvent(e);
      WriteChar(0, 0, static_cast<std::uint8_t>('0' + steps % 10), 1, 1);  // draws every step
      term.Advance(1);
      if (++steps < 100) {
        e.what = evCommand;
        PutEvent(e);
      }
    }
    HeadlessTerminal& term;
    int steps = 0;
  };
  auto* stepper = app.GetDesktop()->Insert(std::make_unique<Stepper>(term));
  app.Run();
  const int before = term.ShowCount();
  Event e;
  e.what = evCommand;
  e.message.command = 400;
  stepper->PutEvent(e);
  app.Run();
  EXPECT_EQ(stepper->steps, 100);
  // 100 steps of 1 ms: about three timed updates and the final one.
  EXPECT_GE(term.ShowCount() - before, 3);
  EXPECT_LE(term.ShowCount() - before, 5);
  EXPECT_EQ(term.CharAt(0, 1), '9');
}

}  // namespace
}  // namespace fw::test
