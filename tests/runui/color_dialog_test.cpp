// The colour dialog: the sample (the error colour for attribute 0, then the
// colours chosen with the mouse), each group's own colours, the highlighting
// switch, and what "OK" and "Отмена" do to the colours in force.
#include "runui/color_dialog.h"

#include "charset/literal.h"
#include "framework/desktop.h"
#include "tests/runui/run_fixture.h"

namespace runui::testing {
namespace {

fw::Point BlockOf(fw::View* selector, int color) {
  return selector->MakeGlobal({color % 4 * 3 + 1, color / 4});
}

TEST_F(RunUiTest, TheSampleShowsTheChosenColours) {
  ed::EditorSettings settings;
  settings.groups[0] = 0x00;  // reserved words black on black
  ColorDialog dialog(kColorDialogBounds, "Установка цвета"_cp, settings);
  fw::Point sample, yellow, blue;
  Script({[&] {
            sample = dialog.Sample->MakeGlobal({0, 0});
            yellow = BlockOf(dialog.TextSelector, 14);
            blue = BlockOf(dialog.BackgroundSelector, 1);
            term.Click(yellow.x, yellow.y);
          },
          [&] { term.Click(blue.x, blue.y); }, Key(fw::kbEnter)});
  EXPECT_EQ(app.ExecView(dialog), fw::cmOK);  // "OK" through the default button
  ASSERT_EQ(snapshots.size(), 3u);

  const Snapshot& opened = snapshots[0];
  EXPECT_EQ(opened.Attr(sample.x, sample.y), 0xCF);  // attribute 0: the error colour
  EXPECT_EQ(opened.Text(sample.x, sample.y + 4, 14), "ТЕКСТ ТЕКСТ ТЕ");
  EXPECT_EQ(snapshots[1].Attr(sample.x, sample.y), 0x0E);           // yellow on black
  EXPECT_EQ(snapshots[2].Attr(sample.x + 37, sample.y + 4), 0x1E);  // yellow on blue
  EXPECT_EQ(dialog.SampleColor, 0x1E);
  EXPECT_EQ(dialog.GroupNames().At(0), std::string("Зарезервированные слова"_cp));
  EXPECT_EQ(dialog.GroupNames().At(2), std::string("Комментарии"_cp));
  ed::GroupColors expected = ed::kDefaultGroupColors;
  expected[0] = 0x1E;
  EXPECT_EQ(dialog.Chosen({}).groups, expected);
}

TEST_F(RunUiTest, ChoosingAGroupShowsAndChangesItsOwnColours) {
  ColorDialog dialog(kColorDialogBounds, "Установка цвета"_cp);
  fw::Point red;
  Script({[&] {
            EXPECT_EQ(dialog.SampleColor, 0x1F);  // reserved words: white on blue
            term.Key(fw::kbDown);                 // the list has the focus: identifiers
          },
          [&] {
            EXPECT_EQ(dialog.SampleColor, 0x1E);
            EXPECT_EQ(dialog.TextSelector->Color(), 14);
            EXPECT_EQ(dialog.BackgroundSelector->Color(), 1);
            red = BlockOf(dialog.TextSelector, 4);
            term.Click(red.x, red.y);
          },
          [&] {
            EXPECT_EQ(dialog.SampleColor, 0x14);
            const fw::Point first = dialog.GroupList->MakeGlobal({1, 0});
            term.Click(first.x, first.y);
          },
          [&] {
            EXPECT_EQ(dialog.SampleColor, 0x1F);  // the first group kept its colours
            term.Key(fw::kbEsc);
          }});
  EXPECT_EQ(app.ExecView(dialog), fw::cmCancel);
  ed::GroupColors expected = ed::kDefaultGroupColors;
  expected[1] = 0x14;
  EXPECT_EQ(dialog.Chosen({}).groups, expected);
}

TEST_F(RunUiTest, OkPutsTheChoicesInForceAndCancelForgetsThem) {
  ed::EditorState state;
  const auto toggleHighlighting = [&] { term.AltKey("п"); };  // "~П~одсветка синтаксиса"
  term.Then(toggleHighlighting);
  term.Then([&] { term.Key(fw::kbEsc); });
  ShowColorDialog(app, state);
  EXPECT_TRUE(state.settings.highlighting);

  term.Then(toggleHighlighting);
  term.Then([&] { term.Key(fw::kbEnter); });
  ShowColorDialog(app, state);
  EXPECT_FALSE(state.settings.highlighting);
}

}  // namespace
}  // namespace runui::testing
