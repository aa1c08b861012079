// Find and replace: the scans, whole words beside Cyrillic letters, the replace
// loop with each answer, repeat search with an empty find text, and where the
// question before a replacement is placed.
#include "editor/search.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "editor/find_dialogs.h"
#include "tests/editor/buffer_fixture.h"
#include "tests/editor/window_screen.h"

namespace ed::test {
namespace {

// A dialog function with scripted answers that records what it was asked.
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::deque<std::uint16_t> answers = {}) {
    answers_ = std::move(answers);
    asked_.clear();
    cursors_.clear();
    editorDialogHook = Answer;
  }
  ~ScriptedDialogs() { editorDialogHook = CancelAllDialogs; }
  const std::vector<int>& Asked() const { return asked_; }
  const std::vector<fw::Point>& Cursors() const { return cursors_; }

  // What the find and replace dialogs give back.
  static inline FindRecord find;
  static inline ReplaceRecord replace;

 private:
  static std::uint16_t Answer(int kind, void* info) {
    asked_.push_back(kind);
    if (kind == dkFindDialog) *static_cast<FindRecord*>(info) = find;
    if (kind == dkReplaceDialog) *static_cast<ReplaceRecord*>(info) = replace;
    if (kind == dkAskReplace) cursors_.push_back(*static_cast<fw::Point*>(info));
    if (answers_.empty()) return fw::cmOK;
    const std::uint16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  static inline std::deque<std::uint16_t> answers_;
  static inline std::vector<int> asked_;
  static inline std::vector<fw::Point> cursors_;
};

struct SearchScreen : WindowScreen {
  explicit SearchScreen(std::string_view text) : WindowScreen(false) {
    Open();
    Load(*editor, text);
  }
  void Place(std::uint16_t p) { editor->SetSelection(p, p, false); }
  void Repeat() { PerformSearchCommand(*editor, cmRepeatSearch); }
};

TEST(SearchScan, CaseOfLatinAndCyrillicLettersAndTheEmptyText) {
  struct Case {
    std::string_view range, text;
    bool matchCase;
    int expected;  // -1: no match
  } cases[] = {
      {"begin Sum sum", "sum", true, 10},
      {"begin Sum sum", "SUM", false, 6},
      {"сумма СУММА"_cp, "СУММА"_cp, false, 0},
      {"х СУММА"_cp, "сумма"_cp, false, 2},
      {"Ёлка ёлка"_cp, "ЁЛКА"_cp, false, 0},
      {"СУММА"_cp, "сумма"_cp, true, -1},
      {"\x80", "\xA0", false, 0},     // А and а
      {"\xE0", "\x90", false, 0},     // р and Р
      {"\xB0", "\x90", false, -1},    // a pseudo-graphic code is no letter
      {"ab", "abc", false, -1},
      {"abc", "", false, 0},
      {"abc", "", true, -1},
      {"", "", false, 0},
      {"a[b", "A[B", false, 0},
      {"a{b", "A[B", false, -1},  // only a..z are folded, not the codes beside them
  };
  for (const Case& c : cases) {
    const std::optional<std::size_t> found = ScanFor(c.range, c.text, c.matchCase);
    EXPECT_EQ(found ? static_cast<int>(*found) : -1, c.expected) << c.range << " / " << c.text;
  }
}

TEST(Search, FromTheCursorForwardWithWholeWords) {
  struct Case {
    std::string_view text;
    std::uint16_t cursor;
    std::string_view find;
    std::uint16_t options;
    int start;  // -1: not found
  } cases[] = {
      {"x := sum + sum", 0, "sum", 0, 5},
      {"x := sum + sum", 6, "sum", 0, 11},
      {"x := sum + sum", 12, "sum", 0, -1},  // no wrap to the start
      {"summa sum", 0, "sum", optWholeWords, 6},
      {"_sum sum1 sum", 0, "sum", optWholeWords, 10},
      {"аsumб sum"_cp, 0, "sum", optWholeWords, 6},  // Cyrillic letters are word characters
      {"sumsum", 0, "sum", optWholeWords, -1},
      {"Sum", 0, "sum", optMatchCase, -1},
      {"Sum", 0, "sum", 0, 0},
  };
  for (const Case& c : cases) {
    SearchScreen s(c.text);
    s.Place(c.cursor);
    const bool found = Search(*s.editor, c.find, c.options);
    EXPECT_EQ(found, c.start >= 0) << c.text << " / " << c.find;
    if (c.start < 0) {
      EXPECT_EQ(s.editor->cursorOffset, c.cursor);
      continue;
    }
    EXPECT_EQ(s.editor->selectionStart, c.start) << c.text;
    EXPECT_EQ(s.editor->selectionEnd, c.start + c.find.size()) << c.text;
    EXPECT_EQ(s.editor->cursorOffset, s.editor->selectionEnd) << c.text;
  }
}

TEST(Search, AMatchOutOfViewIsCentred) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  text += "target";
  for (int i = 0; i < 100; ++i) text += "\r\nline";
  SearchScreen s(text);
  ASSERT_TRUE(Search(*s.editor, "target", 0));
  EXPECT_EQ(s.editor->cursorLocation.y, 100);
  EXPECT_EQ(s.editor->scrollOrigin.y, 100 - s.editor->Size().y / 2);
}

TEST(SearchAndReplace, EachAnswerOfTheReplaceLoop) {
  struct Case {
    std::uint16_t options;
    std::deque<std::uint16_t> answers;
    std::string_view result;
    std::vector<int> asked;
  } cases[] = {
      // One replacement without "all", then the find stops.
      {optDoReplace, {}, "b a a", {}},
      {optDoReplace | optPromptReplace, {fw::cmNo}, "a a a", {dkAskReplace}},
      {optDoReplace | optReplaceAll, {}, "b b b", {}},  // no not-found message at the end
      {optDoReplace | optReplaceAll | optPromptReplace,
       {fw::cmYes, fw::cmNo, fw::cmYes},
       "b a b",
       {dkAskReplace, dkAskReplace, dkAskReplace}},
      {optDoReplace | optReplaceAll | optPromptReplace,
       {fw::cmNo, fw::cmCancel},
       "a a a",
       {dkAskReplace, dkAskReplace}},
      {0, {}, "a a a", {}},  // a plain find
      {optReplaceAll, {}, "a a a", {}},
  };
  for (const Case& c : cases) {
    SearchScreen s("a a a");
    findText = "a";
    replaceText = "b";
    editorOptions = c.options;
    ScriptedDialogs dialogs(c.answers);
    s.Repeat();
    EXPECT_EQ(s.Text(), c.result) << c.options;
    EXPECT_EQ(dialogs.Asked(), c.asked) << c.options;
  }
}

TEST(SearchAndReplace, NotFoundIsReportedUnlessReplacingAll) {
  struct Case {
    std::uint16_t options;
    std::vector<int> asked;
  } cases[] = {
      {0, {dkNotFound}},
      {optDoReplace, {dkNotFound}},
      {optReplaceAll, {dkNotFound}},
      {optDoReplace | optReplaceAll, {}},
  };
  for (const Case& c : cases) {
    SearchScreen s("abc");
    findText = "x";
    editorOptions = c.options;
    ScriptedDialogs dialogs;
    s.Repeat();
    EXPECT_EQ(dialogs.Asked(), c.asked) << c.options;
  }
}

TEST(SearchAndReplace, TheQuestionGetsTheCursorOnTheScreen) {
  SearchScreen s("one\r\n  two");
  findText = "two";
  replaceText = "2";
  editorOptions = optDoReplace | optPromptReplace;
  ScriptedDialogs dialogs({fw::cmYes});
  s.Repeat();
  EXPECT_EQ(s.Text(), "one\r\n  2");
  // The cursor stood after "two": column 5 of line 1, inside the frame.
  ASSERT_EQ(dialogs.Cursors().size(), 1u);
  EXPECT_EQ(dialogs.Cursors()[0], (fw::Point{6, 2}));
}

TEST(SearchAndReplace, EndsWhereGoingOnWouldNot) {
  // An empty find text matches at the cursor every time.
  SearchScreen s("abc");
  findText.clear();
  replaceText = "x";
  editorOptions = optDoReplace | optReplaceAll;
  ScriptedDialogs dialogs;
  s.Repeat();
  EXPECT_EQ(s.Text(), "xabc");

  // A replacement with no room left would be refused at every match.
  SearchScreen full(std::string(kBlockSize - 2, 'a'));
  findText = "a";
  replaceText = "bbbb";
  ScriptedDialogs refused;
  full.Repeat();
  EXPECT_EQ(refused.Asked(), std::vector<int>{dkNoMemory});
  EXPECT_EQ(full.editor->textLength, kBlockSize - 2);
}

TEST(RepeatSearch, AnEmptyFindTextCollapsesTheSelectionAtTheCursor) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  SearchScreen s(text);
  s.editor->SetSelection(6, 60 * 6, false);  // the cursor at the end, below the view
  s.editor->scrollOrigin = {0, 0};
  ScriptedDialogs dialogs;
  s.term.Key(0x000C);  // Ctrl+L
  s.Run();
  EXPECT_EQ(s.editor->cursorOffset, 60 * 6);
  EXPECT_FALSE(s.editor->HasSelectedText());
  EXPECT_EQ(s.editor->scrollOrigin.y, 60 - s.editor->Size().y / 2);
  EXPECT_TRUE(dialogs.Asked().empty());
}

TEST(FindAndReplaceCommands, TakeTheDialogsRecords) {
  SearchScreen s("Alpha beta ALPHA");
  ScriptedDialogs::find = {"alpha", optWholeWords | optDoReplace | optReplaceAll};
  ScriptedDialogs dialogs;
  s.term.Key(0x0011);  // Ctrl+Q F
  s.term.Key('f');
  s.term.Then([&] {
    EXPECT_EQ(findText, "alpha");
    EXPECT_EQ(editorOptions, optWholeWords | optReplaceAll);  // a find never replaces
    EXPECT_EQ(s.editor->selectionStart, 0);
    EXPECT_EQ(s.editor->selectionEnd, 5);
    s.term.Key(0x000C);  // Ctrl+L: the next one
  });
  s.term.Then([&] {
    EXPECT_EQ(s.editor->selectionStart, 11);
    ScriptedDialogs::replace = {"beta", "gamma", optPromptReplace};
    s.term.Key(0x0011);  // Ctrl+Q A
    s.term.Key('A');
  });
  s.Run();
  EXPECT_EQ(dialogs.Asked(), (std::vector<int>{dkFindDialog, dkReplaceDialog, dkNotFound}));
  EXPECT_EQ(replaceText, "gamma");
  EXPECT_EQ(editorOptions, optPromptReplace | optDoReplace);
  EXPECT_EQ(s.Text(), "Alpha beta ALPHA");  // the cursor is past "beta": not found

  ScriptedDialogs cancelled({fw::cmCancel});
  ScriptedDialogs::find = {"zeta", 0};
  PerformSearchCommand(*s.editor, cmFindText);
  EXPECT_EQ(findText, "beta");  // a cancelled dialog changes nothing
  EXPECT_EQ(editorOptions, optPromptReplace | optDoReplace);
}

TEST(AskReplace, TheBoxNeverCoversTheCursorLine) {
  struct Case {
    fw::Point desktop;
    int desktopTop;
    int cursorRow;
    fw::Rect bounds;
  } cases[] = {
      {{80, 23}, 1, 15, {20, 1, 60, 8}},
      {{80, 23}, 1, 11, {20, 1, 60, 8}},
      {{80, 23}, 1, 10, {20, 14, 60, 21}},
      {{80, 23}, 1, 2, {20, 14, 60, 21}},
      {{120, 40}, 1, 5, {40, 31, 80, 38}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AskReplaceBounds(c.desktop, c.desktopTop, c.cursorRow), c.bounds) << c.cursorRow;
  }
}

}  // namespace
}  // namespace ed::test
