/*
 * Shows a row of items or a notice, and turns keys and clicks on the items into commands. shown_
 * holds the index of the definition in use; Update moves it with the top view's help context, and
 * drawing, hit testing and key matching read it through Shown(). Events are rewritten in place, so
 * the caller finds a command where the key or click was.
 */
#include "framework/status_line.h"

#include "framework/application.h"
#include "framework/keys.h"

namespace fw {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs)
    : View(bounds), defs_(std::move(defs)) {
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  shown_ = DefFor(hcNoContext);
}

int StatusLine::DefFor(std::uint16_t helpCtx) const {
  // The first matching range wins, so a narrow range must stand before a wide one that covers it.
  for (std::size_t i = 0; i < defs_.size(); ++i)
    if (helpCtx >= defs_[i].minCtx && helpCtx <= defs_[i].maxCtx) return static_cast<int>(i);
  return -1;
}

const StatusDef* StatusLine::Shown() const { return shown_ < 0 ? nullptr : &defs_[shown_]; }

void StatusLine::Update() {
  const View* top = TopView();
  const int def = DefFor(top ? top->GetHelpCtx() : hcNoContext);
  if (def == shown_) return;
  shown_ = def;
  DrawView();
}

void StatusLine::Draw() { DrawWith(-1); }

void StatusLine::ShowNotice(std::string_view text) {
  notice_ = text;
  DrawView();
}

void StatusLine::DrawWith(int highlighted) {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', MapColor(mpNormal), Size().x);
  if (!notice_.empty()) {
    b.MoveStr(1, notice_, MapColor(mpNormal));
  } else if (const StatusDef* def = Shown()) {
    int x = 0;
    for (std::size_t i = 0; i < def->items.size(); ++i) {
      const StatusItem& item = def->items[i];
      // An item without text takes no columns, but its key still works in HandleEvent.
      if (item.text.empty()) continue;
      const bool on = static_cast<int>(i) == highlighted;
      const bool enabled = CommandEnabled(item.command);
      const std::uint8_t normal = MapColor(on ? (enabled ? mpSelected : mpSelectedDisabled)
                                              : (enabled ? mpNormal : mpDisabled));
      const std::uint8_t hot = MapColor(on ? mpSelectedShortcut : mpShortcut);
      b.MoveChar(x, ' ', normal, 1);
      // The text has a blank on both sides, the layout ItemAt also assumes: "~F2~-Save" takes 7 +
      // 2 = 9 columns, so the next item starts 9 columns on. A disabled item loses its shortcut
      // colour.
      x = b.MoveCStr(x + 1, item.text, normal, enabled ? hot : normal);
      b.MoveChar(x, ' ', normal, 1);
      x += 1;
    }
  }
  WriteBuf(0, 0, Size().x, 1, b);
}

int StatusLine::ItemAt(int x) const {
  const StatusDef* def = Shown();
  if (!def) return -1;
  int left = 0;
  for (std::size_t i = 0; i < def->items.size(); ++i) {
    const StatusItem& item = def->items[i];
    if (item.text.empty()) continue;
    const int right = left + TildeTextWidth(item.text) + 2;
    if (x >= left && x < right) return static_cast<int>(i);
    left = right;
  }
  return -1;
}

void StatusLine::HandleEvent(Event& event) {
  // The key or click that removes a notice is not used up; it is still matched against the items.
  if (!notice_.empty() && (event.what & (evKeyDown | evMouseDown))) {
    notice_.clear();
    DrawView();
  }
  const StatusDef* def = Shown();
  if (!def) return;
  if (event.what == evKeyDown) {
    for (const StatusItem& item : def->items) {
      if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode &&
          CommandEnabled(item.command)) {
        event.what = evCommand;
        event.message = {item.command, nullptr};
        return;
      }
    }
    return;
  }
  if (event.what != evMouseDown) return;
  int over = ItemAt(MakeLocal(event.mouse.where).x);
  DrawWith(over);
  Event track = event;
  while (NextMouseEvent(track, evMouseMove)) {
    const Point p = MakeLocal(track.mouse.where);
    const int now = GetExtent().Contains(p) ? ItemAt(p.x) : -1;
    if (now != over) DrawWith(over = now);
  }
  // The release point decides, since it may differ from the last move seen.
  if (track.what == evMouseUp) {
    const Point p = MakeLocal(track.mouse.where);
    over = GetExtent().Contains(p) ? ItemAt(p.x) : -1;
  }
  DrawWith(-1);
  // A release off the items, a command of 0 or a disabled command clears the event, so the click
  // goes no further.
  const std::uint16_t command = over >= 0 ? def->items[over].command : 0;
  if (command != 0 && CommandEnabled(command)) {
    event.what = evCommand;
    event.message = {command, nullptr};
  } else {
    ClearEvent(event);
  }
}

void ShowStatusNotice(std::string_view text) {
  Application* app = Application::Instance();
  if (StatusLine* line = app ? app->GetStatusLine() : nullptr) line->ShowNotice(text);
}

}  // namespace fw
