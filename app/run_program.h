// Runs the program of the edit window in the run or step dialog (F9, F7, and F4
// to run to the cursor's line): the editor's text and breakpoints go to the
// dialog, and how the run ended comes back.
#pragma once

#include "editor/source_window.h"
#include "framework/application.h"
#include "runui/run_request.h"

namespace app {

enum class RunKind { run, step, toCursor };

// Without an edit window nothing happens (a stopped outcome).
runui::RunOutcome RunProgram(fw::Application& app, ed::SourceWindow* window, RunKind kind);

}  // namespace app
