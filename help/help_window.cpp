/*
 * Runs the help as a modal window around a HelpView. The Show functions look up a topic or build a
 * search page from ProgramHelp, and all end in Execute, which opens the page in a new window and
 * returns when that window closes. The window lives only for that call, so the history of visited
 * pages starts afresh each time.
 */
#include "help/help_window.h"

#include <algorithm>
#include <memory>

#include "framework/application.h"
#include "framework/keys.h"
#include "help/help_search.h"
#include "help/help_view.h"
#include "help/program_help.h"

namespace help {
namespace {

constexpr int kWidth = 76;   // 72 columns of text between the margins and the frame
constexpr int kHeight = 23;  // the screen between the menu bar and the status line

void Execute(const HelpDocument& document, HelpTopic page) {
  fw::Application* app = fw::Application::Instance();
  if (!app) return;
  HelpWindow window(HelpWindowBounds(app->Size()), document);
  window.view->Open(std::move(page));
  app->ExecView(window);
}

void ExecuteAt(int topic) {
  const HelpDocument& document = ProgramHelp();
  // An ID or word that no topic has leads to the contents page.
  if (topic < 0) topic = document.Find(kContentsTopic);
  if (topic < 0) return;  // a help text without contents shows nothing
  Execute(document, document.Topics()[topic]);
}

}  // namespace

fw::Rect HelpWindowBounds(fw::Point size) {
  const int width = std::min(kWidth, size.x);
  // A screen of 80 by 25 gives x = 2, width 76 and rows 1 to 23, leaving row 0 and row 24 free.
  // The minimum of 3 keeps one row of text inside the frame.
  const int height = std::min(kHeight, std::max(size.y - 2, 3));
  const int x = (size.x - width) / 2;
  return {x, 1, x + width, 1 + height};
}

HelpWindow::HelpWindow(const fw::Rect& bounds, const HelpDocument& document)
    : fw::Window(bounds, {}, fw::wnNoNumber) {
  color = fw::WindowColor::cyan;
  flags = fw::wfMove | fw::wfClose;
  helpCtx = hcHelpWindow;
  const fw::Rect inside{1, 1, Size().x - 1, Size().y - 1};
  view = Insert(std::make_unique<HelpView>(inside, document));
  view->Select();
}

std::string HelpWindow::GetTitle(int maxSize) const {
  // A negative size would turn into a huge unsigned one and let the whole title through.
  return view->Current().title.substr(0, static_cast<std::size_t>(std::max(maxSize, 0)));
}

void HelpWindow::HandleEvent(fw::Event& event) {
  fw::Window::HandleEvent(event);
  // Looked at after the base class has handled the event, so one already cleared there does not
  // close the window.
  const bool escape = event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbEsc;
  const bool cancel = event.what == fw::evCommand && event.message.command == fw::cmCancel;
  if (escape || cancel) {
    EndModal(fw::cmCancel);
    ClearEvent(event);
  }
}

void ShowHelpTopic(std::string_view id) { ExecuteAt(ProgramHelp().Find(id)); }

void ShowHelpForWord(std::string_view word) { ExecuteAt(ProgramHelp().FindWord(word)); }

void ShowHelpSearch() {
  const std::string word = AskSearchWord();
  if (word.empty()) return;
  const HelpDocument& document = ProgramHelp();
  Execute(document, SearchResultsPage(document, word));
}

}  // namespace help
