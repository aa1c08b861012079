/*
 * Draws a push button and turns mouse, key and broadcast events into a single call to Press.
 * HandleEvent decides whether an event counts as a press, clears it, and then calls Press as its
 * last step. DrawState paints both looks: Draw uses the raised one, and mouse tracking switches
 * between the two while the mouse button is held. A disabled button, or one whose command is
 * disabled, ignores all three kinds of event.
 */
#include "framework/button.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/keys.h"

namespace fw {
namespace {

constexpr std::uint8_t kShadowLow = 0xDC;   // ▄ right of the face
constexpr std::uint8_t kShadowHigh = 0xDF;  // ▀ under the face

}  // namespace

Button::Button(const Rect& bounds, std::string_view title_, std::uint16_t command_,
               std::uint8_t flags_)
    : View(bounds), title(title_), command(command_), flags(flags_) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
}

void Button::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  // The face colour depends on focus and on the disabled state, so the base class must store the
  // new flag before the redraw.
  if (flag & (sfSelected | sfFocused | sfActive | sfDisabled)) DrawView();
}

void Button::Draw() { DrawState(false); }

void Button::DrawState(bool down) {
  const int w = Size().x;
  const int h = Size().y;
  if (w <= 0 || h <= 0) return;
  std::uint8_t face = dpButtonNormal;
  if (!Enabled())
    face = dpButtonDisabled;
  else if (GetState(sfFocused))
    face = dpButtonSelected;
  else if (flags & bfDefault)
    face = dpButtonDefault;
  const std::uint8_t faceAttr = MapColor(face);
  const std::uint8_t hotAttr = Enabled() ? MapColor(dpButtonShortcut) : faceAttr;
  const std::uint8_t shadow = MapColor(dpButtonShadow);
  // The last column and the last row are kept for the shadow: a 10 by 2 button has a face 9 cells
  // wide and 1 row high. The lower limit of 1 keeps a face even in a view one cell wide or high.
  const int faceWidth = std::max(1, w - 1);
  const int faceRows = std::max(1, h - 1);
  const int shift = down ? 1 : 0;
  DrawBuffer b(w);
  for (int row = 0; row < faceRows; ++row) {
    b.MoveChar(0, ' ', shadow, w);
    b.MoveChar(shift, ' ', faceAttr, faceWidth);
    if (row == (faceRows - 1) / 2) {
      const int textWidth = TildeTextWidth(title);
      // With a 9-cell face, the title "O~K~" shows 2 characters and starts at column (9 - 2) / 2 =
      // 3. A title wider than the face starts at 0 and loses its end.
      const int x = (flags & bfLeftJust) ? 1 : std::max(0, (faceWidth - textWidth) / 2);
      // The text stays inside the face.
      DrawBuffer text(faceWidth);
      text.MoveChar(0, ' ', faceAttr, faceWidth);
      text.MoveCStr(x, title, faceAttr, hotAttr);
      for (int i = 0; i < faceWidth; ++i) b.PutCell(i + shift, text.At(i));
    }
    // A pressed face is shifted right by one and covers this column, so the side shadow is drawn
    // for the raised look only.
    if (!down && w > 1)
      b.PutCell(w - 1, {row == 0 ? kShadowLow : static_cast<std::uint8_t>(' '), shadow});
    WriteBuf(0, row, w, 1, b);
  }
  if (h > 1) {
    b.MoveChar(0, ' ', shadow, w);
    if (!down) b.MoveChar(1, kShadowHigh, shadow, w - 1);
    WriteBuf(0, h - 1, w, 1, b);
  }
}

void Button::HandleEvent(Event& event) {
  switch (event.what) {
    case evMouseDown: {
      if (!Enabled()) return;
      ClearEvent(event);
      bool inside = true;
      DrawState(true);
      Event m = event;
      while (NextMouseEvent(m, evMouseMove | evMouseAuto)) {
        const bool now = MouseInView(m.mouse.where);
        if (now != inside) DrawState(inside = now);
      }
      // Tracking can end without a release, so the event type is checked as well as the position.
      inside = m.what == evMouseUp && MouseInView(m.mouse.where);
      DrawState(false);
      if (inside) Press();
      return;
    }
    case evKeyDown: {
      if (!Enabled()) return;
      const std::uint8_t hot = HotLetterOf(title);
      const KeyDownEvent& key = event.keyDown;
      const bool pressed =
          IsAltOfHotLetter(key, hot) ||
          (hot != 0 && Owner() && Owner()->phase() == Group::Phase::PostProcess &&
           !(key.shiftState & kbAltShift) && UpperCp866(key.CharCode()) == hot) ||
          (GetState(sfFocused) && (key.keyCode == kbEnter || key.CharCode() == ' '));
      if (!pressed) return;
      // Clearing comes before Press, because after Press the button may no longer exist.
      ClearEvent(event);
      Press();
      return;
    }
    case evBroadcast:
      if (event.message.command == cmDefault && (flags & bfDefault) && Enabled()) {
        ClearEvent(event);
        event.message.infoPtr = this;
        Press();
      }
      return;
    default: return;
  }
}

void Button::Press() {
  // This goes out before the command, while the dialog and its input lines are still there.
  Message(Owner(), evBroadcast, cmRecordHistory, this);
  if (flags & bfBroadcast) {
    Message(Owner(), evBroadcast, command, this);
    return;
  }
  View* top = TopView();
  if (!top) return;
  Event e;
  e.what = evCommand;
  e.message = {command, this};
  top->HandleEvent(e);
}

}  // namespace fw
