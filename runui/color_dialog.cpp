/*
 * Lets the user pick text and background colours for six syntax groups and switch highlighting on
 * or off. The dialog edits its own copy of the group colours: focusing a group loads its colour
 * byte into the two selectors and the sample, and a selector's broadcast writes the changed byte
 * back to that copy. Editor settings change only after the dialog ends with cmOK, when they are
 * replaced, saved and the desktop redrawn.
 */
#include "runui/color_dialog.h"

#include <memory>

#include "charset/literal.h"
#include "editor/settings_file.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/static_text.h"
#include "runui/run_commands.h"

namespace runui {

ColorDialog::ColorDialog(const fw::Rect& bounds, std::string_view title,
                         const ed::EditorSettings& settings)
    : fw::Dialog(bounds, title.substr(0, 80)), Colors(settings.groups) {
  using fw::Rect;
  GroupList = Insert(std::make_unique<fw::ListBox>(Rect{2, 1, 40, 7}, 1, nullptr));
  // In the order of ed::SyntaxGroup, which is their order by character code.
  GroupList->NewList({"Зарезервированные слова"_cp, "Идентификаторы"_cp, "Комментарии"_cp,
                      "Символы"_cp, "Строки"_cp, "Числа"_cp});
  Insert(
      std::make_unique<fw::Button>(Rect{36, 14, 46, 16}, "Отмена"_cp, fw::cmCancel, fw::bfNormal));
  Insert(std::make_unique<fw::Button>(Rect{47, 14, 57, 16}, "Помощь"_cp, cmRunHelp, fw::bfNormal));
  Insert(std::make_unique<fw::Button>(Rect{25, 14, 35, 16}, "OK", cmColorOK, fw::bfDefault));
  TextSelector = Insert(
      std::make_unique<fw::ColorSelector>(Rect{45, 2, 57, 6}, fw::ColorSelector::Kind::Foreground));
  Insert(std::make_unique<fw::StaticText>(Rect{48, 1, 53, 2}, "Текст"_cp));
  BackgroundSelector = Insert(std::make_unique<fw::ColorSelector>(
      Rect{45, 8, 57, 10}, fw::ColorSelector::Kind::Background));
  Insert(std::make_unique<fw::StaticText>(Rect{49, 7, 52, 8}, "Фон"_cp));
  Sample = Insert(std::make_unique<fw::ColorDisplay>(Rect{2, 8, 40, 13}, "ТЕКСТ "_cp));
  Highlighting = Insert(std::make_unique<fw::CheckBoxes>(
      Rect{2, 13, 30, 14}, std::vector<std::string>{std::string("~П~одсветка синтаксиса"_cp)}));
  Highlighting->SetValue(settings.highlighting ? 1 : 0);
  GroupList->Select();  // the group is chosen first
  // Fills the selectors and sample for the first time, since ShowGroup returns early while any of
  // those controls is still null.
  ShowGroup();
}

// Takes the settings by value and replaces just the colours and the highlighting flag, so the
// other fields come back as passed.
ed::EditorSettings ColorDialog::Chosen(ed::EditorSettings settings) const {
  settings.groups = Colors;
  settings.highlighting = Highlighting->Mark(0);
  return settings;
}

void ColorDialog::ShowGroup() {
  // The list announces its first focus while the dialog is still being built.
  if (TextSelector == nullptr || BackgroundSelector == nullptr || Sample == nullptr) return;
  const std::uint8_t color = Colors[static_cast<std::size_t>(GroupList->Focused())];
  // The low four bits are the text colour and the high four the background: 0x1E gives 14 and 1.
  TextSelector->SetColor(color & 0x0F);
  BackgroundSelector->SetColor(color >> 4);
  SetSampleColor(color);
}

void ColorDialog::SetSampleColor(std::uint8_t color) {
  SampleColor = color;
  Sample->SetColor(SampleColor);
  const auto group = static_cast<std::size_t>(GroupList->Focused());
  // A focus of -1 would become a huge index when cast, so the test keeps it from writing outside
  // Colors.
  if (group < Colors.size()) Colors[group] = SampleColor;
}

void ColorDialog::HandleEvent(fw::Event& event) {
  fw::Dialog::HandleEvent(event);
  if (event.what == fw::evBroadcast) {
    const auto color = static_cast<std::uint8_t>(fw::AnnouncedColor(event) & 0x0F);
    if (event.message.command == fw::cmColorForegroundChanged) {
      SetSampleColor(static_cast<std::uint8_t>((SampleColor & 0xF0) | color));
    } else if (event.message.command == fw::cmColorBackgroundChanged) {
      // Replaces the high half and keeps the text colour: background 2 over 0x1E gives 32 + 14 =
      // 0x2E.
      SetSampleColor(static_cast<std::uint8_t>(color * 16 + (SampleColor & 0x0F)));
    } else if (event.message.command == fw::cmListItemFocused &&
               event.message.infoPtr == GroupList) {
      ShowGroup();
    }
  } else if (event.what == fw::evCommand && event.message.command == cmColorOK) {
    // Ends with cmOK because that is the one result ShowColorDialog accepts.
    EndModal(fw::cmOK);
  }
  ClearEvent(event);
}

void ShowColorDialog(fw::Application& app, ed::EditorState& editorState) {
  fw::Desktop* desktop = app.GetDesktop();
  if (desktop == nullptr) return;
  ColorDialog dialog(kColorDialogBounds, "Установка цвета"_cp, editorState.settings);
  // Any other result drops the dialog's copy, leaving editorState as it was.
  if (desktop->ExecView(dialog) != fw::cmOK) return;
  editorState.settings = dialog.Chosen(editorState.settings);
  ed::SaveSettings(editorState);
  desktop->DrawView();
}

}  // namespace runui
