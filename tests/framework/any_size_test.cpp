// Every framework view draws and handles its keys and clicks at any size, zero
// included: a layout (a dragged split, a small terminal) may leave a view with no
// room, and the view must then draw nothing rather than write outside its buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/color_display.h"
#include "framework/color_selector.h"
#include "framework/dialog.h"
#include "framework/file_info_pane.h"
#include "framework/file_list.h"
#include "framework/frame.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/list_box.h"
#include "framework/menu_bar.h"
#include "framework/menu_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "framework/status_line.h"
#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

// Makes a view in the dialog and brings it into a state worth drawing.
using MakeView = std::function<View*(Dialog&)>;

// The name goes into the trace of a failure. make is called anew for each size, so a view starts
// every round in the same state.
struct Subject {
  const char* name;
  MakeView make;
};

// Fills the line with 50 characters, within its limit of 60 but far more than its 19 columns hold.
// The dialog owns the line; callers get a plain pointer to use or to link another view to.
InputLine* LongInputLine(Dialog& d) {
  auto* line = d.Insert(std::make_unique<InputLine>(Rect{1, 1, 20, 2}, 60));
  line->SetText(std::string(50, 'x'));  // scrolled: the left arrow is shown
  return line;
}

// The bounds given in this table serve only to set a view up, since the test replaces them before
// it draws. A new kind of view is covered once it has a row here.
const Subject kSubjects[] = {
    {"View",
     [](Dialog& d) {
       return d.Insert(std::make_unique<View>(Rect{1, 1, 5, 5}));
     }},
    {"InputLine", LongInputLine},
    {"InputLineSelected",
     [](Dialog& d) {
       InputLine* line = LongInputLine(d);
       // A selection over the whole text reaches past both edges of a narrow view, so drawing has
       // to cut the highlight as well as the text.
       line->SelectAll(true);
       return line;
     }},
    {"Button",
     [](Dialog& d) {
       return d.Insert(std::make_unique<Button>(Rect{1, 1, 11, 3}, "~O~K", cmOK, bfDefault));
     }},
    {"CheckBoxes",
     [](Dialog& d) {
       return d.Insert(std::make_unique<CheckBoxes>(
           Rect{1, 1, 20, 3}, std::vector<std::string>{"~A~lpha", "~B~eta", "~C~"}));
     }},
    {"ColorDisplay",
     [](Dialog& d) {
       return d.Insert(std::make_unique<ColorDisplay>(Rect{1, 1, 20, 3}, "TEXT "));
     }},
    {"ColorSelector",
     [](Dialog& d) {
       return d.Insert(
           std::make_unique<ColorSelector>(Rect{1, 1, 13, 5}, ColorSelector::Kind::Foreground));
     }},
    {"History",
     [](Dialog& d) {
       InputLine* line = LongInputLine(d);
       // The history view is the one returned and resized; the line it is linked to keeps its full
       // size.
       return d.Insert(std::make_unique<History>(Rect{20, 1, 23, 2}, line, 1));
     }},
    {"Label",
     [](Dialog& d) {
       InputLine* line = LongInputLine(d);
       return d.Insert(std::make_unique<Label>(Rect{1, 0, 10, 1}, "~N~ame", line));
     }},
    {"ListBox",
     [](Dialog& d) {
       auto* list = d.Insert(std::make_unique<ListBox>(Rect{1, 1, 20, 5}, 2, nullptr));
       list->NewList(StringList{"one", "two", "three", "four", "five", "six", "seven"});
       list->FocusItem(5);
       return list;
     }},
    {"FileList",
     [](Dialog& d) {
       auto* list = d.Insert(std::make_unique<FileList>(Rect{1, 1, 20, 5}, nullptr));
       list->NewList({{"A.ALG", "A.ALG", false, true, 10, 0}, {"SUB", "SUB", true, true, 0, 0}});
       return list;
     }},
    {"FileInfoPane",
     [](Dialog& d) {
       auto* list = d.Insert(std::make_unique<FileList>(Rect{1, 5, 20, 8}, nullptr));
       list->NewList({{"LONGNAME.ALG", "LONGNAME.ALG", false, true, 12345, 1000000000}});
       auto* pane = d.Insert(std::make_unique<FileInfoPane>(Rect{1, 1, 40, 3}, list));
       // These 30 characters fit the pane's first 39 columns but none of the narrow widths, so the
       // path has to be shortened or cut.
       pane->SetPath("/a/rather/long/directory/*.ALG");
       return pane;
     }},
    {"ScrollBarVertical",
     [](Dialog& d) {
       auto* bar = d.Insert(std::make_unique<ScrollBar>(Rect{1, 1, 2, 10}));
       // The value 5 lies midway in the range 0 to 10, with a page of 3 and a step of 1, so there
       // is room to move either way.
       bar->SetParams(5, 0, 10, 3, 1);
       return bar;
     }},
    {"ScrollBarHorizontal",
     [](Dialog& d) {
       auto* bar = d.Insert(std::make_unique<ScrollBar>(Rect{1, 1, 10, 2}));
       bar->SetParams(5, 0, 10, 3, 1);
       return bar;
     }},
    {"StaticText",
     [](Dialog& d) {
       auto* text =
           d.Insert(std::make_unique<StaticText>(Rect{1, 1, 20, 4}, "a few words\nand more"));
       // Centring computes a margin from the width left over, one more sum that a width of 0 or 1
       // could upset.
       text->centered = true;
       return text;
     }},
    {"Frame",
     [](Dialog& d) {
       return d.Insert(std::make_unique<Frame>(Rect{0, 0, 20, 5}));
     }},
    {"Window",
     [](Dialog& d) {
       return d.Insert(std::make_unique<Window>(Rect{1, 1, 30, 10}, "A window title", 3));
     }},
    {"Dialog",
     [](Dialog& d) {
       auto* inner = d.Insert(std::make_unique<Dialog>(Rect{1, 1, 30, 10}, "Inner"));
       // The button gives the inner dialog a child to draw, placed from 2,2 to 12,4, where a
       // shrunken dialog has no room.
       inner->Insert(std::make_unique<Button>(Rect{2, 2, 12, 4}, "~Y~es", cmYes, bfDefault));
       return inner;
     }},
    {"MenuBar",
     [](Dialog& d) {
       return d.Insert(std::make_unique<MenuBar>(
           Rect{0, 0, 40, 1},
           std::vector<MenuItem>{SubMenu("~F~ile", 1, {Item("~O~pen", cmOpenFile, kbF3, "F3")}),
                                 SubMenu("~R~un", 2, {Item("~R~un", cmRunIt)})}));
     }},
    {"StatusLine",
     [](Dialog& d) {
       return d.Insert(std::make_unique<StatusLine>(
           Rect{0, 0, 40, 1},
           std::vector<StatusDef>{{0, 0xFFFF, {{"~F3~ Open", kbF3, cmOpenFile}}}}));
     }},
    {"Desktop",
     [](Dialog& d) {
       return d.Insert(std::make_unique<Desktop>(Rect{1, 1, 30, 10}));
     }},
    {"MenuBox",
     [](Dialog& d) {
       // The box is drawn and used after this lambda has returned; static storage keeps the items
       // alive that long.
       static const std::vector<MenuItem> items = {Item("~O~pen", cmOpenFile, kbF3, "F3"),
                                                   Separator(),
                                                   SubMenu("~M~ore", 0, {Item("~X~", cmQuit)})};
       auto* box = d.Insert(std::make_unique<MenuBox>(items, Point{1, 1}, d.GetExtent()));
       box->current = 2;
       return box;
     }},
};

// The sizes where off-by-one and empty-buffer faults live, and a roomy one.
constexpr int kWidths[] = {0, 1, 2, 3, 4, 5, 40};
// A height of 40 is more than the 23 rows of the dialog, so that case also runs past the owner's
// bottom edge.
constexpr int kHeights[] = {0, 1, 2, 3, 40};

// Nothing is compared here: a bad write has to show as a crash or a sanitizer report. Events go
// straight to the view's handler, because a view without any area could not be hit by a click sent
// through the screen.
void Exercise(HeadlessTerminal& term, View& view) {
  view.DrawView();
  constexpr std::uint16_t kKeys[] = {kbEnd,  kbHome, kbRight, kbLeft, kbDown, kbUp,
                                     kbPgDn, kbPgUp, 'q',     kbBack, kbDel,  ' '};
  // Each key gets a fresh event, as a handler may clear the one it was given.
  for (const std::uint16_t key : kKeys) {
    Event e;
    e.what = evKeyDown;
    e.keyDown = {key, 0};
    view.HandleEvent(e);
  }
  // The last point is the bottom right cell. For a size of 0x0 it becomes -1,-1, and for a width
  // of 1 the second point is outside too, so views also get presses beyond their bounds.
  for (const Point local :
       {Point{0, 0}, Point{1, 0}, Point{view.Size().x - 1, view.Size().y - 1}}) {
    const Point at = view.MakeGlobal(local);
    // The move and the release are queued before the press is handled: a view that follows the
    // mouse inside its handler reads them there, and the release ends its loop.
    term.MouseMove(at.x + 1, at.y);
    term.MouseUp(at.x + 1, at.y);
    Event e;
    e.what = evMouseDown;
    e.mouse.where = at;
    e.mouse.buttons = mbLeftButton;
    view.HandleEvent(e);
  }
  // Keys and clicks may have changed the scroll position, the selection or the focused item, so
  // the new state is drawn at this size too.
  view.DrawView();
}

// Runs 7 widths by 5 heights, 35 sizes for each subject.
TEST(AnySize, EveryViewDrawsAndTakesEventsAtEverySize) {
  for (const Subject& subject : kSubjects) {
    for (const int w : kWidths) {
      for (const int h : kHeights) {
        SCOPED_TRACE(std::string(subject.name) + " " + std::to_string(w) + "x" + std::to_string(h));
        // Terminal, application and dialog are new for each size, so no queued input or changed
        // state carries over. The terminal comes first because the application uses it until it is
        // destroyed.
        HeadlessTerminal term;
        TestApp app{term};
        auto* dialog =
            app.GetDesktop()->Insert(std::make_unique<Dialog>(Rect{0, 0, 80, 23}, "Box"));
        View* view = subject.make(*dialog);
        // Focus is taken while the view still has its normal size; the shrunken view then draws
        // and handles keys as the focused one.
        view->Focus();
        view->ChangeBounds({3, 2, 3 + w, 2 + h});
        Exercise(term, *view);
        app.Flush();
      }
    }
  }
}

}  // namespace
}  // namespace fw::test
