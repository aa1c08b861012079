// The small modal dialogs of a run: the completion message, the error report
// by code and the notice that a run's "Помощь" button shows. Each is built, executed
// in the application and destroyed by the operation that shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/dialog.h"

namespace runui {

// Where the run's message boxes stand on the screen.
inline const fw::Rect MessageBounds{20, 5, 60, 15};

class InfoDialog : public fw::Dialog {
 public:
  InfoDialog(const fw::Rect& bounds, std::string_view message);
};

class HelpNoticeDialog : public fw::Dialog {
 public:
  HelpNoticeDialog(const fw::Rect& bounds, std::string_view title);
};

// Shows the message of `code` followed, for the codes that show it, by `extra`,
// and below it "Строка N" for a `line` N above 0. "Помощь" opens the help on that
// error over it; the dialog stays open.
class ErrorDialog : public fw::Dialog {
 public:
  ErrorDialog(const fw::Rect& bounds, std::string_view title, std::uint8_t code,
              std::string_view extra, std::uint32_t line = 0);
  void HandleEvent(fw::Event& event) override;

 private:
  std::uint8_t code_;
};

// Executes `dialog` modally in the application, when one runs.
void ExecuteInApplication(fw::Dialog& dialog);

}  // namespace runui
