// Random keys and clicks on the editor's screen: after each one the view must show
// exactly the text from the scroll origin in the two colours, the scroll bars and
// the indicator must agree with the editor, and the cursor must be in view (in the
// middle of it when it was out of view before the key).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/editor/editor_screen.h"

namespace ed::test {
namespace {

struct ShownCell {
  std::uint8_t ch;
  bool selected;
};

constexpr int kRowCells = 300;  // more than the widest composed row

// Line `line` of text as the view shows it, composed from the plain string:
// tabs to multiples of 8, nothing past column 256, a selected CR colouring the
// rest of the row. Below the last line: a blank row.
std::vector<ShownCell> ShownLine(const std::string& text, int line, int selStart, int selEnd) {
  std::vector<ShownCell> cells;
  const int size = static_cast<int>(text.size());
  int p = 0;
  for (int l = 0; l < line; ++l) {
    while (p < size && text[p] != '\r') ++p;
    if (p == size) return std::vector<ShownCell>(kRowCells, {' ', false});
    ++p;
    if (p < size && text[p] == '\n') ++p;
  }
  bool restSelected = false;
  for (; p < size && cells.size() < 256; ++p) {
    const bool selected = selStart <= p && p < selEnd;
    const auto c = static_cast<std::uint8_t>(text[p]);
    if (c == '\r') {
      restSelected = selected;
      break;
    }
    if (c == '\t') {
      do cells.push_back({' ', selected});
      while (cells.size() % 8 != 0);
    } else {
      cells.push_back({c, selected});
    }
  }
  cells.resize(std::min<std::size_t>(cells.size(), 256));
  cells.resize(kRowCells, {' ', restSelected});
  return cells;
}

class ScreenWalk {
 public:
  // The walk models the two plain colours: no syntax colours.
  ScreenWalk(unsigned seed, const std::string& text)
      : rng_(seed), s_(text, EditorSettings{.highlighting = false}) {}

  void Run(int steps) {
    int step = 0;
    std::function<void()> next = [&] {
      Check();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "after step " << step << ", input:" << trace_;
        return;
      }
      if (++step < steps) {
        Feed();
        s_.term.Then(next);
      }
    };
    s_.term.Then(next);
    s_.Run();
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Feed() {
    static constexpr std::uint16_t kKeys[] = {
        fw::kbLeft,          fw::kbRight,         fw::kbUp,
        fw::kbDown,          fw::kbHome,          fw::kbEnd,
        fw::kbPgUp,          fw::kbPgDn,          fw::kbCtrlPgUp,
        fw::kbCtrlPgDn,      fw::kbCtrlLeft,      fw::kbCtrlRight,
        fw::kbBack,          fw::kbDel,           fw::kbEnter,
        fw::kbTab,           fw::kbIns,           0x1615 /* Ctrl+U */,
        0x1011 /* Ctrl+Q */, 0x250B /* Ctrl+K */, 0x1519 /* Ctrl+Y */,
        fw::kbCtrlDel};
    const SourceEditor& e = *s_.editor;
    prefixBefore_ = e.keyPrefix;
    cursorBefore_ = e.cursorLocation;
    originBefore_ = e.scrollOrigin;
    const int kind = Below(10);
    char note[32];
    if (kind < 5) {
      // Deletions of lines and selections are rare, so that the text stays long.
      int k = Below(std::size(kKeys));
      if (k >= 20 && Below(6) != 0) k = 14;
      const bool shift = Below(4) == 0;
      s_.term.Key(kKeys[k], shift ? fw::kbLeftShift : 0);
      lastInput_ = kKeys[k];
      std::snprintf(note, sizeof note, " %04X%s", kKeys[k], shift ? "+Shift" : "");
    } else if (kind < 9) {
      static constexpr std::string_view kTyped[] = {"a", "x", "_", "1", " ",
                                                    "B", "H", "K", "Y", "ж"};
      const std::string_view typed = kTyped[Below(std::size(kTyped))];
      s_.term.Type(typed);
      lastInput_ = 1;
      std::snprintf(note, sizeof note, " '%.*s'", static_cast<int>(typed.size()), typed.data());
    } else {
      // Clicks inside and around the view (row 0 is the frame with its close box).
      const fw::Point c = EditorScreen::Cell(Below(42) - 1, Below(12));
      s_.term.Advance(1000);  // no double clicks
      s_.term.Click(c.x, c.y);
      lastInput_ = 0;
      std::snprintf(note, sizeof note, " click %d,%d", c.x, c.y);
    }
    trace_ += note;
  }

  void Check() {
    const SourceEditor& e = *s_.editor;
    ExpectInvariants(e);
    const fw::Point size = e.Size();
    const int maxLine = std::max(0, e.LineCount() - size.y);
    EXPECT_EQ(s_.vBar->Value(), e.scrollOrigin.y);
    EXPECT_EQ(s_.vBar->MaxVal(), maxLine);
    EXPECT_EQ(s_.hBar->Value(), e.scrollOrigin.x);
    EXPECT_EQ(s_.indicator->location, e.cursorLocation);

    // A key acted on (no click, no prefix before or after it) keeps the cursor in
    // view, centring it when it was out of view before.
    const bool keyActed = lastInput_ != 0 && prefixBefore_ == 0 && e.keyPrefix == 0 &&
                          lastInput_ != 0x1011 && lastInput_ != 0x250B;
    if (keyActed) {
      EXPECT_GE(e.cursorLocation.y, e.scrollOrigin.y);
      EXPECT_LT(e.cursorLocation.y, e.scrollOrigin.y + size.y);
      if (cursorBefore_.y < originBefore_.y || cursorBefore_.y >= originBefore_.y + size.y) {
        EXPECT_EQ(e.scrollOrigin.y, std::clamp(e.cursorLocation.y - size.y / 2, 0, maxLine));
        EXPECT_EQ(e.scrollOrigin.x,
                  std::clamp(e.cursorLocation.x - size.x + 1, 0, kColumnLimit - size.x));
      }
    }

    const std::string text = TextOf(e);
    const std::uint8_t normal = s_.window->MapColor(fw::wpTextNormal);
    const std::uint8_t selected = s_.window->MapColor(fw::wpTextSelected);
    for (int row = 0; row < size.y; ++row) {
      const std::vector<ShownCell> line =
          ShownLine(text, e.scrollOrigin.y + row, e.selectionStart, e.selectionEnd);
      for (int x = 0; x < size.x; ++x) {
        const fw::Point c = EditorScreen::Cell(x, row);
        const ShownCell& want = line[e.scrollOrigin.x + x];
        if (s_.term.CharAt(c.x, c.y) != want.ch ||
            s_.term.AttrAt(c.x, c.y) != (want.selected ? selected : normal)) {
          ADD_FAILURE() << "view row " << row << ", column " << x << " differs:\n"
                        << s_.term.Dump();
          return;
        }
      }
    }
  }

  std::mt19937 rng_;
  EditorScreen s_;
  std::string trace_;
  std::uint16_t lastInput_ = 0;  // the key code; 1 a typed character; 0 a click
  std::uint16_t prefixBefore_ = 0;
  fw::Point cursorBefore_, originBefore_;
};

std::string LinesOfMixedWidth(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i ? "\r\n\tline " : "line ") + std::string(i % 7 * 9, 'w') + std::to_string(i);
  }
  return text;
}

TEST(EditorRandomScreen, ViewBarsAndIndicatorFollowEveryKeyAndClick) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    ScreenWalk(seed, LinesOfMixedWidth(40) + std::string(300, 'z')).Run(1500);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace ed::test
