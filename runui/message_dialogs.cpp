/*
 * Builds the modal boxes a run puts on the screen and hands them to the running application to
 * execute. The constructors do all the layout, inserting texts and buttons at fixed places that
 * suit the 40 x 10 message bounds. The error dialog alone adds behaviour: it keeps its code, so
 * that its help button can open the matching topic while the dialog stays up.
 */
#include "runui/message_dialogs.h"

#include <memory>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/static_text.h"
#include "help/help_window.h"
#include "interpreter/errors.h"
#include "runui/run_commands.h"

namespace runui {
namespace {

constexpr std::size_t kMaxTitleLength = 80;
constexpr std::size_t kMaxMessageLength = 255;

// A shorter text comes back whole. The result is a view of the caller's characters, which must
// still exist when it is used.
std::string_view Cut(std::string_view text, std::size_t length) { return text.substr(0, length); }

}  // namespace

void ExecuteInApplication(fw::Dialog& dialog) {
  if (fw::Application* app = fw::Application::Instance()) app->ExecView(dialog);
}

InfoDialog::InfoDialog(const fw::Rect& bounds, std::string_view message)
    : fw::Dialog(bounds, "Информация"_cp) {
  Insert(std::make_unique<fw::StaticText>(fw::Rect{1, 3, 39, 4}, Cut(message, kMaxMessageLength)));
  Insert(std::make_unique<fw::Button>(fw::Rect{15, 7, 25, 9}, "OK", fw::cmOK, fw::bfDefault));
}

HelpNoticeDialog::HelpNoticeDialog(const fw::Rect& bounds, std::string_view title)
    : fw::Dialog(bounds, Cut(title, kMaxTitleLength)) {
  Insert(std::make_unique<fw::StaticText>(fw::Rect{2, 2, 39, 6},
                                          "В данной версии помощь отсутствует"_cp));
  Insert(std::make_unique<fw::Button>(fw::Rect{15, 7, 25, 9}, "OK", fw::cmOK, fw::bfDefault));
}

ErrorDialog::ErrorDialog(const fw::Rect& bounds, std::string_view title, std::uint8_t code,
                         std::string_view extra, std::uint32_t line)
    : fw::Dialog(bounds, Cut(title, kMaxTitleLength)), code_(code) {
  // The extra text is cut before it goes into the message, and the result is cut again because the
  // message's own words can take it past 255 characters.
  const std::string text = interp::ErrorDialogText(code, Cut(extra, kMaxMessageLength));
  // The extra text may be the very character the error is about, an LF too.
  auto* shown =
      Insert(std::make_unique<fw::StaticText>(fw::Rect{2, 2, 39, 6}, Cut(text, kMaxMessageLength)));
  shown->newlineBreaks = false;
  if (line > 0) {
    Insert(std::make_unique<fw::StaticText>(fw::Rect{2, 6, 39, 7},
                                            std::string("Строка "_cp) + std::to_string(line)));
  }
  Insert(
      std::make_unique<fw::Button>(fw::Rect{23, 7, 33, 9}, "Помощь"_cp, cmRunHelp, fw::bfNormal));
  Insert(std::make_unique<fw::Button>(fw::Rect{6, 7, 16, 9}, "OK", fw::cmOK, fw::bfDefault));
}

void ErrorDialog::HandleEvent(fw::Event& event) {
  fw::Dialog::HandleEvent(event);
  if (event.what == fw::evCommand && event.message.command == cmRunHelp) {
    // The command is used up before the help opens.
    ClearEvent(event);
    help::ShowHelpTopic(help::ErrorTopicId(code_));
  }
}

}  // namespace runui
