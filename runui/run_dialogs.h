// The two dialogs a run takes place in. The run dialog ("Выполнение") runs the
// algorithm to its end by itself once "Старт" is pressed; the step dialog
// ("Пошаговое выполнение") shows the source beside the output and takes one
// line per "Далее" (or Enter). Each dialog serves exactly one run.
#pragma once

#include <memory>
#include <string_view>

#include "framework/application.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/scroll_bar.h"
#include "runui/run_commands.h"
#include "runui/run_request.h"
#include "runui/run_view.h"

namespace runui {

// Where both dialogs stand in the application on an 80 x 25 screen: the top
// frame on screen row 2.
inline const fw::Rect RunDialogBounds{0, 2, 80, 27};
// Their bounds for a desktop of `desktopSize` (the desktop starts on screen row
// 1): on a larger screen they grow with it, keeping the button row on the
// screen's last row; on a lower one they take the desktop's rows.
fw::Rect RunDialogBoundsFor(fw::Point desktopSize);

// What the two dialogs share: the buttons, the run view, the separator above the
// buttons, and the passing of cmNextStep and cmRunHelp to the run view wherever
// the focus is.
class RunDialogBase : public fw::Dialog {
 public:
  void Draw() override;
  void HandleEvent(fw::Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;

  // How the run has ended so far (stopped while it goes on).
  RunOutcome Outcome() const;

  RunView* Runner = nullptr;
  fw::Button* StartButton = nullptr;  // destroyed when pressed

 protected:
  RunDialogBase(const fw::Rect& bounds, std::string_view title, std::string_view text, int mode);
  // "Старт" was pressed and its button is gone: the first step is taken.
  virtual void Start() = 0;
  // Removes "Старт" and takes the first step; nothing once started.
  void StartOnce();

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
  // With a target line set, starts the run at once and runs to that line.
  std::uint16_t Execute() override;

  // Line starts where F9 stops, and the line the dialog runs to when it opens.
  void SetStops(std::vector<std::uint16_t> breakpoints, std::optional<std::uint16_t> target);

  fw::ScrollBar* SideScrollBar = nullptr;  // decoration: connected to nothing
  fw::Button* NextButton = nullptr;        // shown while the run goes on

 private:
  void Start() override;

  std::unique_ptr<fw::Button> nextButton_;  // "Далее" until it is inserted
  std::optional<std::uint16_t> openingTarget_;
};

// Open the run or step dialog on the request's program, execute it in the
// application and destroy it with the whole run; the outcome tells how it ended.
RunOutcome ShowRunDialog(fw::Application& app, const RunRequest& request);
RunOutcome ShowStepDialog(fw::Application& app, const RunRequest& request);

}  // namespace runui
