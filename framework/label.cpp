/*
 * Draws a caption and hands the focus to the view linked to it, on a click or on the caption's hot
 * letter. Focus broadcasts keep light_ in step with that view's state, and Draw picks the colour
 * from it.
 */
#include "framework/label.h"

#include "framework/group.h"
#include "framework/keys.h"

namespace fw {

Label::Label(const Rect& bounds, std::string_view text_, View* link)
    : View(bounds), text(text_), link_(link) {
  options |= ofPreProcess | ofPostProcess;
}

void Label::Draw() {
  const int w = Size().x;
  const std::uint8_t color = MapColor(light_ ? dpLabelSelected : dpLabelNormal);
  DrawBuffer b(w);
  b.MoveChar(0, ' ', color, w);
  b.MoveCStr(1, text, color, MapColor(dpLabelShortcut));
  WriteBuf(0, 0, w, 1, b);
}

void Label::FocusLink() {
  if (link_ && (link_->options & ofSelectable)) link_->Focus();
}

void Label::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      FocusLink();
      ClearEvent(event);
      return;
    case evKeyDown: {
      const std::uint8_t hot = HotLetterOf(text);
      const KeyDownEvent& key = event.keyDown;
      // Matching the bare letter in an earlier phase would take it from a focused view that wants
      // it as text.
      const bool plain = Owner() && Owner()->phase() == Group::Phase::PostProcess &&
                         !(key.shiftState & kbAltShift) && UpperCp866(key.CharCode()) == hot;
      // Without the hot == 0 test, a key whose char code is 0 would equal the 0 of a caption with
      // no hot letter.
      if (hot == 0 || (!IsAltOfHotLetter(key, hot) && !plain)) return;
      FocusLink();
      ClearEvent(event);
      return;
    }
    case evBroadcast:
      if (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) {
        light_ = link_ && link_->GetState(sfFocused);
        DrawView();
      }
      return;
    default: return;
  }
}

}  // namespace fw
