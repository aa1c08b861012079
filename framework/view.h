// The view: a rectangle of the screen that draws itself and handles events.
// Bounds are relative to the owner (a Group): top-left cell included,
// bottom-right corner excluded. Every write goes through the clipping of the
// owner chain, so a view never paints outside its owner or over views in front
// of it, and a view that is not exposed (hidden, or not inside the running
// application) draws nothing.
#pragma once

#include <cstdint>

#include "framework/commands.h"
#include "framework/draw_buffer.h"
#include "framework/event.h"
#include "framework/geometry.h"
#include "framework/palette.h"

namespace fw {

class Application;
class Group;

// State flags.
inline constexpr std::uint16_t sfVisible = 0x001;
inline constexpr std::uint16_t sfCursorVis = 0x002;  // the view shows the text cursor while focused
inline constexpr std::uint16_t sfCursorIns = 0x004;  // block cursor
inline constexpr std::uint16_t sfActive = 0x010;     // inside the active window
inline constexpr std::uint16_t sfSelected = 0x020;   // the selected view of its owner
inline constexpr std::uint16_t sfFocused =
    0x040;  // selected, and every owner selected up to the top
inline constexpr std::uint16_t sfDragging = 0x080;  // being moved or resized
inline constexpr std::uint16_t sfDisabled = 0x100;  // gets no focused or positional events
inline constexpr std::uint16_t sfModal = 0x200;     // executing modally
inline constexpr std::uint16_t sfExposed =
    0x800;  // visible on the screen (visible, inside an exposed owner)

// Option flags.
inline constexpr std::uint16_t ofSelectable = 0x001;  // can be selected (focused)
inline constexpr std::uint16_t ofTopSelect = 0x002;   // comes to the front when selected (windows)
inline constexpr std::uint16_t ofFirstClick =
    0x004;  // the click that selects it is also handled by it
inline constexpr std::uint16_t ofPreProcess = 0x010;  // sees focused events before the focused view
inline constexpr std::uint16_t ofPostProcess = 0x020;  // sees focused events the focused view left
inline constexpr std::uint16_t ofTileable = 0x080;
inline constexpr std::uint16_t ofCenterX = 0x100;  // centred horizontally when inserted
inline constexpr std::uint16_t ofCenterY = 0x200;
inline constexpr std::uint16_t ofCentered = 0x300;

// Grow modes: which edges follow the owner's bottom-right corner when it moves.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
inline constexpr std::uint8_t gfGrowAll = 0x0F;

// Event kinds delivered to the focused view (through the pre- and post-process
// phases) and by position.
inline constexpr std::uint16_t kFocusedEvents = evKeyboard | evCommand;
inline constexpr std::uint16_t kPositionalEvents = evMouse | evMouseWheel;

class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();  // removes the view from its owner first
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // ---- Geometry -------------------------------------------------------------
  Rect GetBounds() const {
    return {origin_.x, origin_.y, origin_.x + size_.x, origin_.y + size_.y};
  }
  Rect GetExtent() const { return {0, 0, size_.x, size_.y}; }
  Point Origin() const { return origin_; }
  Point Size() const { return size_; }
  // Moves and resizes within the size limits and redraws what changed.
  void Locate(Rect bounds);
  void MoveTo(int x, int y);
  // Takes new bounds (groups also re-lay out their subviews); draws nothing.
  virtual void ChangeBounds(const Rect& bounds);
  virtual void SizeLimits(Point& min, Point& max) const;
  // The bounds after the owner grew by delta, by the grow mode.
  Rect CalcBounds(Point delta) const;

  // ---- State ----------------------------------------------------------------
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  std::uint16_t State() const { return state_; }
  virtual void SetState(std::uint16_t flag, bool enable);
  void Show() { SetState(sfVisible, true); }
  void Hide() { SetState(sfVisible, false); }

  std::uint16_t options = 0;
  std::uint16_t eventMask = evMouseDown | evKeyboard | evCommand | evBroadcast;
  std::uint8_t growMode = 0;
  std::uint16_t helpCtx = hcNoContext;

  // ---- Focus ----------------------------------------------------------------
  void Select();  // becomes its owner's selected view (if selectable and not disabled)
  bool Focus();   // selects itself and every owner up to the top

  // ---- Drawing --------------------------------------------------------------
  virtual void Draw();  // the default fills the view with spaces in colour 1
  void DrawView();      // Draw() when exposed
  virtual Palette GetPalette() const { return {}; }
  std::uint8_t MapColor(std::uint8_t index) const;  // colour index -> attribute

  // Writers in view coordinates, clipped. Colours are indices (mapped here);
  // cells carry attributes.
  void WriteCells(int x, int y, const Cell* cells, int count);
  void WriteBuf(int x, int y, int width, int height, const DrawBuffer& buffer);  // same row h times
  void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count);

  // The text cursor, shown while the view is focused and sfCursorVis is set.
  void SetCursor(int x, int y) { cursor_ = {x, y}; }
  Point CursorPos() const { return cursor_; }
  void ShowCursor() { SetState(sfCursorVis, true); }

  // ---- Events ---------------------------------------------------------------
  // The default selects the view on a mouse click (and eats the click unless
  // ofFirstClick is set).
  virtual void HandleEvent(Event& event);
  static void ClearEvent(Event& event) { event.Clear(); }
  // The next event of the current modal level (evNothing when detached).
  void GetEvent(Event& event);
  // Posts an event for the current modal level (replacing one already posted).
  void PutEvent(const Event& event);
  // Mouse tracking: waits for the next mouse event of the kinds in mask or a
  // mouse up; false at the mouse up, at a key (which ends the tracking and is
  // not handled) or when input ends. Posted events stay.
  bool NextMouseEvent(Event& event, std::uint16_t mask);
  Point MakeLocal(Point screen) const;
  Point MakeGlobal(Point local) const;
  bool MouseInView(Point screen) const { return GetExtent().Contains(MakeLocal(screen)); }

  virtual bool Valid(std::uint16_t command);  // may the view close / is it usable?
  virtual std::uint16_t GetHelpCtx() const { return helpCtx; }
  // The modal loop of this view (groups run one; a plain view returns cmCancel).
  virtual std::uint16_t Execute();
  void EndModal(std::uint16_t command);  // ends the innermost modal execution

  // Enabled commands of the running application (all enabled when detached).
  bool CommandEnabled(std::uint16_t command) const;
  void EnableCommand(std::uint16_t command);
  void DisableCommand(std::uint16_t command);

  // ---- Tree -----------------------------------------------------------------
  Group* Owner() const { return owner_; }
  Application* App() const;  // the application at the root, or null
  // The innermost modal view of the running application (the application
  // itself when no modal view runs).
  View* TopView() const;

 protected:
  // The root writes a clipped span of cells to the screen (the application).
  virtual void PutRootCells(int y, int x0, int x1, const Cell* cells);

 private:
  friend class Group;
  friend class Application;

  void Emit(int y, int x0, int x1, const Cell* src, int srcX);

  Group* owner_ = nullptr;
  bool ownedByOwner_ = false;
  Point origin_;
  Point size_;
  Point cursor_;
  std::uint16_t state_ = sfVisible;
};

// Sends an event to a view at once and returns the info pointer of the handler
// that cleared it (null when nobody did). Used for broadcasts and queries.
void* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* info);

}  // namespace fw
