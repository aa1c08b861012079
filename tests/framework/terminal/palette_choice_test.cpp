// The application's palette suits what the terminal can show: on every terminal,
// colour or not, the focused control, the default button and the current item of a
// list or a cluster look different from their neighbours.
#include <gtest/gtest.h>

#include <tuple>

#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/list_box.h"
#include "framework/terminal/ncurses_colors.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

// What the terminal shows for an attribute: colours, bold, reverse, underline.
using Look = std::tuple<short, short, bool, bool, bool>;

Look LookOf(std::uint8_t attr, ColorDepth depth) {
  const CursesStyle style = StyleOf(attr, depth);
  short fg = 0, bg = 0;
  if (depth != ColorDepth::None) PairColors(style.pair, depth, fg, bg);
  return {fg, bg, style.bold, style.reverse, style.underline};
}

class PaletteChoice : public ::testing::TestWithParam<ColorDepth> {
 protected:
  Look At(const View& view, Point local) const {
    const Point p = view.MakeGlobal(local);
    return LookOf(term.AttrAt(p.x, p.y), GetParam());
  }

  HeadlessTerminal term{80, 25, GetParam()};
  TestApp app{term};
};

TEST_P(PaletteChoice, MonochromeTerminalsGetTheMonochromePalette) {
  const std::uint8_t passive = app.GetDesktop()->MapColor(1);
  EXPECT_EQ(passive, GetParam() == ColorDepth::None ? 0x70 : 0x71);
}

TEST_P(PaletteChoice, FocusDefaultButtonAndCurrentItemsStandOut) {
  Dialog dialog({5, 2, 65, 20}, "D");
  auto* ok = dialog.Insert(std::make_unique<Button>(Rect{2, 2, 12, 4}, "~O~K", cmOK, bfDefault));
  auto* cancel =
      dialog.Insert(std::make_unique<Button>(Rect{14, 2, 24, 4}, "~C~ancel", cmCancel, bfNormal));
  auto* other =
      dialog.Insert(std::make_unique<Button>(Rect{26, 2, 36, 4}, "~H~elp", cmYes, bfNormal));
  auto* boxes = dialog.Insert(std::make_unique<CheckBoxes>(
      Rect{2, 5, 30, 7}, std::vector<std::string>{"~A~lpha", "~B~eta"}));
  auto* list = dialog.Insert(std::make_unique<ListBox>(Rect{2, 8, 30, 11}, 1, nullptr));
  list->NewList(StringList{"one", "two", "three"});
  cancel->Select();
  const Point face{1, 0};
  term.Then([&] {
    const Look focused = At(*cancel, face), byDefault = At(*ok, face), normal = At(*other, face);
    EXPECT_NE(focused, byDefault);
    EXPECT_NE(focused, normal);
    EXPECT_NE(byDefault, normal);
    // The current item of a list without the focus.
    EXPECT_NE(At(*list, {1, 0}), At(*list, {1, 1}));
    boxes->Focus();
  });
  term.Then([&] {
    EXPECT_NE(At(*boxes, {1, 0}), At(*boxes, {1, 1}));
    list->Focus();
  });
  term.Then([&] { EXPECT_NE(At(*list, {1, 0}), At(*list, {1, 1})); });
  app.GetDesktop()->ExecView(dialog);
}

std::string DepthName(const ::testing::TestParamInfo<ColorDepth>& info) {
  constexpr const char* kNames[] = {"NoColour", "EightColours", "SixteenColours"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Depths, PaletteChoice,
                         ::testing::Values(ColorDepth::None, ColorDepth::Eight,
                                           ColorDepth::Sixteen),
                         DepthName);

}  // namespace
}  // namespace fw::test
