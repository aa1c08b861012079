/*
 * Lays a message over the inherited status line: an empty message_ means that the items are drawn,
 * and any other value replaces them.
 */
#include "app/message_status_line.h"

#include "framework/draw_buffer.h"
#include "framework/palette.h"

namespace app {

void MessageStatusLine::ShowMessage(std::string_view text) {
  message_ = text;
  DrawView();
}

void MessageStatusLine::Draw() {
  if (message_.empty()) {
    fw::StatusLine::Draw();
    return;
  }
  const int width = Size().x;
  fw::DrawBuffer b(width);
  const std::uint8_t attr = MapColor(fw::mpNormal);
  // Blanks the whole row first, so nothing of the items or a longer message remains beside the
  // text.
  b.MoveChar(0, ' ', attr, width);
  b.MoveStr(1, message_, attr);
  WriteBuf(0, 0, width, 1, b);
}

void MessageStatusLine::HandleEvent(fw::Event& event) {
  if (event.what == fw::evKeyDown && !message_.empty()) {
    message_.clear();
    DrawView();
  }
  fw::StatusLine::HandleEvent(event);
}

}  // namespace app
