#include "editor/search.h"

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/editor_dialog.h"
#include "editor/source_editor.h"

namespace ed {
namespace {

constexpr std::uint8_t UpperLatin(std::uint8_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool CursorLineOutsideView(const SourceEditor& editor) {
  const int line = editor.cursorLocation.y;
  return line < editor.scrollOrigin.y || line >= editor.scrollOrigin.y + editor.Size().y;
}

// Replaces the selected match; false when the text has no room for the replacement.
bool ReplaceMatch(SourceEditor& editor) {
  editor.LockUpdates();
  const bool replaced = editor.InsertChars(replaceText.data(),
                                           static_cast<std::uint16_t>(replaceText.size()), false);
  editor.KeepCursorVisible(false);
  editor.UnlockUpdates();
  return replaced;
}

// The whole text in order: the part before the gap, then the part after it.
std::string WholeText(const SourceEditor& editor) {
  if (!editor.textBlock) return {};
  std::string text(editor.textBlock.get(), editor.cursorOffset);
  text.append(editor.textBlock.get() + editor.cursorOffset + editor.gapLength,
              editor.textLength - editor.cursorOffset);
  return text;
}

}  // namespace

std::optional<std::size_t> ScanFor(std::string_view range, std::string_view text,
                                   bool matchCase) {
  if (text.empty()) {
    if (matchCase) return std::nullopt;
    return 0;
  }
  std::size_t found = std::string_view::npos;
  if (matchCase) {
    found = range.find(text);
  } else {
    const auto same = [](char a, char b) {
      return UpperLatin(static_cast<std::uint8_t>(a)) == UpperLatin(static_cast<std::uint8_t>(b));
    };
    const auto it = std::search(range.begin(), range.end(), text.begin(), text.end(), same);
    if (it != range.end()) found = static_cast<std::size_t>(it - range.begin());
  }
  if (found == std::string_view::npos) return std::nullopt;
  return found;
}

bool Search(SourceEditor& editor, std::string_view text, std::uint16_t options) {
  const std::string all = WholeText(editor);
  const std::string_view whole = all;
  std::size_t pos = editor.cursorOffset;
  while (pos <= whole.size()) {
    const std::optional<std::size_t> found =
        ScanFor(whole.substr(pos), text, (options & optMatchCase) != 0);
    if (!found) return false;
    const std::size_t start = pos + *found;
    const std::size_t end = start + text.size();
    const auto wordAt = [&](std::size_t i) {
      return IsWordCharacter(static_cast<std::uint8_t>(whole[i]));
    };
    if ((options & optWholeWords) &&
        ((start > 0 && wordAt(start - 1)) || (end < whole.size() && wordAt(end)))) {
      pos = start + 1;
      continue;
    }
    editor.LockUpdates();
    editor.SetSelection(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end),
                        false);
    editor.KeepCursorVisible(CursorLineOutsideView(editor));
    editor.UnlockUpdates();
    return true;
  }
  return false;
}

void SearchAndReplace(SourceEditor& editor) {
  constexpr std::uint16_t kReplaceAll = optReplaceAll | optDoReplace;
  std::uint16_t answer = fw::cmCancel;
  do {
    answer = fw::cmCancel;
    if (!Search(editor, findText, editorOptions)) {
      if ((editorOptions & kReplaceAll) != kReplaceAll) editorDialogHook(dkNotFound, nullptr);
    } else if (editorOptions & optDoReplace) {
      answer = fw::cmYes;
      if (editorOptions & optPromptReplace) {
        fw::Point cursor = editor.MakeGlobal({editor.cursorLocation.x - editor.scrollOrigin.x,
                                              editor.cursorLocation.y - editor.scrollOrigin.y});
        answer = editorDialogHook(dkAskReplace, &cursor);
      }
      // A replacement refused for want of room would be refused at every match.
      if (answer == fw::cmYes && !ReplaceMatch(editor)) answer = fw::cmCancel;
    }
    // An empty find text matches where the cursor stands, every time: going on
    // would never end.
  } while (answer != fw::cmCancel && (editorOptions & optReplaceAll) && !findText.empty());
}

void PerformSearchCommand(SourceEditor& editor, std::uint16_t command) {
  const auto cut = [](const std::string& text) { return text.substr(0, kSearchTextLimit); };
  if (command == cmFindText) {
    FindRecord record{findText, editorOptions};
    if (editorDialogHook(dkFindDialog, &record) == fw::cmCancel) return;
    findText = cut(record.find);
    editorOptions = record.options & ~optDoReplace;
  } else if (command == cmReplaceText) {
    ReplaceRecord record{findText, replaceText, editorOptions};
    if (editorDialogHook(dkReplaceDialog, &record) == fw::cmCancel) return;
    findText = cut(record.find);
    replaceText = cut(record.replace);
    editorOptions = record.options | optDoReplace;
  } else if (command != cmRepeatSearch) {
    return;
  }
  SearchAndReplace(editor);
}

}  // namespace ed
