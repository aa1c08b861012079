// Thousands of random edits, moves and undos against a plain string model: after
// every operation the text, the cursor and the layout rules of the block must hold.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/editor/buffer_fixture.h"

namespace ed::test {
namespace {

// The model: the text, the cursor and selection, and the text as it was when the
// current undo record began (undo goes back to exactly that text).
struct Model {
  std::string text;
  std::string snapshot;
  int cursor = 0;
  int selStart = 0;
  int selEnd = 0;

  // The cursor ends behind the new text whether or not that text is left selected. Putting "xyz"
  // in place of 2 to 4 gives cursor 5 and, with select, the selection 2 to 5.
  void Replace(int start, int end, const std::string& with, bool select) {
    text.replace(start, end - start, with);
    selStart = select ? start : start + static_cast<int>(with.size());
    cursor = selEnd = start + static_cast<int>(with.size());
  }
  // Takes the positions from the buffer for moves and undo, whose targets the model does not
  // predict. The text is left alone, so a move that altered it would still be found.
  void Adopt(const EditBuffer& b) {
    cursor = b.cursorOffset;
    selStart = b.selectionStart;
    selEnd = b.selectionEnd;
  }
};

// The size the block would need for replacing the selection by length characters.
int NeededSize(const EditBuffer& b, int selStart, int selEnd, int length) {
  const int selLen = selEnd - selStart;
  // Text typed within the current record need not be held when it is replaced. With the cursor at
  // the selection's end and 2 characters typed, a selection of 5 holds 3; with the cursor at its
  // start, the selected text lies behind the typed part and all 5 are held.
  int saveLen = b.cursorOffset == selStart ? selLen : std::max(0, selLen - b.undoInserted);
  return b.textLength + b.undoDeleted - selLen + saveLen + length;
}

class RandomEdits {
 public:
  // The seed fixes the whole walk, so a failing run can be repeated in the same build.
  explicit RandomEdits(unsigned seed) : rng_(seed) {}

  // keepFull: refill the text whenever it falls well below the limit.
  void Run(const std::string& start, int steps, bool keepFull = false) {
    keepFull_ = keepFull;
    Load(b_, start);
    m_.text = m_.snapshot = start;
    for (int i = 0; i < steps; ++i) {
      Step();
      Check();
      // After a first mismatch the model and the buffer have parted, and later steps would only
      // report consequences.
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
        ADD_FAILURE() << "after step " << i << " (operation " << lastOp_ << ")";
        return;
      }
    }
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // The + 1 admits the position behind the last character, which also makes an empty text valid
  // for Below.
  std::uint16_t AnyPos() { return static_cast<std::uint16_t>(Below(b_.textLength + 1)); }
  // Mostly a position near the cursor, so that selections stay short and a nearly
  // full text stays nearly full.
  std::uint16_t NearPos() {
    if (Below(10) == 0) return AnyPos();
    const int p = b_.cursorOffset + Below(41) - 20;
    return static_cast<std::uint16_t>(std::clamp(p, 0, static_cast<int>(b_.textLength)));
  }
  char AnyChar() {
    // CR and LF are drawn separately, so lone ones, pairs and pairs split by later edits all
    // occur.
    static constexpr char kAlphabet[] = {'a',  'b',  'x',  '_',    '1',    ' ',    ' ',    '\t',
                                         '\r', '\n', '\0', '\xFF', '\x80', '\xAF', '\xE0', '\xA0'};
    return kAlphabet[Below(sizeof kAlphabet)];
  }
  std::string AnyString(int maxLength) {
    std::string s(Below(maxLength + 1), ' ');
    for (char& c : s) c = AnyChar();
    return s;
  }

  void Insert(const std::string& s, bool select) {
    // The size has to be worked out before the insertion, which changes the undo counts it reads.
    const int needed = NeededSize(b_, m_.selStart, m_.selEnd, static_cast<int>(s.size()));
    const bool ok = b_.InsertChars(s.data(), static_cast<std::uint16_t>(s.size()), select);
    EXPECT_EQ(ok, needed <= kBlockSize || (s.empty() && m_.selStart == m_.selEnd));
    if (ok) {
      m_.Replace(m_.selStart, m_.selEnd, s, select);
    } else {
      m_.selStart = m_.selEnd = m_.cursor;
    }
  }

  void Type() {
    const char c = AnyChar();
    if (b_.overwriteMode && m_.selStart == m_.selEnd &&
        b_.cursorOffset != b_.LineEndOf(b_.cursorOffset)) {
      // Overwriting is modelled as replacing a selection of the next character. At a line end
      // nothing is selected, so the character is inserted.
      m_.selEnd = b_.NextCharPos(b_.cursorOffset);
    }
    const int needed = NeededSize(b_, m_.selStart, m_.selEnd, 1);
    const bool ok = b_.TypeCharacter(static_cast<std::uint8_t>(c));
    EXPECT_EQ(ok, needed <= kBlockSize);
    if (ok) {
      m_.Replace(m_.selStart, m_.selEnd, std::string(1, c), false);
    } else {
      m_.selStart = m_.selEnd = m_.cursor;
    }
  }

  void BreakLine() {
    std::string indent;
    // Between a CR and its LF the line start lies behind the cursor; the loop then does not run
    // and the indent is empty.
    for (int i = b_.LineStartOf(b_.cursorOffset);
         i < m_.cursor && (m_.text[i] == ' ' || m_.text[i] == '\t'); ++i) {
      indent += m_.text[i];
    }
    if (!b_.autoIndentMode) indent.clear();
    const int needed = NeededSize(b_, m_.selStart, m_.selEnd, 2);
    b_.BreakLine();
    if (needed > kBlockSize) {
      m_.selStart = m_.selEnd = m_.cursor;
      return;
    }
    m_.Replace(m_.selStart, m_.selEnd, "\r\n", false);
    // Line end and indent are two insertions, and the first can fit without the second. If the
    // line end brings the total to kBlockSize - 1, an indent of 4 is refused and the CR LF stays
    // alone.
    if (needed + static_cast<int>(indent.size()) <= kBlockSize) {
      m_.Replace(m_.cursor, m_.cursor, indent, false);
    }
  }

  // The model of SetSelection whose target is the cursor itself (as in DeleteSpan).
  void DeleteAroundCursor(int a, int b) {
    // Removing the first part can leave the text shorter than a position worked out beforehand.
    a = std::min(a, static_cast<int>(m_.text.size()));
    b = std::min(b, static_cast<int>(m_.text.size()));
    if (a > b) std::swap(a, b);
    m_.Replace(a, b, "", false);
  }

  void DeleteSpan(std::uint16_t start, std::uint16_t end, bool prefer) {
    const int cursor = m_.cursor;
    b_.DeleteSpan(start, end, prefer);
    if (prefer && m_.selStart != m_.selEnd) {
      m_.Replace(m_.selStart, m_.selEnd, "", false);
      return;
    }
    // The part behind the cursor goes first, which leaves the positions before it valid. For the
    // span 4 to 8 with the cursor at 5, that is 5 to 8 and then 4 to 5.
    DeleteAroundCursor(cursor, end);
    DeleteAroundCursor(start, m_.cursor);
  }

  void Move(auto action) {
    const int before = b_.cursorOffset;
    action();
    m_.Adopt(b_);
    // The test is on the cursor, not the selection: a selection that leaves the cursor in place
    // keeps the undo record, and with it the snapshot.
    if (b_.cursorOffset != before) m_.snapshot = m_.text;  // a move ends the record
  }

  void Step() {
    const std::uint16_t c = b_.cursorOffset;
    if (keepFull_ && b_.textLength < kBlockSize - 600) {
      lastOp_ = -2;
      // Dropping held characters ends the record, so its starting text becomes the current one.
      // With nothing held, a record of typed characters lives on and the snapshot must stay.
      if (b_.undoDeleted != 0) m_.snapshot = m_.text;
      b_.ContiguousText();  // drops the held characters
      // At most 599 characters are added to a text more than 600 short of the limit, so this
      // insertion fits.
      Insert(std::string(Below(600), 'f'), false);
      return;
    }
    switch (lastOp_ = Below(16)) {
      case 0:
      case 1:
      case 2: Type(); break;
      case 3: BreakLine(); break;
      // One insertion in eight may be up to 3000 characters long, which brings a nearly full text
      // to the refusals.
      case 4: Insert(AnyString(Below(8) == 0 ? 3000 : 30), Below(4) == 0); break;
      case 5: DeleteSpan(b_.PrevCharPos(c), c, true); break;
      case 6: DeleteSpan(c, b_.NextCharPos(c), true); break;
      case 7: {
        const int pick = Below(4);
        if (pick == 0) DeleteSpan(c, b_.NextWordPos(c), false);
        if (pick == 1) DeleteSpan(b_.LineStartOf(c), c, false);
        if (pick == 2) DeleteSpan(c, b_.LineEndOf(c), false);
        if (pick == 3) DeleteSpan(b_.LineStartOf(c), b_.StartOfNextLine(c), false);
        break;
      }
      case 8: {
        // Read before the undo, which empties the record. Without a record the undo must leave
        // text and positions untouched, and Check then compares them with the unchanged model.
        const bool hadRecord = b_.undoDeleted != 0 || b_.undoInserted != 0;
        b_.UndoLast();
        if (hadRecord) {
          m_.text = m_.snapshot;
          m_.Adopt(b_);
          EXPECT_EQ(m_.selEnd, m_.cursor);
        }
        break;
      }
      case 9: Move([&] { b_.MoveCursor(NearPos(), static_cast<std::uint8_t>(Below(4))); }); break;
      case 10: {
        // All the targets are worked out from the same cursor before the move; the line moves
        // range from two up to two down.
        const std::uint16_t moves[] = {b_.NextCharPos(c), b_.PrevCharPos(c), b_.NextWordPos(c),
                                       b_.PrevWordPos(c), b_.MoveLines(c, Below(5) - 2)};
        Move([&] { b_.MoveCursor(moves[Below(5)], b_.blockMarking ? selExtend : 0); });
        break;
      }
      case 11: Move([&] { b_.SetSelection(NearPos(), NearPos(), Below(2)); }); break;
      case 12: Move([&] { Below(2) ? b_.HideSelection() : b_.BeginBlockMarking(); }); break;
      case 13: {
        if (b_.undoDeleted != 0) m_.snapshot = m_.text;
        const std::string_view text = b_.ContiguousText();
        EXPECT_EQ(text, m_.text);
        EXPECT_EQ(text.data(), b_.textBlock.get());
        break;
      }
      case 14: b_.overwriteMode = !b_.overwriteMode; break;
      case 15: b_.autoIndentMode = !b_.autoIndentMode; break;
    }
  }

  void Check() {
    ExpectInvariants(b_);
    EXPECT_EQ(TextOf(b_), m_.text);
    EXPECT_EQ(b_.cursorOffset, m_.cursor);
    EXPECT_EQ(b_.selectionStart, m_.selStart);
    EXPECT_EQ(b_.selectionEnd, m_.selEnd);
    // With an empty record there is nothing to undo, so the text must already be the one undo
    // would go back to.
    if (b_.undoDeleted == 0 && b_.undoInserted == 0) { EXPECT_EQ(m_.text, m_.snapshot); }
  }

  std::mt19937 rng_;
  TestBuffer b_;
  Model m_;
  int lastOp_ = -1;
  bool keepFull_ = false;
};

TEST(EditRandom, SmallTexts) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    RandomEdits(seed).Run("", 4000);
    RandomEdits(seed + 100).Run("НАЧ\r\n  x := 1\r\nКОН\r\n", 4000);
  }
}

TEST(EditRandom, NearlyFullTexts) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    std::string text;
    std::mt19937 rng(seed);
    while (text.size() < kBlockSize - 40) text += (rng() % 8 == 0) ? "\r\n" : "ab \t";
    // The text starts just under the limit and is refilled during the walk, so edits keep meeting
    // refusals. The next run starts with a block that is full to the last byte.
    RandomEdits(seed + 200).Run(text, 3000, true);
    RandomEdits(seed + 300).Run(std::string(kBlockSize, 'a'), 2000, true);
  }
}

}  // namespace
}  // namespace ed::test
