// The colour dialog's sample: the error colour for attribute 0, then the text
// and background colours chosen with the mouse.
#include "runui/color_dialog.h"

#include "charset/literal.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

TEST_F(RunUiTest, TheSampleShowsTheChosenColours) {
  ColorDialog dialog(ColorDialogBounds, "Установка цвета"_cp);
  fw::Point sample, yellow, blue;
  const auto blockOf = [](fw::View* selector, int color) {
    return selector->MakeGlobal({color % 4 * 3 + 1, color / 4});
  };
  Script({[&] {
            sample = dialog.Sample->MakeGlobal({0, 0});
            yellow = blockOf(dialog.TextSelector, 14);
            blue = blockOf(dialog.BackgroundSelector, 1);
            term.Click(yellow.x, yellow.y);
          },
          [&] { term.Click(blue.x, blue.y); }, Key(fw::kbEnter)});
  EXPECT_EQ(app.ExecView(dialog), fw::cmOK);  // "OK" through the default button
  ASSERT_EQ(snapshots.size(), 3u);

  const Snapshot& opened = snapshots[0];
  EXPECT_EQ(opened.Attr(sample.x, sample.y), 0xCF);  // attribute 0: the error colour
  EXPECT_EQ(opened.Text(sample.x, sample.y + 4, 14), "ТЕКСТ ТЕКСТ ТЕ");
  EXPECT_EQ(snapshots[1].Attr(sample.x, sample.y), 0x0E);  // yellow on black
  EXPECT_EQ(snapshots[2].Attr(sample.x + 37, sample.y + 4), 0x1E);  // yellow on blue
  EXPECT_EQ(dialog.SampleColor, 0x1E);
  EXPECT_EQ(dialog.GroupNames().At(0), std::string("Зарезервированные слова"_cp));
}

}  // namespace
}  // namespace runui::testing
