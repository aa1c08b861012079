// Helpers shared by the editor's tests: a buffer with a visible area of known size,
// loading a text the way the file layer does, and the layout invariants.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"

namespace ed::test {

// Holds the editor state of a TestBuffer; a base so that it is built before the buffer.
struct OwnEditorState {
  EditorState editorStateOwned;
};

// A buffer with its own editor state, which it shows as editorState.
class TestBuffer : private OwnEditorState, public EditBuffer {
 public:
  TestBuffer() : EditBuffer(editorStateOwned) {}
  fw::Point size{40, 10};

 protected:
  fw::Point VisibleSize() const override { return size; }
};

// Puts text into a freshly built buffer as loading a file does.
inline void Load(EditBuffer& buffer, std::string_view text) {
  ASSERT_TRUE(buffer.ResizeBuffer(static_cast<std::uint16_t>(text.size())));
  if (!text.empty()) {
    std::memcpy(buffer.textBlock.get() + buffer.bufferSize - text.size(), text.data(), text.size());
  }
  buffer.ResetText(static_cast<std::uint16_t>(text.size()));
}

// The whole text in order, without the gap.
inline std::string TextOf(const EditBuffer& b) {
  if (!b.textBlock) return {};
  std::string text(b.textBlock.get(), b.cursorOffset);
  text.append(b.textBlock.get() + b.cursorOffset + b.gapLength, b.textLength - b.cursorOffset);
  return text;
}

inline int CountCR(std::string_view s) {
  int n = 0;
  for (char c : s) n += c == '\r';
  return n;
}

// The layout rules that hold after every operation.
inline void ExpectInvariants(const EditBuffer& b) {
  ASSERT_LE(b.bufferSize, kBlockSize);
  ASSERT_EQ(b.gapLength, b.bufferSize - b.textLength);
  ASSERT_EQ(b.bufferSize, b.textLength + b.undoDeleted);
  ASSERT_LE(b.selectionStart, b.selectionEnd);
  ASSERT_LE(b.selectionEnd, b.textLength);
  ASSERT_TRUE(b.cursorOffset == b.selectionStart || b.cursorOffset == b.selectionEnd);
  ASSERT_LE(b.undoInserted, b.cursorOffset);
  const std::string text = TextOf(b);
  ASSERT_EQ(b.cursorLocation.y, CountCR(std::string_view(text).substr(0, b.cursorOffset)));
  ASSERT_EQ(b.cursorLocation.x, b.ColumnOf(b.LineStartOf(b.cursorOffset), b.cursorOffset));
  ASSERT_EQ(b.textExtent.y, CountCR(text) + 1);
  ASSERT_EQ(b.textExtent.x, 256);
  ASSERT_LE(b.drawCacheOffset, b.textLength);
  ASSERT_EQ(b.drawCacheLine, CountCR(std::string_view(text).substr(0, b.drawCacheOffset)));
  if (b.undoDeleted == 0) { ASSERT_EQ(std::string_view(b.textBlock.get(), b.textLength), text); }
}

}  // namespace ed::test
