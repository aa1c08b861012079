#include "editor/find_dialogs.h"

#include "framework/application.h"
#include "framework/commands.h"
#include "framework/desktop.h"
#include "framework/message_box.h"

namespace ed {

std::uint16_t ExecuteFindDialog(FindRecord&) { return fw::cmCancel; }

std::uint16_t ExecuteReplaceDialog(ReplaceRecord&) { return fw::cmCancel; }

fw::Rect AskReplaceBounds(fw::Point desktopSize, int desktopTop, int cursorRow) {
  fw::Rect bounds = fw::Rect{0, 1, 40, 8}.Moved((desktopSize.x - 40) / 2, 0);
  // Near the top the cursor could be covered: the box goes to the bottom instead.
  if (cursorRow <= bounds.b.y + desktopTop + 1) {
    bounds = bounds.Moved(0, desktopSize.y - 2 - bounds.b.y);
  }
  return bounds;
}

std::uint16_t AskReplace(fw::Point cursor) {
  fw::Application* app = fw::Application::Instance();
  if (!app || !app->GetDesktop()) return fw::cmCancel;
  const fw::Desktop& desktop = *app->GetDesktop();
  const fw::Rect bounds =
      AskReplaceBounds(desktop.Size(), desktop.MakeGlobal({0, 0}).y, cursor.y);
  return fw::MessageBoxRect(bounds, "Replace this occurence?",
                            fw::mfInformation | fw::mfYesNoCancel);
}

}  // namespace ed
