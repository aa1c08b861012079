#include "app/run_program.h"

#include "editor/editor_state.h"
#include "framework/desktop.h"
#include "runui/run_dialogs.h"

namespace app {

runui::RunOutcome RunProgram(fw::Application& app, ed::SourceWindow* window, RunKind kind) {
  if (!ed::editWindowOpen || !window || !window->editor) return {};
  ed::FileEditor& editor = *window->editor;
  editor.RequestUpdate(ed::upView);
  // The dialogs are modal: the text stays as it is while the run reads it.
  const runui::RunRequest request{editor.ContiguousText(), editor.filePath,
                                  app.GetDesktop()->Size()};
  return kind == RunKind::run ? runui::ShowRunDialog(app, request)
                              : runui::ShowStepDialog(app, request);
}

}  // namespace app
