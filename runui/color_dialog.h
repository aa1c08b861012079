// The colour settings dialog ("Установка цвета"): the groups of source text, a
// text colour and a background colour selector, a sample of the combination
// and a switch for syntax colours. Choosing a group shows its colours; the
// selectors change that group's colours in the dialog's copy, which "OK" puts
// in force (and keeps in the settings file) and "Отмена" forgets.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/editor_settings.h"
#include "editor/editor_state.h"
#include "framework/application.h"
#include "framework/check_boxes.h"
#include "framework/color_display.h"
#include "framework/color_selector.h"
#include "framework/dialog.h"
#include "framework/list_box.h"

namespace runui {

inline const fw::Rect kColorDialogBounds{10, 3, 70, 20};

class ColorDialog : public fw::Dialog {
 public:
  // Starts from `settings`: its group colours and its highlighting switch.
  ColorDialog(const fw::Rect& bounds, std::string_view title,
              const ed::EditorSettings& settings = {});
  void HandleEvent(fw::Event& event) override;

  // The group names, sorted by character code, as the list shows them.
  const fw::StringList& GroupNames() const { return GroupList->List(); }
  // `settings` with the dialog's choices.
  ed::EditorSettings Chosen(ed::EditorSettings settings) const;

  fw::ListBox* GroupList = nullptr;
  fw::ColorDisplay* Sample = nullptr;
  fw::ColorSelector* TextSelector = nullptr;
  fw::ColorSelector* BackgroundSelector = nullptr;
  fw::CheckBoxes* Highlighting = nullptr;  // one box: syntax colours on
  std::uint8_t SampleColor = 0;            // background * 16 + text colour, shown by Sample
  ed::GroupColors Colors{};                // the colours of each group as chosen so far

 private:
  // Shows the colours of the group focused in the list.
  void ShowGroup();
  void SetSampleColor(std::uint8_t color);
};

// The handler of cmColors: the dialog executed in the desktop on the editors'
// settings; "OK" puts its choices in force, keeps them in the settings file and
// redraws the desktop.
void ShowColorDialog(fw::Application& app, ed::EditorState& editorState);

}  // namespace runui
