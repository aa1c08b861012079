// Colour selectors and the colour display: choosing by mouse and keys, the
// broadcasts, and the attribute the display shows.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/color_display.h"
#include "framework/color_selector.h"
#include "framework/dialog.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

// Text selector at screen 45,2 (4 rows), background selector at 45,8 (2 rows),
// and a sample that the dialog sets from the broadcasts.
class ColorsDialog : public Dialog {
 public:
  ColorsDialog() : Dialog({0, 0, 60, 17}, "Colours") {
    sample = Insert(std::make_unique<ColorDisplay>(Rect{2, 8, 40, 13}, "ТЕКСТ "_cp));
    text = Insert(
        std::make_unique<ColorSelector>(Rect{45, 2, 57, 6}, ColorSelector::Kind::Foreground));
    background = Insert(
        std::make_unique<ColorSelector>(Rect{45, 8, 57, 10}, ColorSelector::Kind::Background));
  }
  void HandleEvent(Event& event) override {
    Dialog::HandleEvent(event);
    if (event.what != evBroadcast) return;
    const int c = AnnouncedColor(event);
    if (event.message.command == cmColorForegroundChanged) {
      got.emplace_back('t', c);
      sample->SetColor(static_cast<std::uint8_t>((sample->Color() & 0xF0) | c));
    } else if (event.message.command == cmColorBackgroundChanged) {
      got.emplace_back('b', c);
      sample->SetColor(static_cast<std::uint8_t>(c * 16 + (sample->Color() & 0x0F)));
    }
  }
  ColorDisplay* sample;
  ColorSelector* text;
  ColorSelector* background;
  std::vector<std::pair<char, int>> got;
};

TEST(ColorSelector, MouseChoosesTheBlockAndTheSampleShowsIt) {
  HeadlessTerminal term;
  Application app(term);
  ColorsDialog d;
  term.Then([&] {
    EXPECT_EQ(term.AttrAt(2, 8), 0xCF);  // attribute 0 in the error colour
    EXPECT_EQ(term.Text(2, 8, 14), "ТЕКСТ ТЕКСТ ТЕ");
    EXPECT_EQ(term.AttrAt(45, 2), 0x00);  // the black block
    EXPECT_EQ(term.CharAt(46, 2), 0x08);  // marked as chosen
    EXPECT_EQ(term.AttrAt(46, 2), 0x70);
    EXPECT_EQ(term.AttrAt(51, 5), 0x0E);  // yellow: row 3, block 2
    term.Click(52, 5);                    // yellow text
    term.Click(48, 8);                    // blue background
  });
  term.Then([&] {
    EXPECT_EQ(d.text->Color(), 14);
    EXPECT_EQ(d.background->Color(), 1);
    EXPECT_EQ(d.got, (std::vector<std::pair<char, int>>{{'t', 14}, {'b', 1}}));
    EXPECT_EQ(term.CharAt(52, 5), 0x08);
    EXPECT_EQ(term.AttrAt(2, 12), 0x1E);
    EXPECT_EQ(term.AttrAt(39, 8), 0x1E);
    term.Click(46, 2);  // black text on blue
    term.Click(46, 8);  // black background: attribute 0 again
  });
  term.Then([&] { EXPECT_EQ(term.AttrAt(2, 8), 0xCF); });
  app.ExecView(d);
}

TEST(ColorSelector, ArrowsMoveAndWrapWithABroadcastEach) {
  HeadlessTerminal term;
  Application app(term);
  ColorsDialog d;
  d.text->Focus();
  for (std::uint16_t key : {kbLeft, kbDown, kbRight, kbUp, kbUp}) term.Key(key);
  term.Then([&] {
    EXPECT_EQ(d.got, (std::vector<std::pair<char, int>>{
                         {'t', 15}, {'t', 3}, {'t', 4}, {'t', 0}, {'t', 12}}));
    d.background->Focus();
    term.Key(kbUp);    // 8 colours: from 0 up to 4
    term.Key(kbDown);  // and back
    term.Key(kbLeft);
  });
  term.Then([&] {
    EXPECT_EQ(d.background->Color(), 7);
    EXPECT_EQ(d.got.back(), std::make_pair('b', 7));
    EXPECT_EQ(d.got.size(), 8u);
    term.MouseDown(45, 8);  // dragging over the blocks announces each one passed
    term.MouseMove(49, 8);
    term.MouseMove(49, 9);
    term.MouseMove(70, 9);  // outside: no change
    term.MouseUp(70, 9);
  });
  term.Then([&] {
    EXPECT_EQ(d.background->Color(), 5);
    EXPECT_EQ(d.got.size(), 11u);
  });
  app.ExecView(d);
}

}  // namespace
}  // namespace fw
