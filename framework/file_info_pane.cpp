/*
 * Draws its rows from two sources: the path text stored by SetPath and the entry focused in the
 * list at that moment. No entry is kept here; a cmListItemFocused broadcast that carries this list
 * only causes a redraw. One buffer serves all rows, so it is blanked before each use.
 */
#include "framework/file_info_pane.h"

#include <cstdio>
#include <ctime>

#include "charset/literal.h"
#include "framework/file_list.h"

namespace fw {
namespace {

// The right part of the entry row: size (10), date (10) and time (5), each
// two cells apart, and a margin.
constexpr int kSizeWidth = 10;
constexpr int kDateWidth = 10;
constexpr int kTimeWidth = 5;
constexpr int kDetailsWidth = kSizeWidth + 2 + kDateWidth + 2 + kTimeWidth + 1;

std::string SizeText(const FileEntry& e) {
  if (e.directory) return std::string("Каталог"_cp);
  return std::to_string(e.size);
}

std::string DateTimeText(std::time_t t) {
  std::tm tm{};
  // A time of 0 stands for one that could not be read and leaves the field blank.
  if (t == 0 || !localtime_r(&t, &tm)) return {};
  char out[64];
  std::snprintf(out, sizeof out, "%02d.%02d.%04d  %02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
  return out;
}

}  // namespace

FileInfoPane::FileInfoPane(const Rect& bounds, const FileList* list) : View(bounds), list_(list) {}

void FileInfoPane::SetPath(std::string_view text) {
  path_ = text;
  DrawView();
}

void FileInfoPane::Draw() {
  const int w = Size().x;
  const std::uint8_t color = MapColor(dpInfoPane);
  DrawBuffer b(w);
  const int room = w - 2;
  b.MoveChar(0, ' ', color, w);
  if (room > 0) {
    const std::size_t n = static_cast<std::size_t>(room);
    b.MoveStr(1, path_.size() > n ? path_.substr(path_.size() - n) : path_, color);
  }
  WriteBuf(0, 0, w, 1, b);

  b.MoveChar(0, ' ', color, w);
  const FileEntry* e = list_ ? list_->FocusedEntry() : nullptr;
  if (e) {
    // In a pane 58 cells wide the details start at 58 - 30 = 28, and the name gets 26 cells from
    // column 1, with a blank after it.
    const int details = w - kDetailsWidth;
    const int nameRoom = details - 2;
    if (nameRoom > 0) b.MoveStr(1, e->name.substr(0, static_cast<std::size_t>(nameRoom)), color);
    const std::string size = SizeText(*e);
    // Aligned to the right end of its field: with details at 28, the size 1234 starts at 28 + 10 -
    // 4 = 34.
    b.MoveStr(details + kSizeWidth - static_cast<int>(size.size()), size, color);
    b.MoveStr(details + kSizeWidth + 2, DateTimeText(e->modified), color);
  }
  WriteBuf(0, 1, w, 1, b);

  b.MoveChar(0, ' ', color, w);
  WriteBuf(0, 2, w, Size().y - 2, b);
}

void FileInfoPane::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmListItemFocused &&
      event.message.infoPtr == list_) {
    DrawView();
  }
}

}  // namespace fw
