/*
 * Runs the program as a stack of modal levels over one event queue and one in-memory screen.
 * GetEvent takes terminal input first, then the current level's posted event, and only then idles,
 * shows the screen and waits. ModalLoop hands what it gets to the level's view until EndModal sets
 * an end state that the view accepts. Drawing reaches the screen through PutRootCells, which marks
 * it dirty, and Flush later passes it to the terminal. A resize is noticed while input is polled
 * and lays out the three parts anew.
 */
#include "framework/application.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "charset/literal.h"
#include "framework/desktop.h"
#include "framework/keys.h"
#include "framework/menu_bar.h"
#include "framework/mouse_timing.h"
#include "framework/status_line.h"

namespace fw {
namespace {

Application* gInstance = nullptr;

constexpr int kIdleWaitMs = 250;     // longest wait for input between idle calls
constexpr int kShowIntervalMs = 30;  // screen shown at most this often while running

}  // namespace

Application::Application(Terminal& terminal)
    : Group({0, 0, std::max(0, terminal.Width()), std::max(0, terminal.Height())}),
      terminal_(terminal),
      screen_(std::max(0, terminal.Width()), std::max(0, terminal.Height())),
      paletteKind_(terminal.Colors() == ColorDepth::None ? AppPalette::Monochrome
                                                         : AppPalette::Color) {
  gInstance = this;
  // The bottom level stands for the application itself, so levels_.back() is valid even when no
  // modal view runs.
  levels_.push_back({this, 0, std::nullopt});
  drawClip_ = GetExtent();
  state_ |= sfExposed | sfSelected | sfFocused | sfActive;
  desktop_ = Insert(std::make_unique<Desktop>(DesktopBounds()));
}

Application::~Application() {
  // An application created later may have taken over the pointer, and then it must stay.
  if (gInstance == this) gInstance = nullptr;
}

Application* Application::Instance() { return gInstance; }

// ---- Layout -----------------------------------------------------------------

Rect Application::MenuBarBounds() const { return {0, 0, Size().x, std::min(1, Size().y)}; }

Rect Application::StatusLineBounds() const {
  return {0, std::max(0, Size().y - 1), Size().x, Size().y};
}

// Only bars that exist take a row: on 25 rows with both, the desktop gets rows 1 to 23, with 24 as
// the exclusive bottom. The max keeps the height from going negative on a one-row screen, where
// top and bottom are both 1.
Rect Application::DesktopBounds() const {
  const int top = menuBar_ ? std::min(1, Size().y) : 0;
  const int bottom = statusLine_ ? std::max(top, Size().y - 1) : Size().y;
  return {0, top, Size().x, bottom};
}

void Application::InsertMenuBar(std::unique_ptr<MenuBar> menuBar) {
  if (menuBar_) Destroy(menuBar_);
  menuBar_ = Insert(std::move(menuBar));
  // The size stays the same, but the call lays out the parts again, since the desktop must give up
  // the row the new bar takes.
  ChangeBounds(GetBounds());
  DrawView();
}

void Application::InsertStatusLine(std::unique_ptr<StatusLine> statusLine) {
  if (statusLine_) Destroy(statusLine_);
  statusLine_ = Insert(std::move(statusLine));
  ChangeBounds(GetBounds());
  DrawView();
}

void Application::ChangeBounds(const Rect& bounds) {
  // The three parts are placed below by their own rules, not by the group's
  // grow modes.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  View::ChangeBounds(bounds);
  if (menuBar_) menuBar_->ChangeBounds(MenuBarBounds());
  if (statusLine_) statusLine_->ChangeBounds(StatusLineBounds());
  if (desktop_) desktop_->ChangeBounds(DesktopBounds());
}

void Application::FollowResize() {
  const int w = std::max(0, terminal_.Width());
  const int h = std::max(0, terminal_.Height());
  screen_.Resize(w, h);
  ChangeBounds({0, 0, w, h});
  // The clip must follow the new size before the redraw, or cells outside the old area would be
  // dropped.
  drawClip_ = GetExtent();
  DrawView();
  dirty_ = true;
}

// ---- Main loop and modal levels ---------------------------------------------

void Application::Run() {
  inputEnded_ = false;
  // Drops levels left above the bottom one, so the loop runs on the application's own level.
  levels_.resize(1);
  ModalLoop(*this);
}

std::uint16_t Application::RunModal(View& view) {
  levels_.push_back({&view, 0, std::nullopt});
  const std::uint16_t result = view.Execute();
  // The untaken event is moved out before its level is destroyed, then replaces whatever the level
  // below had pending.
  std::optional<Event> untaken = std::move(levels_.back().posted);
  levels_.pop_back();
  if (untaken) levels_.back().posted = std::move(untaken);
  return result;
}

std::uint16_t Application::ModalLoop(View& view) {
  // The level is kept as an index because a modal view started from HandleEvent grows the vector
  // and may move its elements, which would leave a reference dangling.
  const std::size_t level = levels_.size() - 1;
  do {
    levels_[level].endState = 0;
    while (levels_[level].endState == 0) {
      if (InputEnded()) {
        levels_[level].endState = cmCancel;
        break;
      }
      Event event;
      GetEvent(event);
      if (event.what != evNothing) view.HandleEvent(event);
    }
  } while (!InputEnded() && !view.Valid(levels_[level].endState));
  return levels_[level].endState;
}

// Only marks the current level; its loop ends after the running handler returns. Zero means "keep
// running", so it can't serve as an ending command.
void Application::EndModal(std::uint16_t command) { levels_.back().endState = command; }

void Application::HandleEvent(Event& event) {
  if (event.what == evKeyDown) {
    const std::uint8_t c = AltCharOf(event.keyDown);
    // The window number travels as the message's info.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    void* const number = reinterpret_cast<void*>(static_cast<std::intptr_t>(c - '0'));
    // Alt+3 sends the number 3 to the desktop's windows. If none answers, the key goes on to the
    // group like any other.
    if (c >= '1' && c <= '9' &&
        Message(desktop_, evBroadcast, cmSelectWindowNum, number) != nullptr) {
      ClearEvent(event);
      return;
    }
  }
  Group::HandleEvent(event);
  // Checked after the group, so a view can take cmQuit for itself first.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void Application::ActivateMenuBar() {
  if (menuBar_) ExecView(*menuBar_);
  if (statusLine_) statusLine_->Update();
}

// ---- Event queue ------------------------------------------------------------

void Application::GetEvent(Event& event) {
  event = Event{};
  if (InputEnded()) return;
  if (TakeInput(event, 0)) {
    PassToStatusLine(event);
    ShowIfDue();
    return;
  }
  std::optional<Event>& posted = levels_.back().posted;
  if (posted) {
    event = std::move(*posted);
    posted.reset();
    ShowIfDue();
    return;
  }
  // Nothing to do: the program is about to wait.
  if (statusLine_) statusLine_->Update();
  // Idle comes before Flush so that whatever it draws is seen during the wait. An event it posts
  // is fetched by the next GetEvent call.
  Idle();
  Flush();
  if (TakeInput(event, mouseButtons_ ? kAutoRepeatMs : kIdleWaitMs)) PassToStatusLine(event);
}

bool Application::TakeInput(Event& event, int timeoutMs) {
  // A poll with nothing pending returns without reading the terminal, but still follows a resize,
  // so a busy program adapts too.
  if (timeoutMs == 0 && !terminal_.InputPending()) {
    if (terminal_.Resized()) FollowResize();
    return false;
  }
  if (!terminal_.GetEvent(event, timeoutMs)) {
    event = Event{};
    if (terminal_.Resized()) {
      FollowResize();
    } else if (terminal_.Closed()) {
      inputEnded_ = true;
    } else if (mouseButtons_ && timeoutMs != 0) {
      // Waits are kept short while a button is held, so this is reached often. The first repeat
      // needs kAutoDelayMs since the last mouse event, later ones kAutoRepeatMs since the previous
      // repeat.
      const std::uint64_t now = terminal_.NowMs();
      if (now - lastMouseMs_ >=
          static_cast<std::uint64_t>(autoStarted_ ? kAutoRepeatMs : kAutoDelayMs)) {
        event.what = evMouseAuto;
        event.mouse.where = mouseWhere_;
        event.mouse.buttons = mouseButtons_;
        lastMouseMs_ = now;
        autoStarted_ = true;
        return true;
      }
    }
    return false;
  }
  if (event.what == evBroadcast && event.message.command == cmCharacterDropped) {
    // Said once on the status line, whatever view has the input.
    ShowStatusNotice("Символ, которого нет в CP866, пропущен"_cp);
    event = Event{};
    return false;
  }
  if (event.what & evMouse) NoteMouse(event);
  if (event.what == evKeyDown) mouseButtons_ = 0;  // no button is taken as held any more
  return true;
}

void Application::PassToStatusLine(Event& event) {
  if (!statusLine_ || !(event.what & (evKeyDown | evMouseDown))) return;
  if (event.what == evKeyDown) {
    statusLine_->HandleEvent(event);
    return;
  }
  // A click goes to the status line only where no view in front covers it.
  const Point p = MakeLocal(event.mouse.where);
  // Later subviews lie in front, so the walk runs backwards and the first visible view under the
  // click decides, even if it isn't the status line.
  for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it) {
    if (!(*it)->GetState(sfVisible) || !(*it)->GetBounds().Contains(p)) continue;
    if (*it == statusLine_) statusLine_->HandleEvent(event);
    return;
  }
}

// Unlike GetEvent, this leaves posted events waiting, calls no Idle and bypasses the status line,
// so a tracking loop gets raw input only.
bool Application::GetInputEvent(Event& event) {
  event = Event{};
  if (InputEnded()) return false;
  if (TakeInput(event, 0)) return true;
  Flush();
  return TakeInput(event, mouseButtons_ ? kAutoRepeatMs : kIdleWaitMs) && event.what != evNothing;
}

void Application::NoteMouse(Event& event) {
  const std::uint64_t now = terminal_.NowMs();
  MouseEvent& m = event.mouse;
  switch (event.what) {
    case evMouseDown: {
      const bool again = m.buttons == lastDownButtons_ && m.where == lastDownWhere_ &&
                         now - lastDownMs_ <= kDoubleClickMs;
      // Quick presses on one spot count as single, double, triple, then double again, because a
      // triple clears lastDownWasDouble_. A double click already flagged by the terminal is kept.
      if (!m.doubleClick) m.doubleClick = !lastDownWasDouble_ && again;
      m.tripleClick = lastDownWasDouble_ && !m.doubleClick && again;
      lastDownWasDouble_ = m.doubleClick;
      lastDownMs_ = now;
      lastDownWhere_ = m.where;
      lastDownButtons_ = m.buttons;
      mouseButtons_ = m.buttons;
      autoStarted_ = false;
      break;
    }
    case evMouseUp: mouseButtons_ = 0; break;
    default:
      // An event that carries no button is given the one still held, so a drag can be told from a
      // plain move.
      if (m.buttons == 0) m.buttons = mouseButtons_;
      break;
  }
  mouseWhere_ = m.where;
  lastMouseMs_ = now;
}

void Application::PutEvent(const Event& event) { levels_.back().posted = event; }

// ---- Commands ---------------------------------------------------------------

void Application::EnableCommand(std::uint16_t command) { disabled_[command] = false; }
void Application::DisableCommand(std::uint16_t command) { disabled_[command] = true; }

// ---- Screen -----------------------------------------------------------------

void Application::PutRootCells(int y, int x0, int x1, const Cell* cells) {
  if (y < drawClip_.a.y || y >= drawClip_.b.y || y >= screen_.Height()) return;
  const int a = std::max(x0, drawClip_.a.x);
  const int b = std::min({x1, drawClip_.b.x, screen_.Width()});
  // cells[0] belongs to column x0, even when that is clipped: with x0 = -2 drawing starts at
  // column 0 from cells[2].
  for (int x = a; x < b; ++x) screen_.At(x, y) = cells[x - x0];
  if (a < b) dirty_ = true;
}

// Follows the current views down to the innermost one, then climbs back, turning its cursor
// position into screen coordinates. The cursor is hidden if it falls outside an owner or under a
// visible view in front.
void Application::UpdateCursor() {
  View* leaf = this;
  while (auto* g = dynamic_cast<Group*>(leaf)) {
    if (!g->Current()) break;
    leaf = g->Current();
  }
  bool visible = leaf != this && leaf->GetState(sfCursorVis | sfFocused | sfExposed);
  Point p = leaf->CursorPos();
  if (visible) visible = leaf->GetExtent().Contains(p);
  for (View* v = leaf; visible && v->Owner(); v = v->Owner()) {
    // Each step adds the view's origin: (3,1) in a view at (10,5) becomes (13,6) in its owner.
    p = {p.x + v->Origin().x, p.y + v->Origin().y};
    Group* g = v->Owner();
    if (!g->GetExtent().Contains(p)) visible = false;
    const auto& subs = g->Subviews();
    auto it = std::find(subs.begin(), subs.end(), v);
    for (++it; visible && it < subs.end(); ++it)
      if ((*it)->GetState(sfVisible) && (*it)->GetBounds().Contains(p)) visible = false;
  }
  const bool insert = leaf->GetState(sfCursorIns);
  // Position and shape matter only while the cursor shows, so changes to a hidden one cause no
  // output.
  if (visible != screen_.cursorVisible ||
      (visible && (p != screen_.cursor || insert != screen_.cursorInsertShape))) {
    screen_.cursorVisible = visible;
    if (visible) screen_.cursor = p;
    screen_.cursorInsertShape = insert;
    dirty_ = true;
  }
}

void Application::Flush() {
  // Must precede the dirty test, since a cursor move alone can make the screen dirty.
  UpdateCursor();
  if (!dirty_) return;
  terminal_.Show(screen_);
  dirty_ = false;
  lastShowMs_ = terminal_.NowMs();
}

void Application::ShowIfDue() {
  if (dirty_ && terminal_.NowMs() - lastShowMs_ >= kShowIntervalMs) Flush();
}

void Application::Delay(int ms) {
  Flush();
  terminal_.Delay(ms);
}

void Application::SetPaletteKind(AppPalette palette) {
  paletteKind_ = palette;
  DrawView();
}

Palette Application::GetPalette() const { return ApplicationPalette(paletteKind_); }

}  // namespace fw
