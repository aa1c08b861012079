// The editor's undo history: every change of the text since the text was loaded,
// grouped into steps (a typing run, a deletion, a paste, a replace-all), kept
// outside the text block so that it never takes room from the text. Undo walks
// back through the steps, redo forward again; a new change drops the steps that
// were undone. This is separate from the one-level undo record held in the gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ed {

// At position `at` the text `removed` was replaced by `inserted`.
struct TextChange {
  std::uint16_t at = 0;
  std::string removed;
  std::string inserted;
};

// The changes of one step, in the order they were made.
using UndoStep = std::vector<TextChange>;

class UndoHistory {
 public:
  // The oldest steps are forgotten beyond this many.
  static constexpr std::size_t kMaxSteps = 1000;

  // Adds a change to the open step, or opens a new step with it (dropping the
  // steps that were undone). Typing on at the end of the last insertion and
  // deleting on beside the last deletion extend that change instead.
  void Record(std::uint16_t at, std::string_view removed, std::string_view inserted);
  // The next change opens a new step (while no group is open).
  void CloseStep();
  // Everything recorded between BeginGroup and the matching EndGroup is one step.
  void BeginGroup();
  void EndGroup();
  void Clear();

  // The step an undo would revert, or null; after reverting it, StepBack.
  const UndoStep* UndoTarget() const;
  void StepBack();
  // The step a redo would make again, or null; after making it, StepForward.
  const UndoStep* RedoTarget() const;
  void StepForward();

  std::size_t StepCount() const { return steps_.size(); }

 private:
  std::deque<UndoStep> steps_;
  std::size_t done_ = 0;  // steps_[0 .. done_) are in the text; the rest were undone
  bool open_ = false;     // the last step takes further changes
  int groupDepth_ = 0;
};

}  // namespace ed
