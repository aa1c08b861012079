// A label: a one-row text with an optional hot letter between tildes that
// names the view it is linked to (a sibling). A click on the label, or its hot
// letter (with Alt from anywhere in the dialog, alone when the focused view
// leaves it), focuses the linked view; the label is highlighted while the
// linked view has the focus.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

class Label : public View {
 public:
  Label(const Rect& bounds, std::string_view text, View* link);

  void Draw() override;
  void HandleEvent(Event& event) override;

  const std::string text;

 private:
  void FocusLink();

  View* link_;
  bool light_ = false;
};

}  // namespace fw
