/*
 * Adds dialog behaviour to a window: Window::HandleEvent sees each event first, and what it leaves
 * may become a cancel, a default press, a focus move or the end of a modal run.
 */
#include "framework/dialog.h"

namespace fw {

Dialog::Dialog(const Rect& bounds, std::string_view title) : Window(bounds, title, wnNoNumber) {
  flags = wfMove | wfClose;
  color = WindowColor::Gray;
}

void Dialog::HandleEvent(Event& event) {
  Window::HandleEvent(event);
  if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbEsc:
        // The key turns into a command in place and goes on to the check below, so a modal dialog
        // ends at once, while a non-modal one leaves cmCancel in the event.
        event.what = evCommand;
        event.message = {cmCancel, nullptr};
        break;
      case kbEnter:
        ClearEvent(event);
        Message(this, evBroadcast, cmDefault, nullptr);
        return;
      case kbTab:
      case kbShiftTab:
        SelectNext(event.keyDown.keyCode == kbTab);
        ClearEvent(event);
        return;
      default: return;
    }
  }
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOK:
    case cmCancel:
    case cmYes:
    case cmNo:
      if (GetState(sfModal)) {
        EndModal(event.message.command);
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

bool Dialog::Valid(std::uint16_t command) { return command == cmCancel || Window::Valid(command); }

}  // namespace fw
