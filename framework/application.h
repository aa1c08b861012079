// The application: the root group that owns the desktop, the menu bar and the
// status line, the in-memory screen, the event queue and the modal levels.
//
// Event queue. Waiting keyboard and mouse input is always served first. Each
// modal level holds at most one posted event: posting while one is pending
// replaces it. A posted event belongs to the level that posted it, so a modal
// view executed meanwhile never receives it; it arrives when its level is
// current again (when a level ends, its untaken event passes to the level below).
//
// Screen output. Drawing writes into the in-memory screen only; the terminal is
// shown the screen when the program is about to wait for input, and at most
// every 30 ms while it keeps running without waiting.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/group.h"
#include "framework/history_lists.h"
#include "framework/screen_buffer.h"
#include "framework/terminal/terminal.h"

namespace fw {

class Desktop;
class MenuBar;
class StatusLine;

class Application : public Group {
 public:
  // The palette suits the terminal: the colour palette where it shows colours, the
  // monochrome one (reverse video, bold and underline) where it does not.
  explicit Application(Terminal& terminal);
  ~Application() override;

  // The application being run (null when there is none). Used by the message
  // box and other free functions.
  static Application* Instance();

  Desktop* GetDesktop() const { return desktop_; }
  MenuBar* GetMenuBar() const { return menuBar_; }
  StatusLine* GetStatusLine() const { return statusLine_; }
  // The standard places: menu bar on the first row, status line on the last.
  Rect MenuBarBounds() const;
  Rect StatusLineBounds() const;
  Rect DesktopBounds() const;
  void InsertMenuBar(std::unique_ptr<MenuBar> menuBar);
  void InsertStatusLine(std::unique_ptr<StatusLine> statusLine);

  // The main event loop, until cmQuit is accepted or the input ends.
  void Run();
  void HandleEvent(Event& event) override;
  // Called each time the program is about to wait for input.
  virtual void Idle() {}
  // Opens the menu bar for keyboard selection (F10); a chosen command is posted.
  void ActivateMenuBar();

  // ---- Event queue and modal levels -----------------------------------------
  void GetEvent(Event& event);
  void PutEvent(const Event& event);
  // The next keyboard or mouse event, for tracking loops; false when none came
  // within the wait (evMouseAuto is made here while a button is held).
  bool GetInputEvent(Event& event);
  std::uint16_t RunModal(View& view);   // runs view.Execute() as a new modal level
  std::uint16_t ModalLoop(View& view);  // the loop of a group's Execute()
  void EndModal(std::uint16_t command);
  View* TopView() const { return levels_.back().view; }
  int ModalDepth() const { return static_cast<int>(levels_.size()) - 1; }
  // True once a wait found the terminal closed, until input is fed again.
  bool InputEnded() const { return inputEnded_ && terminal_.Closed(); }
  // The input lines' history lists, kept while the application lives.
  HistoryLists& Histories() { return histories_; }

  // ---- Commands -------------------------------------------------------------
  bool CommandEnabled(std::uint16_t command) const { return !disabled_[command]; }
  void EnableCommand(std::uint16_t command);
  void DisableCommand(std::uint16_t command);

  // ---- Screen and clock -----------------------------------------------------
  ScreenBuffer& Screen() { return screen_; }
  void Flush();        // shows the screen now if anything changed
  void Delay(int ms);  // shows the screen, then pauses
  std::uint64_t NowMs() { return terminal_.NowMs(); }
  // Offers a CP866 text to the terminal's clipboard.
  void SetClipboard(std::string_view cp866) { terminal_.SetClipboard(cp866); }
  void SetPaletteKind(AppPalette palette);
  AppPalette PaletteKind() const { return paletteKind_; }
  Palette GetPalette() const override;
  void ChangeBounds(const Rect& bounds) override;

 protected:
  void PutRootCells(int y, int x0, int x1, const Cell* cells) override;

 private:
  struct Level {
    View* view = nullptr;
    std::uint16_t endState = 0;
    std::optional<Event> posted;
  };

  bool TakeInput(Event& event, int timeoutMs);
  void NoteMouse(Event& event);
  // The status line turns its keys (and clicks on it) into commands before any
  // view sees them.
  void PassToStatusLine(Event& event);
  void FollowResize();
  void ShowIfDue();
  void UpdateCursor();

  friend class Group;
  Rect drawClip_;  // screen area a redraw may change (Group::Redraw narrows it)

  Terminal& terminal_;
  ScreenBuffer screen_;
  AppPalette paletteKind_;
  Desktop* desktop_ = nullptr;
  MenuBar* menuBar_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  std::vector<Level> levels_;
  std::bitset<65536> disabled_;
  HistoryLists histories_;
  bool inputEnded_ = false;
  bool dirty_ = true;
  std::uint64_t lastShowMs_ = 0;
  // Mouse state for double clicks and auto-repeat.
  std::uint8_t mouseButtons_ = 0;
  Point mouseWhere_;
  std::uint64_t lastMouseMs_ = 0;
  std::uint64_t lastDownMs_ = 0;
  Point lastDownWhere_;
  std::uint8_t lastDownButtons_ = 0;
  bool lastDownWasDouble_ = false;
  bool autoStarted_ = false;
};

}  // namespace fw
