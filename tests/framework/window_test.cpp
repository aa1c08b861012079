// Windows on the desktop: Alt+number, moving, resizing within the size limits,
// zoom, close (asking Valid first) and tiling.
#include <gtest/gtest.h>

#include "framework/window.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

struct Refusing : Window {
  using Window::Window;
  bool Valid(std::uint16_t command) override { return command != cmClose || allowClose; }
  bool allowClose = false;
};

struct WindowTest : ::testing::Test {
  HeadlessTerminal term;
  TestApp app{term};
  Desktop* desktop = app.GetDesktop();
  Refusing* one = desktop->Insert(std::make_unique<Refusing>(Rect{0, 0, 30, 10}, "One", 1));
  Window* two = desktop->Insert(std::make_unique<Window>(Rect{35, 5, 65, 15}, "Two", 2));
};

TEST_F(WindowTest, AltNumberSelectsAndBringsToFront) {
  EXPECT_EQ(desktop->Current(), two);
  term.Key(kbAlt1);
  app.Run();
  EXPECT_EQ(desktop->Current(), one);
  EXPECT_EQ(desktop->Subviews().back(), one);
  EXPECT_TRUE(one->GetState(sfActive));
  EXPECT_FALSE(two->GetState(sfActive));
}

TEST_F(WindowTest, MovedByTheTitleAndResizedByTheCorner) {
  // Screen row of the window's top line: desktop row + 1.
  term.MouseDown(45, 6);
  term.MouseMove(40, 9);
  term.MouseUp(40, 9);
  app.Run();
  EXPECT_EQ(two->GetBounds(), (Rect{30, 8, 60, 18}));
  const Point corner = two->MakeGlobal({29, 9});
  term.MouseDown(corner.x, corner.y);
  term.MouseMove(corner.x - 25, corner.y - 8);  // below the minimum size
  term.MouseUp(corner.x - 25, corner.y - 8);
  app.Run();
  EXPECT_EQ(two->GetBounds(), (Rect{30, 8, 46, 14}));  // 16 x 6 at least
}

TEST_F(WindowTest, AKeyEndsADragWhoseReleaseNeverCame) {
  // A terminal can lose the release (the pointer left the window); the keyboard
  // must not stay dead until the next click.
  term.MouseDown(45, 6);
  term.MouseMove(40, 9);
  term.Key(kbEsc);
  term.Key(kbAlt1);
  app.Run();
  EXPECT_EQ(two->GetBounds(), (Rect{30, 8, 60, 18}));  // the move so far stays
  EXPECT_EQ(desktop->Current(), one);                  // the key after it works
}

TEST_F(WindowTest, ZoomIconAndCloseIcon) {
  app.Run();
  const Point zoom = two->MakeGlobal({two->Size().x - 4, 0});
  term.Click(zoom.x, zoom.y);
  app.Run();
  EXPECT_EQ(two->GetBounds(), (Rect{0, 0, 80, 23}));
  const Point unzoom = two->MakeGlobal({two->Size().x - 4, 0});
  term.Click(unzoom.x, unzoom.y);
  app.Run();
  EXPECT_EQ(two->GetBounds(), (Rect{35, 5, 65, 15}));
  // The close icon asks Valid(cmClose): refused, then allowed.
  one->Select();
  app.Run();
  const Point close = one->MakeGlobal({3, 0});
  term.Click(close.x, close.y);
  app.Run();
  ASSERT_EQ(desktop->Subviews().size(), 2u);
  one->allowClose = true;
  term.Click(close.x, close.y);
  app.Run();
  EXPECT_EQ(desktop->Subviews(), std::vector<View*>{two});
  // The window left behind takes the focus.
  EXPECT_EQ(desktop->Current(), two);
  EXPECT_TRUE(two->GetState(sfActive));
  EXPECT_EQ(term.CharAt(35, 6), 0xC9);  // its active frame
}

TEST_F(WindowTest, TileSharesTheDesktopAmongTileableWindows) {
  one->options |= ofTileable;
  two->options |= ofTileable;
  desktop->Tile(desktop->GetExtent());
  EXPECT_EQ(two->GetBounds(), (Rect{0, 0, 40, 23}));  // the front window first
  EXPECT_EQ(one->GetBounds(), (Rect{40, 0, 80, 23}));
}

}  // namespace
}  // namespace fw::test
