/*
 * Opens a modal list of earlier texts over an input line and writes the chosen one back into it. A
 * click or Down leads to Open, which runs a HistoryWindow on the stack through the owner's
 * ExecView; the viewer's selection broadcast ends that loop with cmOK. A cmRecordHistory broadcast
 * goes the other way and stores the line's text in the application's lists.
 */
#include "framework/history.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/button.h"
#include "framework/input_line.h"
#include "framework/list_viewer.h"
#include "framework/scroll_bar.h"
#include "framework/window.h"

namespace fw {
namespace {

constexpr std::uint8_t kSideLeft = 0xDE;   // ▐
constexpr std::uint8_t kArrow = 0x19;      // ↓
constexpr std::uint8_t kSideRight = 0xDD;  // ▌
constexpr int kListRows = 6;

class HistoryViewer : public ListViewer {
 public:
  HistoryViewer(const Rect& bounds, ScrollBar* scrollBar, std::vector<std::string> entries)
      : ListViewer(bounds, 1, scrollBar), entries_(std::move(entries)) {
    SetRange(static_cast<int>(entries_.size()));
  }
  const std::string& Entry(int item) const { return entries_[static_cast<std::size_t>(item)]; }
  std::string GetText(int item, int width) const override {
    return Entry(item).substr(0, static_cast<std::size_t>(width));
  }

 private:
  std::vector<std::string> entries_;
};

// The list of a history, executed modally inside the dialog. It has no palette
// of its own: its frame, scroll bar and list take the dialog's colours.
class HistoryWindow : public Window {
 public:
  HistoryWindow(const Rect& bounds, const std::vector<std::string>& entries)
      : Window(bounds, "", wnNoNumber) {
    flags = wfClose;
    const Point size = Size();
    auto* bar = Insert(std::make_unique<ScrollBar>(Rect{size.x - 1, 1, size.x, size.y - 1}));
    viewer_ =
        Insert(std::make_unique<HistoryViewer>(Rect{1, 1, size.x - 1, size.y - 1}, bar, entries));
  }

  // Needs a non-empty list, which Open makes sure of; the reference lives as long as the window.
  const std::string& Chosen() const { return viewer_->Entry(viewer_->Focused()); }
  Palette GetPalette() const override { return {}; }

  void HandleEvent(Event& event) override {
    const bool outside = event.what == evMouseDown && !MouseInView(event.mouse.where);
    if (outside || (event.what == evKeyDown && event.keyDown.keyCode == kbEsc)) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
    Window::HandleEvent(event);
    // The pointer is compared so that a selection made in another list does not close this one.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
        event.message.infoPtr == viewer_) {
      EndModal(cmOK);
      ClearEvent(event);
    }
  }

 private:
  HistoryViewer* viewer_;
};

}  // namespace

History::History(const Rect& bounds, InputLine* link, std::uint8_t historyId_)
    : View(bounds), historyId(historyId_), link_(link) {
  // Post-processing lets the focused input line see Down first; the key gets here because that
  // line leaves it uncleared.
  options |= ofPostProcess;
}

void History::Draw() {
  const int w = Size().x;
  const std::uint8_t sides = MapColor(dpHistorySides);
  DrawBuffer b(w);
  b.MoveChar(0, ' ', sides, w);
  b.PutChar(0, kSideLeft);
  b.PutCell(1, {kArrow, MapColor(dpHistoryArrow)});
  b.PutChar(2, kSideRight);
  WriteBuf(0, 0, w, 1, b);
}

void History::Open() {
  Application* app = App();
  Group* owner = Owner();
  if (!app || !owner || !link_) return;
  const std::vector<std::string>& entries = app->Histories().Entries(historyId);
  if (entries.empty()) return;
  Rect r = link_->GetBounds();
  // With a line at (10, 5)-(30, 6) and an icon ending at x = 33 the window is (9, 4)-(33, 13):
  // seven rows inside the frame, the first over the line itself. Near the owner's edge it is cut
  // to fit.
  r = Rect{r.a.x - 1, r.a.y - 1, GetBounds().b.x, r.b.y + kListRows + 1}.Intersection(
      owner->GetExtent());
  if (r.Height() < 3 || r.Width() < 4) return;
  HistoryWindow window(r, entries);
  if (owner->ExecView(window) != cmOK) return;
  link_->SetText(window.Chosen());
  link_->Focus();
  link_->SelectAll(true);
}

void History::Record(const void* sender) {
  // A null sender, or one that is no Button, still records. The pointer must have been stored as a
  // View*, since a static_cast from void* cannot adjust it.
  const auto* button = dynamic_cast<const Button*>(static_cast<const View*>(sender));
  if (button && button->command == cmCancel) return;
  if (Application* app = App(); app && link_) app->Histories().Add(historyId, link_->Text());
}

void History::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      // Cleared first, because Open runs a whole event loop before it returns.
      ClearEvent(event);
      Open();
      return;
    case evKeyDown:
      if (event.keyDown.keyCode == kbDown && link_ && link_->GetState(sfFocused)) {
        ClearEvent(event);
        Open();
      }
      return;
    case evBroadcast:
      if (event.message.command == cmRecordHistory) Record(event.message.infoPtr);
      return;
    default: return;
  }
}

}  // namespace fw
