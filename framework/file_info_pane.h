// The file dialog's information pane: the directory and wildcard being listed
// on its first row, and the focused entry of its file list on the second
// (name, size or "Каталог" for a directory, date and time of the last change).
// Texts longer than their fields are cut; a path keeps its end.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

class FileList;

class FileInfoPane : public View {
 public:
  // The file list is a sibling view.
  FileInfoPane(const Rect& bounds, const FileList* list);

  // The directory and wildcard being listed (CP866).
  void SetPath(std::string_view text);

  void Draw() override;
  void HandleEvent(Event& event) override;

 private:
  const FileList* list_;
  std::string path_;
};

}  // namespace fw
