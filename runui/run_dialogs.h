// The two dialogs a run takes place in. The run dialog ("Выполнение") runs the
// algorithm to its end by itself once "Старт" is pressed; the step dialog
// ("Пошаговое выполнение") shows the source beside the output and takes one
// line per "Далее" (or Enter). Each dialog serves exactly one run.
#pragma once

#include <memory>
#include <string_view>

#include "editor/source_window.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/scroll_bar.h"
#include "runui/run_commands.h"
#include "runui/run_view.h"

namespace runui {

// Where both dialogs stand in the application: the top frame on screen row 2.
inline const fw::Rect RunDialogBounds{0, 2, 80, 27};

// What the two dialogs share: the buttons, the run view, the separator above the
// buttons, and the passing of cmNextStep and cmRunHelp to the run view wherever
// the focus is.
class RunDialogBase : public fw::Dialog {
 public:
  void Draw() override;
  void HandleEvent(fw::Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;

  RunView* Runner = nullptr;
  fw::Button* StartButton = nullptr;  // destroyed when pressed

 protected:
  RunDialogBase(const fw::Rect& bounds, std::string_view title, std::string_view text, int mode);
  // "Старт" was pressed and its button is gone: the first step is taken.
  virtual void Start() = 0;

 private:
  void DrawSeparator();
};

class RunDialog : public RunDialogBase {
 public:
  RunDialog(const fw::Rect& bounds, std::string_view title, std::string_view text);

 private:
  void Start() override;
};

class StepDialog : public RunDialogBase {
 public:
  StepDialog(const fw::Rect& bounds, std::string_view title, std::string_view text);
  ~StepDialog() override;
  void HandleEvent(fw::Event& event) override;

  fw::ScrollBar* SideScrollBar = nullptr;  // decoration: connected to nothing
  fw::Button* NextButton = nullptr;        // shown while the run goes on

 private:
  void Start() override;

  std::unique_ptr<fw::Button> nextButton_;  // "Далее" until it is inserted
};

// The handlers of F9 and F7: redraw the edit window's editor, open the dialog on
// its text, execute it in the application and destroy it with the whole run.
// Without an edit window nothing happens.
void ShowRunDialog(fw::Application& app, ed::SourceWindow* window);
void ShowStepDialog(fw::Application& app, ed::SourceWindow* window);

}  // namespace runui
