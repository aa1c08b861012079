// Position primitives of the gap buffer. They read the text through CharAt, so the
// gap is invisible to them, and they never leave 0 .. textLength.
#include "editor/edit_buffer.h"

namespace ed {

std::uint16_t CountLineEnds(const char* characters, std::uint16_t n) {
  std::uint16_t count = 0;
  for (std::uint16_t i = 0; i < n; ++i) count += characters[i] == static_cast<char>(kCR);
  return count;
}

std::uint8_t EditBuffer::CharAt(std::uint16_t p) const {
  if (p >= textLength) return 0;
  return static_cast<std::uint8_t>(textBlock[PhysicalIndex(p)]);
}

std::uint16_t EditBuffer::PhysicalIndex(std::uint16_t p) const {
  return p < cursorOffset ? p : static_cast<std::uint16_t>(p + gapLength);
}

std::uint16_t EditBuffer::LineEndOf(std::uint16_t p) const {
  while (p < textLength && CharAt(p) != kCR) ++p;
  return p;
}

std::uint16_t EditBuffer::LineStartOf(std::uint16_t p) const {
  if (p > textLength) p = textLength;
  while (p > 0 && CharAt(p - 1) != kCR) --p;
  if (p == 0) return 0;
  // p stands just after a CR; an LF there belongs to that line end.
  return CharAt(p) == kLF ? p + 1 : p;
}

std::uint16_t EditBuffer::NextCharPos(std::uint16_t p) const {
  if (p >= textLength) return textLength;
  if (p + 1 == textLength) return p + 1;
  if (CharAt(p) == kCR && CharAt(p + 1) == kLF) return p + 2;
  return p + 1;
}

std::uint16_t EditBuffer::PrevCharPos(std::uint16_t p) const {
  if (p > textLength) p = textLength;
  if (p <= 1) return 0;
  if (CharAt(p - 2) == kCR && CharAt(p - 1) == kLF) return p - 2;
  return p - 1;
}

std::uint16_t EditBuffer::StartOfNextLine(std::uint16_t p) const {
  return NextCharPos(LineEndOf(p));
}

std::uint16_t EditBuffer::StartOfPrevLine(std::uint16_t p) const {
  return LineStartOf(PrevCharPos(p));
}

std::uint16_t EditBuffer::NextWordPos(std::uint16_t p) const {
  while (p < textLength && IsWordCharacter(CharAt(p))) p = NextCharPos(p);
  while (p < textLength && !IsWordCharacter(CharAt(p))) p = NextCharPos(p);
  return p;
}

std::uint16_t EditBuffer::PrevWordPos(std::uint16_t p) const {
  if (p > textLength) p = textLength;
  while (p > 0 && !IsWordCharacter(CharAt(p - 1))) p = PrevCharPos(p);
  while (p > 0 && IsWordCharacter(CharAt(p - 1))) p = PrevCharPos(p);
  return p;
}

int EditBuffer::ColumnOf(std::uint16_t start, std::uint16_t p) const {
  int column = 0;
  for (std::uint16_t q = start; q < p && q < textLength; ++q) {
    if (CharAt(q) == kTab) column |= 7;
    ++column;
  }
  return column;
}

std::uint16_t EditBuffer::PosAtColumn(std::uint16_t start, int column) const {
  std::uint16_t p = start;
  int count = 0;
  while (count < column && p < textLength && CharAt(p) != kCR) {
    if (CharAt(p) == kTab) count |= 7;
    ++count;
    ++p;
  }
  if (count > column) --p;  // the column falls inside a tab: stand on the tab
  return p;
}

std::uint16_t EditBuffer::MoveLines(std::uint16_t p, int n) const {
  const std::uint16_t lineStart = LineStartOf(p);
  const int column = ColumnOf(lineStart, p);
  std::uint16_t q = lineStart;
  std::uint16_t prev = q;
  // Once a step stops moving (start or end of the text) no later step moves.
  for (int i = 0; i < n && (i == 0 || q != prev); ++i) {
    prev = q;
    q = StartOfNextLine(q);
  }
  for (int i = 0; i > n && (i == 0 || q != prev); --i) {
    prev = q;
    q = StartOfPrevLine(q);
  }
  return q != prev ? PosAtColumn(q, column) : q;
}

}  // namespace ed
