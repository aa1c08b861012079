// A colour display: shows a screen attribute by filling each of its rows with
// its text repeated from the left edge in that attribute. The attribute 0
// (black on black) is shown in the error colour instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

class ColorDisplay : public View {
 public:
  ColorDisplay(const Rect& bounds, std::string_view text);

  std::uint8_t Color() const { return color_; }
  void SetColor(std::uint8_t attr);  // redraws

  void Draw() override;

 private:
  std::string text_;
  std::uint8_t color_ = 0;
};

}  // namespace fw
