// A scroll bar: vertical when one column wide, else horizontal. Arrows at both
// ends step by arrowStep, the areas beside the thumb by pageStep (both repeat
// while the button is held), and the thumb can be dragged. Every change of the
// value is announced to the owner as the broadcast cmScrollBarChanged with the
// scroll bar as info; a click on it first broadcasts cmScrollBarClicked.
#pragma once

#include "framework/view.h"

namespace fw {

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  void Draw() override;
  void HandleEvent(Event& event) override;
  // Colours: 1 page area, 2 arrows, 3 thumb (the window's scroll bar entries).
  Palette GetPalette() const override;

  // Sets everything at once; the value is kept within [minVal, maxVal].
  void SetParams(int value, int minVal, int maxVal, int pageStep, int arrowStep);
  void SetValue(int value);
  void SetRange(int minVal, int maxVal);
  int Value() const { return value_; }
  int MaxVal() const { return maxVal_; }
  int PageStep() const { return pageStep_; }

  // Called after the value changed: announces it to the owner.
  virtual void ScrollDraw();

 private:
  enum class Part { None, ArrowBack, ArrowForward, PageBack, PageForward, Thumb };

  bool Vertical() const { return Size().x == 1; }
  int Length() const { return Vertical() ? Size().y : Size().x; }
  int ThumbPos() const;  // cell of the thumb, 1 .. Length()-2
  Part PartAt(Point local) const;
  int Step(Part part) const;

  int value_ = 0;
  int minVal_ = 0;
  int maxVal_ = 0;
  int pageStep_ = 1;
  int arrowStep_ = 1;
};

}  // namespace fw
