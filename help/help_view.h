// The view that shows one help topic at a time and moves through the help: the
// rows scroll, one link at a time is selected, Enter follows it and Backspace
// returns to the topic before. Keys:
//   Up, Down          the link on the row above or below, else one row of scroll
//   Left, Right,
//   Shift+Tab, Tab    the previous or next link
//   PgUp, PgDn,
//   Home, End         a page, the start, the end
//   the mouse wheel   three rows of scroll
//   Enter, a click    follows the link
//   Backspace         back to the topic before
//   F1                the topic on using the help
#pragma once

#include <vector>

#include "framework/view.h"
#include "help/help_document.h"

namespace help {

class HelpView : public fw::View {
 public:
  HelpView(const fw::Rect& bounds, const HelpDocument& document);

  // Shows `page` with its row `row` in sight, keeping the topic shown so far
  // for Backspace.
  void Open(int topic, int row = 0);
  void Open(HelpTopic page, int row = 0);

  const HelpTopic& Current() const { return page_; }
  int TopRow() const { return top_; }
  // The selected link of the current topic, or -1.
  int SelectedLink() const { return selected_; }

  void Draw() override;
  void HandleEvent(fw::Event& event) override;
  // Colours: 1 text, 2 a link, 3 the selected link (of a cyan window).
  fw::Palette GetPalette() const override;

 private:
  struct Place {
    HelpTopic page;
    int top;
    int selected;
  };

  bool HandleKey(std::uint16_t keyCode);
  void Show(HelpTopic page, int top, int selected);
  void Back();
  void Follow(int link);
  void MoveToRow(bool down);
  void MoveToLink(bool forward);
  void ScrollTo(int top);
  void SelectLink(int link);
  bool Visible(int link) const;
  int FirstVisibleLink() const;
  int LinkAt(fw::Point local) const;
  int MaxTop() const;

  const HelpDocument& document_;
  HelpTopic page_;
  int top_ = 0;
  int selected_ = -1;
  std::vector<Place> history_;
};

}  // namespace help
