// What a run dialog is given and what it gives back. The dialogs know nothing of
// the editor: the application hands them the program and learns how the run
// ended, so it can show the failing line in the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/geometry.h"
#include "interpreter/errors.h"

namespace runui {

struct RunRequest {
  std::string_view text;  // the program (CP866, lines ended by CR LF); outlives the dialog
  std::string_view name;  // its file name, empty for an untitled text
  fw::Point desktopSize{80, 23};
  std::vector<int> breakpoints;  // 1-based line numbers; the step dialog's F9 stops there
  int runToLine = 0;  // the step dialog starts at once and runs until this line (none: 0)
};

enum class RunEnding : std::uint8_t {
  Stopped,   // closed before the run ended ("Выход", Esc, the close icon)
  Finished,  // the algorithm ran to its end
  Failed,    // an error ended it
};

struct RunOutcome {
  RunEnding ending = RunEnding::Stopped;
  interp::ErrorNumber errorCode = interp::errNone;  // the first error reported
  std::string errorText;                            // its text as the error dialog shows it (CP866)
  int errorLine = 0;  // the 1-based number of the line it was reported on
};

}  // namespace runui
