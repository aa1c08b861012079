#include "runui/color_dialog.h"

#include <memory>

#include "charset/literal.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/static_text.h"
#include "runui/run_commands.h"

namespace runui {

ColorDialog::ColorDialog(const fw::Rect& bounds, std::string_view title)
    : fw::Dialog(bounds, title.substr(0, 80)) {
  using fw::Rect;
  GroupList = Insert(std::make_unique<fw::ListBox>(Rect{2, 1, 40, 7}, 1, nullptr));
  GroupList->NewList({"Зарезервированные слова"_cp, "Идентификаторы"_cp, "Символы"_cp,
                      "Строки"_cp, "Числа"_cp});
  Insert(std::make_unique<fw::Button>(Rect{36, 14, 46, 16}, "Отмена"_cp, fw::cmCancel,
                                      fw::bfNormal));
  Insert(std::make_unique<fw::Button>(Rect{47, 14, 57, 16}, "Помощь"_cp, cmRunHelp, fw::bfNormal));
  Insert(std::make_unique<fw::Button>(Rect{25, 14, 35, 16}, "OK", cmColorOK, fw::bfDefault));
  TextSelector = Insert(
      std::make_unique<fw::ColorSelector>(Rect{45, 2, 57, 6}, fw::ColorSelector::Kind::foreground));
  Insert(std::make_unique<fw::StaticText>(Rect{48, 1, 53, 2}, "Текст"_cp));
  BackgroundSelector = Insert(
      std::make_unique<fw::ColorSelector>(Rect{45, 8, 57, 10}, fw::ColorSelector::Kind::background));
  Insert(std::make_unique<fw::StaticText>(Rect{49, 7, 52, 8}, "Фон"_cp));
  Sample = Insert(std::make_unique<fw::ColorDisplay>(Rect{2, 8, 40, 13}, "ТЕКСТ "_cp));
  Sample->SetColor(SampleColor);
}

void ColorDialog::HandleEvent(fw::Event& event) {
  fw::Dialog::HandleEvent(event);
  if (event.what == fw::evBroadcast) {
    const auto color = static_cast<std::uint8_t>(fw::AnnouncedColor(event) & 0x0F);
    if (event.message.command == fw::cmColorForegroundChanged) {
      SampleColor = static_cast<std::uint8_t>((SampleColor & 0xF0) | color);
      Sample->SetColor(SampleColor);
    } else if (event.message.command == fw::cmColorBackgroundChanged) {
      SampleColor = static_cast<std::uint8_t>(color * 16 + (SampleColor & 0x0F));
      Sample->SetColor(SampleColor);
    }
  } else if (event.what == fw::evCommand && event.message.command == cmColorOK) {
    EndModal(fw::cmOK);
  }
  ClearEvent(event);
}

void ShowColorDialog(fw::Application& app) {
  ColorDialog dialog(ColorDialogBounds, "Установка цвета"_cp);
  if (fw::Desktop* desktop = app.GetDesktop()) desktop->ExecView(dialog);
}

}  // namespace runui
