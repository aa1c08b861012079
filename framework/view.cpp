/*
 * Implements a view's place in its owner, its state changes, its clipped output and its link to
 * the application. Output runs from Draw through WriteCells, which clips to the view, to Emit,
 * which climbs the owner chain and at each level cuts out what later subviews cover, until the
 * ownerless root receives the rest in PutRootCells. MapColor and the coordinate conversions climb
 * the same chain. SetState carries visibility on to exposure and selection on to focus. Calls
 * meant for the application go through App, which yields null unless the view's root is the
 * running application.
 */
#include "framework/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "framework/application.h"
#include "framework/group.h"

namespace fw {

// Reversed bounds give a size of zero, so size_ is never negative: {5, 5, 3, 8} becomes 0 wide and
// 3 high.
View::View(const Rect& bounds)
    : origin_(bounds.a), size_{std::max(0, bounds.Width()), std::max(0, bounds.Height())} {}

// The owner must drop its pointer before the memory goes. The derived part is already destroyed
// here, so a virtual call on this view from Forget would reach View's own version.
View::~View() {
  if (owner_) owner_->Forget(this);
}

// ---- Geometry ---------------------------------------------------------------

void View::ChangeBounds(const Rect& bounds) {
  origin_ = bounds.a;
  size_ = {std::max(0, bounds.Width()), std::max(0, bounds.Height())};
}

void View::SizeLimits(Point& min, Point& max) const {
  min = {0, 0};
  max = owner_ ? owner_->Size() : Point{INT_MAX, INT_MAX};
}

// Keeps the top-left corner and fits the size by moving the bottom-right one. The inner std::max
// matters because std::clamp needs its low bound not above its high one: with a minimum of 16 in
// an owner 10 wide, the width becomes 16.
void View::Locate(Rect bounds) {
  Point min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
  const Rect old = GetBounds();
  if (bounds == old) return;
  ChangeBounds(bounds);
  if (owner_ && GetState(sfVisible)) {
    // The rectangle spans the old and new bounds, so what the view uncovers is repainted too: a
    // move from {0, 0, 10, 5} to {3, 1, 13, 6} redraws {0, 0, 13, 6}.
    owner_->Redraw({std::min(old.a.x, bounds.a.x), std::min(old.a.y, bounds.a.y),
                    std::max(old.b.x, bounds.b.x), std::max(old.b.y, bounds.b.y)});
  }
}

void View::MoveTo(int x, int y) { Locate({x, y, x + size_.x, y + size_.y}); }

Rect View::CalcBounds(Point delta) const {
  Rect r = GetBounds();
  // A view that follows none of the owner's edges keeps its bounds; when the
  // owner shrinks it is clipped, so it is whole again when the owner grows.
  if ((growMode & gfGrowAll) == 0) return r;
  // Each edge follows on its own. When the owner grows by 10, a view at columns 5 to 25 stretches
  // to 5 to 35 with gfGrowHiX alone, and moves to 15 to 35 with gfGrowLoX as well.
  if (growMode & gfGrowLoX) r.a.x += delta.x;
  if (growMode & gfGrowHiX) r.b.x += delta.x;
  if (growMode & gfGrowLoY) r.a.y += delta.y;
  if (growMode & gfGrowHiY) r.b.y += delta.y;
  Point min, max;
  SizeLimits(min, max);
  r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
  r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
  return r;
}

// ---- State ------------------------------------------------------------------

void View::SetState(std::uint16_t flag, bool enable) {
  const std::uint16_t before = state_;
  state_ = enable ? (state_ | flag) : (state_ & ~flag);
  // A call that changes nothing stops here, so it neither redraws nor broadcasts again.
  if (state_ == before) return;
  // The switch compares the whole value, so flags combined in one call are stored but trigger none
  // of these effects. Pass them one at a time.
  switch (flag) {
    case sfVisible:
      // Exposure changes before the redraw because DrawView and WriteCells do nothing for a view
      // that is not exposed.
      if (owner_ && owner_->GetState(sfExposed)) SetState(sfExposed, enable);
      if (owner_) owner_->Redraw(GetBounds());
      break;
    case sfSelected:
      if (owner_ && owner_->GetState(sfFocused)) SetState(sfFocused, enable);
      break;
    case sfFocused:
      if (owner_) Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default: break;
  }
}

void View::Select() {
  if (!(options & ofSelectable) || !owner_ || GetState(sfDisabled)) return;
  if (options & ofTopSelect) owner_->MakeFront(this);
  owner_->SetCurrent(this);
}

bool View::Focus() {
  // Owners are focused first, from the root down, because SetState passes selection on to focus
  // only when the owner already has focus.
  if (owner_ && !owner_->Focus()) return false;
  Select();
  return true;
}

// ---- Drawing ----------------------------------------------------------------

void View::Draw() {
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', MapColor(1), size_.x);
  WriteBuf(0, 0, size_.x, size_.y, b);
}

void View::DrawView() {
  if (GetState(sfExposed)) Draw();
}

// Indices count from 1, and each non-empty palette on the way up translates the result of the one
// below: if entry 2 here holds 9, the next palette is asked for its entry 9. What is left after
// the root is the attribute. Zero or an index past a palette's end gives kErrorAttr.
std::uint8_t View::MapColor(std::uint8_t index) const {
  for (const View* v = this; v; v = v->owner_) {
    const Palette p = v->GetPalette();
    if (p.empty()) continue;
    if (index == 0 || index > p.size()) return kErrorAttr;
    index = p[index - 1];
  }
  return index;
}

// cells[0] belongs at column x even when x is clipped away, so x goes along to Emit as the source
// origin. With x = -2, count = 10 and a width of 5, columns 0 to 4 show cells 2 to 6.
void View::WriteCells(int x, int y, const Cell* cells, int count) {
  if (!GetState(sfExposed) || y < 0 || y >= size_.y) return;
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + count, size_.x);
  if (x0 < x1) Emit(y, x0, x1, cells, x);
}

void View::WriteBuf(int x, int y, int width, int height, const DrawBuffer& buffer) {
  // Keeps WriteCells from reading past the end of the buffer.
  width = std::min(width, buffer.Width());
  for (int row = 0; row < height; ++row) WriteCells(x, y + row, buffer.Data(), width);
}

void View::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count) {
  if (count <= 0) return;
  DrawBuffer b(count);
  b.MoveChar(0, ch, MapColor(color), count);
  WriteCells(x, y, b.Data(), count);
}

namespace {

// Writes the span [x0, x1) of row y of `group` (group coordinates, inside the
// group's extent) where none of the subviews from index `from` on covers it,
// then passes the rest on to the group's owner.
void EmitAbove(Group* group, std::size_t from, int y, int x0, int x1, const Cell* src, int srcX,
               void (*up)(Group*, int, int, int, const Cell*, int)) {
  const auto& subs = group->Subviews();
  for (std::size_t i = from; i < subs.size(); ++i) {
    const View* f = subs[i];
    if (!f->GetState(sfVisible)) continue;
    const Rect r = f->GetBounds();
    if (y < r.a.y || y >= r.b.y || r.b.x <= x0 || r.a.x >= x1) continue;
    // The covering view splits the span. The left piece goes on against the remaining views by
    // recursion, the right piece in this loop: [0, 20) under a view at [5, 8) leaves [0, 5) and
    // [8, 20).
    if (x0 < r.a.x) EmitAbove(group, i + 1, y, x0, r.a.x, src, srcX, up);
    if (r.b.x >= x1) return;
    x0 = r.b.x;
  }
  up(group, y, x0, x1, src, srcX);
}

}  // namespace

void View::Emit(int y, int x0, int x1, const Cell* src, int srcX) {
  if (!owner_) {
    // srcX is the column of src[0] in the current coordinates, so the difference is the index of
    // the first cell to show.
    PutRootCells(y, x0, x1, src + (x0 - srcX));
    return;
  }
  Group* g = owner_;
  // From here on the coordinates are the owner's. The span and srcX shift together, so an origin
  // of 10 turns [0, 5) with srcX -2 into [10, 15) with srcX 8, and the first cell is still src[2].
  y += origin_.y;
  x0 = std::max(x0 + origin_.x, 0);
  x1 = std::min(x1 + origin_.x, g->size_.x);
  srcX += origin_.x;
  if (y < 0 || y >= g->size_.y || x0 >= x1) return;
  const auto& subs = g->subviews_;
  const auto it = std::find(subs.begin(), subs.end(), this);
  // Subviews later in the list lie in front, so only those after this one can cover it.
  const std::size_t from = static_cast<std::size_t>(it - subs.begin()) + 1;
  // EmitAbove is a free function and cannot call the private Emit; a lambda written inside this
  // member can.
  EmitAbove(g, from, y, x0, x1, src, srcX,
            [](Group* group, int yy, int a, int b, const Cell* s, int sx) {
              group->Emit(yy, a, b, s, sx);
            });
}

void View::PutRootCells(int, int, int, const Cell*) {}

// ---- Events -----------------------------------------------------------------

void View::HandleEvent(Event& event) {
  if (event.what == evMouseDown && !GetState(sfSelected) && !GetState(sfDisabled) &&
      (options & ofSelectable)) {
    // A click that only selects the view is cleared, so an override that calls this first finds no
    // mouse-down left to act on.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void View::GetEvent(Event& event) {
  if (Application* app = App()) {
    app->GetEvent(event);
  } else {
    event = Event{};
  }
}

void View::PutEvent(const Event& event) {
  if (Application* app = App()) app->PutEvent(event);
}

bool View::NextMouseEvent(Event& event, std::uint16_t mask) {
  Application* app = App();
  if (!app) return false;
  for (;;) {
    // Checked on every turn, because GetInputEvent may keep returning false and the loop would not
    // end. Events outside mask are dropped.
    if (app->InputEnded()) return false;
    if (!app->GetInputEvent(event)) continue;
    // A key ends the tracking as the release would: a terminal can lose the
    // release, and the keyboard must not stay dead until the next click.
    if (event.what == evMouseUp || event.what == evKeyDown) return false;
    if (event.what & mask) return true;
  }
}

// Subtracts every origin up to the root: for a view at (3, 2) in a window at (10, 5) on a root at
// (0, 0), screen (15, 8) becomes (2, 1).
Point View::MakeLocal(Point screen) const {
  for (const View* v = this; v; v = v->owner_) {
    screen.x -= v->origin_.x;
    screen.y -= v->origin_.y;
  }
  return screen;
}

Point View::MakeGlobal(Point local) const {
  for (const View* v = this; v; v = v->owner_) {
    local.x += v->origin_.x;
    local.y += v->origin_.y;
  }
  return local;
}

bool View::Valid(std::uint16_t) { return true; }

std::uint16_t View::Execute() { return cmCancel; }

void View::EndModal(std::uint16_t command) {
  if (Application* app = App()) app->EndModal(command);
}

bool View::CommandEnabled(std::uint16_t command) const {
  const Application* app = App();
  return !app || app->CommandEnabled(command);
}

void View::EnableCommand(std::uint16_t command) {
  if (Application* app = App()) app->EnableCommand(command);
}

void View::DisableCommand(std::uint16_t command) {
  if (Application* app = App()) app->DisableCommand(command);
}

// A tree not attached to the running application has another root, so its views get null even
// while an application exists.
Application* View::App() const {
  const View* v = this;
  while (v->owner_) v = v->owner_;
  Application* app = Application::Instance();
  return v == app ? app : nullptr;
}

View* View::TopView() const {
  Application* app = App();
  return app ? app->TopView() : nullptr;
}

// Calls the handler directly on a local event, without queueing. A handler answers by clearing the
// event and leaving its result in infoPtr, as Window does for cmSelectWindowNum.
void* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* info) {
  if (!receiver) return nullptr;
  Event event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = info;
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace fw
