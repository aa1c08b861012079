/*
 * Draws the cursor position and modified mark over a stretch of frame line, redrawing only when a
 * shown value or the dragging state changes. Locations are stored from 0 and shown from 1.
 */
#include "editor/position_indicator.h"

#include <array>
#include <string>

#include "framework/draw_buffer.h"

namespace ed {
namespace {

// Normal and while dragging: the window's active frame and frame icon entries.
constexpr std::array<std::uint8_t, 2> kIndicatorPalette = {fw::wpFrameActive, fw::wpFrameIcon};

constexpr std::uint8_t kDoubleLine = 205;   // ═
constexpr std::uint8_t kSingleLine = 196;   // ─
constexpr std::uint8_t kModifiedMark = 15;  // ☼
constexpr int kColonCell = 7;

}  // namespace

PositionIndicator::PositionIndicator(const fw::Rect& bounds) : PositionDisplay(bounds) {
  growMode = fw::gfGrowLoY | fw::gfGrowHiY;  // stays on the window's bottom line
}

fw::Palette PositionIndicator::GetPalette() const { return kIndicatorPalette; }

void PositionIndicator::SetValue(fw::Point newLocation, bool modified) {
  if (newLocation == location && modified == modifiedMark) return;
  location = newLocation;
  modifiedMark = modified;
  DrawView();
}

void PositionIndicator::SetState(std::uint16_t flag, bool enable) {
  // Read before the base call, which may change the flag, so that setting the same state again
  // does not redraw.
  const bool wasDragging = GetState(fw::sfDragging);
  PositionDisplay::SetState(flag, enable);
  if ((flag & fw::sfDragging) && wasDragging != enable) DrawView();
}

void PositionIndicator::Draw() {
  const bool dragging = GetState(fw::sfDragging);
  const std::uint8_t color = MapColor(dragging ? 2 : 1);
  fw::DrawBuffer b(Size().x);
  b.MoveChar(0, dragging ? kSingleLine : kDoubleLine, color, Size().x);
  if (modifiedMark) b.PutChar(0, kModifiedMark);
  std::string text = " ";
  text += std::to_string(location.y + 1);
  text += ':';
  text += std::to_string(location.x + 1);
  text += ' ';
  // For " 12:7 " the colon is at index 3, so the text starts in cell 4. Line numbers of up to five
  // digits start at cell 1 or later, leaving the mark in cell 0 intact.
  b.MoveStr(kColonCell - static_cast<int>(text.find(':')), text, color);
  WriteBuf(0, 0, Size().x, 1, b);
}

}  // namespace ed
