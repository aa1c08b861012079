/*
 * Shows one help page as scrolling rows with one link selected. HandleEvent turns keys, clicks and
 * the wheel into scrolling, a new selection or a change of page; Open and Back change the page
 * through Show. The view holds its own copy of the page, so pages made in memory work like those
 * of the document, which is held by reference and must outlive the view. The top row and the
 * selected link are indexes into that copy and are saved with it in the history.
 */
#include "help/help_view.h"

#include <algorithm>
#include <utility>

#include "framework/group.h"
#include "framework/keys.h"

namespace help {
namespace {

// Text, link and selected link in the entries of a cyan window.
constexpr std::uint8_t kPalette[] = {fw::wpFrameActive, fw::wpTextNormal, fw::wpTextSelected};
constexpr std::uint8_t kText = 1;
constexpr std::uint8_t kLink = 2;
constexpr std::uint8_t kSelectedLink = 3;
constexpr int kMargin = 1;     // blank column left of the text
constexpr int kWheelRows = 3;  // rows one notch of the mouse wheel scrolls

}  // namespace

HelpView::HelpView(const fw::Rect& bounds, const HelpDocument& document)
    : fw::View(bounds), document_(document) {
  options |= fw::ofSelectable | fw::ofFirstClick;
  eventMask |= fw::evMouseWheel;
  growMode = fw::gfGrowHiX | fw::gfGrowHiY;
}

fw::Palette HelpView::GetPalette() const { return kPalette; }

void HelpView::Open(int topic, int row) {
  // Find returns -1 for an unknown ID, so a link that leads nowhere leaves the present page and
  // the history alone.
  if (topic < 0 || topic >= static_cast<int>(document_.Topics().size())) return;
  Open(document_.Topics()[topic], row);
}

void HelpView::Open(HelpTopic page, int row) {
  // An empty ID means nothing has been shown yet, so the first page leaves no entry. The old page
  // is moved out before Show replaces it.
  if (!page_.id.empty()) history_.push_back({std::move(page_), top_, selected_});
  Show(std::move(page), row, -1);
  // Comes after Show, because which links are visible depends on the new top row.
  SelectLink(FirstVisibleLink());
}

void HelpView::Show(HelpTopic page, int top, int selected) {
  // The page has to be in place before MaxTop reads its row count.
  page_ = std::move(page);
  top_ = std::clamp(top, 0, MaxTop());
  selected_ = selected;
  if (Owner()) Owner()->DrawView();  // the frame's title names the topic
}

void HelpView::Back() {
  if (history_.empty()) return;
  Place place = std::move(history_.back());
  history_.pop_back();
  // Goes through Show rather than Open, so going back adds no history and restores the old
  // selection.
  Show(std::move(place.page), place.top, place.selected);
}

void HelpView::Follow(int link) {
  // A selected link scrolled out of sight is not followed.
  if (link < 0 || !Visible(link)) return;
  const HelpLink& chosen = page_.links[link];
  // `chosen` points into the page that Open is about to replace; both values are taken from it
  // before that happens.
  Open(document_.Find(chosen.target), chosen.targetRow);
}

// 30 rows in a view 21 high give 9; a page shorter than the view gives 0.
int HelpView::MaxTop() const { return std::max(0, static_cast<int>(page_.rows.size()) - Size().y); }

bool HelpView::Visible(int link) const {
  if (link < 0 || link >= static_cast<int>(page_.links.size())) return false;
  const int row = page_.links[link].row;
  return row >= top_ && row < top_ + Size().y;
}

int HelpView::FirstVisibleLink() const {
  for (std::size_t i = 0; i < page_.links.size(); ++i)
    if (Visible(static_cast<int>(i))) return static_cast<int>(i);
  return -1;
}

void HelpView::ScrollTo(int top) {
  top_ = std::clamp(top, 0, MaxTop());
  // The selection stays while it is in sight; otherwise it moves to the first visible link, or to
  // none.
  if (!Visible(selected_)) selected_ = FirstVisibleLink();
  DrawView();
}

// Selects `link` (or nothing for -1) and scrolls it into sight.
void HelpView::SelectLink(int link) {
  selected_ = link;
  if (link >= 0) {
    const int row = page_.links[link].row;
    if (row < top_) top_ = row;
    // Scrolls no further than needed: row 30 in a view 21 high gives top 10, which puts the link
    // on the last line.
    if (row >= top_ + Size().y) top_ = row - Size().y + 1;
  }
  DrawView();
}

// Up and Down go to the nearest link on another row when it is in sight or on
// the row just beyond; otherwise they scroll by one row.
void HelpView::MoveToRow(bool down) {
  const int count = static_cast<int>(page_.links.size());
  // With no visible selection the search starts just outside the view. With top 5 and height 10,
  // Down starts from row 4 and Up from row 15, so links at the edges count too.
  const int from =
      Visible(selected_) ? page_.links[selected_].row : (down ? top_ - 1 : top_ + Size().y);
  int target = -1;
  if (down) {
    // Relies on the links being in reading order: the first match is the nearest row. Down lands
    // on the first link of that row, Up on the last.
    for (int i = 0; i < count && target < 0; ++i)
      if (page_.links[i].row > from) target = i;
    if (target >= 0 && page_.links[target].row > top_ + Size().y) target = -1;
  } else {
    for (int i = count - 1; i >= 0 && target < 0; --i)
      if (page_.links[i].row < from) target = i;
    if (target >= 0 && page_.links[target].row < top_ - 1) target = -1;
  }
  if (target >= 0) {
    SelectLink(target);
  } else {
    ScrollTo(top_ + (down ? 1 : -1));
  }
}

void HelpView::MoveToLink(bool forward) {
  const int count = static_cast<int>(page_.links.size());
  if (count == 0) return;
  int next;
  if (!Visible(selected_)) {
    next = FirstVisibleLink();
    // With no link in sight, moving forward starts at the first link of the page and moving back
    // at the last; SelectLink scrolls there.
    if (next < 0) next = forward ? 0 : count - 1;
  } else {
    // Adding count - 1 steps back without going negative: with 4 links, link 0 leads to (0 + 3) %
    // 4 = 3.
    next = (selected_ + (forward ? 1 : count - 1)) % count;
  }
  SelectLink(next);
}

int HelpView::LinkAt(fw::Point local) const {
  const int row = top_ + local.y;
  const int column = local.x - kMargin;
  for (std::size_t i = 0; i < page_.links.size(); ++i) {
    const HelpLink& link = page_.links[i];
    if (link.row == row && column >= link.column && column < link.column + link.length)
      return static_cast<int>(i);
  }
  return -1;
}

void HelpView::Draw() {
  const int width = Size().x;
  fw::DrawBuffer b(width);
  for (int y = 0; y < Size().y; ++y) {
    const int row = top_ + y;
    // Blanks the whole line first, so nothing of the former page stays behind short rows or below
    // the last one. The links are then painted over the plain text.
    b.MoveChar(0, ' ', MapColor(kText), width);
    if (row < static_cast<int>(page_.rows.size())) {
      b.MoveStr(kMargin, page_.rows[row], MapColor(kText));
      for (std::size_t i = 0; i < page_.links.size(); ++i) {
        const HelpLink& link = page_.links[i];
        if (link.row != row) continue;
        const std::uint8_t color =
            MapColor(static_cast<int>(i) == selected_ ? kSelectedLink : kLink);
        b.MoveStr(kMargin + link.column,
                  std::string_view(page_.rows[row]).substr(link.column, link.length), color);
      }
    }
    WriteBuf(0, y, width, 1, b);
  }
}

bool HelpView::HandleKey(std::uint16_t keyCode) {
  // A page keeps one row of the old view in sight, and even a view one row high still moves.
  const int page = std::max(1, Size().y - 1);
  switch (keyCode) {
    case fw::kbUp: MoveToRow(false); break;
    case fw::kbDown: MoveToRow(true); break;
    case fw::kbLeft:
    case fw::kbShiftTab: MoveToLink(false); break;
    case fw::kbRight:
    case fw::kbTab: MoveToLink(true); break;
    case fw::kbPgUp: ScrollTo(top_ - page); break;
    case fw::kbPgDn: ScrollTo(top_ + page); break;
    case fw::kbHome:
    case fw::kbCtrlPgUp: ScrollTo(0); break;
    case fw::kbEnd:
    case fw::kbCtrlPgDn: ScrollTo(MaxTop()); break;
    case fw::kbEnter: Follow(selected_); break;
    case fw::kbBack: Back(); break;
    case fw::kbF1: Open(document_.Find(kUsingHelpTopic)); break;
    // Keys not used here, Esc among them, are left uncleared for the window to handle.
    default: return false;
  }
  return true;
}

void HelpView::HandleEvent(fw::Event& event) {
  fw::View::HandleEvent(event);
  if (event.what == fw::evKeyDown) {
    if (HandleKey(event.keyDown.keyCode)) ClearEvent(event);
  } else if (event.what == fw::evMouseDown) {
    const int link = LinkAt(MakeLocal(event.mouse.where));
    if (link >= 0) {
      // Selecting before following stores the clicked link in the history, so Backspace returns
      // with it selected.
      SelectLink(link);
      Follow(link);
    }
    ClearEvent(event);
  } else if (event.what == fw::evMouseWheel) {
    ScrollTo(top_ + kWheelRows * event.mouse.wheel);
    ClearEvent(event);
  }
}

}  // namespace help
