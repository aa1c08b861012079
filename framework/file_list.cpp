/*
 * Holds the entries behind a list view: NewList replaces them before it sets the range and the
 * focus, because GetText and FocusedEntry index entries_ by what the base class reports.
 */
#include "framework/file_list.h"

namespace fw {

FileList::FileList(const Rect& bounds, ScrollBar* scrollBar) : ListViewer(bounds, 1, scrollBar) {}

void FileList::NewList(std::vector<FileEntry> entries) {
  entries_ = std::move(entries);
  SetRange(static_cast<int>(entries_.size()));
  FocusItem(0);
}

const FileEntry* FileList::FocusedEntry() const {
  // The pointer leads into entries_, so it must not be kept across NewList.
  return entries_.empty() ? nullptr : &entries_[static_cast<std::size_t>(Focused())];
}

std::string FileList::GetText(int item, int width) const {
  if (item < 0 || item >= Range() || width <= 0) return {};
  const FileEntry& e = entries_[static_cast<std::size_t>(item)];
  std::string text = e.directory ? e.name + '/' : e.name;
  // Cut after the slash is added, so a name that fills the width loses it.
  return text.substr(0, static_cast<std::size_t>(width));
}

}  // namespace fw
