// Find and replace in an editor: forward from the cursor to the end of the text,
// then, when the user agrees, from its start. The find and replacement texts and the options are
// the shared findText, replaceText and editorOptions of the editor's EditorState.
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
// be equal and an empty text is never found; without it Latin and Cyrillic
// letters match in either case and an empty text is found at offset 0.
std::optional<std::size_t> ScanFor(std::string_view range, std::string_view text, bool matchCase);

// Selects the next match at or after the cursor, the cursor at its end, and
// scrolls it into view. False when there is none.
bool Search(SourceEditor& editor, std::string_view text, std::uint16_t options);
// The same from position `from` on.
bool SearchFrom(SourceEditor& editor, std::uint16_t from, std::string_view text,
                std::uint16_t options);

// Searches with findText and editorOptions, and replaces when optDoReplace is set:
// once, or through the rest of the text with optReplaceAll, asking before each
// replacement with optPromptReplace. A find or a single replace that reaches the
// end of the text asks whether to go on from its start.
void SearchAndReplace(SourceEditor& editor);

// cmFindText, cmReplaceText or cmRepeatSearch.
void PerformSearchCommand(SourceEditor& editor, std::uint16_t command);

}  // namespace ed
