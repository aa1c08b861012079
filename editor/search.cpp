#include "editor/search.h"

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/source_editor.h"
#include "framework/keys.h"

namespace ed {
namespace {

bool CursorLineOutsideView(const SourceEditor& editor) {
  const int line = editor.cursorLocation.y;
  return line < editor.scrollOrigin.y || line >= editor.scrollOrigin.y + editor.Size().y;
}

// Replaces the selected match; false when the text has no room for the replacement.
bool ReplaceMatch(SourceEditor& editor) {
  const std::string& replaceText = editor.editorState.replaceText;
  editor.LockUpdates();
  const bool replaced =
      editor.InsertChars(replaceText.data(), static_cast<std::uint16_t>(replaceText.size()), false);
  editor.KeepCursorVisible(false);
  editor.UnlockUpdates();
  return replaced;
}

// After a search that reached the end of the text: asks whether to go on from
// the start and does, or says that nothing was found. False when no match was
// selected.
bool SearchFromTheStart(SourceEditor& editor) {
  const EditorState& state = editor.editorState;
  if (editor.cursorOffset > 0) {
    if (state.editorDialogHook->AskWrapSearch() != fw::cmYes) return false;
    if (SearchFrom(editor, 0, state.findText, state.editorOptions)) return true;
  }
  state.editorDialogHook->NotFound();
  return false;
}

}  // namespace

std::optional<std::size_t> ScanFor(std::string_view range, std::string_view text, bool matchCase) {
  if (text.empty()) {
    if (matchCase) return std::nullopt;
    return 0;
  }
  std::size_t found = std::string_view::npos;
  if (matchCase) {
    found = range.find(text);
  } else {
    const auto same = [](char a, char b) {
      return fw::UpperCp866(static_cast<std::uint8_t>(a)) ==
             fw::UpperCp866(static_cast<std::uint8_t>(b));
    };
    const auto it = std::search(range.begin(), range.end(), text.begin(), text.end(), same);
    if (it != range.end()) found = static_cast<std::size_t>(it - range.begin());
  }
  if (found == std::string_view::npos) return std::nullopt;
  return found;
}

bool Search(SourceEditor& editor, std::string_view text, std::uint16_t options) {
  return SearchFrom(editor, editor.cursorOffset, text, options);
}

bool SearchFrom(SourceEditor& editor, std::uint16_t pos, std::string_view text,
                std::uint16_t options) {
  // Before the cursor the text is read in one piece once the gap is closed.
  if (pos < editor.cursorOffset) editor.ContiguousText();
  while (pos <= editor.textLength) {
    // The text from pos on lies in one piece: after the gap, or all of it when
    // the gap is empty.
    const std::string_view rest =
        editor.textBlock ? std::string_view(editor.textBlock.get() + editor.PhysicalIndex(pos),
                                            editor.textLength - pos)
                         : std::string_view();
    const std::optional<std::size_t> found = ScanFor(rest, text, (options & optMatchCase) != 0);
    if (!found) return false;
    const auto start = static_cast<std::uint16_t>(pos + *found);
    const auto end = static_cast<std::uint16_t>(start + text.size());
    if ((options & optWholeWords) &&
        ((start > 0 && IsWordCharacter(editor.CharAt(start - 1))) ||
         (end < editor.textLength && IsWordCharacter(editor.CharAt(end))))) {
      pos = start + 1;
      continue;
    }
    editor.LockUpdates();
    editor.SetSelection(start, end, false);
    editor.KeepCursorVisible(CursorLineOutsideView(editor));
    editor.UnlockUpdates();
    return true;
  }
  return false;
}

void SearchAndReplace(SourceEditor& editor) {
  constexpr std::uint16_t kReplaceAll = optReplaceAll | optDoReplace;
  const EditorState& state = editor.editorState;
  const std::uint16_t& editorOptions = state.editorOptions;
  const std::string& findText = state.findText;
  std::uint16_t answer = fw::cmCancel;
  editor.history.BeginGroup();  // all the replacements are one step
  do {
    answer = fw::cmCancel;
    bool found = Search(editor, findText, editorOptions);
    if (!found && (editorOptions & kReplaceAll) != kReplaceAll) found = SearchFromTheStart(editor);
    if (found && (editorOptions & optDoReplace)) {
      answer = fw::cmYes;
      if (editorOptions & optPromptReplace) {
        fw::Point cursor = editor.MakeGlobal({editor.cursorLocation.x - editor.scrollOrigin.x,
                                              editor.cursorLocation.y - editor.scrollOrigin.y});
        answer = state.editorDialogHook->AskReplace(cursor);
      }
      // A replacement refused for want of room would be refused at every match.
      if (answer == fw::cmYes && !ReplaceMatch(editor)) answer = fw::cmCancel;
    }
    // An empty find text matches where the cursor stands, every time: going on
    // would never end.
  } while (answer != fw::cmCancel && (editorOptions & optReplaceAll) && !findText.empty());
  editor.history.EndGroup();
}

void PerformSearchCommand(SourceEditor& editor, std::uint16_t command) {
  const auto cut = [](const std::string& text) { return text.substr(0, kSearchTextLimit); };
  EditorState& state = editor.editorState;
  if (command == cmFindText) {
    FindRecord record{state.findText, state.editorOptions};
    if (state.editorDialogHook->FindDialog(record) == fw::cmCancel) return;
    state.findText = cut(record.find);
    state.editorOptions = record.options & ~optDoReplace;
  } else if (command == cmReplaceText) {
    ReplaceRecord record{state.findText, state.replaceText, state.editorOptions};
    if (state.editorDialogHook->ReplaceDialog(record) == fw::cmCancel) return;
    state.findText = cut(record.find);
    state.replaceText = cut(record.replace);
    state.editorOptions = record.options | optDoReplace;
  } else if (command != cmRepeatSearch) {
    return;
  }
  SearchAndReplace(editor);
}

}  // namespace ed
