// Static text, input line and scroll bar.
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

using Rows = std::vector<std::string>;

TEST(WrapText, BreaksAtSpacesAndSlashesKeepsLeadingSpacesAndCutsLongWords) {
  struct Case {
    std::string text;
    int width;
    Rows rows;
  };
  const Case cases[] = {
      {"   leading kept", 20, {"   leading kept"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"one   two", 4, {"one", "two"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      // A path breaks after a '/', never inside a name.
      {"/home/pupil/FAST.ALG.", 8, {"/home/", "pupil/", "FAST.ALG", "."}},
      {"file /tmp/work/PROG.ALG.", 12, {"file", "/tmp/work/", "PROG.ALG."}},
      {"line\nnext", 20, {"line", "next"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.rows) << c.text;
}

struct ControlsTest : ::testing::Test {
  HeadlessTerminal term;
  TestApp app{term};
  Dialog dialog{{10, 3, 60, 15}, "Проба"_cp};
  std::uint16_t Exec() { return app.GetDesktop()->ExecView(dialog); }
  // Screen text of a view's row.
  std::string Row(const View& v, int y) {
    const Point p = v.MakeGlobal({0, y});
    return term.Text(p.x, p.y, v.Size().x);
  }
};

TEST_F(ControlsTest, StaticTextWrapsAndLosesWhatDoesNotFit) {
  auto* text = dialog.Insert(
      std::make_unique<StaticText>(Rect{2, 2, 12, 4}, "alpha beta gamma delta epsilon"));
  term.Then([&] {
    EXPECT_EQ(Row(*text, 0), "alpha beta");
    EXPECT_EQ(Row(*text, 1), "gamma     ");
    EXPECT_EQ(term.AttrAt(text->MakeGlobal({0, 0}).x, text->MakeGlobal({0, 0}).y), 0x70);
    // The row below the view is the dialog's own background.
    EXPECT_EQ(Row(*text, 2), "          ");
  });
  Exec();
}

TEST_F(ControlsTest, InputLineEditsWithinItsMaximumLength) {
  auto* line = dialog.Insert(std::make_unique<InputLine>(Rect{2, 2, 12, 3}, 12));
  term.Type("hello");
  term.Key(kbHome);
  term.Key(kbDel);  // ello
  term.Key(kbEnd);
  term.Key(kbBack);  // ell
  term.Key(kbLeft);
  term.Type("X");  // elXl
  term.Key(kbHome);
  term.Key(kbRight, kbLeftShift);
  term.Key(kbRight, kbLeftShift);
  term.Type("Y");  // selection "el" replaced: YXl
  term.Then([&] {
    EXPECT_EQ(line->Text(), "YXl");
    term.Type("0123456789abc");  // only 9 more fit
  });
  term.Then([&] {
    EXPECT_EQ(line->Text(), "Y012345678Xl");
    // The view shows 8 characters and scrolls with the cursor: arrow on the left.
    EXPECT_EQ(term.CharAt(line->MakeGlobal({0, 0}).x, line->MakeGlobal({0, 0}).y), 0x11);
    term.Paste("pasted\r\nsecond");  // full: nothing fits
    term.Key(kbHome);
    term.Key(kbDel);
    term.Paste("zz\r\nsecond");  // the first line only, within the limit
  });
  term.Then([&] {
    EXPECT_EQ(line->Text(), "z012345678Xl");
    EXPECT_EQ(Row(*line, 0).substr(1, 8), "z0123456");
    EXPECT_TRUE(term.Shown().cursorVisible);
    EXPECT_EQ(term.Shown().cursor, line->MakeGlobal({2, 0}));  // after the pasted z
    term.Key(kbEsc);
  });
  Exec();
}

TEST_F(ControlsTest, ScrollBarStepsAndAnnounces) {
  struct Listener : View {
    Listener() : View({0, 0, 0, 0}) {}
    void HandleEvent(Event& e) override {
      if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) ++changes;
    }
    int changes = 0;
  };
  auto* listener = dialog.Insert(std::make_unique<Listener>());
  auto* bar = dialog.Insert(std::make_unique<ScrollBar>(Rect{40, 1, 41, 11}));
  bar->SetParams(0, 0, 100, 10, 1);
  term.Then([&] {
    const Point top = bar->MakeGlobal({0, 0});
    term.Click(top.x, top.y + 9);  // down arrow: +1
    term.Click(top.x, top.y + 7);  // page below the thumb: +10
    term.Click(top.x, top.y);      // up arrow: -1
  });
  term.Then([&] {
    EXPECT_EQ(bar->Value(), 10);
    const Point top = bar->MakeGlobal({0, 0});
    // Dragging the thumb to the last track cell gives the maximum.
    const Point thumb{top.x, top.y + 1 + (bar->Value() * 7) / 100};
    term.MouseDown(thumb.x, thumb.y);
    term.MouseMove(thumb.x, top.y + 8);
    term.MouseUp(thumb.x, top.y + 8);
  });
  Exec();
  EXPECT_EQ(bar->Value(), 100);
  EXPECT_EQ(listener->changes, 4);
  bar->SetValue(500);
  EXPECT_EQ(bar->Value(), 100);
}

}  // namespace
}  // namespace fw::test
