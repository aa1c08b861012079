// The status line with room for one message: while a message is shown it stands
// in place of the items, and the next key takes it away (the key then does what
// it always does).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/status_line.h"

namespace app {

class MessageStatusLine : public fw::StatusLine {
 public:
  using fw::StatusLine::StatusLine;

  // Shows `text` (CP866) until the next key.
  void ShowMessage(std::string_view text);
  const std::string& Message() const { return message_; }

  void Draw() override;
  void HandleEvent(fw::Event& event) override;

 private:
  std::string message_;
};

}  // namespace app
