/*
 * Keeps the steps in one queue split by done_: those before it can be undone, those from it on can
 * be redone. Record either grows the last step, while open_ allows it, or cuts off the undone
 * steps and starts a new one. The history never touches the text: the caller applies a target step
 * and then moves the mark with StepBack or StepForward.
 */
#include "editor/undo_history.h"

namespace ed {

namespace {

// Extends `last` by the next change when they are one typing run or one run of
// deletions; false when the change must stand on its own.
bool Extend(TextChange& last, std::uint16_t at, std::string_view removed,
            std::string_view inserted) {
  // With "ab" inserted at 5, typing "c" at 7 continues the run, since 5 + 2 = 7, and gives "abc"
  // at 5.
  if (last.removed.empty() && removed.empty() && at == last.at + last.inserted.size()) {
    last.inserted += inserted;  // typed on
    return true;
  }
  if (last.inserted.empty() && inserted.empty()) {
    // After "x" was removed at 5, removing "w" at 4 ends where that began, so the change becomes
    // "wx" at 4.
    if (at + removed.size() == last.at) {  // deleted backwards
      last.removed.insert(0, removed);
      last.at = at;
      return true;
    }
    if (at == last.at) {  // deleted forwards
      last.removed += removed;
      return true;
    }
  }
  return false;
}

}  // namespace

void UndoHistory::Record(std::uint16_t at, std::string_view removed, std::string_view inserted) {
  if (removed.empty() && inserted.empty()) return;
  // A change that can't be merged still joins the open step, so one undo reverts both.
  if (open_ && done_ == steps_.size() && !steps_.empty()) {
    UndoStep& step = steps_.back();
    if (!Extend(step.back(), at, removed, inserted)) {
      step.push_back({at, std::string(removed), std::string(inserted)});
    }
    return;
  }
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({{at, std::string(removed), std::string(inserted)}});
  // Dropping the oldest step shifts the indexes, so done_ is set only afterwards.
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  done_ = steps_.size();
  open_ = true;
}

void UndoHistory::CloseStep() {
  if (groupDepth_ == 0) open_ = false;
}

void UndoHistory::BeginGroup() {
  // Only the outermost group closes the step; inner groups, and CloseStep while a group is open,
  // leave it running.
  if (groupDepth_++ == 0) open_ = false;
}

void UndoHistory::EndGroup() {
  if (groupDepth_ > 0 && --groupDepth_ == 0) open_ = false;
}

void UndoHistory::Clear() {
  steps_.clear();
  done_ = 0;
  open_ = false;
}

const UndoStep* UndoHistory::UndoTarget() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }

void UndoHistory::StepBack() {
  open_ = false;
  if (done_ > 0) --done_;
}

const UndoStep* UndoHistory::RedoTarget() const {
  return done_ < steps_.size() ? &steps_[done_] : nullptr;
}

void UndoHistory::StepForward() {
  open_ = false;
  if (done_ < steps_.size()) ++done_;
}

}  // namespace ed
