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
#include "tests/editor/recording_host.h"
#include "tests/editor/window_screen.h"

namespace ed::test {
namespace {

// Scripted answers for a screen's editor, recording what it was asked.
struct ScriptedDialogs : RecordingHost {
  // Puts itself in as the screen's dialog hook, so from here on the editor's questions land in
  // asked and take their answers from the script. It must be made before the command under test
  // and live until that command is done. A second one made for the same screen takes over from the
  // first.
  explicit ScriptedDialogs(WindowScreen& screen, std::deque<std::uint16_t> answers = {})
      : RecordingHost(std::move(answers)) {
    screen.state.editorDialogHook = this;
  }
};

struct SearchScreen : WindowScreen {
  // Open comes before Load because Load needs the editor that the pointer refers to.
  explicit SearchScreen(std::string_view text) : WindowScreen(false) {
    Open();
    Load(*editor, text);
  }
  // Equal ends give an empty selection, which leaves just the cursor at p.
  void Place(std::uint16_t p) { editor->SetSelection(p, p, false); }
  // Runs the command directly, without keys or a find dialog, so the texts and options a test puts
  // in state are what the search uses.
  void Repeat() { PerformSearchCommand(*editor, cmRepeatSearch); }
};

// Offsets count from the start of the range: in "begin Sum sum" the exact match is at 10, while
// ignoring case finds "Sum" at 6. The Cyrillic pairs lie 0x20 apart (0x80 and 0xA0) or 0x50 apart
// (0x90 and 0xE0), and 0xB0 is 0x20 from 0x90 without being its other case, so no single offset
// folds them. An empty text matches at 0 only when case is ignored.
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
      {"\x80", "\xA0", false, 0},   // А and а
      {"\xE0", "\x90", false, 0},   // р and Р
      {"\xB0", "\x90", false, -1},  // a pseudo-graphic code is no letter
      {"ab", "abc", false, -1},
      {"abc", "", false, 0},
      {"abc", "", true, -1},
      {"", "", false, 0},
      {"a[b", "A[B", false, 0},
      {"a{b", "A[B", false, -1},  // only a..z are folded, not the codes beside them
  };
  for (const Case& c : cases) {
    const std::optional<std::size_t> found = ScanFor(c.range, c.text, c.matchCase);
    // The optional keeps a match at offset 0 apart from no match; here it becomes a plain number
    // so that -1 can stand for none.
    EXPECT_EQ(found ? static_cast<int>(*found) : -1, c.expected) << c.range << " / " << c.text;
  }
}

// The scan starts at the cursor: in "x := sum + sum" the matches are at 5 and 11, so cursor 6
// gives 11 and cursor 12 gives nothing. With whole words a rejected match does not end the search:
// "_sum sum1 sum" passes over the first two, as underscore and digits belong to words, and stops
// at 10.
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
      // A failed search must leave the cursor where it was.
      EXPECT_EQ(s.editor->cursorOffset, c.cursor);
      continue;
    }
    EXPECT_EQ(s.editor->selectionStart, c.start) << c.text;
    EXPECT_EQ(s.editor->selectionEnd, c.start + c.find.size()) << c.text;
    // The cursor ends behind the match, which is what lets a repeated search find the next one.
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

// The options combine: optReplaceAll without optDoReplace is still a plain find. A refusal passes
// over one match, so yes, no, yes turns "a a a" into "b a b". Cancel ends the loop, which is why
// no and cancel give two questions and not three. Without optReplaceAll, a refusal also uses up
// the single round.
TEST(SearchAndReplace, EachAnswerOfTheReplaceLoop) {
  struct Case {
    std::uint16_t options;
    std::deque<std::uint16_t> answers;
    std::string_view result;
    std::vector<Asked> asked;
  } cases[] = {
      // One replacement without "all", then the find stops.
      {optDoReplace, {}, "b a a", {}},
      {optDoReplace | optPromptReplace, {fw::cmNo}, "a a a", {Asked::AskReplace}},
      {optDoReplace | optReplaceAll, {}, "b b b", {}},  // no not-found message at the end
      {optDoReplace | optReplaceAll | optPromptReplace,
       {fw::cmYes, fw::cmNo, fw::cmYes},
       "b a b",
       {Asked::AskReplace, Asked::AskReplace, Asked::AskReplace}},
      {optDoReplace | optReplaceAll | optPromptReplace,
       {fw::cmNo, fw::cmCancel},
       "a a a",
       {Asked::AskReplace, Asked::AskReplace}},
      {0, {}, "a a a", {}},  // a plain find
      {optReplaceAll, {}, "a a a", {}},
  };
  for (const Case& c : cases) {
    SearchScreen s("a a a");
    s.state.findText = "a";
    s.state.replaceText = "b";
    s.state.editorOptions = c.options;
    ScriptedDialogs dialogs(s, c.answers);
    s.Repeat();
    EXPECT_EQ(s.Text(), c.result) << c.options;
    // A question beyond the script would be answered with cmOK, but it would still be recorded and
    // fail here.
    EXPECT_EQ(dialogs.asked, c.asked) << c.options;
  }
}

// The message is left out only when optDoReplace and optReplaceAll are both set; either one alone
// still reports a text that is not found.
TEST(SearchAndReplace, NotFoundIsReportedUnlessReplacingAll) {
  struct Case {
    std::uint16_t options;
    std::vector<Asked> asked;
  } cases[] = {
      {0, {Asked::NotFound}},
      {optDoReplace, {Asked::NotFound}},
      {optReplaceAll, {Asked::NotFound}},
      {optDoReplace | optReplaceAll, {}},
  };
  for (const Case& c : cases) {
    SearchScreen s("abc");
    s.state.findText = "x";
    s.state.editorOptions = c.options;
    ScriptedDialogs dialogs(s);
    s.Repeat();
    EXPECT_EQ(dialogs.asked, c.asked) << c.options;
  }
}

// The text "ab ab" has matches at 0 and 3. Cursor 5 is at the end and cursor 4 is inside the
// second match, so from both nothing is left ahead and only going round can reach the match at 0.
TEST(SearchAndReplace, AtTheEndOfTheTextItAsksToGoOnFromTheStart) {
  struct Case {
    const char* what;
    std::uint16_t cursor;
    std::string find;
    std::uint16_t options;
    std::deque<std::uint16_t> answers;
    std::vector<Asked> asked;
    std::string text;
    int selected;  // where the selected match starts; -1: the cursor did not move
  } cases[] = {
      {"find, go on", 5, "ab", 0, {fw::cmYes}, {Asked::AskWrapSearch}, "ab ab", 0},
      {"find, do not go on", 5, "ab", 0, {fw::cmNo}, {Asked::AskWrapSearch}, "ab ab", -1},
      {"nowhere at all",
       5,
       "x",
       0,
       {fw::cmYes},
       {Asked::AskWrapSearch, Asked::NotFound},
       "ab ab",
       -1},
      {"from the start there is nothing to go on with",
       0,
       "x",
       0,
       {},
       {Asked::NotFound},
       "ab ab",
       -1},
      {"replace once", 4, "ab", optDoReplace, {fw::cmYes}, {Asked::AskWrapSearch}, "X ab", -1},
      {"replace all never goes round", 4, "ab", optDoReplace | optReplaceAll, {}, {}, "ab ab", -1},
  };
  for (const Case& c : cases) {
    SearchScreen s("ab ab");
    s.Place(c.cursor);
    s.state.findText = c.find;
    s.state.replaceText = "X";
    s.state.editorOptions = c.options;
    ScriptedDialogs dialogs(s, c.answers);
    s.Repeat();
    EXPECT_EQ(dialogs.asked, c.asked) << c.what;
    EXPECT_EQ(s.Text(), c.text) << c.what;
    if (c.selected >= 0) {
      EXPECT_EQ(s.editor->selectionStart, c.selected) << c.what;
      EXPECT_EQ(s.editor->selectionEnd, c.selected + c.find.size()) << c.what;
    } else if (c.text == "ab ab") {
      // Applies only while the text is unchanged. The row that replaces once ends with "X ab", and
      // there the cursor is not checked.
      EXPECT_EQ(s.editor->cursorOffset, c.cursor) << c.what;
    }
  }
}

TEST(SearchAndReplace, TheQuestionGetsTheCursorOnTheScreen) {
  SearchScreen s("one\r\n  two");
  s.state.findText = "two";
  s.state.replaceText = "2";
  s.state.editorOptions = optDoReplace | optPromptReplace;
  ScriptedDialogs dialogs(s, {fw::cmYes});
  s.Repeat();
  EXPECT_EQ(s.Text(), "one\r\n  2");
  // The cursor stood after "two": column 5 of line 1, inside the frame.
  ASSERT_EQ(dialogs.cursors.size(), 1u);
  EXPECT_EQ(dialogs.cursors[0], (fw::Point{6, 2}));
}

TEST(SearchAndReplace, EndsWhereGoingOnWouldNot) {
  // An empty find text matches at the cursor every time.
  SearchScreen s("abc");
  // findText stays empty. Each replacement would leave another empty match at the cursor, so
  // replacing all must stop after one round, with a single "x" inserted.
  s.state.replaceText = "x";
  s.state.editorOptions = optDoReplace | optReplaceAll;
  ScriptedDialogs dialogs(s);
  s.Repeat();
  EXPECT_EQ(s.Text(), "xabc");

  // A replacement with no room left would be refused at every match.
  SearchScreen full(std::string(kBlockSize - 2, 'a'));
  // Each replacement adds three bytes, and only two are left below kBlockSize, so the very first
  // one is refused. The single NoMemory shows that the loop ends there instead of asking once for
  // each "a".
  full.state.findText = "a";
  full.state.replaceText = "bbbb";
  full.state.editorOptions = optDoReplace | optReplaceAll;
  ScriptedDialogs refused(full);
  full.Repeat();
  EXPECT_EQ(refused.asked, std::vector<Asked>{Asked::NoMemory});
  EXPECT_EQ(full.editor->textLength, kBlockSize - 2);
}

TEST(RepeatSearch, AnEmptyFindTextCollapsesTheSelectionAtTheCursor) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  SearchScreen s(text);
  s.editor->SetSelection(6, 60 * 6, false);  // the cursor at the end, below the view
  // Puts the view back at the top, so that the scrolling checked below is the work of the command.
  s.editor->scrollOrigin = {0, 0};
  ScriptedDialogs dialogs(s);
  s.term.Key(0x000C);  // Ctrl+L
  s.Run();
  EXPECT_EQ(s.editor->cursorOffset, 60 * 6);
  EXPECT_FALSE(s.editor->HasSelectedText());
  EXPECT_EQ(s.editor->scrollOrigin.y, 60 - s.editor->Size().y / 2);
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST(FindAndReplaceCommands, TakeTheDialogsRecords) {
  SearchScreen s("Alpha beta ALPHA");
  ScriptedDialogs dialogs(s);
  // The record carries optDoReplace on purpose, to show that the find command removes it and keeps
  // the other options.
  dialogs.find = {"alpha", optWholeWords | optDoReplace | optReplaceAll};
  s.term.Key(0x0011);  // Ctrl+Q F
  s.term.Key('f');
  // These steps run inside Run, in turn with the keys, so each one sees the state that the keys
  // before it have left.
  s.term.Then([&] {
    EXPECT_EQ(s.state.findText, "alpha");
    EXPECT_EQ(s.state.editorOptions, optWholeWords | optReplaceAll);  // a find never replaces
    EXPECT_EQ(s.editor->selectionStart, 0);
    EXPECT_EQ(s.editor->selectionEnd, 5);
    s.term.Key(0x000C);  // Ctrl+L: the next one
  });
  s.term.Then([&] {
    // The second search starts behind the first match, at 5, and finds "ALPHA" at 11, since case
    // is ignored.
    EXPECT_EQ(s.editor->selectionStart, 11);
    dialogs.replace = {"beta", "gamma", optPromptReplace};
    s.term.Key(0x0011);  // Ctrl+Q A
    s.term.Key('A');
  });
  s.Run();
  // The cursor is at 16 when "beta" is looked for, so the search asks whether to go round. The
  // script is empty and the answer is cmOK, which does not count as a yes; no replacement is
  // offered and the text stays.
  EXPECT_EQ(dialogs.asked,
            (std::vector<Asked>{Asked::FindDialog, Asked::ReplaceDialog, Asked::AskWrapSearch}));
  EXPECT_EQ(s.state.replaceText, "gamma");
  EXPECT_EQ(s.state.editorOptions, optPromptReplace | optDoReplace);
  EXPECT_EQ(s.Text(), "Alpha beta ALPHA");  // the cursor is past "beta", not going on

  // Takes over the hook for the same screen. The dialog still fills in its record with "zeta", so
  // only the cmCancel answer keeps it out of the state.
  ScriptedDialogs cancelled(s, {fw::cmCancel});
  cancelled.find = {"zeta", 0};
  PerformSearchCommand(*s.editor, cmFindText);
  EXPECT_EQ(s.state.findText, "beta");  // a cancelled dialog changes nothing
  EXPECT_EQ(s.state.editorOptions, optPromptReplace | optDoReplace);
}

// The box is 40 wide and 7 high, centred across: (80 - 40) / 2 = 20 and (120 - 40) / 2 = 40. It
// starts at row 1 or ends two rows above the bottom, at 23 - 2 = 21 or 40 - 2 = 38. On the 23-row
// desktop it changes sides between cursor rows 10 and 11, and those two cases pin that border.
TEST(AskReplace, TheBoxNeverCoversTheCursorLine) {
  struct Case {
    fw::Point desktop;
    int desktopTop;
    int cursorRow;
    fw::Rect bounds;
  } cases[] = {
      {{80, 23}, 1, 15, {20, 1, 60, 8}},   {{80, 23}, 1, 11, {20, 1, 60, 8}},
      {{80, 23}, 1, 10, {20, 14, 60, 21}}, {{80, 23}, 1, 2, {20, 14, 60, 21}},
      {{120, 40}, 1, 5, {40, 31, 80, 38}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AskReplaceBounds(c.desktop, c.desktopTop, c.cursorRow), c.bounds) << c.cursorRow;
  }
}

}  // namespace
}  // namespace ed::test
