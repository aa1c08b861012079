/*
 * Edits one line of text held in data_, with a cursor, a selection and a scroll offset, all
 * counted as character positions. Keys and pastes change these first and then share one ending
 * that scrolls, repaints and clears the event; a mouse press runs its own tracking loop.
 * MoveCursor keeps the selection as the span between anchor and cursor, and AdjustScroll must
 * follow a cursor change before the next drawing.
 */
#include "framework/input_line.h"

#include <algorithm>

namespace fw {
namespace {

constexpr std::uint8_t kLeftArrow = 0x11;   // ◄
constexpr std::uint8_t kRightArrow = 0x10;  // ►

}  // namespace

InputLine::InputLine(const Rect& bounds, int maxLen_) : View(bounds), maxLen(std::max(0, maxLen_)) {
  options |= ofSelectable | ofFirstClick;
  ShowCursor();
}

void InputLine::SetText(std::string_view text) {
  data_.assign(text.substr(0, static_cast<std::size_t>(maxLen)));
  curPos_ = anchor_ = static_cast<int>(data_.size());
  selStart_ = selEnd_ = curPos_;
  firstPos_ = 0;
  AdjustScroll();
  DrawView();
}

void InputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? static_cast<int>(data_.size()) : 0;
  // The cursor goes to the end, so a Shift move shrinks the selection from there; with enable
  // false it returns to the start, which is what a line shows after losing the focus.
  curPos_ = selEnd_;
  anchor_ = 0;
  firstPos_ = 0;
  AdjustScroll();
  DrawView();
}

void InputLine::SetState(std::uint16_t flag, bool enable) {
  View::SetState(flag, enable);
  if (flag == sfFocused) SelectAll(enable);
  if (flag == sfActive) DrawView();
}

void InputLine::Draw() {
  const int w = Size().x;
  const std::uint8_t normal = MapColor(dpInputNormal);
  const std::uint8_t selected = MapColor(dpInputSelected);
  const std::uint8_t arrows = MapColor(dpInputArrows);
  DrawBuffer b(w);
  b.MoveChar(0, ' ', normal, w);
  const int width = TextWidth();
  for (int i = 0; i < width && firstPos_ + i < static_cast<int>(data_.size()); ++i) {
    const int pos = firstPos_ + i;
    const bool inSel = GetState(sfFocused) && pos >= selStart_ && pos < selEnd_;
    b.PutCell(1 + i, {static_cast<std::uint8_t>(data_[pos]), inSel ? selected : normal});
  }
  if (firstPos_ > 0) b.PutCell(0, {kLeftArrow, arrows});
  if (w >= 2 && static_cast<int>(data_.size()) - firstPos_ > width)
    b.PutCell(w - 1, {kRightArrow, arrows});
  WriteBuf(0, 0, w, 1, b);
  SetCursor(curPos_ - firstPos_ + 1, 0);
}

void InputLine::AdjustScroll() {
  const int width = std::max(1, TextWidth());
  if (curPos_ < firstPos_) firstPos_ = curPos_;
  // With 10 text columns and firstPos_ 0, a cursor at 10 gives firstPos_ 1 and screen column 10,
  // the last one for text.
  if (curPos_ - firstPos_ >= width) firstPos_ = curPos_ - width + 1;
  firstPos_ = std::max(0, firstPos_);
  SetCursor(curPos_ - firstPos_ + 1, 0);
}

bool InputLine::DeleteSelection() {
  if (selStart_ >= selEnd_) return false;
  data_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
  curPos_ = anchor_ = selStart_;
  selEnd_ = selStart_;
  return true;
}

void InputLine::InsertText(std::string_view text) {
  DeleteSelection();
  for (char c : text) {
    // The unsigned cast keeps CP866 codes above 0x7F from counting as negative and being dropped
    // as control characters.
    if (static_cast<unsigned char>(c) < ' ') continue;
    // Overwriting does not lengthen the text, so it works in a full line; an insertion that finds
    // the line full drops the rest.
    if (overwrite_ && curPos_ < static_cast<int>(data_.size())) {
      data_[curPos_] = c;
    } else if (static_cast<int>(data_.size()) < maxLen) {
      data_.insert(data_.begin() + curPos_, c);
    } else {
      break;
    }
    ++curPos_;
  }
  anchor_ = selStart_ = selEnd_ = curPos_;
}

void InputLine::MoveCursor(int pos, bool extend) {
  pos = std::clamp(pos, 0, static_cast<int>(data_.size()));
  // The anchor stays when extending, so from anchor 5 a cursor at 2 selects positions 2 to 4.
  if (!extend) anchor_ = pos;
  curPos_ = pos;
  selStart_ = std::min(anchor_, curPos_);
  selEnd_ = std::max(anchor_, curPos_);
}

int InputLine::PositionAt(Point screen) const {
  const int x = MakeLocal(screen).x;
  // Column 0 is kept for the arrow, hence the minus one: firstPos_ 4 and x 3 give position 6.
  return std::clamp(firstPos_ + x - 1, 0, static_cast<int>(data_.size()));
}

void InputLine::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (event.mouse.doubleClick) {
        SelectAll(true);
        ClearEvent(event);
        return;
      }
      MoveCursor(PositionAt(event.mouse.where), false);
      AdjustScroll();
      DrawView();
      Event m = event;
      while (NextMouseEvent(m, evMouseMove | evMouseAuto)) {
        int pos = PositionAt(m.mouse.where);
        const int x = MakeLocal(m.mouse.where).x;
        // Holding the button on or beyond an arrow column moves one character per repeat event,
        // however far out the mouse is.
        if (m.what == evMouseAuto && x < 1) pos = curPos_ - 1;
        if (m.what == evMouseAuto && x >= Size().x - 1) pos = curPos_ + 1;
        MoveCursor(pos, true);
        AdjustScroll();
        DrawView();
      }
      ClearEvent(event);
      return;
    }
    case evPaste: {
      const std::string& text = event.paste;
      // Without a line break the search gives npos and substr takes the whole text.
      InsertText(text.substr(0, text.find_first_of("\r\n")));
      break;
    }
    case evKeyDown: {
      const KeyDownEvent& key = event.keyDown;
      const bool shift = (key.shiftState & kbShift) != 0;
      const int len = static_cast<int>(data_.size());
      switch (key.keyCode) {
        case kbLeft: MoveCursor(curPos_ - 1, shift); break;
        case kbRight: MoveCursor(curPos_ + 1, shift); break;
        case kbHome: MoveCursor(0, shift); break;
        case kbEnd: MoveCursor(len, shift); break;
        case kbBack:
          // With a selection the key removes only that.
          if (!DeleteSelection() && curPos_ > 0) {
            data_.erase(static_cast<std::size_t>(--curPos_), 1);
            MoveCursor(curPos_, false);
          }
          break;
        case kbDel:
          if (!DeleteSelection() && curPos_ < len)
            data_.erase(static_cast<std::size_t>(curPos_), 1);
          MoveCursor(curPos_, false);
          break;
        case kbIns:
          overwrite_ = !overwrite_;
          SetState(sfCursorIns, overwrite_);
          break;
        default:
          if (key.CharCode() >= ' ' && !(key.shiftState & kbAltShift)) {
            const char c = static_cast<char>(key.CharCode());
            InsertText(std::string_view(&c, 1));
            break;
          }
          // The event stays uncleared, so other views can use the key, as History does with Down.
          return;  // not ours
      }
      break;
    }
    default: return;
  }
  AdjustScroll();
  DrawView();
  ClearEvent(event);
}

}  // namespace fw
