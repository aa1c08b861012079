// The edit window: its title, parts, size limit and lifetime, and the position
// indicator's cells in the bottom frame line.
#include "editor/source_window.h"

#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "editor/position_indicator.h"
#include "framework/frame.h"
#include "framework/scroll_bar.h"
#include "tests/editor/temp_dir.h"
#include "tests/editor/window_screen.h"

namespace ed::test {
namespace {

// Opens the edit window on a headless screen and compares its title row and bottom frame line with
// the state of the window and its editor. Where a test changes that state directly, it flushes the
// application to get the screen redrawn without running queued keys. Other tests reach the
// window's parts by their index, follow the editWindowOpen flag in EditorState through the
// window's lifetime, and cancel the save question.
constexpr int kIndicatorRow = 22;  // the window's bottom line
// The indicator takes cells 2 to 15 of that row, 14 in all.
constexpr int kIndicatorLeft = 2;

std::string IndicatorText(const WindowScreen& s) {
  return s.term.Text(kIndicatorLeft, kIndicatorRow, 14);
}

TEST(SourceWindow, TitleUntitledNamedAndAfterANewName) {
  WindowScreen s;
  s.Open();
  s.Run();
  // GetTitle returns one byte per letter, hence the _cp literal, while the title row is read back
  // as UTF-8 and compared with a plain one.
  EXPECT_EQ(s.window->GetTitle(80), std::string(" : Без имени"_cp));
  EXPECT_NE(s.TitleRow().find(" : Без имени"), std::string::npos);

  s.editor->filePath = "/home/pupil/NEW.ALG";
  // Assigning filePath tells nobody; the broadcast is what makes the window show the new name.
  fw::Message(s.window, fw::evBroadcast, cmTitleChanged, s.editor);
  s.app.Flush();
  EXPECT_NE(s.TitleRow().find(" : /home/pupil/NEW.ALG"), std::string::npos);

  s.window->caption = "Программа"_cp;
  // The path has 110 characters, 122 with the caption and separator, so the title is cut to 80
  // even when 255 are allowed.
  s.editor->filePath = "/" + std::string(100, 'd') + "/PROG.ALG";
  const std::string title = s.window->GetTitle(255);
  EXPECT_EQ(title, (std::string("Программа"_cp) + " : " + s.editor->filePath).substr(0, 80));
  EXPECT_EQ(s.window->GetTitle(20), title.substr(0, 20));
}

TEST(SourceWindow, TheTitleShowsOverwriteMode) {
  WindowScreen s;
  s.Open();
  s.term.Key(fw::kbIns);
  s.term.Then([&] {
    EXPECT_NE(s.TitleRow().find("[Замена] : Без имени"), std::string::npos) << s.TitleRow();
    s.editor->filePath = "/" + std::string(100, 'd') + "/PROG.ALG";  // a long path
    // The mark comes before the path, so cutting a long title cannot remove it.
    EXPECT_EQ(s.window->GetTitle(255).substr(0, 12), std::string("[Замена] : /"_cp));
    s.term.Key(0x2F16);  // Ctrl+V: insert mode again
  });
  s.Run();
  EXPECT_EQ(s.TitleRow().find("Замена"), std::string::npos) << s.TitleRow();
}

TEST(SourceWindow, PartsInOrderAndTheMinimumWidth) {
  WindowScreen s;
  s.Open();
  const std::vector<fw::View*>& parts = s.window->Subviews();
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_NE(dynamic_cast<fw::Frame*>(parts[0]), nullptr);
  // The far edges of a Rect are exclusive: this part covers columns 18 to 77 of the bottom line,
  // clear of the indicator, which ends at 15.
  EXPECT_EQ(parts[1]->GetBounds(), (fw::Rect{18, 22, 78, 23}));
  EXPECT_EQ(parts[2]->GetBounds(), (fw::Rect{79, 1, 80, 22}));
  EXPECT_NE(dynamic_cast<PositionIndicator*>(parts[3]), nullptr);
  EXPECT_EQ(parts[3]->GetBounds(), (fw::Rect{2, 22, 16, 23}));
  EXPECT_EQ(parts[4], s.editor);
  EXPECT_EQ(s.editor->GetBounds(), (fw::Rect{1, 1, 79, 22}));
  EXPECT_TRUE(s.window->options & fw::ofTileable);

  s.window->Locate({0, 0, 10, 10});
  // The width asked for was 10 and is raised to 23; the height of 10 is accepted, which puts the
  // bottom line at row 9.
  EXPECT_EQ(s.window->Size().x, 23);
  EXPECT_EQ(parts[3]->GetBounds(), (fw::Rect{2, 9, 16, 10}));  // the indicator follows the bottom
}

TEST(SourceWindow, OpenWhileItExists) {
  {
    WindowScreen s;
    EXPECT_FALSE(s.state.editWindowOpen);
    s.Open();
    EXPECT_TRUE(s.state.editWindowOpen);
    bool told = false;
    s.window->whenDestroyed = [&told] { told = true; };
    s.app.GetDesktop()->Destroy(s.window);
    EXPECT_FALSE(s.state.editWindowOpen);
    EXPECT_TRUE(told);
  }
  // Declared outside the block so that it outlives the application: the window changes the flag
  // while it is being destroyed.
  EditorState state;
  {
    fw::HeadlessTerminal term{80, 25};
    fw::Application app{term};
    app.GetDesktop()->Insert(
        std::make_unique<SourceWindow>(WindowScreen::kWindow, "", 0, "", state));
    EXPECT_TRUE(state.editWindowOpen);
  }
  EXPECT_FALSE(state.editWindowOpen);  // destroyed with the application
}

TEST(SourceWindow, CancellingTheQuestionKeepsTheWindow) {
  WindowScreen s;
  s.Open();
  s.term.Type("x");
  s.term.Then([&] { s.window->Close(); });
  // Queued before Run because the question waits for its key inside Close.
  s.Answer(fw::kbEsc);
  s.Run();
  ASSERT_EQ(s.said.size(), 1u);
  EXPECT_EQ(s.app.GetDesktop()->Current(), s.window);
  EXPECT_EQ(s.Text(), "x");
}

TEST(PositionIndicator, LineColumnModifiedMarkAndDragging) {
  TempDir dir;
  WindowScreen s;
  // The window needs a name here, since saving an untitled text would ask for one.
  s.Open(dir.File("PROG.ALG"));  // a new file
  s.Run();
  EXPECT_EQ(IndicatorText(s), "═════ 1:1 ════");
  EXPECT_EQ(s.term.CharAt(kIndicatorLeft + 7, kIndicatorRow), ':');
  const std::uint8_t normal = s.term.AttrAt(kIndicatorLeft, kIndicatorRow);
  EXPECT_EQ(normal, s.window->MapColor(fw::wpFrameActive));

  s.term.Type("\t");
  s.Run();
  EXPECT_EQ(s.term.CharAt(kIndicatorLeft, kIndicatorRow), 15);
  // After the tab the cursor is in column 8 counted from zero, shown as 9.
  EXPECT_EQ(IndicatorText(s), "☼════ 1:9 ════");
  for (int i = 0; i < 11; ++i) s.term.Key(fw::kbEnter);
  s.Run();
  EXPECT_EQ(IndicatorText(s), "☼═══ 12:1 ════");  // the colon stays in cell 7

  ASSERT_TRUE(s.editor->SaveText());
  s.app.Flush();
  EXPECT_EQ(IndicatorText(s), "════ 12:1 ════");

  s.window->SetState(fw::sfDragging, true);
  s.app.Flush();
  EXPECT_EQ(IndicatorText(s), "──── 12:1 ────");
  EXPECT_EQ(s.term.AttrAt(kIndicatorLeft, kIndicatorRow), s.window->MapColor(fw::wpFrameIcon));
}

TEST(PositionIndicator, RedrawsOnlyWhenAValueChanges) {
  WindowScreen s;
  s.Open();
  s.Run();
  auto* indicator = dynamic_cast<PositionIndicator*>(s.window->Subviews()[3]);
  ASSERT_NE(indicator, nullptr);
  // A reference into the application's screen buffer. The # planted there survives only as long as
  // the indicator does not draw itself.
  fw::Cell& cell = s.app.Screen().At(kIndicatorLeft + 1, kIndicatorRow);
  cell.ch = '#';
  indicator->SetValue({0, 0}, false);
  EXPECT_EQ(cell.ch, '#');
  indicator->SetValue({0, 0}, true);
  // 205 is the double frame line: a changed value is drawn at once, with no flush.
  EXPECT_EQ(cell.ch, 205);
}

}  // namespace
}  // namespace ed::test
