// The edit window: a framed, tileable window holding the program's FileEditor,
// its two scroll bars and the position indicator. Its title is the caption and
// the file's full path (" : Без имени" for an untitled text), led by "[Замена]"
// while the editor overwrites; it follows a save under a new name at once. At
// most one exists; the EditorState's editWindowOpen says whether it does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/file_editor.h"
#include "framework/window.h"

namespace fw {
class ScrollBar;
}

namespace ed {

class PositionIndicator;

class SourceWindow : public fw::Window {
 public:
  // Builds the parts and loads the file at path (none when it is empty).
  SourceWindow(const fw::Rect& bounds, std::string_view path, int number, std::string_view caption,
               EditorState& state);
  ~SourceWindow() override;

  std::string GetTitle(int maxSize) const override;
  void HandleEvent(fw::Event& event) override;
  void SizeLimits(fw::Point& min, fw::Point& max) const override;

  FileEditor* editor = nullptr;  // the window's editor
  std::string caption;           // put in front of the file part of the title
  // Called last when the window is destroyed, so that whoever keeps a pointer
  // to it can drop it.
  std::function<void()> whenDestroyed;

 private:
  fw::ScrollBar* hScrollBar_ = nullptr;
  fw::ScrollBar* vScrollBar_ = nullptr;
  PositionIndicator* indicator_ = nullptr;
  EditorState& editorState_;
};

}  // namespace ed
