// What the values panel of step mode lists: every variable of the run in the
// order of declaration, a table one row per element, each as its name as
// declared (with the element's indices), its type word and its value as ВЫВОД
// writes it. Each reading marks the rows whose text changed since the last.
#pragma once

#include <string>
#include <vector>

#include "interpreter/run_state.h"

namespace runui {

struct ValueRow {
  std::string text;      // CP866
  bool changed = false;  // differs from the last reading, or new since it
};

class ValueList {
 public:
  // Reads the run's variables again.
  void Update(const interp::RunState& run);
  const std::vector<ValueRow>& Rows() const { return rows_; }

 private:
  std::vector<ValueRow> rows_;
};

}  // namespace runui
