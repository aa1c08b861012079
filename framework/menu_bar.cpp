/*
 * Runs the menu as a modal session on top of the bar's owner. HandleEvent keeps the opening click
 * or Alt key in start_ and has the owner execute the bar; Execute replays that event, then passes
 * input to OnKey and OnMouse until one of them returns Step::Done. current_ is the highlighted
 * title and boxes_ a stack of open boxes, innermost last, each with its own highlighted item.
 * Choose stores the command in chosen_, and Execute posts it once the boxes are closed.
 */
#include "framework/menu_bar.h"

#include "framework/application.h"
#include "framework/keys.h"

namespace fw {
namespace {

// Finds an enabled item with the key code anywhere in the menus.
const MenuItem* FindHotKey(const View& view, const std::vector<MenuItem>& items,
                           std::uint16_t key) {
  // The search is depth first in menu order. A disabled item is passed over, so a later enabled
  // one with the same key can still match.
  for (const MenuItem& item : items) {
    if (item.IsSubMenu()) {
      if (const MenuItem* found = FindHotKey(view, item.subMenu, key)) return found;
    } else if (item.keyCode != kbNoKey && item.keyCode == key && ItemEnabled(view, item)) {
      return &item;
    }
  }
  return nullptr;
}

int ItemWithHotLetter(const std::vector<MenuItem>& items, std::uint8_t letter) {
  // HotLetterOf gives 0 for a name without a hot letter, so a zero letter would match such an
  // item, a separator for one.
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (HotLetterOf(items[i].name) == letter) return static_cast<int>(i);
  return -1;
}

// The item whose hot letter an Alt key stands for, in either keyboard layout.
int ItemWithAltKey(const std::vector<MenuItem>& items, const KeyDownEvent& key) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (IsAltOfHotLetter(key, HotLetterOf(items[i].name))) return static_cast<int>(i);
  return -1;
}

}  // namespace

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> menus)
    : View(bounds), menus_(std::move(menus)) {
  options |= ofPreProcess;
  growMode = gfGrowHiX;
}

// Open boxes are subviews of the owner, not of the bar, and would outlive it.
MenuBar::~MenuBar() { CloseBoxes(0); }

int MenuBar::TitleX(int index) const {
  // Column 0 stays blank and a title takes its text plus a space on either side: after a first
  // title "~F~ile" at 1, the second starts at 1 + 4 + 2 = 7. Draw and TitleAt both rely on this
  // layout.
  int x = 1;
  for (int i = 0; i < index && i < static_cast<int>(menus_.size()); ++i)
    x += TildeTextWidth(menus_[i].name) + 2;
  return x;
}

int MenuBar::TitleAt(Point ownerPoint) const {
  const Point p{ownerPoint.x - Origin().x, ownerPoint.y - Origin().y};
  if (!GetExtent().Contains(p)) return -1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    const int x = TitleX(i);
    if (p.x >= x && p.x < x + TildeTextWidth(menus_[i].name) + 2) return i;
  }
  return -1;
}

int MenuBar::TitleWithHotLetter(std::uint8_t letter) const {
  return ItemWithHotLetter(menus_, letter);
}

void MenuBar::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', MapColor(mpNormal), Size().x);
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    const bool on = i == current_;
    const bool enabled = ItemEnabled(*this, menus_[i]);
    const std::uint8_t normal = MapColor(on ? (enabled ? mpSelected : mpSelectedDisabled)
                                            : (enabled ? mpNormal : mpDisabled));
    // A disabled title shows its hot letter in the same colour as the rest.
    const std::uint8_t hot = enabled ? MapColor(on ? mpSelectedShortcut : mpShortcut) : normal;
    const int x = TitleX(i);
    b.MoveChar(x, ' ', normal, 1);
    const int end = b.MoveCStr(x + 1, menus_[i].name, normal, hot);
    b.MoveChar(end, ' ', normal, 1);
  }
  WriteBuf(0, 0, Size().x, 1, b);
}

std::uint16_t MenuBar::GetHelpCtx() const {
  if (MenuBox* box = TopBox()) return box->GetHelpCtx();
  if (current_ >= 0) return menus_[current_].helpCtx;
  return helpCtx;
}

void MenuBar::HandleEvent(Event& event) {
  if (!Owner()) return;
  if ((event.what == evMouseDown && MouseInView(event.mouse.where)) ||
      (event.what == evKeyDown && ItemWithAltKey(menus_, event.keyDown) >= 0)) {
    start_ = event;
  } else if (event.what == evKeyDown) {
    if (const MenuItem* item = FindHotKey(*this, menus_, event.keyDown.keyCode)) {
      // The event is rewritten and not cleared, so the dispatch goes on with a command in place of
      // the key.
      event.what = evCommand;
      event.message = {item->command, nullptr};
    }
    return;
  } else {
    return;
  }
  ClearEvent(event);
  Owner()->ExecView(*this);
  // A start_ left over would be replayed by the next session, even one opened without an event.
  start_ = Event{};
}

// ---- The menu session -------------------------------------------------------

void MenuBar::Highlight(int title) {
  current_ = title;
  DrawView();
}

void MenuBar::OpenBox() {
  Group* owner = Owner();
  if (!owner) return;
  const std::vector<MenuItem>* items = nullptr;
  Point origin;
  if (MenuBox* box = TopBox()) {
    if (box->current < 0 || !box->Items()[box->current].IsSubMenu()) return;
    items = &box->Items()[box->current].subMenu;
    // The sub-menu overlaps the right edge of its parent by two columns, and its top border lies
    // on the row of the item that opens it; the 1 skips the parent's own top border.
    origin = {box->Origin().x + box->Size().x - 2, box->Origin().y + box->current + 1};
  } else {
    if (current_ < 0 || !menus_[current_].IsSubMenu()) return;
    items = &menus_[current_].subMenu;
    // Starting one column left of the title lines up the texts: a title at 1 has its text in
    // column 2, and a box at 0 has its item names there too.
    origin = {Origin().x + TitleX(current_) - 1, Origin().y + 1};
  }
  boxes_.push_back(owner->Insert(std::make_unique<MenuBox>(*items, origin, owner->GetExtent())));
}

void MenuBar::CloseBoxes(std::size_t keep) {
  while (boxes_.size() > keep) {
    MenuBox* box = boxes_.back();
    // Taken off the stack first, so that TopBox cannot return a box that is being destroyed.
    boxes_.pop_back();
    if (Group* owner = box->Owner()) {
      owner->Destroy(box);
    } else {
      delete box;
    }
  }
}

MenuBar::Step MenuBar::Choose(const MenuItem& item) {
  if (!ItemEnabled(*this, item)) return Step::Stay;
  if (item.IsSubMenu()) {
    // OpenBox goes by the current highlight and not by the item passed in, so callers must
    // highlight the item before they choose it.
    OpenBox();
    return Step::Stay;
  }
  chosen_ = item.command;
  return Step::Done;
}

MenuBar::Step MenuBar::OnKey(const KeyDownEvent& key) {
  const int titles = static_cast<int>(menus_.size());
  MenuBox* box = TopBox();
  if (const int title = ItemWithAltKey(menus_, key); title >= 0) {  // Alt+letter: a title
    CloseBoxes(0);
    Highlight(title);
    OpenBox();
    return Step::Stay;
  }
  // Tested ahead of navigation and hot letters, so an item's own key works whichever box is open.
  // The item found is never a sub-menu.
  if (const MenuItem* item = FindHotKey(*this, menus_, key.keyCode)) return Choose(*item);
  // Some Alt keys carry a character; without this exit they would be taken for a plain hot letter
  // further down.
  if (AltCharOf(key) != 0) return Step::Stay;
  switch (key.keyCode) {
    case kbEsc:
      if (!box || (boxes_.size() == 1 && openedDirectly_)) return Step::Done;
      CloseBoxes(boxes_.size() - 1);
      return Step::Stay;
    case kbF10: return Step::Done;
    case kbLeft:
    case kbRight: {
      const bool left = key.keyCode == kbLeft;
      if (boxes_.size() > 1 && left) {  // back from a sub-menu
        CloseBoxes(boxes_.size() - 1);
        return Step::Stay;
      }
      if (box && !left && box->current >= 0 && box->Items()[box->current].IsSubMenu()) {
        OpenBox();
        return Step::Stay;
      }
      const bool wasOpen = box != nullptr;  // along the bar, keeping a box open
      CloseBoxes(0);
      // Adding titles before the second modulo keeps the index from going negative: with 4 titles,
      // Left from 0 gives (-1 + 4) % 4 = 3.
      Highlight(((current_ + (left ? -1 : 1)) % titles + titles) % titles);
      if (wasOpen) OpenBox();
      return Step::Stay;
    }
    case kbUp:
    case kbDown:
    case kbHome:
    case kbEnd:
      if (!box) {
        if (key.keyCode == kbDown) OpenBox();
        return Step::Stay;
      }
      // NextItem looks first at the neighbour of its start, so -1 going forward begins at item 0,
      // and 0 going backward wraps to the last item.
      if (key.keyCode == kbHome)
        box->current = box->NextItem(-1, 1);
      else if (key.keyCode == kbEnd)
        box->current = box->NextItem(0, -1);
      else
        box->current = box->NextItem(box->current, key.keyCode == kbUp ? -1 : 1);
      box->DrawView();
      return Step::Stay;
    case kbEnter:
      if (!box) {
        if (current_ >= 0) return Choose(menus_[current_]);
        return Step::Stay;
      }
      if (box->current >= 0) return Choose(box->Items()[box->current]);
      return Step::Stay;
    default: break;
  }
  const std::uint8_t letter = UpperCp866(key.CharCode());
  // Keys without a printable character end here.
  if (letter <= ' ') return Step::Stay;
  if (!box) {
    const int title = TitleWithHotLetter(letter);
    if (title < 0) return Step::Stay;
    Highlight(title);
    return Choose(menus_[title]);
  }
  // With a box open, letters select only among the items of the innermost box, not among the
  // titles.
  const int item = ItemWithHotLetter(box->Items(), letter);
  if (item < 0) return Step::Stay;
  box->current = item;
  box->DrawView();
  return Choose(box->Items()[item]);
}

MenuBar::Step MenuBar::OnMouse(const Event& event) {
  // Box bounds and TitleAt both work in the owner's coordinates.
  const Point p = Owner()->MakeLocal(event.mouse.where);
  // The deepest open box under the mouse.
  for (std::size_t i = boxes_.size(); i-- > 0;) {
    MenuBox* box = boxes_[i];
    if (!box->GetBounds().Contains(p)) continue;
    const int item = box->ItemAt(p);
    if (item >= 0 && item != box->current) {
      // Deeper boxes belong to the item being left. Closing them also makes this box the top one,
      // which OpenBox needs to find the right sub-menu.
      CloseBoxes(i + 1);
      box->current = item;
      box->DrawView();
      if (box->Items()[item].IsSubMenu() && ItemEnabled(*this, box->Items()[item])) OpenBox();
    }
    // Choosing on release lets one press, drag and release pick an item, while a press only
    // highlights it.
    if (event.what == evMouseUp && item >= 0 && !box->Items()[item].IsSubMenu()) {
      return Choose(box->Items()[item]);
    }
    return Step::Stay;
  }
  const int title = TitleAt(p);
  if (title >= 0) {
    // Nothing is reopened while the title's box is already showing, so releasing the button after
    // the opening click leaves the box as it is.
    if (title != current_ || boxes_.empty()) {
      CloseBoxes(0);
      Highlight(title);
      OpenBox();
    }
    if (event.what == evMouseUp && !menus_[title].IsSubMenu()) return Choose(menus_[title]);
    return Step::Stay;
  }
  // Outside the menu: a click closes it; releasing a drag there keeps it open
  // only while nothing was chosen yet by a press inside.
  return event.what == evMouseDown ? Step::Done : Step::Stay;
}

std::uint16_t MenuBar::Execute() {
  chosen_ = 0;
  current_ = 0;
  openedDirectly_ = start_.what != evNothing;
  Step step = Step::Stay;
  if (start_.what == evMouseDown) {
    // The opening event goes through the same handlers as later input, so the clicked or typed
    // title opens at once. Without one, the bar starts with the first title highlighted and no
    // box.
    step = OnMouse(start_);
  } else if (start_.what == evKeyDown) {
    step = OnKey(start_.keyDown);
  }
  start_ = Event{};
  DrawView();
  // The end of input also ends the session, which otherwise would wait for events that no longer
  // come.
  while (step == Step::Stay && !Owner()->App()->InputEnded()) {
    Event event;
    GetEvent(event);
    if (event.what == evKeyDown) {
      step = OnKey(event.keyDown);
    } else if (event.what & (evMouseDown | evMouseMove | evMouseUp)) {
      step = OnMouse(event);
    } else if (event.what == evCommand) {  // a status line key
      chosen_ = event.message.command;
      step = Step::Done;
    }
  }
  CloseBoxes(0);
  current_ = -1;
  DrawView();
  // Posted after the boxes and the highlight are gone, so the command is handled outside the menu
  // session. A cancelled session leaves chosen_ at 0 and posts nothing.
  if (chosen_ != 0) {
    Event command;
    command.what = evCommand;
    command.message = {chosen_, nullptr};
    PutEvent(command);
  }
  return chosen_;
}

}  // namespace fw
