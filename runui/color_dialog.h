// The colour settings dialog ("Установка цвета"): the five groups of source
// text, a text colour and a background colour selector, and a sample of the
// combination. The choices are kept nowhere: closing it changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/application.h"
#include "framework/color_display.h"
#include "framework/color_selector.h"
#include "framework/dialog.h"
#include "framework/list_box.h"

namespace runui {

inline const fw::Rect ColorDialogBounds{10, 3, 70, 20};

class ColorDialog : public fw::Dialog {
 public:
  ColorDialog(const fw::Rect& bounds, std::string_view title);
  void HandleEvent(fw::Event& event) override;

  // The group names, sorted by character code, as the list shows them.
  const fw::StringList& GroupNames() const { return GroupList->List(); }

  fw::ListBox* GroupList = nullptr;
  fw::ColorDisplay* Sample = nullptr;
  fw::ColorSelector* TextSelector = nullptr;
  fw::ColorSelector* BackgroundSelector = nullptr;
  std::uint8_t SampleColor = 0;  // background * 16 + text colour, shown by Sample
};

// The handler of cmColors: the dialog executed in the desktop, its result unused.
void ShowColorDialog(fw::Application& app);

}  // namespace runui
