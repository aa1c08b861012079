// The help window and the ways into it: the contents, a topic by its ID, the
// topic of a word (F1 in the editor) and a search. The window is executed
// modally in the application, over whatever is open (an error dialog too), and
// Esc or its close icon closes it.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/window.h"
#include "help/help_document.h"

namespace help {

class HelpView;

// The help context of the help window; the status line names its keys.
inline constexpr std::uint16_t hcHelpWindow = 110;

class HelpWindow : public fw::Window {
 public:
  HelpWindow(const fw::Rect& bounds, const HelpDocument& document);

  // The frame names the topic shown.
  std::string GetTitle(int maxSize) const override;
  void HandleEvent(fw::Event& event) override;

  HelpView* view;
};

// Where the help window stands on a screen of `size`.
fw::Rect HelpWindowBounds(fw::Point size);

// Opens the program's help at the topic `id` (the contents when there is none).
void ShowHelpTopic(std::string_view id);
// Opens the topic of a keyword or function name, or the contents.
void ShowHelpForWord(std::string_view word);
// Asks for a word and opens the list of the topics that hold it.
void ShowHelpSearch();

}  // namespace help
