// History lists: the registry's order and limits, recording when a dialog is
// accepted, and choosing an entry from the list the icon opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

using Entries = std::vector<std::string>;

TEST(HistoryLists, NewestFirstWithoutRepeatsAndLimited) {
  HistoryLists lists;
  for (const char* text : {"a", "b", "", "a", "c"}) lists.Add(10, text);
  lists.Add(11, "other");
  EXPECT_EQ(lists.Entries(10), (Entries{"c", "a", "b"}));
  EXPECT_EQ(lists.Entries(11), Entries{"other"});
  EXPECT_TRUE(lists.Entries(12).empty());
  for (int i = 0; i < 30; ++i) lists.Add(10, std::to_string(i));
  EXPECT_EQ(lists.Entries(10).size(), 20u);  // the newest twenty
  EXPECT_EQ(lists.Entries(10).front(), "29");
}

// The find dialog's shape: an input line at screen 3,3 with history 10 at
// 32,3, then OK (default) and Cancel.
struct FindDialog : Dialog {
  FindDialog() : Dialog({0, 0, 38, 12}, "Find") {
    line = Insert(std::make_unique<InputLine>(Rect{3, 3, 32, 4}, 80));
    Insert(std::make_unique<History>(Rect{32, 3, 35, 4}, line, 10));
    Insert(std::make_unique<Button>(Rect{14, 9, 24, 11}, "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<Button>(Rect{26, 9, 36, 11}, "Cancel", cmCancel, bfNormal));
    line->Focus();
  }
  InputLine* line;
};

TEST(History, AcceptedTextsAreRecordedAndCancelledOnesAreNot) {
  HeadlessTerminal term;
  Application app(term);
  for (const char* typed : {"first\r", "second\r"}) {
    FindDialog d;
    term.Type(typed);
    EXPECT_EQ(app.ExecView(d), cmOK);
  }
  FindDialog cancelled;
  term.Type("third");
  term.Click(30, 10);  // Cancel
  EXPECT_EQ(app.ExecView(cancelled), cmCancel);
  EXPECT_EQ(app.Histories().Entries(10), (Entries{"second", "first"}));
  EXPECT_TRUE(app.Histories().Entries(11).empty());
}

TEST(History, IconAndDownOpenTheListAndAnEntryReplacesTheText) {
  HeadlessTerminal term;
  Application app(term);
  for (const char* text : {"oldest", "middle", "newest"}) app.Histories().Add(10, text);
  FindDialog d;
  term.Type("typed");
  term.Click(33, 3);  // the icon
  term.Then([&] {
    EXPECT_EQ(term.Text(4, 3, 6), "newest");  // the list lies over the input line
    EXPECT_EQ(term.Text(4, 5, 6), "oldest");
    term.Key(kbDown);
    term.Key(kbEnter);
  });
  term.Then([&] {
    EXPECT_EQ(d.line->Text(), "middle");
    EXPECT_TRUE(d.line->GetState(sfFocused));
    term.Key(kbDown);  // from the input line
  });
  term.Then([&] {
    EXPECT_EQ(term.Text(4, 3, 6), "newest");
    term.Key(kbEsc);  // closes the list only
  });
  term.Then([&] {
    EXPECT_EQ(d.line->Text(), "middle");
    EXPECT_EQ(term.Text(4, 3, 6), "middle");
    term.Click(33, 3);
  });
  term.Then([&] {
    term.Click(3, 4);
    term.Click(3, 4);  // a double click on the second entry
  });
  term.Then([&] {
    EXPECT_EQ(d.line->Text(), "middle");
    term.Click(33, 3);
  });
  term.Then([&] { term.Click(1, 1); });  // outside the list: closes it
  term.Then([&] {
    EXPECT_EQ(d.line->Text(), "middle");
    term.Key(kbEnter);
  });
  EXPECT_EQ(app.ExecView(d), cmOK);
  EXPECT_EQ(app.Histories().Entries(10), (Entries{"middle", "newest", "oldest"}));
}

}  // namespace
}  // namespace fw
