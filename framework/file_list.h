// The file dialog's list of a directory's entries (see directory_listing.h),
// directories shown with a '/' after the name.
#pragma once

#include <vector>

#include "framework/directory_listing.h"
#include "framework/list_viewer.h"

namespace fw {

class FileList : public ListViewer {
 public:
  FileList(const Rect& bounds, ScrollBar* scrollBar);

  // Shows new entries, with the focus on the first.
  void NewList(std::vector<FileEntry> entries);
  // The focused entry, or null when the list is empty.
  const FileEntry* FocusedEntry() const;
  const std::vector<FileEntry>& Entries() const { return entries_; }

  std::string GetText(int item, int width) const override;

 private:
  std::vector<FileEntry> entries_;
};

}  // namespace fw
