// A small program for trying the list, check box, history, colour and file
// dialog parts in a real terminal: F3 opens a file, F2 asks for a name to save
// under, F4 shows a find dialog with a history list and check boxes, F5 the
// colour selectors. Alt+X ends it.
#include <memory>
#include <string>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/color_display.h"
#include "framework/color_selector.h"
#include "framework/demo/demo_main.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/file_dialog.h"
#include "framework/file_names.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/list_box.h"
#include "framework/message_box.h"
#include "framework/static_text.h"
#include "framework/status_line.h"

namespace {

// These numbers link the status line's keys to the cases in WidgetsApp::HandleEvent; a new command
// needs an entry in both places.
constexpr std::uint16_t cmOpenFile = 100, cmSaveFile = 101, cmFind = 102, cmColors = 103;

// The colour dialog's shape: a list of groups, the two selectors and a sample.
class ColorsDialog : public fw::Dialog {
 public:
  ColorsDialog() : Dialog({10, 3, 70, 20}, "Установка цвета"_cp) {
    using namespace fw;
    // The list is there for its looks and navigation: choosing another group does not change the
    // sample, as HandleEvent below reacts to the two colour broadcasts alone.
    auto* list = Insert(std::make_unique<ListBox>(Rect{2, 1, 40, 7}, 1, nullptr));
    list->NewList(
        {"Зарезервированные слова"_cp, "Идентификаторы"_cp, "Символы"_cp, "Строки"_cp, "Числа"_cp});
    Insert(std::make_unique<Button>(Rect{36, 14, 46, 16}, "Отмена"_cp, cmCancel, bfNormal));
    Insert(std::make_unique<Button>(Rect{25, 14, 35, 16}, "OK", cmOK, bfDefault));
    // The size follows the selector's layout: 12 columns hold four blocks of 3 cells, and 4 rows
    // hold 16 colours. The background selector below has 8 colours and needs only 2 rows.
    Insert(std::make_unique<ColorSelector>(Rect{45, 2, 57, 6}, ColorSelector::Kind::Foreground));
    Insert(std::make_unique<StaticText>(Rect{48, 1, 53, 2}, "Текст"_cp));
    Insert(std::make_unique<ColorSelector>(Rect{45, 8, 57, 10}, ColorSelector::Kind::Background));
    Insert(std::make_unique<StaticText>(Rect{49, 7, 52, 8}, "Фон"_cp));
    sample_ = Insert(std::make_unique<ColorDisplay>(Rect{2, 8, 40, 13}, "ТЕКСТ "_cp));
  }
  // The selectors broadcast to their owner, which is this dialog, and each one replaces its own
  // half of the sample's attribute. From 0x1E, foreground 4 gives 0x14, while background 4 gives 4
  // * 16 + 14 = 0x4E.
  void HandleEvent(fw::Event& event) override {
    Dialog::HandleEvent(event);
    if (event.what != fw::evBroadcast) return;
    // Other broadcasts carry a real pointer in the same field, so this number has a meaning only
    // under the two commands tested below.
    const int c = fw::AnnouncedColor(event);
    const std::uint8_t now = sample_->Color();
    if (event.message.command == fw::cmColorForegroundChanged)
      sample_->SetColor(static_cast<std::uint8_t>((now & 0xF0) | c));
    else if (event.message.command == fw::cmColorBackgroundChanged)
      sample_->SetColor(static_cast<std::uint8_t>(c * 16 + (now & 0x0F)));
  }

 private:
  // Points to a view handed over to the dialog by Insert; it is not to be deleted here.
  fw::ColorDisplay* sample_;
};

class WidgetsApp : public fw::Application {
 public:
  explicit WidgetsApp(fw::Terminal& terminal) : Application(terminal) {
    using namespace fw;
    InsertStatusLine(std::make_unique<StatusLine>(
        StatusLineBounds(),
        std::vector<StatusDef>{{0,
                                0xFFFF,
                                {{std::string("~Alt+X~-Выход"_cp), kbAltX, cmQuit},
                                 {std::string("~F3~-Открыть"_cp), kbF3, cmOpenFile},
                                 {std::string("~F2~-Сохранить"_cp), kbF2, cmSaveFile},
                                 {std::string("~F4~-Поиск"_cp), kbF4, cmFind},
                                 {std::string("~F5~-Цвета"_cp), kbF5, cmColors}}}}));
  }

  void HandleEvent(fw::Event& event) override {
    Application::HandleEvent(event);
    if (event.what != fw::evCommand) return;
    switch (event.message.command) {
      case cmOpenFile: ChooseFile("Выберите файл"_cp, "Имя файла:"_cp, fw::fdOpenButton, 0); break;
      case cmSaveFile: ChooseFile("Сохранить файл как..."_cp, "Имя"_cp, fw::fdOKButton, 101); break;
      case cmFind: Find(); break;
      // The braces end the dialog's life inside this case; without them the jump to default would
      // cross its initialization, which C++ forbids. The result of ExecView is dropped, so the
      // colours chosen are not kept.
      case cmColors: {
        ColorsDialog dialog;
        GetDesktop()->ExecView(dialog);
        break;
      }
      default: return;
    }
    ClearEvent(event);
  }

 private:
  // Serves both opening and saving; only the texts, the button option and the history number
  // differ. No file is read or written: the chosen name is just shown.
  void ChooseFile(std::string_view title, std::string_view label, std::uint16_t options,
                  std::uint8_t history) {
    fw::FileDialog dialog("*.ALG", title, label, options, history);
    const std::uint16_t result = GetDesktop()->ExecView(dialog);
    // Both results mean acceptance, since the dialog may have been given an Open button or an OK
    // button. The name is converted before display because its native form need not be in the
    // screen's character set.
    if (result == fw::cmFileOpen || result == fw::cmOK)
      fw::MessageBox(fw::NameToShownText(dialog.FileName().native()),
                     fw::mfInformation | fw::mfOKButton);
  }

  void Find() {
    using namespace fw;
    // Only the size, 38 by 12, matters in this rectangle, because ofCentered decides the position.
    Dialog dialog({0, 0, 38, 12}, "Find");
    dialog.options |= ofCentered;
    // The input line must be created first, as the label and the history list both take a pointer
    // to it. It ends at column 32, exactly where the history button begins.
    auto* line = dialog.Insert(std::make_unique<InputLine>(Rect{3, 3, 32, 4}, 80));
    dialog.Insert(std::make_unique<Label>(Rect{2, 2, 15, 3}, "~T~ext to find", line));
    dialog.Insert(std::make_unique<History>(Rect{32, 3, 35, 4}, line, 10));
    auto* boxes = dialog.Insert(std::make_unique<CheckBoxes>(
        Rect{3, 5, 35, 7}, std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
    // Bit 0 stands for the first box and bit 1 for the second, so 3 shows both checked.
    boxes->SetValue(options_);
    dialog.Insert(std::make_unique<Button>(Rect{14, 9, 24, 11}, "O~K~", cmOK, bfDefault));
    dialog.Insert(std::make_unique<Button>(Rect{26, 9, 36, 11}, "Cancel", cmCancel, bfNormal));
    line->Select();
    // The boxes are copied back only on cmOK; cancelling leaves the earlier settings for the next
    // search dialog.
    if (GetDesktop()->ExecView(dialog) == cmOK) options_ = boxes->Value();
  }

  // Belongs to the application rather than the dialog, so the settings last from one find dialog
  // to the next while the program runs.
  std::uint16_t options_ = 0;
};

}  // namespace

// Returns 1 without building the application if the terminal cannot be opened, and 0 after a
// normal run.
int main() { return RunDemo<WidgetsApp>(); }
