// A push button: a title with a hot letter between tildes on a raised face
// with a shadow. It is pressed by a click released over it, by Space or Enter
// while focused, by Alt with its hot letter, by the hot letter alone when the
// focused view leaves it, and (the default button) by Enter in its dialog.
// Pressing sends its command as an evCommand, at once, to the innermost modal
// view, with the button as info (a broadcast to its owner with bfBroadcast).
// A click does not move the focus to the button. The command is sent last, so
// its handler may destroy the button.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

inline constexpr std::uint8_t bfNormal = 0x00;
inline constexpr std::uint8_t bfDefault = 0x01;
inline constexpr std::uint8_t bfLeftJust = 0x02;
inline constexpr std::uint8_t bfBroadcast = 0x04;

class Button : public View {
 public:
  Button(const Rect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;
  virtual void Press();

  std::string title;
  std::uint16_t command;
  std::uint8_t flags;

 private:
  void DrawState(bool down);
  bool Enabled() const { return CommandEnabled(command) && !GetState(sfDisabled); }
};

}  // namespace fw
