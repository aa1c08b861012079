// A colour selector: 16 text colours or 8 background colours shown as blocks
// three cells wide, four to a row, the chosen one marked. The block under the
// mouse (also while dragging) and the arrow keys choose; every change is
// announced to the owner as the broadcast cmColorForegroundChanged or
// cmColorBackgroundChanged with the colour as info (see AnnouncedColor).
#pragma once

#include <cstdint>

#include "framework/view.h"

namespace fw {

class ColorSelector : public View {
 public:
  enum class Kind { Foreground, Background };

  ColorSelector(const Rect& bounds, Kind kind);

  int Color() const { return color_; }
  // Chooses a colour without announcing it.
  void SetColor(int color);
  int Count() const { return kind == Kind::Foreground ? 16 : 8; }

  void Draw() override;
  void HandleEvent(Event& event) override;

  const Kind kind;

 private:
  int ColorAt(Point local) const;              // -1 outside the blocks
  int KeyTarget(std::uint16_t keyCode) const;  // -1 for other keys
  void Choose(int color);                      // sets, draws and announces a change

  int color_ = 0;
};

// The colour a selector's broadcast carries.
inline int AnnouncedColor(const Event& event) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(event.message.infoPtr));
}

}  // namespace fw
