#include "app/run_program.h"

#include "framework/desktop.h"
#include "runui/run_dialogs.h"

namespace app {

runui::RunOutcome RunProgram(fw::Application& app, ed::SourceWindow* window, RunKind kind) {
  if (!window || !window->editor) return {};
  ed::FileEditor& editor = *window->editor;
  editor.RequestUpdate(ed::upView);
  // The dialogs are modal: the text stays as it is while the run reads it.
  runui::RunRequest request;
  request.text = editor.ContiguousText();
  request.name = editor.filePath;
  request.desktopSize = app.GetDesktop()->Size();
  for (const int line : editor.marks.Breakpoints()) request.breakpoints.push_back(line + 1);
  if (kind == RunKind::toCursor) request.runToLine = editor.cursorLocation.y + 1;
  return kind == RunKind::run ? runui::ShowRunDialog(app, request)
                              : runui::ShowStepDialog(app, request);
}

}  // namespace app
