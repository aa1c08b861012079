#include "editor/source_editor.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor/edit_commands.h"
#include "editor/editor_commands.h"
#include "editor/key_maps.h"
#include "editor/line_format.h"
#include "editor/settings_file.h"
#include "editor/syntax_colors.h"
#include "framework/application.h"
#include "framework/commands.h"
#include "framework/palette.h"
#include "framework/scroll_bar.h"

namespace ed {

namespace {

// Normal and selected text: the window's scroller entries; then a breakpoint's
// line and the mark where it starts.
constexpr std::array<std::uint8_t, 4> kEditorPalette = {fw::wpTextNormal, fw::wpTextSelected,
                                                        fw::wpScrollPage, fw::wpScrollControls};
constexpr std::uint8_t kBreakpointColor = 3;
constexpr std::uint8_t kBreakpointMarkColor = 4;
constexpr std::uint8_t kBreakpointMark = 254;  // ■, shown where a blank starts the line
// A breakpoint's line on palettes without colour, where the window's breakpoint
// entry is the selection's reverse video: blue on black, which a monochrome
// terminal shows underlined.
constexpr std::uint8_t kPlainBreakpointAttr = 0x01;

constexpr int kWheelLines = 3;  // lines one notch of the mouse wheel scrolls

bool ShiftHeld(const fw::Event& event) {
  const std::uint8_t shift =
      (event.what & fw::evMouse) ? event.mouse.shiftState : event.keyDown.shiftState;
  return (shift & fw::kbShift) != 0;
}

// Syntax colours need a palette with colours: on the black-and-white and the
// monochrome ones they would turn into a mix of bold and plain text.
bool PaletteHasColors() {
  const fw::Application* app = fw::Application::Instance();
  return app == nullptr || app->PaletteKind() == fw::AppPalette::Color;
}

}  // namespace

SourceEditor::SourceEditor(const fw::Rect& bounds, fw::ScrollBar* hScrollBar,
                           fw::ScrollBar* vScrollBar, PositionDisplay* indicator,
                           EditorState& state)
    : fw::View(bounds),
      EditBuffer(state),
      columnScroller(hScrollBar),
      lineScroller(vScrollBar),
      positionDisplay(indicator) {
  growMode = fw::gfGrowHiX | fw::gfGrowHiY;
  options |= fw::ofSelectable;
  eventMask = fw::evMouseDown | fw::evMouseWheel | fw::evKeyboard | fw::evCommand | fw::evBroadcast;
  ShowCursor();
  // The buffer was reset before the scroll bars and the indicator were known.
  RequestUpdate(upView);
}

fw::Palette SourceEditor::GetPalette() const { return kEditorPalette; }

// ---- Drawing ------------------------------------------------------------------

void SourceEditor::Draw() {
  if (drawCacheLine != scrollOrigin.y) {
    drawCacheOffset = MoveLines(drawCacheOffset, scrollOrigin.y - drawCacheLine);
    drawCacheLine = scrollOrigin.y;
  }
  DrawTextLines(0, Size().y, drawCacheOffset);
}

void SourceEditor::DrawTextLines(int row, int count, std::uint16_t p) {
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t selected = MapColor(2);
  const int width = scrollOrigin.x + Size().x;
  std::vector<fw::Cell> cells(std::max(width, 0));
  for (; count > 0; --count, ++row) {
    // A marked line is drawn in its mark's colour alone, without the highlighting.
    const int line = scrollOrigin.y + row;
    const std::uint8_t marked = MarkedLineColor(line, normal);
    FormatTextLine(*this, cells, p, width, marked, selected,
                   marked == normal ? LineColors(p, normal) : std::span<const std::uint8_t>());
    MarkLineStart(line, cells, selected);
    WriteCells(0, row, cells.data() + scrollOrigin.x, Size().x);
    p = StartOfNextLine(p);
  }
}

std::uint8_t SourceEditor::MarkedLineColor(int line, std::uint8_t normal) const {
  if (line == marks.errorLine) return fw::kErrorAttr;
  if (!HasBreakpointLine(line)) return normal;
  return PaletteHasColors() ? MapColor(kBreakpointColor) : kPlainBreakpointAttr;
}

void SourceEditor::MarkLineStart(int line, std::span<fw::Cell> cells, std::uint8_t selected) const {
  // A breakpoint's line starts in its mark colour, and a blank there shows the mark.
  if (!HasBreakpointLine(line) || cells.empty() || cells[0].attr == selected) return;
  if (cells[0].ch == ' ') cells[0].ch = kBreakpointMark;
  cells[0].attr = MapColor(kBreakpointMarkColor);
}

bool SourceEditor::HasBreakpointLine(int line) const {
  return line < LineCount() && marks.HasBreakpoint(line);
}

void SourceEditor::ShowErrorLine(int line) {
  line = std::clamp(line, 0, std::max(LineCount() - 1, 0));
  MoveCursor(MoveLines(0, line), 0);
  marks.errorLine = line;
  KeepCursorVisible(true);
  RequestUpdate(upView);
}

void SourceEditor::LinesReplaced(int line, bool atLineStart, int removed, int inserted) {
  if (marks.errorLine >= 0 || removed != 0 || inserted != 0) pendingUpdate |= upView;
  marks.LinesReplaced(line, atLineStart, removed, inserted);
}

bool SourceEditor::HandleMarkKey(const fw::Event& event) {
  if (event.what != fw::evKeyDown && event.what != fw::evPaste) return false;
  if (marks.errorLine >= 0) {
    marks.errorLine = -1;
    RequestUpdate(upView);
  }
  if (event.what != fw::evKeyDown || event.keyDown.keyCode != fw::kbCtrlF8) return false;
  marks.ToggleBreakpoint(cursorLocation.y);
  RequestUpdate(upLine);
  return true;
}

std::span<const std::uint8_t> SourceEditor::LineColors(std::uint16_t lineStart,
                                                       std::uint8_t normal) {
  const EditorSettings& colors = editorState.settings;
  if (!colors.highlighting || !PaletteHasColors()) return {};
  // The line in one piece: the part before the gap, then the part after it.
  const std::uint16_t lineEnd = LineEndOf(lineStart);
  const std::uint16_t split = std::clamp(cursorOffset, lineStart, lineEnd);
  lineText_.assign(textBlock.get() + lineStart, split - lineStart);
  lineText_.append(textBlock.get() + PhysicalIndex(split), lineEnd - split);
  lineColors_.resize(lineText_.size());
  ColorLine(lineText_, colors.groups, normal, lineColors_);
  return lineColors_;
}

void SourceEditor::ApplyUpdate() {
  if (pendingUpdate == 0) return;
  SetCursor(cursorLocation.x - scrollOrigin.x, cursorLocation.y - scrollOrigin.y);
  if (pendingUpdate & upView) {
    DrawView();
  } else if (pendingUpdate & upLine) {
    DrawTextLines(cursorLocation.y - scrollOrigin.y, 1, LineStartOf(cursorOffset));
  }
  UpdateScrollBars();
  if (positionDisplay) positionDisplay->SetValue(cursorLocation, isModified);
  if (GetState(fw::sfActive)) UpdateCommandStates();
  pendingUpdate = 0;
}

void SourceEditor::UpdateScrollBars() {
  const fw::Point size = Size();
  if (columnScroller) {
    columnScroller->SetParams(scrollOrigin.x, 0, kColumnLimit - size.x, size.x / 2, 1);
  }
  if (lineScroller) {
    lineScroller->SetParams(scrollOrigin.y, 0, LineCount() - size.y, size.y - 1, 1);
  }
}

void SourceEditor::UpdateCommandStates() {
  const bool active = GetState(fw::sfActive);
  for (const CommandState& state : CommandStates()) {
    if (active && state.enabled) {
      EnableCommand(state.command);
    } else {
      DisableCommand(state.command);
    }
  }
}

void SourceEditor::KeepCursorVisible(bool centre) {
  const fw::Point size = Size();
  if (centre) {
    ScrollToCell(cursorLocation.x - size.x + 1, cursorLocation.y - size.y / 2);
  } else {
    ScrollToCell(
        std::max(cursorLocation.x - size.x + 1, std::min(scrollOrigin.x, cursorLocation.x)),
        std::max(cursorLocation.y - size.y + 1, std::min(scrollOrigin.y, cursorLocation.y)));
  }
}

void SourceEditor::ScrollToCell(int x, int y) {
  const fw::Point size = Size();
  x = std::max(0, std::min(x, kColumnLimit - size.x));
  y = std::max(0, std::min(y, LineCount() - size.y));
  if (x == scrollOrigin.x && y == scrollOrigin.y) return;
  scrollOrigin = {x, y};
  RequestUpdate(upView);
}

void SourceEditor::ChangeBounds(const fw::Rect& bounds) {
  fw::View::ChangeBounds(bounds);
  const fw::Point size = Size();
  scrollOrigin.x = std::max(0, std::min(scrollOrigin.x, kColumnLimit - size.x));
  scrollOrigin.y = std::max(0, std::min(scrollOrigin.y, LineCount() - size.y));
  RequestUpdate(upView);
}

void SourceEditor::SetState(std::uint16_t flag, bool enable) {
  fw::View::SetState(flag, enable);
  if (flag & fw::sfActive) {
    // The scroll bars and the indicator show only while the editor is active.
    if (columnScroller) columnScroller->SetState(fw::sfVisible, enable);
    if (lineScroller) lineScroller->SetState(fw::sfVisible, enable);
    if (positionDisplay) positionDisplay->SetState(fw::sfVisible, enable);
    UpdateCommandStates();
  }
  if ((flag & fw::sfExposed) && enable) UnlockUpdates();
}

// ---- Events -------------------------------------------------------------------

void SourceEditor::TranslateKey(fw::Event& event) { TranslateEditorKey(event, keyPrefix); }

std::uint16_t SourceEditor::PositionAt(fw::Point screen) const {
  const fw::Point size = Size();
  const fw::Point local = MakeLocal(screen);
  const int column = std::clamp(local.x, 0, std::max(size.x - 1, 0));
  const int row = std::clamp(local.y, 0, std::max(size.y - 1, 0));
  const std::uint16_t lineStart = MoveLines(drawCacheOffset, row + scrollOrigin.y - drawCacheLine);
  return PosAtColumn(lineStart, column + scrollOrigin.x);
}

void SourceEditor::HandleEvent(fw::Event& event) {
  fw::View::HandleEvent(event);
  if (HandleMarkKey(event)) {
    event.Clear();
    return;
  }
  TranslateKey(event);
  const bool centre =
      cursorLocation.y < scrollOrigin.y || cursorLocation.y >= scrollOrigin.y + Size().y;
  const std::uint8_t mode = blockMarking || ShiftHeld(event) ? selExtend : 0;

  switch (event.what) {
    case fw::evMouseDown: TrackMouse(event, mode); break;
    case fw::evMouseWheel:
      // The view moves; the cursor stays where it is.
      ScrollToCell(scrollOrigin.x, scrollOrigin.y + kWheelLines * event.mouse.wheel);
      event.Clear();
      break;
    case fw::evKeyDown: TypeKey(event, centre); break;
    case fw::evPaste:
      Paste(event.paste, centre);
      event.Clear();
      break;
    case fw::evCommand: {
      const std::uint16_t command = event.message.command;
      if (command == cmFindText || command == cmReplaceText || command == cmRepeatSearch) {
        HandleSearchCommand(command);
        event.Clear();
        break;
      }
      LockUpdates();
      const bool copies = (command == cmCut || command == cmCopy) && HasSelectedText();
      if (PerformEditCommand(*this, command, mode, Size().y)) {
        PassOnEffects(command, copies);
        KeepCursorVisible(centre);
        event.Clear();
      }
      UnlockUpdates();
      break;
    }
    case fw::evBroadcast:
      if (event.message.command == fw::cmScrollBarChanged) FollowScrollBar(event);
      break;
    default: break;
  }
}

void SourceEditor::TrackMouse(fw::Event& event, std::uint8_t mode) {
  // A double click on a word selects the word; a double click beside the words,
  // or a triple click, selects whole lines.
  bool wordClick = event.mouse.doubleClick && !(mode & selExtend);
  if (event.mouse.doubleClick || event.mouse.tripleClick) mode |= selLines;
  do {
    LockUpdates();
    if (event.what == fw::evMouseAuto) {
      // Held outside the view: scroll one cell towards the mouse.
      const fw::Point local = MakeLocal(event.mouse.where);
      const fw::Point size = Size();
      const int dx = local.x < 0 ? -1 : local.x >= size.x ? 1 : 0;
      const int dy = local.y < 0 ? -1 : local.y >= size.y ? 1 : 0;
      if (dx != 0 || dy != 0) ScrollToCell(scrollOrigin.x + dx, scrollOrigin.y + dy);
    }
    const std::uint16_t p = PositionAt(event.mouse.where);
    if (wordClick && SelectWordAt(p)) {
      mode = 0;  // dragging on from the word extends it by characters
    } else {
      MoveCursor(p, mode);
    }
    wordClick = false;
    mode |= selExtend;
    UnlockUpdates();
  } while (NextMouseEvent(event, fw::evMouseMove | fw::evMouseAuto));
  event.Clear();
}

void SourceEditor::TypeKey(fw::Event& event, bool centre) {
  const std::uint8_t ch = event.keyDown.CharCode();
  // An Alt key types nothing, whatever character the terminal sent with it.
  if ((ch < 32 && ch != kTab) || (event.keyDown.shiftState & fw::kbAltShift)) return;
  LockUpdates();
  TypeCharacter(ch);
  KeepCursorVisible(centre);
  UnlockUpdates();
  event.Clear();
}

void SourceEditor::Paste(const std::string& text, bool centre) {
  LockUpdates();
  InsertAsOneStep(text);
  KeepCursorVisible(centre);
  UnlockUpdates();
}

void SourceEditor::PassOnEffects(std::uint16_t command, bool copied) {
  if (command == cmToggleOverwrite) {
    SetState(fw::sfCursorIns, overwriteMode);
    if (Owner()) fw::Message(Owner(), fw::evBroadcast, cmTitleChanged, this);
  } else if (command == cmToggleAutoIndent) {
    editorState.settings.autoIndent = autoIndentMode;
    SaveSettings(editorState);
  } else if (copied) {
    if (fw::Application* app = fw::Application::Instance()) {
      app->SetClipboard(editorState.clipboard);
    }
    RequestUpdate(upCursor);  // paste is enabled now
  }
}

void SourceEditor::FollowScrollBar(fw::Event& event) {
  // Only the bar that sent the broadcast is read: while ApplyUpdate sets both bars,
  // the other one may not show the new origin yet.
  const void* source = event.message.infoPtr;
  fw::Point origin = scrollOrigin;
  if (source != nullptr && source == columnScroller) {
    origin.x = columnScroller->Value();
  } else if (source != nullptr && source == lineScroller) {
    origin.y = lineScroller->Value();
  } else {
    return;
  }
  if (origin != scrollOrigin) {
    scrollOrigin = origin;
    RequestUpdate(upView);
  }
  event.Clear();
}

}  // namespace ed
