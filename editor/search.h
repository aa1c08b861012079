// Find and replace in an editor: forward from the cursor to the end of the text,
// never wrapping. The find and replacement texts and the options are the shared
// findText, replaceText and editorOptions of the editor's EditorState.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ed {

class SourceEditor;

// What the find dialog shows and gives back.
struct FindRecord {
  std::string find;
  std::uint16_t options = 0;
};

// What the replace dialog shows and gives back.
struct ReplaceRecord {
  std::string find;
  std::string replace;
  std::uint16_t options = 0;
};

// Offset of the first occurrence of text in range. With matchCase the bytes must
// be equal and an empty text is never found; without it the Latin letters a..z
// match either case (Cyrillic letters only their own) and an empty text is found
// at offset 0.
std::optional<std::size_t> ScanFor(std::string_view range, std::string_view text,
                                   bool matchCase);

// Selects the next match at or after the cursor, the cursor at its end, and
// scrolls it into view. False when there is none.
bool Search(SourceEditor& editor, std::string_view text, std::uint16_t options);

// Searches with findText and editorOptions, and replaces when optDoReplace is set:
// once, or through the rest of the text with optReplaceAll, asking before each
// replacement with optPromptReplace.
void SearchAndReplace(SourceEditor& editor);

// cmFindText, cmReplaceText or cmRepeatSearch.
void PerformSearchCommand(SourceEditor& editor, std::uint16_t command);

}  // namespace ed
