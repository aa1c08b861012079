/*
 * Keeps subviews in one vector that gives the painting order and, read backwards, the order in
 * which the mouse finds them. Inserting, removing and modal execution change the current view
 * through SetCurrent, which tells the views concerned. Handlers and Valid may change the list, so
 * DeliverToAll and Valid walk a copy and test Contains before touching a pointer, and mouse
 * delivery returns right after its one call.
 */
#include "framework/group.h"

#include <algorithm>
#include <span>

#include "framework/application.h"

namespace fw {

// The full mask lets events in that the group has no use for itself but must pass on; Deliver then
// filters by the mask of the subview.
Group::Group(const Rect& bounds) : View(bounds) { eventMask = 0xFFFF; }

Group::~Group() {
  // Detach first so that no subview reports back to a group being destroyed.
  std::vector<View*> views;
  // The member list is empty before the first delete, so a call back into the group finds no
  // subview.
  views.swap(subviews_);
  current_ = nullptr;
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    View* v = *it;
    v->owner_ = nullptr;
    v->state_ &= ~(sfExposed | sfSelected | sfFocused);
    if (v->ownedByOwner_) {
      v->ownedByOwner_ = false;
      delete v;
    }
  }
}

// ---- Insertion and removal --------------------------------------------------

void Group::InsertView(View* view, bool owned) {
  if (!view) return;
  if (view->owner_) view->owner_->Unlink(view);
  view->owner_ = this;
  view->ownedByOwner_ = owned;
  if (view->options & ofCenterX) view->origin_.x = (size_.x - view->size_.x) / 2;
  if (view->options & ofCenterY) view->origin_.y = (size_.y - view->size_.y) / 2;
  // The view has its owner and its place in front before it is exposed, drawn and selected, since
  // those steps can call back into the group.
  subviews_.push_back(view);
  if (view->GetState(sfVisible) && GetState(sfExposed)) {
    view->SetState(sfExposed, true);
    view->DrawView();
  }
  if ((view->options & ofSelectable) && view->GetState(sfVisible) && !view->GetState(sfDisabled))
    SetCurrent(view);
}

void Group::Unlink(View* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  const bool wasCurrent = current_ == view;
  // The view is deselected while it still has its owner; the successor is chosen only after the
  // erase, so it cannot be the view being removed.
  if (wasCurrent) SetCurrent(nullptr);
  const bool wasShown = view->GetState(sfVisible) && GetState(sfExposed);
  subviews_.erase(it);
  view->owner_ = nullptr;
  view->ownedByOwner_ = false;
  if (view->GetState(sfExposed)) view->SetState(sfExposed, false);
  // The focus passes to the front-most view that can take it, so closing the
  // active window activates the one behind it.
  if (wasCurrent) SetCurrent(FrontSelectable());
  if (wasShown) Redraw(view->GetBounds());
}

View* Group::FrontSelectable() const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* v = *it;
    if ((v->options & ofSelectable) && v->GetState(sfVisible) && !v->GetState(sfDisabled)) return v;
  }
  return nullptr;
}

// Unlike Unlink, this clears current_ directly, because SetCurrent would call the virtual SetState
// on a view being destroyed; no successor is selected.
void Group::Forget(View* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  const bool wasShown = view->GetState(sfVisible) && GetState(sfExposed);
  subviews_.erase(it);
  if (current_ == view) current_ = nullptr;
  view->owner_ = nullptr;
  if (wasShown) Redraw(view->GetBounds());
}

std::unique_ptr<View> Group::Remove(View* view) {
  if (!Contains(view)) return nullptr;
  // Read before Unlink clears the flag. A borrowed view is taken out too, but the result is null
  // since there is no ownership to hand over.
  const bool owned = view->ownedByOwner_;
  Unlink(view);
  return owned ? std::unique_ptr<View>(view) : nullptr;
}

void Group::Destroy(View* view) { Remove(view).reset(); }

bool Group::Contains(const View* view) const {
  return std::find(subviews_.begin(), subviews_.end(), view) != subviews_.end();
}

std::uint16_t Group::ExecView(View& view) {
  Application* app = App();
  if (!app || app->InputEnded()) return cmCancel;
  const bool inserted = view.owner_ == nullptr;
  Group* owner = inserted ? this : view.owner_;
  View* saved = owner->current_;
  if (inserted) InsertView(&view, false);
  const std::uint16_t savedOptions = view.options;
  view.options |= ofSelectable;
  view.Focus();
  view.SetState(sfModal, true);
  const std::uint16_t result = app->RunModal(view);
  view.SetState(sfModal, false);
  view.options = savedOptions;
  // The saved view may have been destroyed during the loop, so it is looked up first. Restoring it
  // before Unlink keeps Unlink from choosing a successor; with nothing to restore, Unlink picks
  // the front-most selectable view.
  if (owner->Contains(saved)) owner->SetCurrent(saved);
  if (inserted && owner->Contains(&view)) owner->Unlink(&view);
  return result;
}

// ---- Selection --------------------------------------------------------------

void Group::SetCurrent(View* view) {
  if (current_ == view) return;
  View* old = current_;
  // While the old view is being told, the group has no current view, so code called from there
  // does not find the old one.
  current_ = nullptr;
  if (old) old->SetState(sfSelected, false);
  current_ = view;
  if (view) view->SetState(sfSelected, true);
}

void Group::SelectNext(bool forwards) {
  const int n = static_cast<int>(subviews_.size());
  if (n == 0) return;
  auto it = std::find(subviews_.begin(), subviews_.end(), current_);
  // Without a current view the start lies one step outside: with n = 4, forwards starts at 3 and
  // lands on 0, backwards starts at 0 and (-1 % 4 + 4) % 4 gives 3. Step n comes back to the
  // start, so a lone selectable view is selected again.
  int start =
      it == subviews_.end() ? (forwards ? n - 1 : 0) : static_cast<int>(it - subviews_.begin());
  for (int step = 1; step <= n; ++step) {
    View* v = subviews_[((start + (forwards ? step : -step)) % n + n) % n];
    if ((v->options & ofSelectable) && v->GetState(sfVisible) && !v->GetState(sfDisabled)) {
      v->Select();
      return;
    }
  }
}

void Group::MakeFront(View* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end() || it + 1 == subviews_.end()) return;
  subviews_.erase(it);
  subviews_.push_back(view);
  view->DrawView();
}

// ---- Drawing ----------------------------------------------------------------

void Group::Draw() {
  for (View* v : subviews_)
    if (v->GetState(sfVisible)) v->DrawView();
}

void Group::Redraw(const Rect& area) {
  Application* app = App();
  if (!app || !GetState(sfExposed)) return;
  const Point a = MakeGlobal(area.a);
  const Rect screenArea{a.x, a.y, a.x + area.Width(), a.y + area.Height()};
  const Rect saved = app->drawClip_;
  // Intersecting with the clip in force keeps nested calls inside the outer area; the old clip is
  // put back afterwards because it belongs to the application, not to this group.
  app->drawClip_ = saved.Intersection(screenArea);
  if (!app->drawClip_.Empty()) Draw();
  app->drawClip_ = saved;
}

// ---- Events -----------------------------------------------------------------

void Group::Deliver(View* view, Event& event) {
  if (!view || (view->eventMask & event.what) == 0) return;
  // A disabled view loses key, command and mouse events but still gets broadcasts.
  if (view->GetState(sfDisabled) && (event.what & (kFocusedEvents | kPositionalEvents))) return;
  view->HandleEvent(event);
}

void Group::DeliverToAll(Event& event, std::uint16_t optionMask) {
  // A view may insert or destroy views while it handles the event, so the walk
  // goes over a copy of the list; a small group's copy stays on the stack, since
  // every event of a running algorithm passes here.
  constexpr std::size_t kInPlace = 16;
  View* inPlace[kInPlace];
  std::vector<View*> onHeap;
  std::span<View*> snapshot;
  if (subviews_.size() <= kInPlace) {
    std::copy(subviews_.begin(), subviews_.end(), inPlace);
    snapshot = {inPlace, subviews_.size()};
  } else {
    onHeap = subviews_;
    snapshot = onHeap;
  }
  for (View* v : snapshot) {
    if (event.what == evNothing) return;
    // Compares pointers only, so a view destroyed by an earlier handler is not dereferenced; one
    // inserted during the walk is not visited.
    if (!Contains(v)) continue;
    if (optionMask && !(v->options & optionMask)) continue;
    Deliver(v, event);
  }
}

void Group::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & kFocusedEvents) {
    phase_ = Phase::PreProcess;
    DeliverToAll(event, ofPreProcess);
    phase_ = Phase::Focused;
    if (event.what != evNothing) Deliver(current_, event);
    phase_ = Phase::PostProcess;
    if (event.what != evNothing) DeliverToAll(event, ofPostProcess);
    phase_ = Phase::Focused;
  } else if (event.what & kPositionalEvents) {
    const Point p = MakeLocal(event.mouse.where);
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
      View* v = *it;
      // The front-most view under the mouse ends the search even when it is disabled or its mask
      // refuses the event, so clicks do not fall through.
      if (v->GetState(sfVisible) && v->GetBounds().Contains(p)) {
        Deliver(v, event);
        return;
      }
    }
  } else {
    DeliverToAll(event, 0);
  }
}

// ---- Bounds, state, validity ------------------------------------------------

void Group::ChangeBounds(const Rect& bounds) {
  // Taken before the size changes. Growing from 40x10 to 50x12 gives (10, 2) for CalcBounds; a
  // plain move gives zero and leaves the subviews alone, as their bounds are relative to the
  // group.
  const Point delta{bounds.Width() - Size().x, bounds.Height() - Size().y};
  View::ChangeBounds(bounds);
  if (delta.x == 0 && delta.y == 0) return;
  for (View* v : subviews_) v->ChangeBounds(v->CalcBounds(delta));
}

void Group::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  // The whole value is compared, so these flags reach the subviews only when set one at a time; a
  // combination falls to default.
  switch (flag) {
    case sfActive:
    case sfDragging:
      for (View* v : subviews_) v->SetState(flag, enable);
      break;
    case sfFocused:
      if (current_) current_->SetState(sfFocused, enable);
      break;
    case sfExposed:
      for (View* v : subviews_)
        if (v->GetState(sfVisible)) v->SetState(sfExposed, enable);
      break;
    default: break;
  }
}

bool Group::Valid(std::uint16_t command) {
  const std::vector<View*> snapshot = subviews_;
  for (View* v : snapshot)
    if (Contains(v) && !v->Valid(command)) return false;
  return true;
}

std::uint16_t Group::GetHelpCtx() const {
  if (current_) {
    const std::uint16_t h = current_->GetHelpCtx();
    if (h != hcNoContext) return h;
  }
  return helpCtx;
}

std::uint16_t Group::Execute() {
  Application* app = App();
  return app ? app->ModalLoop(*this) : cmCancel;
}

}  // namespace fw
