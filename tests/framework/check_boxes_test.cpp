// Check boxes: toggling by Space, by the mouse and by hot letters; the value
// as a bit mask; the layout in columns. Labels focusing the view they name.
#include <gtest/gtest.h>

#include <memory>

#include "framework/application.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

// A dialog with a labelled input line and, at screen 3,5, the check boxes.
struct BoxesDialog : Dialog {
  explicit BoxesDialog(std::vector<std::string> items, int rows = 2)
      : Dialog({0, 0, 40, 12}, "Find") {
    line = Insert(std::make_unique<InputLine>(Rect{3, 3, 32, 4}, 80));
    Insert(std::make_unique<Label>(Rect{2, 2, 15, 3}, "~T~ext to find", line));
    boxes = Insert(std::make_unique<CheckBoxes>(Rect{3, 5, 35, 5 + rows}, std::move(items)));
  }
  InputLine* line;
  CheckBoxes* boxes;
};

TEST(CheckBoxes, SpaceMouseAndHotLettersToggleBits) {
  HeadlessTerminal term;
  Application app(term);
  BoxesDialog d({"~C~ase sensitive", "~W~hole words only"});
  d.boxes->SetValue(0);
  d.boxes->Focus();
  term.Type(" ");
  term.Then([&] {
    EXPECT_EQ(d.boxes->Value(), 0x0001);
    EXPECT_EQ(term.Text(3, 5, 21), " [X] Case sensitive  ");
    EXPECT_EQ(term.Text(3, 6, 8), " [ ] Who");
    term.Key(kbDown);
    term.Type(" ");
  });
  term.Then([&] {
    EXPECT_EQ(d.boxes->Value(), 0x0003);
    term.Click(10, 5);  // on the first item's text
  });
  term.Then([&] {
    EXPECT_EQ(d.boxes->Value(), 0x0002);
    EXPECT_EQ(d.boxes->Current(), 0);
    d.line->Focus();
    term.Type("w");  // typed into the input line, not a hot letter
    term.AltKey("w");
  });
  term.Then([&] {
    EXPECT_EQ(d.line->Text(), "w");
    EXPECT_EQ(d.boxes->Value(), 0x0000);
    EXPECT_TRUE(d.boxes->GetState(sfFocused));
    term.Type("c");  // while the boxes have the focus, the letter alone
  });
  term.Then([&] { EXPECT_EQ(d.boxes->Value(), 0x0001); });
  app.ExecView(d);
}

TEST(CheckBoxes, ColumnsOfTheViewsHeight) {
  HeadlessTerminal term;
  Application app(term);
  BoxesDialog d({"~A~", "~B~", "~C~"}, 2);  // A and B in the first column, C beside them
  d.boxes->Focus();
  term.Key(kbRight);
  term.Type(" ");
  term.Then([&] {
    EXPECT_EQ(d.boxes->Current(), 2);
    EXPECT_EQ(d.boxes->Value(), 0x0004);
    EXPECT_EQ(term.Text(3, 5, 12), " [ ] A [X] C");
    term.Click(11, 6);  // right of C's column, second row: nothing there
    term.Click(4, 6);   // B
  });
  term.Then([&] { EXPECT_EQ(d.boxes->Value(), 0x0006); });
  app.ExecView(d);
}

TEST(Label, ClickAndHotLetterFocusTheLinkedView) {
  HeadlessTerminal term;
  Application app(term);
  BoxesDialog d({"~C~ase sensitive"});
  d.boxes->Focus();
  term.Then([&] {
    EXPECT_EQ(term.Text(2, 2, 14), " Text to find ");
    EXPECT_EQ(term.AttrAt(3, 2), 0x7E);  // the hot letter
    EXPECT_EQ(term.AttrAt(4, 2), 0x70);
    term.AltKey("t");
  });
  term.Then([&] {
    EXPECT_TRUE(d.line->GetState(sfFocused));
    EXPECT_EQ(term.AttrAt(4, 2), 0x7F);  // lit while the line has the focus
    d.boxes->Focus();
    term.Type("t");  // the boxes leave it: the label takes the letter alone
  });
  term.Then([&] {
    EXPECT_TRUE(d.line->GetState(sfFocused));
    EXPECT_EQ(d.line->Text(), "");
    d.boxes->Focus();
    term.Click(8, 2);
  });
  term.Then([&] { EXPECT_TRUE(d.line->GetState(sfFocused)); });
  app.ExecView(d);
}

}  // namespace
}  // namespace fw
