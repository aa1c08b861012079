// A window: a framed group with a title and an optional number (1-9, shown in
// the frame and selected with Alt+number), moved by its title, resized by its
// bottom-right corner, zoomed to fill its owner and closed by its close icon.
#pragma once

#include <string>
#include <string_view>

#include "framework/group.h"

namespace fw {

class Frame;

// Window flags.
inline constexpr std::uint8_t wfMove = 0x01;
inline constexpr std::uint8_t wfGrow = 0x02;
inline constexpr std::uint8_t wfClose = 0x04;
inline constexpr std::uint8_t wfZoom = 0x08;

inline constexpr int wnNoNumber = 0;

enum class WindowColor { Blue, Cyan, Gray };

class Window : public Group {
 public:
  Window(const Rect& bounds, std::string_view title, int number);

  // The title shown in the frame, at most maxSize characters.
  virtual std::string GetTitle(int maxSize) const;
  // Asks Valid(cmClose) and destroys the window when it agrees (a modal
  // window ends its execution with cmCancel instead).
  virtual void Close();
  // Toggles between the largest size the owner allows and the size before.
  virtual void Zoom();
  // Follows the mouse from a mouse-down event: moves the window, or resizes it
  // by its bottom-right corner.
  void DragView(const Event& event, bool resize);

  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flag, bool enable) override;
  void SizeLimits(Point& min, Point& max) const override;
  Palette GetPalette() const override;
  Frame* GetFrame() const { return frame_; }
  bool Zoomed() const;

  std::string title;
  int number;
  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  WindowColor color = WindowColor::Blue;

 private:
  Frame* frame_ = nullptr;
  Rect zoomRect_;
};

}  // namespace fw
