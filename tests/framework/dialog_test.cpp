// Dialogs: modal results, the default button, Esc, Tab order, hot letters and
// clicks on buttons.
#include <gtest/gtest.h>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

constexpr std::uint16_t cmHelpIt = 206;

struct DialogTest : ::testing::Test {
  HeadlessTerminal term;
  TestApp app{term};
  Dialog dialog{{20, 5, 60, 15}, "Проба"_cp};
  InputLine* input = dialog.Insert(std::make_unique<InputLine>(Rect{2, 2, 30, 3}, 20));
  Button* help = dialog.Insert(
      std::make_unique<Button>(Rect{23, 7, 33, 9}, "~П~омощь"_cp, cmHelpIt, bfNormal));
  Button* ok = dialog.Insert(std::make_unique<Button>(Rect{6, 7, 16, 9}, "~O~K", cmOK, bfDefault));
  std::vector<std::uint16_t> seen;  // commands the dialog got from its buttons

  DialogTest() { input->Select(); }
  std::uint16_t Exec() { return app.GetDesktop()->ExecView(dialog); }
};

// Records the commands that the dialog receives, ending on none but OK/Cancel.
struct RecordingDialog : Dialog {
  using Dialog::Dialog;
  void HandleEvent(Event& event) override {
    if (event.what == evCommand) seen.push_back(event.message.command);
    Dialog::HandleEvent(event);
  }
  std::vector<std::uint16_t> seen;
};

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels) {
  term.Type("abc");
  term.Key(kbEnter);
  EXPECT_EQ(Exec(), cmOK);
  EXPECT_EQ(input->Text(), "abc");
  term.Key(kbEsc);
  EXPECT_EQ(Exec(), cmCancel);
}

TEST_F(DialogTest, InputEndsTheModalLoopWithCancel) { EXPECT_EQ(Exec(), cmCancel); }

TEST_F(DialogTest, TabMovesTheFocusInInsertionOrder) {
  std::vector<View*> order;
  for (int i = 0; i < 4; ++i) {
    term.Then([&, i] {
      order.push_back(dialog.Current());
      term.Key(i < 3 ? kbTab : kbShiftTab);
    });
  }
  term.Then([&] {
    order.push_back(dialog.Current());
    term.Key(kbEsc);
  });
  Exec();
  EXPECT_EQ(order, (std::vector<View*>{input, help, ok, input, ok}));
}

TEST_F(DialogTest, TheFocusNeverPassesToADisabledView) {
  help->SetState(sfDisabled, true);
  dialog.Insert(std::make_unique<Label>(Rect{2, 5, 12, 6}, "~Н~азад"_cp, help));
  auto* later = std::make_unique<InputLine>(Rect{2, 4, 30, 5}, 20).release();
  later->SetState(sfDisabled, true);
  dialog.Insert(std::unique_ptr<InputLine>(later));  // inserted disabled: not made current
  EXPECT_EQ(dialog.Current(), input);
  std::vector<View*> seen;
  const auto note = [&] { seen.push_back(dialog.Current()); };
  term.Then([&] {
    note();
    term.Key(kbTab);  // past the disabled button and line
  });
  term.Then([&] {
    note();
    term.Key(kbTab);
  });
  term.Then([&] {
    note();
    term.Key(kbShiftTab);
  });
  term.Then([&] {
    note();
    term.Click(help->MakeGlobal({1, 0}).x, help->MakeGlobal({1, 0}).y);
    term.AltKey("н");  // the label of the disabled button
  });
  term.Then([&] {
    note();
    help->Focus();
    later->Select();
    note();
    term.Key(kbEsc);
  });
  Exec();
  EXPECT_EQ(seen, (std::vector<View*>{input, ok, input, ok, ok, ok}));
}

TEST_F(DialogTest, FocusedButtonTakesEnterAndHotLettersPressButtons) {
  term.Key(kbTab);    // focus on Помощь
  term.Key(kbEnter);  // presses it: not a closing command
  term.AltKey("п");   // Alt+Cyrillic hot letter presses it again
  term.Key(kbTab);
  term.Key(kbTab);  // back in the input line: a plain 'o' is typed, not pressed
  term.Type("o");
  term.AltKey("o");  // Alt+O presses OK
  RecordingDialog d({20, 5, 60, 15}, "Проба"_cp);
  auto* line = d.Insert(std::make_unique<InputLine>(Rect{2, 2, 30, 3}, 20));
  d.Insert(std::make_unique<Button>(Rect{23, 7, 33, 9}, "~П~омощь"_cp, cmHelpIt, bfNormal));
  d.Insert(std::make_unique<Button>(Rect{6, 7, 16, 9}, "~O~K", cmOK, bfDefault));
  line->Select();
  EXPECT_EQ(app.GetDesktop()->ExecView(d), cmOK);
  EXPECT_EQ(d.seen, (std::vector<std::uint16_t>{cmHelpIt, cmHelpIt, cmOK}));
  EXPECT_EQ(line->Text(), "o");
}

TEST_F(DialogTest, ClickPressesWithoutTakingTheFocus) {
  term.Then([&] {
    const Point p = help->MakeGlobal({2, 0});
    term.Click(p.x, p.y);
  });
  term.Then([&] {
    EXPECT_EQ(dialog.Current(), input);
    // Released outside: not pressed.
    const Point p = ok->MakeGlobal({2, 0});
    term.MouseDown(p.x, p.y);
    term.MouseMove(p.x, p.y + 3);
    term.MouseUp(p.x, p.y + 3);
  });
  term.Then([&] {
    const Point p = ok->MakeGlobal({2, 0});
    term.Click(p.x, p.y);
  });
  EXPECT_EQ(Exec(), cmOK);
  EXPECT_EQ(dialog.Current(), input);
}

TEST_F(DialogTest, CloseIconCancels) {
  term.Then([&] { term.Click(dialog.Origin().x + 3, dialog.Origin().y); });
  EXPECT_EQ(Exec(), cmCancel);
  EXPECT_EQ(term.Pending(), 0u);
}

}  // namespace
}  // namespace fw::test
