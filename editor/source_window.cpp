/*
 * Builds the window around one file editor: two scroll bars and a position indicator on its
 * border, the editor inside. The editor is handed pointers to the other three, so they are made
 * first. It shows and hides them itself as it gains and loses the active state, and its
 * cmTitleChanged broadcast makes the window redraw its frame.
 */
#include "editor/source_window.h"

#include <algorithm>
#include <memory>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/position_indicator.h"
#include "framework/frame.h"
#include "framework/scroll_bar.h"

namespace ed {
namespace {

constexpr int kMinWidth = 23;
constexpr std::size_t kTitleLimit = 80;

// The group takes ownership; the pointer returned is for wiring the parts together and for
// Destroy.
template <class T>
T* InsertHidden(fw::Group& group, std::unique_ptr<T> view) {
  view->Hide();  // shown while the editor is active
  return group.Insert(std::move(view));
}

}  // namespace

SourceWindow::SourceWindow(const fw::Rect& bounds, std::string_view path, int number,
                           std::string_view caption_, EditorState& state)
    : fw::Window(bounds, "", number), editorState_(state) {
  options |= fw::ofTileable;
  const int w = Size().x;
  const int h = Size().y;
  hScrollBar_ = InsertHidden(*this, std::make_unique<fw::ScrollBar>(fw::Rect{18, h - 1, w - 2, h}));
  vScrollBar_ = InsertHidden(*this, std::make_unique<fw::ScrollBar>(fw::Rect{w - 1, 1, w, h - 1}));
  indicator_ = InsertHidden(*this, std::make_unique<PositionIndicator>(fw::Rect{2, h - 1, 16, h}));
  editor = Insert(std::make_unique<FileEditor>(fw::Rect{1, 1, w - 1, h - 1}, hScrollBar_,
                                               vScrollBar_, indicator_, path, state));
  editorState_.editWindowOpen = true;
  caption = caption_;
}

SourceWindow::~SourceWindow() {
  // The parts first, the editor last of them (it releases its block), then the
  // window with what remains in it.
  Destroy(hScrollBar_);
  Destroy(vScrollBar_);
  Destroy(indicator_);
  Destroy(editor);
  editorState_.editWindowOpen = false;
  // Runs last, so the callback already finds the editor gone and editWindowOpen cleared.
  if (whenDestroyed) whenDestroyed();
}

std::string SourceWindow::GetTitle(int maxSize) const {
  // The mode goes first, so that a long path cannot push it out of the title.
  std::string title = editor->overwriteMode ? std::string("[Замена]"_cp) : std::string();
  title += caption;
  if (editor->filePath.empty()) {
    title += " : Без имени"_cp;
  } else {
    title += " : ";
    title += editor->filePath;
    if (editor->fileFormat.utf8) title += " (UTF-8)";
  }
  // Cuts from the end to the smallest of the three lengths. A negative maxSize becomes 0 before
  // the cast, which would otherwise turn it into a huge number.
  title.resize(
      std::min({title.size(), kTitleLimit, static_cast<std::size_t>(std::max(maxSize, 0))}));
  return title;
}

void SourceWindow::HandleEvent(fw::Event& event) {
  // The base class goes first, and the broadcast is handled here only if it comes back uncleared.
  fw::Window::HandleEvent(event);
  if (event.what == fw::evBroadcast && event.message.command == cmTitleChanged) {
    GetFrame()->DrawView();
    event.Clear();
  }
}

void SourceWindow::SizeLimits(fw::Point& min, fw::Point& max) const {
  fw::Window::SizeLimits(min, max);
  // Only the minimum width is raised. At 23 columns the constructor's horizontal bar, from 18 up
  // to w - 2 = 21, still has three cells.
  min.x = std::max(min.x, kMinWidth);
}

}  // namespace ed
