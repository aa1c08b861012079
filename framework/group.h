// A group: a view made of subviews, kept in z-order, with at most one selected
// (current) subview. The group owns the subviews inserted into it and destroys
// them with itself; a view executed modally with ExecView is only borrowed.
//
// Event delivery: key, paste and command events go first to the subviews with
// ofPreProcess, then to the current subview, then to the subviews with
// ofPostProcess, until one clears the event; mouse events go to the front-most
// visible subview under the mouse; broadcasts go to every subview. Subviews may
// be destroyed while an event is delivered.
#pragma once

#include <memory>
#include <vector>

#include "framework/view.h"

namespace fw {

class Group : public View {
 public:
  enum class Phase { Focused, PreProcess, PostProcess };

  explicit Group(const Rect& bounds);
  ~Group() override;

  // Inserts in front of all subviews; a selectable view becomes the current
  // one. Returns the inserted view.
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    T* raw = view.release();
    InsertView(raw, true);
    return raw;
  }
  // Takes a subview out (ownership back to the caller); its area is redrawn.
  std::unique_ptr<View> Remove(View* view);
  // Removes and destroys a subview.
  void Destroy(View* view);
  // Executes a view modally inside this group: inserts it for the time of the
  // execution (unless it is already a subview), makes it current, runs its loop,
  // then restores the previous current view. Returns the ending command
  // (cmCancel when the input ends).
  std::uint16_t ExecView(View& view);

  View* Current() const { return current_; }
  void SetCurrent(View* view);  // null deselects
  // Selects the next (or previous) visible selectable subview in insertion order.
  void SelectNext(bool forwards);
  // Subviews from back to front; the last inserted view is at the front.
  const std::vector<View*>& Subviews() const { return subviews_; }
  void MakeFront(View* view);
  Phase phase() const { return phase_; }

  // Redraws the part of the group inside `area` (own coordinates).
  void Redraw(const Rect& area);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void ChangeBounds(const Rect& bounds) override;
  void SetState(std::uint16_t flag, bool enable) override;
  bool Valid(std::uint16_t command) override;  // every subview must agree
  std::uint16_t GetHelpCtx() const override;
  std::uint16_t Execute() override;

 private:
  friend class View;

  void InsertView(View* view, bool owned);
  void Unlink(View* view);
  View* FrontSelectable() const;  // null when no subview can be selected
  // Takes out a subview whose destructor runs: no state changes, no messages.
  void Forget(View* view);
  bool Contains(const View* view) const;
  // Delivers to each view of a snapshot that is still a subview and matches the
  // option mask (0: all), until the event is cleared.
  void DeliverToAll(Event& event, std::uint16_t optionMask);
  static void Deliver(View* view, Event& event);

  std::vector<View*> subviews_;
  View* current_ = nullptr;
  Phase phase_ = Phase::Focused;
};

}  // namespace fw
